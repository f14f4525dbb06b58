/*
 * Keeps NES player keys, camera keys and zapper switches per file in memory, and writes changes
 * back one ini entry at a time. Setters update the NesBinds first, because the write helpers take
 * the key name from it. Loading can write too: it creates a missing file from a template and adds
 * camera entries the file lacks. With a null or empty path nothing is read or written.
 */
#include "bindings/tox_nes_binds.h"

#include <string>

#include "bindings/binds_file.h"
#include "bindings/binds_store_files.h"
#include "bindings/tox_nes_binds_file.h"
#include "core/launcher_ini.h"

namespace {

BindsStoreFiles<NesBinds> s_files;

bool has_path(const char *path) { return path && *path; }

bool player_button_ok(int player, int button) {
    return player >= 0 && player < kNesPlayers && button >= 0 && button < kNesButtons;
}

// Sections count players from 1, so player 0 is written under "player1". The code is stored as its
// key name, not as a number.
void write_player_key(const char *path, const NesBinds &nes, int player, int button) {
    if (!has_path(path)) return;
    std::string section = "player" + std::to_string(player + 1);
    launcher_ini_kv_write(path, section.c_str(), kNesKbKeyName[button], nes_kb_key_name(nes.keys[player][button]));
}

void write_camera_key(const char *path, const NesBinds &nes, int action) {
    if (!has_path(path)) return;
    launcher_ini_kv_write(path, "camera", kNesCameraKeyName[action], nes_kb_key_name(nes.camera[action]));
}

void load(NesBinds &nes, const char *path) {
    // Defaults come first, so they remain for whatever the file does not set and also when it is
    // missing or unreadable.
    nes_binds_defaults(&nes);
    if (!has_path(path)) return;
    std::string text;
    switch (binds_file_read(path, &text)) {
    case BINDS_READ_OK:
        nes_kb_load_ini(text, &nes);
        // Camera actions not marked as seen are written out with the value they hold now, so the
        // file gains those entries on load.
        for (int i = 0; i < kNesCameraActions; ++i)
            if (!nes.camera_seen[i]) write_camera_key(path, nes, i);
        break;
    case BINDS_READ_MISSING:
        binds_file_write(path, nes_binds_template(nes));
        break;
    // The file exists but could not be read, so no template is written over it and the defaults
    // serve in memory.
    case BINDS_READ_FAILED:
        break;
    }
}

NesBinds &loaded(const char *path) { return binds_store_loaded(s_files, path, load); }

} // namespace

void tox_nes_binds_init(const char *path) { binds_store_read(s_files, path, load); }

int tox_nes_binds_get(const char *path, int player, int button) {
    if (!player_button_ok(player, button)) return 0;
    return loaded(path).keys[player][button];
}

void tox_nes_binds_set(const char *path, int player, int button, int code) {
    // A code the file cannot hold is refused before the load, which keeps memory and file text in
    // step.
    if (!player_button_ok(player, button) || !nes_kb_code_writable(code)) return;
    NesBinds &nes = loaded(path);
    nes.keys[player][button] = code;
    write_player_key(path, nes, player, button);
}

int tox_nes_binds_default(int player, int button) {
    if (!player_button_ok(player, button)) return 0;
    // Only the first two players have default keys; any further player gets 0, and
    // tox_nes_binds_reset therefore clears that player.
    if (player == 0) return kNesDefaultsP1[button];
    if (player == 1) return kNesDefaultsP2[button];
    return 0;
}

void tox_nes_binds_reset(const char *path, int player) {
    if (player < 0 || player >= kNesPlayers) return;
    NesBinds &nes = loaded(path);
    for (int button = 0; button < kNesButtons; ++button) {
        nes.keys[player][button] = tox_nes_binds_default(player, button);
        write_player_key(path, nes, player, button);
    }
}

void tox_nes_zapper_get(const char *path, int *mouse, int *crosshair) {
    const NesBinds &nes = loaded(path);
    if (mouse) *mouse = nes.zapper_mouse;
    if (crosshair) *crosshair = nes.zapper_crosshair;
}

// Does not load the file first: the switches are written whole.
void tox_nes_zapper_set(const char *path, int mouse, int crosshair) {
    NesBinds &nes = binds_store_file(s_files, path).binds;
    // Any nonzero argument counts as on: mouse 5 is kept as 1 and written as "true", the same as
    // mouse 1.
    nes.zapper_mouse = mouse ? 1 : 0;
    nes.zapper_crosshair = crosshair ? 1 : 0;
    if (!has_path(path)) return;
    launcher_ini_kv_write(path, "zapper", "mouse", mouse ? "true" : "false");
    launcher_ini_kv_write(path, "zapper", "crosshair", crosshair ? "true" : "false");
}

int tox_nes_camera_bind_get(const char *path, int action) {
    if (action < 0 || action >= kNesCameraActions) return 0;
    return loaded(path).camera[action];
}

void tox_nes_camera_bind_set(const char *path, int action, int code) {
    if (action < 0 || action >= kNesCameraActions || !nes_kb_code_writable(code)) return;
    NesBinds &nes = loaded(path);
    nes.camera[action] = code;
    write_camera_key(path, nes, action);
}

void tox_nes_camera_bind_reset(const char *path) {
    NesBinds &nes = loaded(path);
    for (int i = 0; i < kNesCameraActions; ++i) {
        // The default must be stored before the write below, which reads the action's code from
        // nes. Camera keys belong to no player, so one reset covers them all.
        nes.camera[i] = kNesCameraDefaults[i];
        write_camera_key(path, nes, i);
    }
}
