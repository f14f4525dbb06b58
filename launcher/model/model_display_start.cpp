// Replacing out-of-range display, input and audio choices at start.
#include <initializer_list>

#include "model/model_internal.h"

namespace {

// Pulls display, input and picture settings loaded at start back to values the current host
// options and profile allow. lm_normalize_display runs the steps in order and works directly on
// the model's settings, so the descriptor values must be in the model and m->profile must be set
// before it is called. A setting whose option is not offered is mostly left as stored. Where a
// list of allowed values exists, its first entry is the fallback.
bool listed(const int32_t *values, int count, int v) {
    for (int i = 0; i < count; ++i) {
        if (values[i] == v) return true;
    }
    return false;
}

bool one_of(int v, std::initializer_list<int> values) {
    for (int x : values) {
        if (x == v) return true;
    }
    return false;
}

// A host label list wins over the bit mask: with labels the setting is an index into them, without
// them bit n of aspect_mask permits value n. With neither, the stored value stays.
void normalize_aspect(LauncherModel *m) {
    int &aspect = m->settings.display_aspect;
    if (m->aspect_labels && m->aspect_count > 0) {
        aspect = lm_clamp(aspect, 0, m->aspect_count - 1);
        return;
    }
    if (!m->aspect_mask) return;
    if (aspect < 1) {
        aspect = 0;
        return;
    }
    // Values above 2 share bit 2. With mask 2, a stored 5 is capped to 2, bit 4 is not set, and
    // the result falls to 1; with mask 4, a stored 1 falls to 0.
    int capped = aspect > 2 ? 2 : aspect;
    if (m->aspect_mask & (1 << capped)) {
        aspect = capped;
    } else if (aspect == 1) {
        aspect = 0;
    } else {
        aspect = (m->aspect_mask & 2) ? 1 : 0;
    }
}

void normalize_picture(LauncherModel *m) {
    PalvoLauncherCSettings &s = m->settings;
    if (m->offers_supersampling) {
        s.supersampling = s.supersampling == 0 ? 1 : lm_clamp(s.supersampling, 1, 4);
        if (m->internal_resolution_labels && m->internal_resolution_values && m->internal_resolution_count > 0 &&
            !listed(m->internal_resolution_values, m->internal_resolution_count, s.internal_resolution)) {
            s.internal_resolution = m->internal_resolution_values[0];
        }
    }
    if (m->offers_screen_kind) {
        // Without a list of its own the profile gets four kinds, 0 to 3. A list with count 0
        // leaves just 0.
        int kinds = m->profile->screen_kinds ? m->profile->screen_kind_count : 4;
        s.screen_kind = lm_clamp(s.screen_kind, 0, kinds > 0 ? kinds - 1 : 0);
    }
    if (m->offers_texture_filter) {
        if (m->texture_filter_values && m->texture_filter_count > 0) {
            if (!listed(m->texture_filter_values, m->texture_filter_count, s.texture_filter)) {
                s.texture_filter = m->texture_filter_values[0];
            }
        } else {
            s.texture_filter = s.texture_filter ? 1 : 0;
        }
    }
    if (m->offers_fmv_filter && (s.fmv_filter < 1 || s.fmv_filter > 4)) s.fmv_filter = 4;
}

void normalize_input(LauncherModel *m) {
    PalvoLauncherCSettings &s = m->settings;
    if (m->coarse_deadzone) {
        // Integer division rounds down to a step of 5 before the clamp: 23 becomes 20, and 57
        // becomes 55 and then 50. Both entries then take the first one's value.
        int dz = lm_clamp(s.deadzone[0] / 5 * 5, 0, 50);
        s.deadzone[0] = dz;
        s.deadzone[1] = dz;
    }
    if (m->offers_mouse_seat) {
        // Written as a negated test so that NaN lands here along with zero and negatives. Such a
        // sensitivity means the mouse seat is not set up yet, so the whole group of defaults is
        // written, including the first seat's source. The positive value stored here keeps a later
        // run from overwriting the player's choices.
        if (!(s.mouse_sensitivity > 0.0f)) {
            s.source[0] = LAUNCHER_SRC_KEYBOARD;
            s.keyboard_mouse = 1;
            s.mouse_sensitivity = 0.06f;
            s.mouse_invert_x = 0;
            s.mouse_invert_y = 1;
            s.mouse_binds[0] = 0;
            s.mouse_binds[1] = 2;
            s.mouse_binds[2] = -1;
        } else {
            s.mouse_sensitivity = lm_clamp(s.mouse_sensitivity, 0.01f, 0.5f);
        }
    }
    if (m->offers_gyro) {
        s.gyro_sensitivity = s.gyro_sensitivity > 0.0f ? lm_clamp(s.gyro_sensitivity, 0.25f, 4.0f) : 1.0f;
    }
}

} // namespace

void lm_normalize_display(LauncherModel *m) {
    PalvoLauncherCSettings &s = m->settings;
    normalize_aspect(m);
    s.display_layout = m->display_layouts && m->display_layout_count > 0
                           ? lm_clamp(s.display_layout, 0, m->display_layout_count - 1)
                           : 0;
    if (m->offers_window_size && !one_of(s.window_size, {960, 1280, 1600, 1920})) s.window_size = 960;
    normalize_picture(m);
    launcher_model_apply_renderer_settings(m);
    if (m->offers_frame_interp && !one_of(s.interp_fps, {0, 90, 120, 144, 165, 240})) s.interp_fps = 0;
    if (m->offers_vsync) {
        // The upper limit depends on whether the host offers the extra modes; a stored mode above
        // it goes back to plain on.
        int top = m->offers_vsync_modes ? PALVO_LAUNCHER_VSYNC_VRR : PALVO_LAUNCHER_VSYNC_ADAPTIVE;
        if (s.vsync < PALVO_LAUNCHER_VSYNC_ON || s.vsync > top) s.vsync = PALVO_LAUNCHER_VSYNC_ON;
    }
    if (m->language_count > 0) s.language = lm_clamp(s.language, 0, m->language_count - 1);
    normalize_input(m);
    // Zero counts as unset and becomes 8; other values are held to 1 to 16.
    if (m->profile->ws_cells) s.ws_cells = s.ws_cells == 0 ? 8 : lm_clamp(s.ws_cells, 1, 16);
}
