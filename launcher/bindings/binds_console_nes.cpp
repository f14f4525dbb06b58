// NES: four players' keys, the Zapper switches and the camera keys in the
// NES keybinds.ini. While the host handles input the store stays closed and
// the Zapper switches follow the settings record.
#include "bindings/binds_internal.h"
#include "bindings/binds_labels.h"
#include "bindings/launcher_binds.h"
#include "bindings/tox_nes_binds.h"
#include "model/launcher_model.h"

namespace {

enum { kNesButtons = 8, kCameraActions = 12 };

const char *nes_file() { return binds_keyboard_file("keybinds.ini"); }

// Guards the camera calls, which can arrive while another console is shown or while the host
// handles input.
bool store_in_use(const LauncherModel *m) { return binds_console_is(m, "nes") && !m->host_input; }

void show_camera(LauncherModel *m) {
    for (int action = 0; action < kCameraActions; ++action)
        binds_key_label(tox_nes_camera_bind_get(nes_file(), action), m->camera_text[action], sizeof m->camera_text[action]);
}

void open(LauncherModel *m) {
    if (m->host_input) {
        // In the settings record a negative value means off, so 0 already counts as on.
        m->zapper_mouse_on = m->settings.zapper_mouse >= 0 ? 1 : 0;
        m->zapper_crosshair_on = m->settings.zapper_crosshair >= 0 ? 1 : 0;
        return;
    }
    tox_nes_binds_init(nes_file());
    // Both switches start as on, which holds unless the store sets them otherwise.
    int mouse = 1, crosshair = 1;
    tox_nes_zapper_get(nes_file(), &mouse, &crosshair);
    m->zapper_mouse_on = mouse ? 1 : 0;
    m->zapper_crosshair_on = crosshair ? 1 : 0;
    show_camera(m);
}

void show_key(LauncherModel *m, int player, int button) {
    binds_key_label(tox_nes_binds_get(nes_file(), player - 1, button), m->bind_key_text[player - 1][button],
                    sizeof m->bind_key_text[player - 1][button]);
}

// With host input the store was not opened, so the key texts are left as they are.
void show_player(LauncherModel *m, int player) {
    if (m->host_input) return;
    for (int button = 0; button < kNesButtons; ++button) show_key(m, player, button);
}

void set_key(LauncherModel *m, int player, int button, int, int code) {
    if (button < 0 || button >= kNesButtons) return;
    tox_nes_binds_set(nes_file(), player - 1, button, code);
    show_key(m, player, button);
}

// The store resets the whole player, so all eight buttons are shown again.
void reset_player(LauncherModel *m, int player) {
    tox_nes_binds_reset(nes_file(), player - 1);
    show_player(m, player);
}

} // namespace

const BindsConsole kBindsNes = {"nes", nullptr, open, show_player, set_key, false, nullptr, reset_player};

// Does nothing outside the NES or with host input, so it can be called without checking first.
void launcher_binds_refresh_camera(LauncherModel *m) {
    if (store_in_use(m)) show_camera(m);
}

void launcher_binds_set_camera(LauncherModel *m, int action, int scancode) {
    // The action is checked before the store is touched, since it also indexes camera_text.
    if (!store_in_use(m) || action < 0 || action >= kCameraActions) return;
    // The store refuses codes its file cannot name; show what it kept.
    tox_nes_camera_bind_set(nes_file(), action, scancode);
    binds_key_label(tox_nes_camera_bind_get(nes_file(), action), m->camera_text[action], sizeof m->camera_text[action]);
}

void launcher_binds_reset_camera(LauncherModel *m) {
    if (!store_in_use(m)) return;
    // The reset covers the camera actions together, so all twelve labels are read again.
    tox_nes_camera_bind_reset(nes_file());
    show_camera(m);
}

// Takes no model, so it can neither check the console and host input nor update zapper_mouse_on
// and zapper_crosshair_on; both are up to the caller.
void launcher_binds_set_zapper(int mouse_on, int crosshair_on) { tox_nes_zapper_set(nes_file(), mouse_on, crosshair_on); }
