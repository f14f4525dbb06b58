// The PlayStation keyboard store: five players of 24 DualShock inputs, each with a primary and an alternate key.
// Usage: tox_psx_binds_init("keybinds.ini"); tox_psx_binds_set_slot("keybinds.ini", 0, 6, 1, 44);
#ifndef PALVO_TOX_PSX_BINDS_H
#define PALVO_TOX_PSX_BINDS_H

#ifdef __cplusplus
extern "C" {
#endif

enum { TOX_PSX_PLAYERS = 5, TOX_PSX_INPUTS = 24 };

// Players are 0..4, inputs 0..23 and slot 1 the alternate (any other slot the
// primary); out-of-range arguments do nothing and answer 0. Operations that
// take the path work on the bindings of that file (binds_store_files.h; null
// or empty: "keybinds.ini"), loaded on first use, and every change is written
// at once.
void tox_psx_binds_init(const char *path);
// count rows of TOX_PSX_INPUTS default primary keys, one per player from the
// first; a count outside 1..5 or no rows drops the host's defaults.
void tox_psx_binds_host_defaults(const int *rows, int count);
int tox_psx_binds_get(const char *path, int player, int input);
void tox_psx_binds_set(const char *path, int player, int input, int code);
int tox_psx_binds_get_slot(const char *path, int player, int input, int slot);
// Storing a key clears the other slot of the same input when it holds it.
void tox_psx_binds_set_slot(const char *path, int player, int input, int slot, int code);
void tox_psx_binds_save(const char *path);
int tox_psx_binds_default_key(int player, int input, int slot);
int tox_psx_binds_is_default(const char *path, int player);
void tox_psx_binds_reset(const char *path, int player);
int tox_psx_binds_save_profile(const char *path, int player, const char *profile_path);
int tox_psx_binds_load_profile(const char *path, int player, const char *profile_path);
int tox_psx_binds_matches_profile(const char *path, int player, const char *profile_path);
int tox_psx_binds_check_saved(const char *path);

#ifdef __cplusplus
}
#endif

#endif
