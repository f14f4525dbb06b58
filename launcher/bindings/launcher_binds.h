// The binding glue: the one way from the model and the pages to the console
// binding stores, the hotkeys and the assist keys. Load once at start with
// launcher_binds_load; every edit writes its file before it returns.
#ifndef PALVO_LAUNCHER_BINDS_H
#define PALVO_LAUNCHER_BINDS_H

#include <stddef.h>

struct LauncherModel;
struct LauncherGamepadInfo;
struct ToxKbpEntry;

// Remembers both paths (the caller's texts, kept for the run), opens the
// console's store, fills the binding display and reads the hotkeys.
void launcher_binds_load(LauncherModel *model, const char *settings_path, const char *binds_path);
// Rebuilds the binding display of players 1 to 8.
void launcher_binds_refresh(LauncherModel *model);

// Edits of one player's bindings (players 1..8, buttons in the console's
// order); each writes the store's file at once.
void launcher_binds_set_button(LauncherModel *model, int player, int button, int code);
void launcher_binds_set_button_slot(LauncherModel *model, int player, int button, int slot, int code);
void launcher_binds_set_pad_button(LauncherModel *model, int player, int button, int kind, int code, int direction);
void launcher_binds_set_pad_button_slot(LauncherModel *model, int player, int button, int slot, int kind, int code,
                                        int direction);
void launcher_binds_reset_player(LauncherModel *model, int player);
// 1 when the console's keyboard file stays the one its runtime reads while
// the host handles input (the generic store): captured keys go there too.
int launcher_binds_host_keys_in_file(const LauncherModel *model);

// Hotkeys (0..20) and the PlayStation assist keys (rows 0..3), written to
// the settings file's [KeyMap] at once.
void launcher_binds_set_hotkey(LauncherModel *model, int index, int keycode, int modifiers);
void launcher_binds_set_assist_key(LauncherModel *model, int row, int scancode);

// NES camera keys (actions 0..11) and Zapper switches, while the host does
// not handle input.
void launcher_binds_refresh_camera(LauncherModel *model);
void launcher_binds_set_camera(LauncherModel *model, int action, int scancode);
void launcher_binds_reset_camera(LauncherModel *model);
void launcher_binds_set_zapper(int mouse_on, int crosshair_on);

// One typed binding of the N64 input file (kinds as the file has them).
void launcher_binds_set_field(LauncherModel *model, int player, int input, int slot, int kind, int value);

// Keyboard profiles of the console (players 1..8), while the host does not
// keep the bindings itself; results are the profile engine's codes
// (kb_profiles.h), 6 when the console has no profiles.
int launcher_binds_kb_profiles_supported(LauncherModel *model, int player);
// The profile folder; a static buffer valid until the next call, "" for none.
const char *launcher_binds_kb_profiles_dir(LauncherModel *model);
int launcher_binds_kb_profile_list(LauncherModel *model, ToxKbpEntry *entries, int capacity);
int launcher_binds_kb_profile_in_use(LauncherModel *model, int player, char *out, size_t size);
// Changes whenever the player's keys change.
unsigned launcher_binds_kb_keys_stamp(LauncherModel *model, int player);
int launcher_binds_kb_profile_save_as(LauncherModel *model, int player, const char *name, int overwrite);
int launcher_binds_kb_profile_load(LauncherModel *model, int player, const char *name);
int launcher_binds_kb_profile_rename(LauncherModel *model, const char *old_name, const char *new_name);
int launcher_binds_kb_profile_delete(LauncherModel *model, const char *name);
// Any profile file the player chose; 1 when loaded.
int launcher_binds_load_keyboard_file(LauncherModel *model, int player, const char *path);

// PlayStation gamepads: each gamepad player gets a connected or remembered
// pad every frame, and before a launch every gamepad player's pad profile
// (name, name flag, deadzone) is written for the runtime.
void launcher_binds_sync_psx_pad_sources(LauncherModel *model, const LauncherGamepadInfo *pads, int count);
void launcher_binds_prepare_psx_launch(LauncherModel *model, const LauncherGamepadInfo *pads, int count);
// PlayStation and PlayStation 2 pad profiles in the pad file ("input.ini"
// beside the keyboard file). Players are 1..8 unless said otherwise.
// Gamepad players with a pad but no name get the pad file's or a made-up one.
void launcher_binds_hydrate_psx_pad_names(LauncherModel *model);
// The stored name and deadzone of the pad of the player (index 0..7).
void launcher_binds_apply_psx_pad_profile(LauncherModel *model, int player_index);
void launcher_binds_save_psx_gamepad(LauncherModel *model, int player);
void launcher_binds_rename_psx_gamepad(LauncherModel *model, int player, const char *name);
// Forgets the player's pad; every player on it goes back to the keyboard.
void launcher_binds_delete_psx_gamepad(LauncherModel *model, int player);
void launcher_binds_save_psx_keyboard(LauncherModel *model, int player);
// The remembered pads with their display names.
int launcher_binds_psx_known_count(void);
int launcher_binds_psx_known_at(int i, char *guid, int guid_size, char *name, int name_size);
int launcher_binds_psx_name_is_custom(const char *guid);
// SUPER NINTENDO gamepads: pads and their profile names every frame, and
// pad profiles in the settings file's [Controller.<GUID>] sections (players
// 1..8 with a pad GUID).
void launcher_binds_hydrate_snes_pad_names(LauncherModel *model, const LauncherGamepadInfo *pads, int count);
int launcher_binds_snes_profile_exists(LauncherModel *model, int player);
void launcher_binds_save_snes_gamepad(LauncherModel *model, int player);
void launcher_binds_rename_snes_gamepad(LauncherModel *model, int player, const char *name);
// Blanks the profile; the player keeps the pad.
void launcher_binds_delete_snes_gamepad(LauncherModel *model, int player);
// The profile's layout, deadzone (10 when it has none) and name.
void launcher_binds_apply_snes_pad_profile(LauncherModel *model, int player);

// NINTENDO 64 gamepad profiles in the pad file beside "input.cfg" (players
// 1..8 with a pad GUID).
void launcher_binds_save_n64_gamepad(LauncherModel *model, int player);
void launcher_binds_rename_n64_gamepad(LauncherModel *model, int player, const char *name);
// Forgets the pad; every player on it goes back to the keyboard.
void launcher_binds_delete_n64_gamepad(LauncherModel *model, int player);

// The binding path given to launcher_binds_load (null when none).
const char *launcher_binds_binds_path(void);

#endif
