/*
 * Tracks which input capture is waiting and stores what it receives. There are four armed flags:
 * one shared by button bindings and assist shortcuts, and one each for hotkeys, camera controls
 * and mods. Button and assist captures get their code through launcher_model_set_captured_key or
 * launcher_model_set_captured_pad, with capture_pad deciding which of the two accepts it, while a
 * mod capture keeps its text until it is taken. Map-all repeats button captures in a fixed order.
 * A capture marked as coming from a pad also runs a quiet timer that cancels it.
 */
#include "model/model_capture.h"

#include <stdio.h>
#include <string.h>

#include "model/model_internal.h"
#include "model/model_seats.h"

namespace {

// The PlayStation buttons in the order map-all asks for them: the D-pad, the
// left stick, the face buttons, the right stick, shoulders and triggers,
// Start, Select, L3 and R3.
const int kPsxGamepadBindOrder[24] = {0, 1, 2, 3, 16, 17, 18, 19, 6, 5, 7, 4,
                                      20, 21, 22, 23, 8, 9, 10, 11, 14, 15, 12, 13};

// Capped at 24 to match the length of kPsxGamepadBindOrder; with no profile, 12 buttons are
// assumed.
int arming_button_count(const LauncherModel *m) {
    if (!m->profile) return 12;
    const int n = m->profile->pad_button_count;
    return n > 24 ? 24 : n;
}

void end_mod_capture(LauncherModel *m) {
    m->mod_capture_armed = 0;
    m->mod_capture_wheel = 0;
    m->mod_capture_result[0] = '\0';
}

// Clears the flags of the other capture kinds, so the button capture waits alone. capture_pad ends
// at 0, so a caller that wants the pad has to set it afterwards.
void arm(LauncherModel *m, int button, int slot) {
    end_mod_capture(m);
    m->capture_armed = 1;
    m->capture_index = button;
    m->capture_secondary = slot == 1 ? 1 : 0;
    m->capture_click_ok = 1;
    m->camera_capture_armed = 0;
    m->capture_pad = 0;
    m->capture_assist = 0;
    m->hk_capture_armed = 0;
    m->capture_from_pad = 0;
    m->capture_quiet_since = -1.0;
}

// Map-all listens to the seat's pad when it has one it knows by GUID.
bool map_all_by_pad(const LauncherModel *m) {
    const int seat = lm_seat(m->config_player);
    return m->settings.source[seat] == LAUNCHER_SRC_GAMEPAD && m->settings.gamepad_guid[seat][0] != '\0';
}

// Arms the map-all step's button; a button beyond the profile's arms nothing.
void arm_map_all_step(LauncherModel *m, bool release_wait) {
    const int button = kPsxGamepadBindOrder[m->map_all_step];
    if (button >= arming_button_count(m)) return;
    const bool by_pad = map_all_by_pad(m);
    // arm() clears the pad mark, so it is saved and put back; otherwise the quiet timer would stop
    // at the next step.
    const uint8_t from_pad = m->capture_from_pad;
    arm(m, button, 0);
    m->capture_from_pad = from_pad;
    m->capture_pad = by_pad ? 1 : 0;
    // Raised only for a pad and only after the first step, where the button that answered the
    // previous step may still be held.
    m->map_all_release_wait = by_pad && release_wait ? 1 : 0;
}

int seat_of_capture(const LauncherModel *m) { return lm_seat(m->config_player); }

bool any_armed(const LauncherModel *m) {
    return m->capture_armed || m->hk_capture_armed || m->camera_capture_armed || m->mod_capture_armed;
}

// The pad's mark is the armed capture's, whatever its kind: a fresh one
// starts unmarked, and the mark goes with the last one to end.
void unmark(LauncherModel *m) {
    m->capture_from_pad = 0;
    m->capture_quiet_since = -1.0;
}

// The mark is shared, so ending one capture must not clear it while another is still armed.
void unmark_when_none_armed(LauncherModel *m) {
    if (!any_armed(m)) unmark(m);
}

} // namespace

int launcher_model_begin_capture_slot(LauncherModel *m, int button, int slot) {
    if (!m) return 0;
    const int count = arming_button_count(m);
    if (button < 0 || button >= count) return count;
    arm(m, button, slot);
    return 1;
}

int launcher_model_begin_capture(LauncherModel *m, int button) { return launcher_model_begin_capture_slot(m, button, 0); }

int launcher_model_begin_pad_capture(LauncherModel *m, int button) {
    if (!m) return 0;
    const int result = launcher_model_begin_capture(m, button);
    // Set after arming because arm() resets capture_pad to 0.
    if (m->capture_armed) m->capture_pad = 1;
    return result;
}

void launcher_model_begin_map_all(LauncherModel *m) {
    if (!m || !lm_profile_is(m, "psx")) return;
    m->map_all_step = 0;
    m->map_all_active = 1;
    m->map_all_release_wait = 0;
    arm_map_all_step(m, false);
}

void launcher_model_map_all_advance(LauncherModel *m) {
    if (!m || !m->map_all_active) return;
    m->map_all_step += 1;
    // Step 23 is the last of the 24: moving there from 22 looks up button 13, and the next advance
    // ends the run.
    if (m->map_all_step > 23) {
        m->map_all_release_wait = 0;
        m->map_all_step = 0;
        m->capture_armed = 0;
        m->capture_pad = 0;
        m->capture_from_pad = 0;
        m->map_all_active = 0;
        return;
    }
    arm_map_all_step(m, true);
}

// Shares capture_armed and capture_index with button captures; capture_assist is what sends the
// result to the assist arrays, with the index read as a shortcut number.
void launcher_model_begin_assist_capture(LauncherModel *m, int shortcut, uint8_t pad) {
    if (!m || shortcut < 0 || shortcut >= m->host_shortcut_count) return;
    end_mod_capture(m);
    m->capture_armed = 1;
    m->capture_assist = 1;
    m->hk_capture_armed = 0;
    m->capture_pad = pad ? 1 : 0;
    m->capture_index = shortcut;
    m->capture_secondary = 0;
    m->capture_from_pad = 0;
    m->capture_quiet_since = -1.0;
}

void launcher_model_begin_hk_capture(LauncherModel *m, int hotkey) {
    if (!m || hotkey < 0 || hotkey > 20) return;
    end_mod_capture(m);
    m->capture_armed = 0;
    m->camera_capture_armed = 0;
    m->hk_capture_armed = 1;
    m->hk_capture_index = hotkey;
    unmark(m);
}

void launcher_model_begin_camera_capture(LauncherModel *m, int control) {
    if (!m || control < 0 || control > 11) return;
    end_mod_capture(m);
    m->capture_armed = 0;
    m->capture_pad = 0;
    m->hk_capture_armed = 0;
    m->camera_capture_armed = 1;
    m->camera_capture_index = control;
    unmark(m);
}

// Ends map-all as well, as otherwise a later advance would arm the next button. Hotkey, camera and
// mod captures are left running.
void launcher_model_cancel_capture(LauncherModel *m) {
    if (!m) return;
    m->capture_armed = 0;
    m->capture_assist = 0;
    m->capture_pad = 0;
    m->map_all_active = 0;
    m->map_all_release_wait = 0;
    m->map_all_step = 0;
    unmark_when_none_armed(m);
}

void launcher_model_capture_from_pad(LauncherModel *m) {
    if (!m || !any_armed(m)) return;
    m->capture_from_pad = 1;
    m->capture_quiet_since = -1.0;
}

// Returns -1 when no pad-marked capture is waiting, the seconds left while one is, and 0 when time
// runs out and the captures are cancelled. The first call starts the clock: if that was at 100.0,
// a call at 102.0 has used up two seconds of the wait. launcher_model_capture_from_pad restarts
// it.
double launcher_model_pad_capture_left(LauncherModel *m, double now) {
    if (!m || !any_armed(m) || !m->capture_from_pad) return -1.0;
    if (m->capture_quiet_since < 0.0) m->capture_quiet_since = now;
    const double left = double(kPadCaptureQuietSeconds) - (now - m->capture_quiet_since);
    if (left > 0.0) return left;
    launcher_model_cancel_capture(m);
    launcher_model_cancel_hk_capture(m);
    launcher_model_cancel_camera_capture(m);
    launcher_model_cancel_mod_capture(m);
    return 0.0;
}

void launcher_model_cancel_hk_capture(LauncherModel *m) {
    if (!m) return;
    m->hk_capture_armed = 0;
    unmark_when_none_armed(m);
}

void launcher_model_cancel_camera_capture(LauncherModel *m) {
    if (!m) return;
    m->camera_capture_armed = 0;
    unmark_when_none_armed(m);
}

void launcher_model_begin_mod_capture(LauncherModel *m, uint8_t wheel) {
    if (!m) return;
    launcher_model_cancel_capture(m);
    m->hk_capture_armed = 0;
    m->camera_capture_armed = 0;
    end_mod_capture(m);
    m->mod_capture_armed = 1;
    m->mod_capture_wheel = wheel ? 1 : 0;
    unmark(m);
}

void launcher_model_set_mod_captured(LauncherModel *m, const char *text) {
    if (!m || !m->mod_capture_armed || !text) return;
    // Must come before the copy, since end_mod_capture empties mod_capture_result.
    end_mod_capture(m);
    snprintf(m->mod_capture_result, sizeof m->mod_capture_result, "%s", text);
    unmark_when_none_armed(m);
}

void launcher_model_cancel_mod_capture(LauncherModel *m) {
    if (!m) return;
    end_mod_capture(m);
    unmark_when_none_armed(m);
}

// Hands the result over once: it is emptied after the copy, so a second call returns false. Text
// longer than size - 1 bytes is cut.
bool launcher_model_take_mod_captured(LauncherModel *m, char *out, int size) {
    if (!m || !m->mod_capture_result[0] || !out || size <= 0) return false;
    snprintf(out, size_t(size), "%s", m->mod_capture_result);
    m->mod_capture_result[0] = '\0';
    return true;
}

bool launcher_model_capture_waits(const LauncherModel *m) { return m && any_armed(m); }

// Ignored while the capture waits for a pad. The code is stored but the capture stays armed, so
// ending it or advancing map-all takes a separate call.
void launcher_model_set_captured_key(LauncherModel *m, int code) {
    if (!m || !m->capture_armed || m->capture_pad) return;
    const int index = m->capture_index;
    if (m->capture_assist) {
        // 0 would read as "the host's default" at the next start: a
        // shortcut the player cleared is kept as -1.
        if (index >= 0 && index < m->host_shortcut_count)
            m->settings.assist_keys[index] = code == 0 && m->assist_key_defaults[index] != 0 ? -1 : code;
        return;
    }
    const int seat = seat_of_capture(m);
    if (index >= 0 && index < launcher_model_active_button_count(m, seat)) m->settings.key_binds[seat][index] = code;
}

void launcher_model_set_captured_pad(LauncherModel *m, int code) {
    if (!m || !m->capture_armed || !m->capture_pad) return;
    const int index = m->capture_index;
    if (m->capture_assist) {
        // A cleared shortcut is stored as -1 if its default is not 0 or the host fixes the keys:
        // with default 5, code 0 becomes -1, while with default 0 and keys not fixed it stays 0.
        if (index >= 0 && index < m->host_shortcut_count)
            m->settings.assist_pads[index] =
                code == 0 && (m->host_shortcut_keys_fixed || m->assist_pad_defaults[index] != 0) ? -1 : code;
        return;
    }
    const int seat = seat_of_capture(m);
    if (index >= 0 && index < launcher_model_active_button_count(m, seat)) m->settings.pad_binds[seat][index] = code;
}

// Plain shortcuts use button + 1, so button 0 gives 1 and 0 is left for no binding. The
// assist_pad_button_action shortcut uses 1000 plus the button's bit: button 3 gives 1000 + 8 =
// 1008.
int launcher_model_assist_pad_button_capture_binding(const LauncherModel *m, int shortcut, int button) {
    if (!m || button < 0 || button >= 32) return 0;
    // A chord code of button 31 would not fit an int.
    if (shortcut == m->assist_pad_button_action) return button < 31 ? 1000 + (1 << button) : 0;
    return button + 1;
}

void launcher_model_reset_player_bindings(LauncherModel *m, int seat) {
    if (!m || !m->host_input) return;
    seat = lm_seat(seat);
    // A host without a defaults record started every binding unbound.
    if (!m->has_host_defaults) {
        memset(m->settings.key_binds[seat], 0, sizeof m->settings.key_binds[seat]);
        memset(m->settings.pad_binds[seat], 0, sizeof m->settings.pad_binds[seat]);
        return;
    }
    memcpy(m->settings.key_binds[seat], m->host_defaults.key_binds[seat], sizeof m->settings.key_binds[seat]);
    memcpy(m->settings.pad_binds[seat], m->host_defaults.pad_binds[seat], sizeof m->settings.pad_binds[seat]);
}

void launcher_model_reset_assist_bindings(LauncherModel *m) {
    if (!m) return;
    // Keys the host has fixed stay as they are; the pad bindings return to their defaults either
    // way.
    if (!m->host_shortcut_keys_fixed)
        memcpy(m->settings.assist_keys, m->assist_key_defaults, sizeof m->settings.assist_keys);
    memcpy(m->settings.assist_pads, m->assist_pad_defaults, sizeof m->settings.assist_pads);
}
