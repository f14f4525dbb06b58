#include "bindings/launcher_binds.h"

#include <string.h>

#include "core/launcher_ini.h"
#include "model/launcher_model.h"

namespace {
// The caller's texts, valid while its window runs.
const char *g_launcher_config_path;
const char *g_launcher_keybinds_path;
int g_zapper_mouse = 1, g_zapper_crosshair = 1;

const char *nes_binds_file() {
    return (g_launcher_keybinds_path && *g_launcher_keybinds_path) ? g_launcher_keybinds_path : "keybinds.ini";
}

// A switch of the [zapper] section: on unless the file says "false".
uint8_t zapper_switch(const char *key) {
    char value[16];
    return launcher_ini_kv_read(nes_binds_file(), "zapper", key, value, sizeof value) && strcmp(value, "false") == 0
               ? 0
               : 1;
}

} // namespace

void launcher_binds_load(LauncherModel *model, const char *settings_path, const char *binds_path) {
    g_launcher_config_path = settings_path;
    g_launcher_keybinds_path = binds_path;
    if (model && model->profile && model->profile->id && strcmp(model->profile->id, "nes") == 0) {
        model->zapper_mouse_on = zapper_switch("mouse");
        model->zapper_crosshair_on = zapper_switch("crosshair");
    }
}

void launcher_binds_set_zapper(int mouse_on, int crosshair_on) {
    g_zapper_mouse = mouse_on ? 1 : 0;
    g_zapper_crosshair = crosshair_on ? 1 : 0;
    const char *path = nes_binds_file();
    launcher_ini_kv_write(path, "zapper", "mouse", g_zapper_mouse ? "true" : "false");
    launcher_ini_kv_write(path, "zapper", "crosshair", g_zapper_crosshair ? "true" : "false");
}

void launcher_binds_sync_psx_pad_sources(LauncherModel *, const LauncherGamepadInfo *, int) {}
void launcher_binds_hydrate_snes_pad_names(LauncherModel *, const LauncherGamepadInfo *, int) {}
void launcher_binds_set_pad_button(LauncherModel *, int, int, int, int, int) {}
void launcher_binds_prepare_psx_launch(LauncherModel *, const LauncherGamepadInfo *, int) {}

const char *launcher_binds_settings_path(void) { return g_launcher_config_path; }
const char *launcher_binds_binds_path(void) { return g_launcher_keybinds_path; }
