// The pages of the first-run setup wizard and what they share. Internal to
// the wizard.
#ifndef PALVO_SETUP_WIZARD_PARTS_H
#define PALVO_SETUP_WIZARD_PARTS_H

struct LauncherModel;
struct LauncherTheme;

// Addresses the wizard's links open; a build may set its own.
#ifndef PALVO_REDUMPER_URL
#define PALVO_REDUMPER_URL "https://github.com/superg/redumper"
#endif
#ifndef PALVO_TOOLCHAIN_REPO_URL
#define PALVO_TOOLCHAIN_REPO_URL "https://github.com/Quillfen/vostrel-toolchains"
#endif
#ifndef PALVO_TOOLCHAIN_RELEASES_URL
#define PALVO_TOOLCHAIN_RELEASES_URL PALVO_TOOLCHAIN_REPO_URL "/releases"
#endif

// What a page did this frame.
enum SetupPageOutcome {
    kSetupPageShown = 0,
    kSetupPageFinished = 1,   // setup finished: the popup is to close
    kSetupPageJobStarted = 2  // a job runs now: the progress modal replaces the wizard
};

int draw_setup_media_page(LauncherModel *model, const LauncherTheme &theme);
int draw_setup_toolchain_page(LauncherModel *model, const LauncherTheme &theme);

// The model's status line in good and error text in warn, then a spacer.
void draw_setup_messages(const LauncherModel *model, const LauncherTheme &theme);
// "Quit": the launcher ends with the quit result.
void draw_setup_quit(LauncherModel *model);

// The wizard's own file requests; a cancel changes nothing.
void setup_pick_bios(LauncherModel *model, const char *title);
void setup_pick_image(LauncherModel *model, const char *title);
void setup_pick_disc(LauncherModel *model, int slot, const char *title);
// A disc to prepare from; the preparation starts with the chosen file.
void setup_pick_raw_dump(LauncherModel *model, bool playstation);
void setup_pick_toolchain_zip(LauncherModel *model);
// While the built-in browser is open inside the wizard it shows only that.
bool setup_browser_embedded(void);
void draw_setup_browser(LauncherModel *model, const LauncherTheme &theme);

#endif
