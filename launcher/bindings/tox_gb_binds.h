// Game Boy binding store: eight actions with two keys each, one key per slot at most, in runtime_prefs.ini.
// Usage: tox_gb_binds_init(path) at start; tox_gb_binds_get_slot/set_slot(path, action 0..7, slot 0..1[, code]).
#ifndef PALVO_GB_BINDS_H
#define PALVO_GB_BINDS_H

// Each operation works on the bindings of the file it names
// (binds_store_files.h); a null or empty path keeps them in memory only.
// Out-of-range actions and slots do nothing and answer 0. Each change rewrites
// the store's lines of the file at once, keeping every other line; a file that
// exists but cannot be read is never overwritten.

void tox_gb_binds_init(const char *path);
int tox_gb_binds_get_slot(const char *path, int action, int slot);
int tox_gb_binds_get(const char *path, int action);
// A non-zero key leaves every other action and slot first. Codes that are
// not a scancode 1..511 (mouse buttons among them) are refused.
void tox_gb_binds_set_slot(const char *path, int action, int slot, int code);
void tox_gb_binds_set(const char *path, int action, int code);
int tox_gb_binds_default(int action, int slot);
void tox_gb_binds_reset(const char *path);

#endif
