// Window scale, scaling filters, window size, fullscreen, the view mode with
// its aspect choices, the screen layout and the widescreen cells.
#include <stdio.h>

#include "model/model_internal.h"
#include "model/model_options.h"
#include "ui/mods/mod_records.h"

namespace {

const char *const kFullscreenNames[] = {"Off", "Borderless", "Exclusive"};
const char *const kAspectNames[] = {"4:3 (Native)", "16:9 (Widescreen)", "21:9 (Ultrawide)"};

// A host list needs both the labels and a count; where it exists, the functions below use it
// before the aspect mask.
bool host_aspects(const LauncherModel *m) { return m->aspect_labels && m->aspect_count > 0; }

bool adaptive_on(const LauncherModel *m) { return m->offers_adaptive_view && m->settings.adaptive_view; }

// The next offered fixed aspect after the current one (0, then 1 and 2 when
// the mask offers them), or -1 past the last.
int next_masked_aspect(const LauncherModel *m, int aspect) {
    // With a mask of 4 only aspect 2 is offered besides 0: 0 and 1 both lead to 2, and from 2 the
    // loop does not run.
    for (int next = lm_clamp(aspect, 0, 2) + 1; next <= 2; ++next) {
        if (m->aspect_mask & (1 << next)) return next;
    }
    return -1;
}

// The round starts again at the first aspect, since the last one was kept while Adaptive was on.
void leave_adaptive(LauncherModel *m) {
    m->settings.adaptive_view = 0;
    m->settings.display_aspect = 0;
}

// Past the last aspect: Adaptive when offered, else back to the first.
void wrap_aspect(LauncherModel *m) {
    if (m->offers_adaptive_view) {
        m->settings.adaptive_view = 1;
    } else {
        m->settings.display_aspect = 0;
    }
}

// Native, "16:9 fixed" and Adaptive, each mode only when the host offers it.
void cycle_plain_view_mode(LauncherModel *m) {
    PalvoLauncherCSettings &s = m->settings;
    // 0 is native, 1 fixed widescreen, 2 adaptive; with both flags set, adaptive counts.
    const int mode = s.adaptive_view ? 2 : (s.widescreen ? 1 : 0);
    // Mode 0 is not skipped, so three steps always reach a result. Both flags are then written, so
    // at most one stays set.
    for (int step = 1; step <= 3; ++step) {
        const int next = (mode + step) % 3;
        if (next == 1 && !m->offers_widescreen) continue;
        if (next == 2 && !m->offers_adaptive_view) continue;
        s.widescreen = next == 1 ? 1 : 0;
        s.adaptive_view = next == 2 ? 1 : 0;
        return;
    }
}

} // namespace

// Does nothing in fullscreen. Scales 1 to 5 go up by one; 6 and any value out of range go back to
// 1.
void launcher_model_cycle_scale(LauncherModel *m) {
    if (!m || m->settings.fullscreen != 0) return;
    int &scale = m->settings.window_scale;
    scale = scale < 1 || scale > 5 ? 1 : scale + 1;
}

void launcher_model_set_scale(LauncherModel *m, int scale) {
    if (!m || m->settings.fullscreen != 0) return;
    m->settings.window_scale = lm_clamp(scale, 1, 6);
}

void launcher_model_toggle_filter(LauncherModel *m) {
    if (!m) return;
    PalvoLauncherCSettings &s = m->settings;
    s.linear_filtering = s.linear_filtering ? 0 : 1;
    if (s.linear_filtering && m->offers_sharp_scaling) s.sharp_scaling = 0;
}

// Goes from Nearest to Linear to Sharp fractional and back. Sharp is tested first, as in the
// label, so if both flags are set the next step clears both and gives Nearest.
void launcher_model_cycle_scaling_filter(LauncherModel *m) {
    if (!m || !m->offers_sharp_scaling) return;
    PalvoLauncherCSettings &s = m->settings;
    if (s.sharp_scaling) {
        s.sharp_scaling = 0;
        s.linear_filtering = 0;
    } else if (s.linear_filtering) {
        s.linear_filtering = 0;
        s.sharp_scaling = 1;
    } else {
        s.linear_filtering = 1;
    }
}

const char *launcher_model_scaling_filter_label(const LauncherModel *m) {
    if (!m) return "Nearest";
    if (m->settings.sharp_scaling) return "Sharp fractional";
    return m->settings.linear_filtering ? "Linear" : "Nearest";
}

void launcher_model_toggle_affine_filter(LauncherModel *m) {
    if (m && m->offers_affine_filter) m->settings.affine_filter = m->settings.affine_filter ? 0 : 1;
}

void launcher_model_toggle_integer_scale(LauncherModel *m) {
    if (m && m->offers_integer_scale) m->settings.integer_scale = m->settings.integer_scale ? 0 : 1;
}

int launcher_model_cycle_window_size(LauncherModel *m) {
    if (!m) return 0;
    int &w = m->settings.window_size;
    switch (w) {
    case 960: w = 1280; break;
    case 1280: w = 1600; break;
    case 1600: w = 1920; break;
    case 1920: w = 960; break;
    // An unlisted width counts as 960, the width the label shows for 0 or less, so the next one is
    // 1280.
    default: w = 1280; break;
    }
    return w;
}

// The text is in a static buffer that the next call overwrites, so it has to be copied to be kept.
const char *launcher_model_window_size_label(const LauncherModel *m) {
    static char label[32];
    const int w = m && m->settings.window_size > 0 ? m->settings.window_size : 960;
    const int aspect = m ? m->settings.display_aspect : 0;
    // Integer division drops the fraction. For a width of 960 the heights are 720, 540 and, from
    // 8640 / 21, 411; an aspect above 2 is treated as 21:9.
    const int h = aspect <= 0 ? w * 3 / 4 : (aspect == 1 ? w * 9 / 16 : w * 9 / 21);
    snprintf(label, sizeof label, "%d \xC3\x97 %d", w, h);
    return label;
}

int launcher_model_cycle_fullscreen(LauncherModel *m) {
    if (!m) return 0;
    m->settings.fullscreen = (lm_clamp(m->settings.fullscreen, 0, 2) + 1) % 3;
    return m->settings.fullscreen;
}

const char *launcher_model_fullscreen_label(const LauncherModel *m) {
    return kFullscreenNames[m ? lm_clamp(m->settings.fullscreen, 0, 2) : 0];
}

void launcher_model_set_fullscreen(LauncherModel *m, int mode) {
    if (m) m->settings.fullscreen = lm_clamp(mode, 0, 2);
}

int launcher_model_toggle_fullscreen(LauncherModel *m) {
    if (!m) return 0;
    // Both fullscreen modes go to Off, and coming back gives Borderless, so Exclusive is not
    // restored.
    m->settings.fullscreen = m->settings.fullscreen == 0 ? 1 : 0;
    return m->settings.fullscreen;
}

void launcher_model_toggle_widescreen(LauncherModel *m) {
    if (m && m->offers_widescreen) m->settings.widescreen = m->settings.widescreen ? 0 : 1;
}

void launcher_model_toggle_adaptive_view(LauncherModel *m) {
    if (m && m->offers_adaptive_view) m->settings.adaptive_view = m->settings.adaptive_view ? 0 : 1;
}

// Without a host list or a mask the plain modes take turns. Otherwise the aspects come first and
// Adaptive, where offered, closes the round: three host aspects give 0, 1, 2, Adaptive, 0.
// Adaptive has to be checked before the aspects, because display_aspect still holds the last one
// while it is on, and stepping from that would just turn it on again.
void launcher_model_cycle_view_mode(LauncherModel *m) {
    if (!m) return;
    PalvoLauncherCSettings &s = m->settings;
    if (!host_aspects(m) && !m->aspect_mask) {
        cycle_plain_view_mode(m);
        return;
    }
    if (adaptive_on(m)) {
        leave_adaptive(m);
        return;
    }
    if (host_aspects(m)) {
        const int next = s.display_aspect + 1;
        if (next >= 0 && next < m->aspect_count) {
            s.display_aspect = next;
        } else {
            wrap_aspect(m);
        }
        return;
    }
    const int next = next_masked_aspect(m, s.display_aspect);
    if (next >= 0) {
        s.display_aspect = next;
    } else {
        wrap_aspect(m);
    }
}

const char *launcher_model_view_mode_label(const LauncherModel *m) {
    if (!m) return "Native";
    if (adaptive_on(m)) return "Adaptive";
    if (host_aspects(m) || m->aspect_mask) return launcher_model_aspect_label(m);
    return m->settings.widescreen ? "16:9 fixed" : "Native";
}

int launcher_model_aspect_offered(const LauncherModel *m, int aspect) {
    if (aspect == 0) return 1;
    if (!m || (aspect != 1 && aspect != 2)) return 0;
    return (m->aspect_mask & (1 << aspect)) ? 1 : 0;
}

// Steps through the aspects alone and does not turn Adaptive on. While Adaptive is active in
// fullscreen, this call leaves the aspect as it is.
void launcher_model_cycle_aspect(LauncherModel *m) {
    if (!m) return;
    PalvoLauncherCSettings &s = m->settings;
    if (m->offers_adaptive_view && s.adaptive_view && s.fullscreen) return;
    if (host_aspects(m)) {
        const int current = lm_clamp(s.display_aspect, 0, m->aspect_count - 1);
        s.display_aspect = (current + 1) % m->aspect_count;
        return;
    }
    if (!m->aspect_mask) return;
    const int next = next_masked_aspect(m, s.display_aspect);
    s.display_aspect = next >= 0 ? next : 0;
}

const char *launcher_model_aspect_label(const LauncherModel *m) {
    if (!m) return kAspectNames[0];
    if (host_aspects(m)) {
        const char *label = m->aspect_labels[lm_clamp(m->settings.display_aspect, 0, m->aspect_count - 1)];
        return label ? label : "";
    }
    return kAspectNames[lm_clamp(m->settings.display_aspect, 0, 2)];
}

void launcher_model_cycle_display_layout(LauncherModel *m) {
    if (!m || !m->display_layouts || m->display_layout_count <= 0) return;
    int &layout = m->settings.display_layout;
    const int count = m->display_layout_count;
    // A negative value counts as layout 0 and moves to 1; with a single layout, 1 % 1 gives 0.
    layout = layout < 0 ? 1 % count : (lm_clamp(layout, 0, count - 1) + 1) % count;
}

const char *launcher_model_display_layout_label(const LauncherModel *m) {
    if (!m || !m->display_layouts || m->display_layout_count <= 0) return "Default";
    const char *label = m->display_layouts[lm_clamp(m->settings.display_layout, 0, m->display_layout_count - 1)];
    return label ? label : "";
}

// The first enabled feature with a layout inside the host's list decides. layout is written only
// when one is found, and the returned title is in a static buffer that the next match overwrites.
const char *launcher_model_display_layout_forced_by(const LauncherModel *m, int *layout) {
    static char title[128];
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!p || !p->feature_count || !p->feature_get || !m->display_layouts || m->display_layout_count <= 0)
        return nullptr;
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature feature;
        if (!mod_get_feature(p, i, &feature) || !feature.enabled) continue;
        // The feature's value is the layout index plus one: 2 forces index 1, and 0 becomes -1,
        // which means none.
        const int forced = feature.forces_display_layout - 1;
        if (forced < 0 || forced >= m->display_layout_count) continue;
        if (layout) *layout = forced;
        lm_copy_utf8(title, sizeof title, feature.title[0] ? feature.title : feature.id);
        return title;
    }
    return nullptr;
}

int launcher_model_ws_cells_delta(LauncherModel *m, int delta) {
    if (!m || !m->profile || !m->profile->ws_cells) return 0;
    int &cells = m->settings.ws_cells;
    // A stored 0 stands for the default of 8, so a delta of -1 gives 7. The result is held between
    // 1 and 16, so a step does not bring back 0.
    const long wanted = long(cells == 0 ? 8 : cells) + delta;
    cells = int(lm_clamp(wanted, 1L, 16L));
    return cells;
}

// Reads 0 as 8 like the step above, and returns a static buffer shared by all calls.
const char *launcher_model_ws_cells_label(const LauncherModel *m) {
    static char label[16];
    const int cells = !m || m->settings.ws_cells == 0 ? 8 : lm_clamp(m->settings.ws_cells, 1, 16);
    snprintf(label, sizeof label, "%d cells", cells);
    return label;
}
