// What the first-run setup wizard says, worked out from the model each frame
// without drawing: the console kind, the page header, the system-file step,
// the generate step and why a button is disabled.
#ifndef PALVO_SETUP_WIZARD_TEXTS_H
#define PALVO_SETUP_WIZARD_TEXTS_H

#include <stddef.h>

struct LauncherModel;

// snprintf into out, cut at a whole UTF-8 character when it does not fit:
// host texts (titles, labels, nouns) may hold any characters.
void setup_format(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

enum SetupConsoleKind { kSetupGeneric = 0, kSetupPlayStation = 1, kSetupGba = 2, kSetupSnes = 3 };

// Whether needle occurs in text, ASCII letters compared without case; an
// empty needle matches any non-empty text, an empty text nothing.
bool setup_plat_contains_ci(const char *text, const char *needle);
// The kind named by a console display name; generic for none.
int setup_console_kind(const char *console_name);

// The values every part of the media page derives first.
struct SetupFacts {
    int kind;
    const char *noun;  // media noun, "ROM" when none
    const char *game;  // game title, "this game" when none
    bool confirm_only;
    bool regen;         // the chosen BIOS needs the game rebuilt
    bool bios;          // the console needs a system file
    bool builtin_bios;  // the build's own OpenBIOS can be used
    bool disc_console;
    bool has_prepare;  // the host can prepare a disc
    bool toolchain_step;
};
SetupFacts setup_facts(const LauncherModel *model);

// Step numbers: 1 is the system file's; the image and generate steps follow
// it when a system file applies.
const char *setup_step_image(const SetupFacts &facts);
const char *setup_step_generate(const SetupFacts &facts);

// The page header's title and body.
void setup_media_header(const LauncherModel *model, const SetupFacts &facts, char *title, size_t title_size,
                        char *body, size_t body_size);
// The regeneration buttons replace the continue row.
bool setup_regen_row(const SetupFacts &facts);

// The system-file step's texts for the console kind.
struct SetupBiosTexts {
    const char *heading;
    char help[256];
    const char *empty_label;
    const char *picker_title;
};
SetupBiosTexts setup_bios_texts(const SetupFacts &facts);
// The first eight hexadecimal digits of the SHA-1 of the Game Boy Advance
// BIOS dump that the help names.
extern const char kGbaBiosSha1Prefix[];

// The image row shows "Needed" rather than "OK".
bool setup_image_needed(const LauncherModel *model, const SetupFacts &facts);

// The generate step.
void setup_generate_heading(const LauncherModel *model, const SetupFacts &facts, char *out, size_t size);
const char *setup_generate_help(const LauncherModel *model, const SetupFacts &facts);
const char *setup_generate_label(const LauncherModel *model, const SetupFacts &facts);
// Why the generate button that uses the selected image is disabled: a text
// (with the media noun filled into out), or null when it is enabled.
const char *setup_generate_blocker(const LauncherModel *model, const SetupFacts &facts, char *out, size_t size);

// The continue button's label, and why it is disabled (null when there is
// nothing to say); out holds a text that needs the media noun.
void setup_continue_label(const SetupFacts &facts, char *out, size_t size);
const char *setup_continue_tooltip(const LauncherModel *model, const SetupFacts &facts, char *out, size_t size);

// The toolchain page is in update mode: the pack is installed, a newer one
// exists and the player did not skip it.
bool setup_toolchain_update_mode(const LauncherModel *model);

#endif
