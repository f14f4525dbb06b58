// Picture quality: supersampling and internal resolution, antialiasing,
// texture and video filters, the screen model, scanlines, frame
// interpolation and blending, run-ahead and the shader.
#include <stdio.h>

#include "model/model_internal.h"
#include "model/model_options.h"

namespace {

const char *const kScreenKindNames[] = {"Raw", "CRT", "Composite", "Trinitron"};
// Cycle order for the interpolation rate; 0 stands for the display's own refresh rate in the
// label.
const int kInterpFpsTable[] = {0, 90, 120, 144, 165, 240};

// True only with at least one value, so callers may read entry 0 and divide by the count.
bool texture_filter_list(const LauncherModel *m) { return m->texture_filter_count > 0 && m->texture_filter_values; }

int texture_filter_position(const LauncherModel *m, int value) {
    for (int i = 0; i < m->texture_filter_count; ++i) {
        if (m->texture_filter_values[i] == value) return i;
    }
    return -1;
}

// The profile's own list replaces the built-in names only when it has at least one entry.
bool profile_screen_kinds(const LauncherModel *m) {
    return m->profile && m->profile->screen_kinds && m->profile->screen_kind_count > 0;
}

} // namespace

void launcher_model_cycle_supersampling(LauncherModel *m) {
    if (!m) return;
    int &factor = m->settings.supersampling;
    // Cycles 1, 2, 3, 4 and back to 1. Zero or less is shown as 1x, so it moves on to 2 just as 1
    // does.
    factor = factor <= 0 ? 2 : (factor >= 4 ? 1 : factor + 1);
}

const char *launcher_model_supersampling_label(const LauncherModel *m) {
    static char label[24];
    const int factor = m ? m->settings.supersampling : 1;
    snprintf(label, sizeof label, "%dx", factor > 1 ? (factor > 4 ? 4 : factor) : 1);
    return label;
}

// The other internal resolution functions all pass through this check, directly or by the count.
// It also covers a null model, which is why they read the model without testing it again.
int launcher_model_internal_resolution_offered(const LauncherModel *m) {
    return m && m->offers_supersampling && m->internal_resolution_labels && m->internal_resolution_values &&
                   m->internal_resolution_count > 0
               ? 1
               : 0;
}

int launcher_model_internal_resolution_count(const LauncherModel *m) {
    return launcher_model_internal_resolution_offered(m) ? m->internal_resolution_count : 0;
}

const char *launcher_model_internal_resolution_label_at(const LauncherModel *m, int index) {
    // A missing offer gives a count of 0, so this range check also rejects a null model and the -1
    // of an unlisted resolution.
    if (index < 0 || index >= launcher_model_internal_resolution_count(m)) return "";
    const char *label = m->internal_resolution_labels[index];
    return label ? label : "";
}

// Finds the choice by its stored value, not by a stored position, so the setting survives a
// reordered list.
int launcher_model_internal_resolution_index(const LauncherModel *m) {
    const int count = launcher_model_internal_resolution_count(m);
    for (int i = 0; i < count; ++i) {
        if (m->internal_resolution_values[i] == m->settings.internal_resolution) return i;
    }
    return -1;
}

const char *launcher_model_internal_resolution_label(const LauncherModel *m) {
    return launcher_model_internal_resolution_label_at(m, launcher_model_internal_resolution_index(m));
}

void launcher_model_set_internal_resolution(LauncherModel *m, int index) {
    if (index < 0 || index >= launcher_model_internal_resolution_count(m)) return;
    m->settings.internal_resolution = m->internal_resolution_values[index];
}

const char *launcher_model_internal_resolution_note(const LauncherModel *m) {
    return launcher_model_internal_resolution_offered(m) ? m->internal_resolution_note : nullptr;
}

// Replaces a stored value that matches no choice with the first one; a listed value stays as it
// is.
void launcher_model_apply_internal_resolution_settings(LauncherModel *m) {
    if (launcher_model_internal_resolution_offered(m) && launcher_model_internal_resolution_index(m) < 0) {
        m->settings.internal_resolution = m->internal_resolution_values[0];
    }
}

int launcher_model_cycle_aa(LauncherModel *m) {
    if (!m) return 0;
    int &aa = m->settings.antialiasing;
    switch (aa) {
    case 0: aa = 2; break;
    case 2: aa = 4; break;
    case 4: aa = 8; break;
    // From 8 the cycle returns to off, and so does any value outside 0, 2, 4 and 8.
    default: aa = 0; break;
    }
    return aa;
}

const char *launcher_model_aa_label(const LauncherModel *m) {
    switch (m ? m->settings.antialiasing : 0) {
    case 0: return "Off";
    case 2: return "2x";
    case 4: return "4x";
    case 8: return "8x";
    // A value outside the cycle, such as 1, still reads as switched on.
    default: return "On";
    }
}

// Turns a raw value into one the model accepts. With the list {0, 2, 5}, 2 stays 2 and 3 becomes
// 0, the first entry; without a list 3 becomes 1.
int launcher_model_normalize_texture_filter(const LauncherModel *m, unsigned value) {
    if (m && texture_filter_list(m)) {
        const int v = int(value);
        return texture_filter_position(m, v) >= 0 ? v : m->texture_filter_values[0];
    }
    return value != 0 ? 1 : 0;
}

int launcher_model_toggle_texture_filter(LauncherModel *m) {
    if (!m) return 0;
    int &filter = m->settings.texture_filter;
    if (texture_filter_list(m)) {
        const int at = texture_filter_position(m, filter);
        // With the values {0, 2, 5} the setting goes from 2 to 5 and then to 0. An unlisted value
        // becomes the first entry.
        filter = m->texture_filter_values[at < 0 ? 0 : (at + 1) % m->texture_filter_count];
    } else {
        filter = filter ? 0 : 1;
    }
    return filter;
}

const char *launcher_model_texture_filter_label(const LauncherModel *m) {
    if (!m) return "Nearest";
    // Labels are matched to values by position, so both lists must keep the same order. An
    // unlisted value shows the first label, which is also what the toggle would select.
    if (m->texture_filter_labels && texture_filter_list(m)) {
        const int at = texture_filter_position(m, m->settings.texture_filter);
        const char *label = m->texture_filter_labels[at < 0 ? 0 : at];
        return label ? label : "";
    }
    return m->settings.texture_filter ? "Bilinear" : "Nearest";
}

void launcher_model_cycle_fmv_filter(LauncherModel *m) {
    if (!m || !m->offers_fmv_filter) return;
    int &filter = m->settings.fmv_filter;
    // Cycles 1, 2, 3, 4 and back to 1. Zero has the same label as 4, Bicubic, and likewise
    // continues with 1.
    filter = filter >= 1 && filter <= 3 ? filter + 1 : 1;
}

const char *launcher_model_fmv_filter_label(const LauncherModel *m) {
    switch (m ? m->settings.fmv_filter : 0) {
    case 1: return "Nearest";
    case 2: return "Bilinear";
    case 3: return "Sharp";
    default: return "Bicubic";
    }
}

// At least 1 in either case, so the clamps to count - 1 and the remainder in the cycle are well
// defined.
int launcher_model_screen_kind_count(const LauncherModel *m) {
    return m && profile_screen_kinds(m) ? m->profile->screen_kind_count : 4;
}

const char *launcher_model_screen_kind_name(const LauncherModel *m, int index) {
    const int count = launcher_model_screen_kind_count(m);
    // An index outside the list takes the nearest end, so a stale setting still gets a name.
    const int at = lm_clamp(index, 0, count - 1);
    const char *name = m && profile_screen_kinds(m) ? m->profile->screen_kinds[at] : kScreenKindNames[at];
    return name ? name : "";
}

const char *launcher_model_screen_kind_label(const LauncherModel *m) {
    return launcher_model_screen_kind_name(m, m ? m->settings.screen_kind : 0);
}

int launcher_model_cycle_screen_kind(LauncherModel *m) {
    if (!m) return 0;
    const int count = launcher_model_screen_kind_count(m);
    int &kind = m->settings.screen_kind;
    // A negative kind is named as entry 0, so the next one is 1, or 0 when the list has a single
    // entry. With 4 kinds, a stored 9 counts as 3 and wraps to 0.
    kind = kind < 0 ? 1 % count : (lm_clamp(kind, 0, count - 1) + 1) % count;
    return kind;
}

void launcher_model_set_screen_kind(LauncherModel *m, int kind) {
    if (!m || !m->offers_screen_kind) return;
    m->settings.screen_kind = lm_clamp(kind, 0, launcher_model_screen_kind_count(m) - 1);
}

void launcher_model_toggle_scanlines(LauncherModel *m) {
    if (!m || !m->offers_scanlines) return;
    PalvoLauncherCSettings &s = m->settings;
    s.scanlines = s.scanlines ? 0 : 1;
    // Strength 0 means none was chosen yet; switching scanlines on then stores 50, the same value
    // the getter below falls back to.
    if (s.scanlines && s.scanline_strength_pct == 0) s.scanline_strength_pct = 50;
}

void launcher_model_set_scanline_strength_pct(LauncherModel *m, int pct) {
    // The lower bound is 1, so a chosen strength is never mistaken for the unset 0.
    if (m && m->offers_scanlines) m->settings.scanline_strength_pct = lm_clamp(pct, 1, 100);
}

int launcher_model_scanline_strength_pct(const LauncherModel *m) {
    const int pct = m ? m->settings.scanline_strength_pct : 0;
    // Values outside 1 to 100 read as 50 without being changed in the settings.
    return pct >= 1 && pct <= 100 ? pct : 50;
}

void launcher_model_toggle_frame_interp(LauncherModel *m) {
    if (m) m->settings.frame_interp = m->settings.frame_interp ? 0 : 1;
}

void launcher_model_cycle_interp_fps(LauncherModel *m) {
    if (!m) return;
    int &fps = m->settings.interp_fps;
    const int n = int(sizeof kInterpFpsTable / sizeof kInterpFpsTable[0]);
    for (int i = 0; i < n; ++i) {
        if (kInterpFpsTable[i] == fps) {
            // The step wraps at the end: 165 leads to 240, and 240 to 0.
            fps = kInterpFpsTable[(i + 1) % n];
            return;
        }
    }
    // A rate outside the table continues at 90, its lowest fixed rate.
    fps = 90;
}

const char *launcher_model_interp_fps_label(const LauncherModel *m) {
    static char label[24];
    const int fps = m ? m->settings.interp_fps : 0;
    if (fps == 0) return "Display refresh";
    snprintf(label, sizeof label, "%d fps", fps);
    return label;
}

void launcher_model_toggle_frame_blend(LauncherModel *m) {
    if (m && m->offers_frame_blend) m->settings.frame_blend = m->settings.frame_blend ? 0 : 1;
}

void launcher_model_set_run_ahead(LauncherModel *m, int frames) {
    // 0 means no frames are run ahead; a request for 9 is stored as 4.
    if (m && m->offers_run_ahead) m->settings.run_ahead = lm_clamp(frames, 0, 4);
}

// A shader is drawn through OpenGL: the output method and the renderer
// follow, the renderer chosen by what it is rather than by its place.
void launcher_model_set_shader_path(LauncherModel *m, const char *path) {
    if (!m || !m->offers_shaders) return;
    if (!path) path = "";
    if (!lm_path_fits(m, path, sizeof m->settings.shader)) return;
    safe_copy(m->settings.shader, sizeof m->settings.shader, path);
    // An empty path only removes the shader and leaves the output method and renderer alone.
    if (!m->settings.shader[0]) return;
    m->settings.output_method = 2;
    launcher_model_select_opengl_renderer(m);
}

void launcher_model_clear_shader_path(LauncherModel *m) {
    // The output method and renderer chosen for the shader stay selected.
    if (m && m->offers_shaders) m->settings.shader[0] = '\0';
}
