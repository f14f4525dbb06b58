#include "model/model_capture.h"

#include "model/launcher_model.h"

namespace {

const int kPsxGamepadBindOrder[24] = {0, 1, 2, 3, 16, 17, 18, 19, 6, 5, 7, 4,
                                      20, 21, 22, 23, 8, 9, 10, 11, 14, 15, 12, 13};

int arming_button_count(const LauncherModel *m) {
    if (!m->profile) return 12;
    const int n = m->profile->pad_button_count;
    return n > 24 ? 24 : n;
}

void arm(LauncherModel *m, int button) {
    m->capture_armed = 1;
    m->capture_index = button;
    m->capture_secondary = 0;
    m->capture_click_ok = 1;
    m->camera_capture_armed = 0;
    m->capture_pad = 0;
    m->capture_assist = 0;
    m->hk_capture_armed = 0;
}

}  // namespace

int launcher_model_begin_capture(LauncherModel *m, int button) {
    if (!m) return 0;
    const int count = arming_button_count(m);
    if (button < 0 || button >= count) return count;
    arm(m, button);
    return 1;
}

int launcher_model_begin_pad_capture(LauncherModel *m, int button) {
    if (!m) return 0;
    const int result = launcher_model_begin_capture(m, button);
    if (m->capture_armed) m->capture_pad = 1;
    return result;
}

void launcher_model_begin_assist_capture(LauncherModel *m, int shortcut, uint8_t pad) {
    if (!m || shortcut < 0 || shortcut >= m->host_shortcut_count) return;
    m->capture_armed = 1;
    m->capture_assist = 1;
    m->hk_capture_armed = 0;
    m->capture_pad = pad ? 1 : 0;
    m->capture_index = shortcut;
    m->capture_secondary = 0;
}

void launcher_model_begin_hk_capture(LauncherModel *m, int hotkey) {
    if (!m || hotkey < 0 || hotkey > 20) return;
    m->capture_armed = 0;
    m->camera_capture_armed = 0;
    m->hk_capture_armed = 1;
    m->hk_capture_index = hotkey;
}

void launcher_model_cancel_capture(LauncherModel *m) {
    if (!m) return;
    m->capture_armed = 0;
    m->capture_assist = 0;
    m->capture_pad = 0;
    m->map_all_active = 0;
    m->map_all_release_wait = 0;
    m->map_all_step = 0;
}

void launcher_model_cancel_hk_capture(LauncherModel *m) {
    if (m) m->hk_capture_armed = 0;
}

void launcher_model_map_all_advance(LauncherModel *m) {
    if (!m || !m->map_all_active) return;
    m->map_all_step += 1;
    if (m->map_all_step > 23) {
        m->map_all_release_wait = 0;
        m->map_all_step = 0;
        m->capture_armed = 0;
        m->capture_pad = 0;
        m->map_all_active = 0;
        return;
    }
    // The sequence keeps the kind of capture it started with.
    const bool by_pad = m->capture_pad != 0;
    const int button = kPsxGamepadBindOrder[m->map_all_step];
    if (button >= arming_button_count(m)) return;
    arm(m, button);
    m->capture_pad = by_pad ? 1 : 0;
    m->map_all_release_wait = by_pad ? 1 : 0;
}
