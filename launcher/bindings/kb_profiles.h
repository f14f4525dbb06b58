// Keyboard profiles: one player's keys saved under a name the player chose,
// as a small file in a per-console folder, to be loaded into any player
// later. The engine knows no console: each console describes its keyboard
// store through an adapter. "Default" stands for the console's own layout
// and is never a file.
// Usage: tox_kbp_dir(adapter, dir, sizeof dir); tox_kbp_save_as(adapter, dir, "My Keys", binds, 0, 0);
#ifndef PALVO_KB_PROFILES_H
#define PALVO_KB_PROFILES_H

#include <stddef.h>

enum { TOX_KBP_NAME_MAX = 32, TOX_KBP_MAX_BUTTONS = 32, TOX_KBP_MAX_SLOTS = 2, TOX_KBP_MAX_LIST = 128 };

// Result codes of the profile operations.
enum ToxKbpResult {
    TOX_KBP_OK = 0,
    TOX_KBP_INVALID_NAME = 1,
    TOX_KBP_RESERVED_NAME = 2,
    TOX_KBP_EXISTS = 3,
    TOX_KBP_NOT_FOUND = 4,
    TOX_KBP_UNREADABLE = 5,
    TOX_KBP_FAILED = 6
};

// How one console's keyboard store looks to the engine. Players are
// 0-based; key values are binding codes (scancodes, 0 unbound, 513..517
// mouse buttons), buttons x slots of them, button-major.
struct ToxKbpAdapter {
    const char *id;        // console id: names the folder and the file header
    const char *env;       // variable naming this adapter's folder, or null
    const char *subdir;    // folder below the user's configuration folder, or null
    const int *index_map;  // the store button behind each adapter button, or null
    int players;
    int buttons; // 1..32
    int slots;   // 1..2
    const char *const *key_ids; // each button's key in profile files
    int (*get)(const ToxKbpAdapter *a, const char *binds, int player, int button, int slot);
    int (*def)(const ToxKbpAdapter *a, int player, int button, int slot);
    void (*apply)(const ToxKbpAdapter *a, const char *binds, int player, const int *values);
    // Optional.
    void (*reset)(const ToxKbpAdapter *a, const char *binds, int player);
    int (*save_file)(const ToxKbpAdapter *a, const char *binds, int player, const char *path);
    int (*load_file)(const ToxKbpAdapter *a, const char *binds, int player, const char *path);
    int (*matches_file)(const ToxKbpAdapter *a, const char *binds, int player, const char *path);
    int (*is_default)(const ToxKbpAdapter *a, const char *binds, int player);
};

// One listed profile name.
struct ToxKbpEntry {
    char name[TOX_KBP_NAME_MAX + 1];
};

// 0 valid, 1 invalid (also null), 2 reserved ("Default" in any case). A name
// is 1..32 of A-Z a-z 0-9 space ( ) + - . _, neither starting nor ending
// with a space or a point, and no device name such as "con" or "COM1".
int tox_kbp_check_name(const char *name);
// 1 with the adapter's profile folder in out; 0 and empty when it has none
// or it does not fit.
int tox_kbp_dir(const ToxKbpAdapter *adapter, char *out, size_t size);
// "Default", then the folder's profiles sorted; the count written.
int tox_kbp_list(const char *folder, ToxKbpEntry *entries, int capacity);

int tox_kbp_save_as(const ToxKbpAdapter *adapter, const char *folder, const char *name, const char *binds, int player,
                    int overwrite);
int tox_kbp_load(const ToxKbpAdapter *adapter, const char *folder, const char *name, const char *binds, int player);
// Any profile file the player chose; 1 when loaded.
int tox_kbp_load_file(const ToxKbpAdapter *adapter, const char *binds, int player, const char *path);
int tox_kbp_rename(const char *folder, const char *old_name, const char *new_name);
int tox_kbp_delete(const char *folder, const char *name);
// Makes every remembered in-use answer stale.
void tox_kbp_invalidate(void);
// 1 with the name of the profile the player's keys equal ("Default" first);
// 0 and empty when none does.
int tox_kbp_in_use(const ToxKbpAdapter *adapter, const char *folder, const char *binds, int player, char *out,
                   size_t size);

// The key hash of the player's keys (FNV-1a over each key's four bytes).
unsigned tox_kbp_keys_hash(const ToxKbpAdapter *adapter, const char *binds, int player);

#endif
