// What the binding glue's files share: the remembered paths, the console of
// the model and one row of operations per console binding store.
#ifndef PALVO_BINDS_INTERNAL_H
#define PALVO_BINDS_INTERNAL_H

#include <stddef.h>

#include "bindings/input_code_names.h"

struct LauncherModel;

enum { kBindsHotkeyCount = 21, kBindsPlayers = 8 };

// The model's console key (its profile's id), or null without one.
const char *binds_console_key(const LauncherModel *m);
bool binds_console_is(const LauncherModel *m, const char *key);

// The settings file: the remembered config path, else "config.ini".
const char *binds_config_file(void);
// The console's keyboard binding file: the remembered binds path, else the
// console's default name.
const char *binds_keyboard_file(const char *default_name);

// The per-pad mapping file "input.ini" beside a binding file (in the working
// folder when that is null or has no folder). A folder too long for it is
// refused with a message; every pad operation then stays undone.
struct BindsPadFile {
    char path[1024];
    explicit BindsPadFile(const char *next_to);
    bool ok() const { return path[0] != '\0'; }
};

// One gamepad source: kind an InputPadKind (none unbinds); the direction
// is negative for the axis's negative side.
struct BindsPad {
    int kind, code, direction;
};

// The operations of one console's binding store. Players are 1..8; each
// operation checks its own ranges and rebuilds the display it affects. Only
// set_pad may be null (the console binds no pad sources).
struct BindsConsole {
    const char *key, *alias;
    void (*open)(LauncherModel *m);
    void (*show_player)(LauncherModel *m, int player);
    // slot is 0 unless key_slots is set.
    void (*set_key)(LauncherModel *m, int player, int button, int slot, int code);
    bool key_slots;
    // slot is 0 or 1; consoles without a second pad source ignore slot 1.
    void (*set_pad)(LauncherModel *m, int player, int button, int slot, const BindsPad &pad);
    void (*reset_player)(LauncherModel *m, int player);
};

// The rows, one per store; the generic one serves every other console.
extern const BindsConsole kBindsGeneric, kBindsGba, kBindsPsx, kBindsN64, kBindsNes, kBindsGenesis, kBindsGb,
    kBindsSnes;

// The row serving the model's console: the generic store for unknown keys
// and for a model without a profile.
const BindsConsole *binds_console(const LauncherModel *m);

// Rebuilds one player's binding display (players 1..8).
void binds_show_player(LauncherModel *m, int player);

// The PlayStation's keyboard file and the pad mapping file beside it.
const char *binds_psx_keyboard_file(void);
struct BindsPsxPadFile : BindsPadFile {
    BindsPsxPadFile() : BindsPadFile(binds_psx_keyboard_file()) {}
};

// A pad's name as the PlayStation and N64 pad files show a pad without one:
// "Controller" and the GUID's last 8 characters.
void binds_generated_pad_name(const char *guid, char *out, size_t size);
// A display name that names the pad: neither empty nor "Gamepad".
bool binds_is_pad_name(const char *name);
// The player's (index 0..7) pad display name, without control characters
// and cut to fit.
void binds_set_pad_name(LauncherModel *m, int index, const char *name);
int binds_clamp_deadzone(int percent);

// One SUPER NINTENDO pad binding (UI button 0..11) in the player's
// [GamepadMap] line; kind 0 unbinds, unknown inputs change nothing.
void snes_gamepad_set_button(LauncherModel *m, int player_index, int ui_button, int kind, int code, int direction);

// Hotkey texts and assist keys from their defaults and the settings file.
void binds_hotkeys_load(LauncherModel *m);

#endif
