// Console-wide input options: the paired mouse, the keyboard's mouse, mouse
// and gyro settings, the multitap, the virtual stylus, the light gun, and
// two labels of the player cards.
#include <stdio.h>

#include "model/model_internal.h"
#include "model/model_offers.h"
#include "model/model_seats.h"

namespace {

// Sliders can hand over NaN; it leaves the value as it was.
void set_clamped(float &field, float value, float lo, float hi) {
    if (value == value) field = lm_clamp(value, lo, hi);
}

// A light-gun switch: the binding file holds it, or the host's settings
// (-1 off, 1 on) when the host handles input itself.
void toggle_zapper(LauncherModel *m, uint8_t &on, int32_t &kept) {
    if (!m->offers_zapper) return;
    on = on ? 0 : 1;
    if (m->host_input) {
        kept = on ? 1 : -1;
    } else if (m->zapper_write) {
        m->zapper_write(m->zapper_mouse_on, m->zapper_crosshair_on);
    }
}

bool multitap_console(const LauncherModel *m) { return m->max_players >= 3 && lm_profile_is(m, "psx"); }

} // namespace

int launcher_model_mouse_pair_port(const LauncherModel *m) {
    if (!launcher_model_mouse_pair_available(m)) return 0;
    if (m->settings.source[0] == LAUNCHER_SRC_PS1_MOUSE) return 1;
    return m->settings.source[1] == LAUNCHER_SRC_PS1_MOUSE ? 2 : 0;
}

int launcher_model_mouse_pair_pad_seat(const LauncherModel *m) {
    switch (launcher_model_mouse_pair_port(m)) {
    case 1: return 1;
    case 2: return 0;
    default: return -1;
    }
}

void launcher_model_set_mouse_pair_port(LauncherModel *m, int port) {
    const int current = launcher_model_mouse_pair_port(m);
    if (current != 0 && (port == 1 || port == 2) && port != current) lm_swap_seats_0_1(m);
}

void launcher_model_set_mouse_source(LauncherModel *m, int on) {
    if (!m || !m->offers_mouse_seat) return;
    m->settings.source[0] = LAUNCHER_SRC_KEYBOARD;
    lm_clear_pad_fields(m, 0);
    lm_pad_mode_default(m, 0);
    m->settings.keyboard_mouse = on ? 1 : 0;
}

void launcher_model_set_mouse_sensitivity(LauncherModel *m, float value) {
    if (m) set_clamped(m->settings.mouse_sensitivity, value, 0.01f, 0.5f);
}

void launcher_model_toggle_mouse_invert_x(LauncherModel *m) {
    if (m) m->settings.mouse_invert_x = m->settings.mouse_invert_x ? 0 : 1;
}

void launcher_model_toggle_mouse_invert_y(LauncherModel *m) {
    if (m) m->settings.mouse_invert_y = m->settings.mouse_invert_y ? 0 : 1;
}

void launcher_model_set_mouse_bind(LauncherModel *m, int button, int pad_button) {
    if (m && button >= 0 && button <= 2) m->settings.mouse_binds[button] = pad_button < 0 ? -1 : pad_button;
}

void launcher_model_set_gyro_sensitivity(LauncherModel *m, float value) {
    if (m && m->offers_gyro) set_clamped(m->settings.gyro_sensitivity, value, 0.25f, 4.0f);
}

// Switching the multitap off hides players 3 and up, so the controller view
// moves to the last player still shown.
void launcher_model_toggle_multitap(LauncherModel *m) {
    if (!m || !multitap_console(m)) return;
    m->settings.multitap = m->settings.multitap ? 0 : 1;
    const int seats = m->settings.multitap ? (m->max_players < 8 ? m->max_players : 8) : 2;
    if (m->config_player >= seats) m->config_player = seats - 1;
}

void launcher_model_toggle_multitap_analog(LauncherModel *m) {
    if (!m || !multitap_console(m) || (!m->offers_pad_modes && m->fixed_pad_mode == 2)) return;
    m->settings.multitap_analog = m->settings.multitap_analog ? 0 : 1;
}

void launcher_model_toggle_virtual_stylus(LauncherModel *m) {
    if (m && m->offers_virtual_stylus) m->settings.virtual_stylus = m->settings.virtual_stylus < 0 ? 1 : -1;
}

void launcher_model_toggle_zapper_mouse(LauncherModel *m) {
    if (m) toggle_zapper(m, m->zapper_mouse_on, m->settings.zapper_mouse);
}

void launcher_model_toggle_zapper_crosshair(LauncherModel *m) {
    if (m) toggle_zapper(m, m->zapper_crosshair_on, m->settings.zapper_crosshair);
}

const char *launcher_model_scale_label(const LauncherModel *m) {
    static char label[16];
    const int scale = m && m->settings.window_scale > 0 ? m->settings.window_scale : 1;
    snprintf(label, sizeof label, "%dx", scale);
    return label;
}

const char *launcher_model_freq_label(const LauncherModel *m) {
    static char label[16];
    snprintf(label, sizeof label, "%d Hz", m ? m->settings.audio_freq : 0);
    return label;
}
