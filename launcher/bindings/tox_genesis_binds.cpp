/*
 * Keeps Genesis key and pad bindings per settings file and answers lookups from memory. Calls
 * check their indexes first, then reach the file's GenesisBinds through loaded(). Setters change
 * that object before write_player merges the player's lines into the file text, so a refused call
 * neither loads nor writes.
 */
#include "bindings/tox_genesis_binds.h"

#include <string>

#include "bindings/binds_file.h"
#include "bindings/binds_store_files.h"
#include "bindings/tox_genesis_binds_file.h"

namespace {

BindsStoreFiles<GenesisBinds> s_files;

bool has_path(const char *path) { return path && *path; }

bool in_range(int player, int button) {
    return player >= 0 && player < kGenPlayers && button >= 0 && button < kGenButtons;
}

// Defaults go in first because the parse only touches bindings the text names; a missing or
// unreadable file leaves them all standing.
void load(GenesisBinds &gen, const char *path) {
    genesis_binds_defaults(&gen);
    std::string text;
    if (has_path(path) && binds_file_read(path, &text) == BINDS_READ_OK) genesis_binds_parse(text, &gen);
}

GenesisBinds &loaded(const char *path) { return binds_store_loaded(s_files, path, load); }

// Reads the file again instead of reusing loaded text, so other lines changed since the load
// survive. A failed read stops here, and the new binding then lives in memory only.
void write_player(const char *path, const GenesisBinds &gen, int player) {
    if (!has_path(path)) return;
    std::string text;
    if (binds_file_read(path, &text) == BINDS_READ_FAILED) return;
    binds_file_write(path, gen_write_player(text, gen, player));
}

} // namespace

void tox_genesis_binds_init(const char *path) { binds_store_read(s_files, path, load); }

int tox_genesis_binds_get_key(const char *path, int player, int button) {
    if (!in_range(player, button)) return 0;
    return loaded(path).key[player][button];
}

int tox_genesis_binds_get_pad(const char *path, int player, int button, int *kind, int *code, int *direction) {
    GenesisPad pad = {0, 0, 0};
    if (in_range(player, button)) pad = loaded(path).pad[player][button];
    if (kind) *kind = pad.kind;
    if (code) *code = pad.code;
    if (direction) *direction = pad.direction;
    return pad.direction;
}

void tox_genesis_binds_set_key(const char *path, int player, int button, int code) {
    if (!in_range(player, button) || !genesis_key_valid(code)) return;
    GenesisBinds &gen = loaded(path);
    gen.key[player][button] = code;
    write_player(path, gen, player);
}

void tox_genesis_binds_set_pad(const char *path, int player, int button, int kind, int code, int direction) {
    GenesisPad pad;
    // Normalizing fills pad before it is stored: kind none clears the binding, and an axis given
    // direction 0 is stored with direction 1.
    if (!in_range(player, button) || !genesis_pad_normalize(kind, code, direction, &pad)) return;
    GenesisBinds &gen = loaded(path);
    gen.pad[player][button] = pad;
    write_player(path, gen, player);
}

int tox_genesis_binds_default_key(int player, int button) {
    if (!in_range(player, button)) return 0;
    if (player == 0) return kGenDefaultKeyP1[button];
    if (player == 1) return kGenDefaultKeyP2[button];
    return 0;
}

void tox_genesis_binds_reset(const char *path, int player) {
    if (player < 0 || player >= kGenPlayers) return;
    GenesisBinds &gen = loaded(path);
    // Players past the second get key 0 but still the default pad row, matching
    // genesis_binds_defaults.
    for (int i = 0; i < kGenButtons; ++i) {
        gen.key[player][i] = tox_genesis_binds_default_key(player, i);
        gen.pad[player][i] = {INPUT_PAD_BUTTON, kGenDefaultPad[i], 0};
    }
    write_player(path, gen, player);
}
