// The DISPLAY panel: every display option the game offers, each row changing
// the model through one operation. Games that offer none of the richer
// options get a short layout.
#include <algorithm>
#include <cstdio>

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_content_options.h"
#include "model/model_options.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/psx_settings_pages.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/settings/shader_presets.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_panels.h"

namespace {

// Pairs the number stored in the settings with its label, which stays untranslated here and is
// looked up when drawn.
struct Choice {
    int value;
    const char *label;
};

const Choice kScaleChoices[] = {{1, "1x"}, {2, "2x"}, {3, "3x"}, {4, "4x"}, {5, "5x"}, {6, "6x"}};
const Choice kFullscreenChoices[] = {{0, "Off"}, {1, "Borderless"}, {2, "Exclusive"}};
// VRR has to stay last: the combo and its width calculation leave it out by using the first three
// entries when the game does not offer it.
const Choice kVsyncChoices[] = {{PALVO_LAUNCHER_VSYNC_OFF, "Off"},
                                {PALVO_LAUNCHER_VSYNC_ON, "On"},
                                {PALVO_LAUNCHER_VSYNC_ADAPTIVE, "Adaptive"},
                                {PALVO_LAUNCHER_VSYNC_VRR, "VRR"}};
const Choice kRunAheadChoices[] = {{0, "Off"}, {1, "1 frame"}, {2, "2 frames"}, {3, "3 frames"}, {4, "4 frames"}};

// Takes the length from the array's type, so a table and its count cannot drift apart; a plain
// pointer does not compile.
template <int N> constexpr int count_of(const Choice (&)[N]) { return N; }

bool hd_pack_offered(const LauncherModel *m) { return m->offers_hd_pack || m->offers_hd_texture_pack; }

// Any of three signs is enough: a list of labels that is not empty, the display aspect flag, or a
// mask with some bit set.
bool aspect_row_offered(const LauncherModel *m) {
    return (m->aspect_labels && m->aspect_count > 0) || m->offers_display_aspect || m->aspect_mask != 0;
}

bool vrr_offered(const LauncherModel *m) { return m->offers_vsync_modes != 0; }

// The options without which the panel keeps its short layout.
bool full_layout(const LauncherModel *m) {
    // A single true condition here switches the whole panel to the longer layout. Rows found in
    // both layouts, such as aspect ratio, frame blending and run-ahead, are not tested, because
    // the short layout can show them too.
    return m->offers_window_size || launcher_model_renderer_offered(m) || m->offers_supersampling ||
           m->offers_automatic_quality || m->offers_antialiasing || m->offers_texture_filter ||
           m->offers_screen_kind || m->offers_scanlines || m->offers_fmv_filter || m->offers_frame_interp ||
           m->offers_skip_fmv || m->offers_rewind;
}

// Measures the translated labels, so a combo sized by this fits its longest entry and keeps its
// width whichever one is selected.
float widest_label(const Choice *choices, int count) {
    float w = 0.0f;
    for (int i = 0; i < count; ++i) w = std::max(w, ImGui::CalcTextSize(launcher_i18n_text(choices[i].label)).x);
    return w;
}

// A combo row over the choices; *chosen takes the picked value. The tooltip
// shows on the closed combo, disabled or not.
bool choice_row(const LauncherTheme &th, const char *label, const char *id, const Choice *choices, int count,
                int current, const char *preview, int *chosen, const char *tooltip) {
    const float w = settings_fit_w(label, &th, widest_label(choices, count), true);
    row_label_right(label, &th, w);
    ImGui::SetNextItemWidth(w);
    // Becomes true just on the frame in which an entry is clicked. *chosen is left alone
    // otherwise, so callers must read it only after a true result.
    bool picked = false;
    if (ImGui::BeginCombo(id, preview)) {
        for (int i = 0; i < count; ++i) {
            // A stored value that is not in the table marks no entry; the preview text is passed
            // in separately for that reason.
            const bool selected = choices[i].value == current;
            if (ImGui::Selectable(launcher_i18n_text(choices[i].label), selected)) {
                *chosen = choices[i].value;
                picked = true;
            }
            if (selected) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    } else if (tooltip) {
        settings_tooltip(tooltip);
    }
    return picked;
}

// An unlisted value gives an empty string and not null, so the result can go straight to ImGui as
// a preview.
const char *choice_label(const Choice *choices, int count, int value) {
    for (int i = 0; i < count; ++i) {
        if (choices[i].value == value) return launcher_i18n_text(choices[i].label);
    }
    return "";
}

// Reports a click, not the new state, and stores nothing. The caller has to flip the setting, and
// until then the box keeps showing the old value.
bool check_row(const LauncherTheme &th, const char *label, const char *id, bool checked, const char *tooltip) {
    const bool clicked = settings_check_row(label, &th, id, checked);
    if (tooltip) settings_tooltip(tooltip);
    return clicked;
}

// Shows the window scale, which has no effect in fullscreen and is therefore greyed out there
// without losing its stored value.
void row_window_scale(LauncherModel *m, const LauncherTheme &th) {
    const int stored = m->settings.window_scale;
    char preview[16];
    // Zero and negative values read as 1x too. A stored 8 shows as "8x" with no entry marked in
    // the list.
    if (stored < 2) {
        std::snprintf(preview, sizeof preview, "1x");
    } else {
        // The settings file allows scales above the choices; they show as they are.
        std::snprintf(preview, sizeof preview, "%dx", stored);
    }
    ImGui::BeginDisabled(m->settings.fullscreen != 0);
    int chosen = stored <= 0 ? 1 : stored;
    // Only a choice reaches the model: a stored scale the choices do not
    // list stays as the player left it.
    if (choice_row(th, "Window scale", "##window_scale", kScaleChoices, count_of(kScaleChoices), stored, preview,
                   &chosen, "Window scale applies to windowed mode only.")) {
        launcher_model_set_scale(m, chosen);
    }
    ImGui::EndDisabled();
}

void row_fullscreen(LauncherModel *m, const LauncherTheme &th) {
    int chosen = 0;
    // The closed combo takes its text from the model's own label function, while the picked
    // number, 0 to 2, goes to the model unchanged.
    if (choice_row(th, "Fullscreen", "##fullscreen", kFullscreenChoices, count_of(kFullscreenChoices),
                   m->settings.fullscreen, launcher_i18n_text(launcher_model_fullscreen_label(m)), &chosen, nullptr)) {
        launcher_model_set_fullscreen(m, chosen);
    }
}

void row_run_ahead(LauncherModel *m, const LauncherTheme &th) {
    int chosen = 0;
    // A depth outside 0 to 4 leaves the closed combo blank until the player picks an entry.
    const int stored = m->settings.run_ahead;
    if (choice_row(th, "Run-ahead", "##run_ahead", kRunAheadChoices, count_of(kRunAheadChoices), stored,
                   choice_label(kRunAheadChoices, count_of(kRunAheadChoices), stored), &chosen,
                   "Emulate ahead and show a frame from the future, so\nthe game's own input lag is hidden. Each "
                   "frame of depth\ncosts one extra emulated frame -- start at 1.\n\nLocal only: the runtime turns "
                   "it off during netplay,\nwhere a peer's input cannot be predicted.")) {
        launcher_model_set_run_ahead(m, chosen);
    }
}

// Flips the settings field directly and calls no model function, unlike most rows here, so it
// suits plain on/off fields. A value other than 0 counts as on and turns into 0.
void flag_row(const LauncherTheme &th, const char *label, const char *id, int32_t *field, const char *tooltip) {
    if (check_row(th, label, id, *field != 0, tooltip)) *field = *field ? 0 : 1;
}

// Draws the render thread switch and the options that depend on it. These changes are written
// straight into the settings and, as the tooltips say, take effect at the next launch.
void draw_render_pipeline_controls(LauncherModel *m, const LauncherTheme &th) {
    if (!launcher_model_render_pipeline_offered(m)) return;
    PalvoLauncherCSettings &s = m->settings;
    flag_row(th, "Render thread", "##render_thread", &s.render_thread,
             "Draws on a separate thread so the game keeps running while a frame renders.\nTurn off if you see "
             "stutter or glitches. Applies at next launch.");
    // Asked after the render thread row has run, so a click there greys or frees the dependent
    // rows in the same frame. Greying leaves their stored values untouched.
    ImGui::BeginDisabled(!launcher_model_render_pipeline_children_enabled(m));
    flag_row(th, "Present thread", "##present_thread", &s.present_thread,
             "Shows finished frames from another thread so waiting for the display never stalls drawing.\nNeeds "
             "Render thread. Applies at next launch.");
    if (m->offers_smooth_motion) {
        flag_row(th, "Smooth motion", "##frame_generation", &s.frame_generation,
                 "Adds extra in-between frames up to your display's refresh rate, made from the camera.\nAdds up to "
                 "one frame of delay. Needs Render thread. Applies at next launch.");
    }
    ImGui::EndDisabled();
}

float vsync_combo_width(const LauncherModel *m, const LauncherTheme &th) {
    return settings_fit_w("VSync", &th, widest_label(kVsyncChoices, vrr_offered(m) ? 4 : 3), true);
}

// Replaces the VSync row while a mod forces it off, and names that mod. The result tells the
// caller whether the row was drawn; on true the normal row must be skipped, or VSync would appear
// twice.
bool draw_vsync_overridden_row(LauncherModel *m, const LauncherTheme &th) {
    const char *feature = launcher_model_vsync_forced_off_by(m);
    if (!feature) return false;
    const float w = vsync_combo_width(m, th);
    row_label_right("VSync", &th, w);
    // A disabled combo cannot be opened, so this one exists for its looks. EndCombo still belongs
    // behind the test, since ImGui allows it only after BeginCombo returned true.
    ImGui::BeginDisabled();
    ImGui::SetNextItemWidth(w);
    if (ImGui::BeginCombo("##vsync_overridden", launcher_i18n_text("Off"))) ImGui::EndCombo();
    ImGui::EndDisabled();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(settings_color(th.text_muted), "%s %s", launcher_i18n_text("Off while this mod is on:"), feature);
    ImGui::PopTextWrapPos();
    return true;
}

void vsync_combo_row(LauncherModel *m, const LauncherTheme &th) {
    const float w = vsync_combo_width(m, th);
    row_label_right("VSync", &th, w);
    ImGui::SetNextItemWidth(w);
    // Cuts off the VRR entry, the fourth, for games without the extra modes.
    const int count = vrr_offered(m) ? 4 : 3;
    if (ImGui::BeginCombo("##vsync_mode", launcher_i18n_text(launcher_model_vsync_label(m)))) {
        for (int i = 0; i < count; ++i) {
            // Compares the entry's value with the stored mode and not the loop index, so the table
            // does not depend on the numbering of the constants.
            const bool selected = kVsyncChoices[i].value == m->settings.vsync;
            if (ImGui::Selectable(launcher_i18n_text(kVsyncChoices[i].label), selected)) {
                launcher_model_set_vsync(m, unsigned(kVsyncChoices[i].value));
            }
            if (selected) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    } else {
        settings_tooltip("VRR: software-paced presentation for variable-refresh displays.\nOn: the swap waits for the "
                         "panel \xE2\x80\x94 no tearing.\nOff: swap immediately \xE2\x80\x94 lowest display latency, "
                         "may tear.\nAdaptive: vsync while the game keeps up, immediate when it drops below the "
                         "refresh rate.\n\nThe runtime still paces frames to the console's own rate either way, so "
                         "Off does not run the game fast.");
    }
}

// The two-state form used by the short layout. A stored mode other than off, adaptive included,
// shows as ticked, and a click leaves the new mode to the model's toggle.
void vsync_check_row(LauncherModel *m, const LauncherTheme &th) {
    if (check_row(th, "VSync", "##vsync", m->settings.vsync != PALVO_LAUNCHER_VSYNC_OFF,
                  "On: the swap waits for the panel \xE2\x80\x94 no tearing.\nOff: swap immediately \xE2\x80\x94 "
                  "lowest display latency, may tear.\n\nThe runtime still paces frames to the console's own rate "
                  "either way, so Off does not run the game fast.")) {
        launcher_model_toggle_vsync(m);
    }
}

// Draws the aspect ratio as a button that steps to the next choice on each press, followed by a
// warning tag if the model marks the feature as experimental.
void draw_aspect_row(LauncherModel *m, const LauncherTheme &th) {
    if (!aspect_row_offered(m)) return;
    // A game can supply its own row label; a null or empty one falls back to the usual wording.
    const char *label = m->aspect_row_label && m->aspect_row_label[0] ? m->aspect_row_label : "Aspect ratio";
    const float w = settings_cycle_w(m, label, &th, launcher_model_cycle_aspect, launcher_model_aspect_label);
    const char *tag = launcher_i18n_text("EXPERIMENTAL");
    // The tag and the 8 in front of it are added to the width reserved at the right edge. A tag 90
    // wide reserves 98 more, so that button and tag end at the edge together.
    const float extra = m->aspect_experimental ? ImGui::CalcTextSize(tag).x + 8.0f : 0.0f;
    row_label_right(label, &th, w + extra);
    // The button's caption is the current choice, and ImGui builds ids from captions. The pushed
    // id keeps it apart from another button that happens to show the same word.
    ImGui::PushID("aspect_ratio");
    if (ImGui::Button(launcher_model_aspect_label(m), ImVec2(w, 30.0f))) launcher_model_cycle_aspect(m);
    ImGui::PopID();
    if (m->aspect_experimental) {
        ImGui::SameLine(0.0f, 8.0f);
        ImGui::AlignTextToFramePadding();
        ImGui::TextColored(settings_color(th.warn), "%s", tag);
    }
}

// While a mod sets the layout, the row shows that layout, cannot be
// changed, and names the mod.
void screen_layout_row(LauncherModel *m, const LauncherTheme &th) {
    if (m->display_layout_count <= 0) return;
    int forced = 0;
    // Returns the name of the mod that sets the layout, or null if none does, and passes the index
    // of that layout back through forced.
    const char *feature = launcher_model_display_layout_forced_by(m, &forced);
    if (!feature) {
        settings_cycle_row(m, &th, "Screen layout", "screen_layout", launcher_model_cycle_display_layout,
                           launcher_model_display_layout_label);
        return;
    }
    // An entry without a name is drawn as an empty button, so no null reaches the translation
    // call.
    const char *shown = m->display_layouts[forced] ? m->display_layouts[forced] : "";
    // Measured with the same functions that the ordinary cycle row is given, to keep the button's
    // size steady when the mod is switched on or off.
    const float w = settings_cycle_w(m, "Screen layout", &th, launcher_model_cycle_display_layout,
                                     launcher_model_display_layout_label);
    row_label_right("Screen layout", &th, w);
    ImGui::BeginDisabled();
    ImGui::PushID("screen_layout");
    // The result is ignored on purpose: the button is disabled and just displays the layout in
    // force.
    ImGui::Button(launcher_i18n_text(shown), ImVec2(w, 30.0f));
    ImGui::PopID();
    ImGui::EndDisabled();
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(settings_color(th.text_muted), "%s %s", launcher_i18n_text("Set while this mod is on:"), feature);
    ImGui::PopTextWrapPos();
}

void frame_blend_row(LauncherModel *m, const LauncherTheme &th) {
    if (!m->offers_frame_blend) return;
    if (check_row(th, "Frame blending", "##frame_blend", m->settings.frame_blend != 0,
                  "Average each frame with the previous one.\nSteadies alternate-frame flicker transparency\n"
                  "(thrusters, explosions) as a CRT would; costs a\nlittle motion ghosting.")) {
        launcher_model_toggle_frame_blend(m);
    }
}

void integer_scale_row(LauncherModel *m, const LauncherTheme &th) {
    // The order of the two tests matters, because check_row draws the row as a side effect. With
    // the offer tested first, games without the option show no row at all.
    if (m->offers_integer_scale &&
        check_row(th, "Integer scaling", "##intscale", m->settings.integer_scale != 0, nullptr)) {
        launcher_model_toggle_integer_scale(m);
    }
}

void affine_row(LauncherModel *m, const LauncherTheme &th) {
    // As with integer scaling, the offer test comes first so that check_row does not draw a row
    // for an option the game lacks.
    if (m->offers_affine_filter && check_row(th, "Affine background smoothing", "##affine_filter",
                                             m->settings.affine_filter != 0, nullptr)) {
        launcher_model_toggle_affine_filter(m);
    }
}

// Has no offer test of its own; the layouts call it as the fallback when no richer filter option
// is offered.
void linear_filter_row(LauncherModel *m, const LauncherTheme &th) {
    if (check_row(th, "Linear filtering", "##filter", m->settings.linear_filtering != 0, nullptr)) {
        launcher_model_toggle_filter(m);
    }
}

void scaling_filter_row(LauncherModel *m, const LauncherTheme &th) {
    settings_cycle_row(m, &th, "Scaling filter", "scaling_filter", launcher_model_cycle_scaling_filter,
                       launcher_model_scaling_filter_label);
}

// A text cut from the left to the width, in the muted colour.
void muted_elided(const LauncherTheme &th, const char *text, float width) {
    char shown[320];
    elide_left(text, width, shown, sizeof shown);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(settings_color(th.text_muted), "%s", shown);
}

// The short layout's version, with the switch and a folder chooser. The checkbox edits a throwaway
// copy, and the model's toggle makes the real change.
void hd_pack_browse_row(LauncherModel *m, const LauncherTheme &th) {
    bool on = m->settings.hdpack_enabled != 0;
    if (ImGui::Checkbox(launcher_i18n_text("HD texture pack"), &on)) launcher_model_toggle_hdpack(m);
    settings_folder_browse(m, &th, "hdpack", m->settings.hdpack_dir, "(not set)",
                           "Select HD pack folder (contains hires.txt)", launcher_model_set_hdpack_dir);
}

// The last name of a folder; a trailing separator stays with it.
const char *last_component(const char *path) {
    // For "packs/hd" the result is "hd". In "packs/hd/" the last slash has nothing after it and is
    // passed over, so the result is "hd/" and not an empty string.
    const char *last = path;
    for (const char *p = path; *p; ++p) {
        if ((*p == '/' || *p == '\\') && p[1]) last = p + 1;
    }
    return last;
}

// The full layout's version: it shows the folder's last name without a way to browse, and reveals
// the whole path on hover.
void hd_textures_row(LauncherModel *m, const LauncherTheme &th) {
    bool on = m->settings.hdpack_enabled != 0;
    if (ImGui::Checkbox(launcher_i18n_text("HD textures"), &on)) launcher_model_toggle_hdpack(m);
    ImGui::SameLine(0.0f, 14.0f);
    const char *dir = m->settings.hdpack_dir;
    muted_elided(th, dir[0] ? last_component(dir) : launcher_i18n_text("(none selected)"),
                 ImGui::GetContentRegionAvail().x);
    // The hover test applies to the text that muted_elided has just drawn, so no other item may
    // come between them.
    if (dir[0] && ImGui::IsItemHovered()) tooltip_for_item(dir);
}

// The order of these calls is the order on screen. Rows that can be absent either test their own
// offer inside or are guarded here.
void draw_short_layout(LauncherModel *m, const LauncherTheme &th) {
    row_window_scale(m, th);
    draw_render_pipeline_controls(m, th);
    row_fullscreen(m, th);
    screen_layout_row(m, th);
    draw_aspect_row(m, th);
    integer_scale_row(m, th);
    // The scaling filter replaces linear filtering and is not shown beside it.
    if (m->offers_sharp_scaling) {
        scaling_filter_row(m, th);
    } else {
        linear_filter_row(m, th);
    }
    affine_row(m, th);
    frame_blend_row(m, th);
    if (m->offers_run_ahead) row_run_ahead(m, th);
    // Relies on evaluation order: the overridden row is tried only if VSync is offered, and the
    // checkbox is drawn only if the overridden row was not.
    if (m->offers_vsync && !draw_vsync_overridden_row(m, th)) vsync_check_row(m, th);
    draw_shader_row(m, &th);
    if (hd_pack_offered(m)) hd_pack_browse_row(m, th);
}

// A combo row over the choices label_at gives for 0..count-1 (empty ones
// left out); picking one calls pick. False while the list is open.
bool index_combo_row(LauncherModel *m, const LauncherTheme &th, const char *label, const char *id, int count,
                     const char *(*label_at)(const LauncherModel *, int), int current, const char *preview,
                     void (*pick)(LauncherModel *, int)) {
    float widest = 0.0f;
    for (int i = 0; i < count; ++i) widest = std::max(widest, ImGui::CalcTextSize(label_at(m, i)).x);
    const float w = settings_fit_w(label, &th, widest, true);
    row_label_right(label, &th, w);
    ImGui::SetNextItemWidth(w);
    // Returning true for the closed combo lets the caller attach a tooltip to it; with the list
    // open, the last item would be something else.
    if (!ImGui::BeginCombo(id, preview)) return true;
    for (int i = 0; i < count; ++i) {
        const char *text = label_at(m, i);
        // An empty label hides the entry but does not renumber the rest, so pick still receives
        // the model's own index.
        if (!text[0]) continue;
        // Two entries may carry the same label, and the index keeps their ImGui ids apart.
        ImGui::PushID(i);
        if (ImGui::Selectable(text, i == current)) pick(m, i);
        ImGui::PopID();
        if (i == current) ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
    return false;
}

// Accepts null and empty texts and draws nothing for them, so the notes from the model can be
// passed in unchecked.
void muted_wrapped(const LauncherTheme &th, const char *text) {
    if (!text || !text[0]) return;
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(settings_color(th.text_muted), "%s", text);
    ImGui::PopTextWrapPos();
}

void renderer_row(LauncherModel *m, const LauncherTheme &th) {
    const char *current = launcher_model_renderer_label(m);
    // The combo is drawn by the first operand, so it must stay in front. The full name then
    // appears as a tooltip if the list is closed, the name is not empty and the combo is hovered.
    if (index_combo_row(m, th, "Renderer", "##renderer", launcher_model_renderer_count(m),
                        launcher_model_renderer_label_at, m->settings.renderer_index, current,
                        launcher_model_set_renderer) &&
        current[0] && ImGui::IsItemHovered()) {
        tooltip_for_item(current);
    }
    muted_wrapped(th, launcher_model_renderer_note(m));
}

void internal_resolution_row(LauncherModel *m, const LauncherTheme &th) {
    // The tooltip is attached only while the list is closed, which is what a true result means.
    if (index_combo_row(m, th, "Internal resolution", "##internal_resolution",
                        launcher_model_internal_resolution_count(m), launcher_model_internal_resolution_label_at,
                        launcher_model_internal_resolution_index(m), launcher_model_internal_resolution_label(m),
                        launcher_model_set_internal_resolution)) {
        settings_tooltip("Renders the game at this height, not an upscale.\nCost grows with the square of the "
                         "scale.\nMatch display uses your monitor's full resolution.\nApplies when the game "
                         "starts.\nAuto renders at your monitor's resolution and steps down\nwhen the game would "
                         "miss frames, then back up.\nNetplay: your view only; other players are unaffected.");
    }
    muted_wrapped(th, launcher_model_internal_resolution_note(m));
}

// While antialiasing is offered but switched off, the filter cannot be chosen and a greyed
// "Nearest" takes its place; the stored filter is not changed. A game that does not offer
// antialiasing gets the normal row.
void fmv_filter_row(LauncherModel *m, const LauncherTheme &th) {
    if (!m->offers_antialiasing || m->settings.antialiasing != 0) {
        settings_cycle_row(m, &th, "FMV filtering", "fmv_filter", launcher_model_cycle_fmv_filter,
                           launcher_model_fmv_filter_label);
        return;
    }
    // Uses the normal row's width, so turning antialiasing on or off does not shift the control.
    const float w = settings_cycle_w(m, "FMV filtering", &th, launcher_model_cycle_fmv_filter,
                                     launcher_model_fmv_filter_label);
    row_label_right("FMV filtering", &th, w);
    ImGui::PushID("fmv_filter");
    ImGui::BeginDisabled();
    ImGui::Button(launcher_i18n_text("Nearest"), ImVec2(w, 30.0f));
    ImGui::EndDisabled();
    ImGui::PopID();
    settings_tooltip_now("Antialiasing is off, so video is presented with hard pixels.");
}

void scanline_rows(LauncherModel *m, const LauncherTheme &th) {
    row_label("Scanlines", &th);
    bool on = m->settings.scanlines != 0;
    if (ImGui::Checkbox("##scanlines", &on)) launcher_model_toggle_scanlines(m);
    settings_tooltip("Darkens the gaps between display lines for a CRT look.\nApplied at the console's own scanline "
                     "pitch; cleanest when the\nwindow is at least twice the console's line count tall.");
    // Reads the setting again instead of the checkbox copy, so the strength row follows what the
    // model's toggle really did, within the same frame.
    if (!m->settings.scanlines) return;
    row_label("Scanline strength", &th);
    ImGui::PushID("scanline_strength");
    int pct = launcher_model_scanline_strength_pct(m);
    ImGui::SetNextItemWidth(150.0f);
    // The slider moves a local percentage between 1 and 100, and the model hears of it when the
    // slider reports a change. In the format, %% prints a single percent sign.
    if (nav_slider_int("##scanline_strength", &pct, 1, 100, "%d%%")) launcher_model_set_scanline_strength_pct(m, pct);
    ImGui::PopID();
}

// Unlike the scanline strength, the buffer and interval rows stay visible while rewind is off and
// are merely greyed, so the player can see what they are set to.
void rewind_rows(LauncherModel *m, const LauncherTheme &th) {
    if (check_row(th, "Rewind", "##rewind_enabled", m->settings.rewind_enabled != 0,
                  "Preview earlier moments and continue from one (F8, or Select+R3).\nTurning rewind off clears the "
                  "stored history.")) {
        launcher_model_toggle_rewind_enabled(m);
    }
    // Evaluated after the checkbox, so the two rows react in the frame of the click. It must be
    // matched by EndDisabled, or the rows that follow would be greyed as well.
    ImGui::BeginDisabled(!m->settings.rewind_enabled);
    settings_cycle_row(m, &th, "Rewind buffer", "rewind_depth", launcher_model_cycle_rewind_depth,
                       launcher_model_rewind_depth_label);
    settings_tooltip("How many local rewind snapshots to keep (50 / 100 / 150 / 200).\nKeeping more history uses "
                     "more memory.\nTakes effect on the next launch.");
    settings_cycle_row(m, &th, "Rewind interval", "rewind_interval", launcher_model_cycle_rewind_interval,
                       launcher_model_rewind_interval_label);
    settings_tooltip("Frames between rewind snapshots (1 / 4 / 8 / 12 / 15 / 30).\nSmaller intervals give finer "
                     "control when choosing a moment.\nTakes effect on the next launch.");
    ImGui::EndDisabled();
}

// Draws the longer panel in a fixed order. Several options are alternatives, where the richer one
// takes the place of the simpler: window size over scale, internal resolution over supersampling,
// and sharp scaling over texture and linear filtering.
void draw_full_layout(LauncherModel *m, const LauncherTheme &th) {
    if (m->offers_window_size) {
        settings_cycle_row(m, &th, "Window size", "window_size", cycle_fn<launcher_model_cycle_window_size>,
                           launcher_model_window_size_label);
    } else {
        row_window_scale(m, th);
    }
    integer_scale_row(m, th);
    if (launcher_model_renderer_offered(m)) renderer_row(m, th);
    draw_render_pipeline_controls(m, th);
    if (m->offers_automatic_quality) {
        if (check_row(th, "Automatic quality", "##automatic_quality", m->settings.automatic_quality != 0, nullptr)) {
            launcher_model_toggle_automatic_quality(m);
        }
        // Shown whether or not the box is ticked, so the player can read what the option does
        // before turning it on.
        muted_wrapped(th, launcher_i18n_text("When enabled, resolution and SSAA are targets. The game may lower "
                                             "them to keep up. Gameplay Graphics settings show the current quality."));
    }
    // Internal resolution and supersampling are not shown together; if a game offers both, the
    // first is drawn.
    if (launcher_model_internal_resolution_offered(m)) {
        internal_resolution_row(m, th);
    } else if (m->offers_supersampling) {
        settings_cycle_row(m, &th, "Supersampling", "supersampling", launcher_model_cycle_supersampling,
                           launcher_model_supersampling_label);
        settings_tooltip("Internal-resolution SSAA.\nOffline: full software/GL supersampling.\nNetplay (OpenGL): "
                         "present quality via GPU FBO;\nCPU VRAM authority stays at 1x for snaps/digests.");
    }
    row_fullscreen(m, th);
    screen_layout_row(m, th);
    draw_aspect_row(m, th);
    // Exactly one of the three filter rows is drawn, with linear filtering as the last resort.
    if (m->offers_sharp_scaling) {
        scaling_filter_row(m, th);
    } else if (m->offers_texture_filter) {
        settings_cycle_row(m, &th, "Texture filtering", "texture_filter", cycle_fn<launcher_model_toggle_texture_filter>,
                           launcher_model_texture_filter_label);
    } else {
        linear_filter_row(m, th);
    }
    frame_blend_row(m, th);
    if (m->offers_antialiasing) {
        settings_cycle_row(m, &th, "Antialiasing", "antialiasing", cycle_fn<launcher_model_cycle_aa>,
                           launcher_model_aa_label);
    }
    if (m->offers_fmv_filter) fmv_filter_row(m, th);
    affine_row(m, th);
    draw_shader_row(m, &th);
    if (m->offers_screen_kind) {
        settings_cycle_row(m, &th, "Screen model", "screen_kind", cycle_fn<launcher_model_cycle_screen_kind>,
                           launcher_model_screen_kind_label);
    }
    if (m->offers_scanlines) scanline_rows(m, th);
    // Being offered is not enough: with the renderer at index 0 the row is hidden, and the stored
    // setting stays as it is.
    if (m->offers_frame_interp && m->settings.renderer_index != 0) {
        if (check_row(th, "Frame interpolation", "##fi", m->settings.frame_interp != 0, nullptr)) {
            launcher_model_toggle_frame_interp(m);
        }
        // Checked after the toggle, so the target rate appears or goes in the same frame as the
        // click.
        if (m->settings.frame_interp) {
            settings_cycle_row(m, &th, "Presentation target", "interp_fps", launcher_model_cycle_interp_fps,
                               launcher_model_interp_fps_label);
        }
    }
    // As in the short layout, the overridden row comes first and suppresses the working one, here
    // a combo with the separate modes.
    if (m->offers_vsync && !draw_vsync_overridden_row(m, th)) vsync_combo_row(m, th);
    if (m->offers_skip_fmv && check_row(th, "Skip FMVs", "##skipfmv", m->settings.skip_fmv != 0, nullptr)) {
        launcher_model_toggle_skip_fmv(m);
    }
    if (m->offers_rewind) rewind_rows(m, th);
    if (m->offers_run_ahead) row_run_ahead(m, th);
    if (hd_pack_offered(m)) hd_textures_row(m, th);
}

// Adds the PlayStation rows above the shared ones. Package groups fill in for settings that are
// not available by other means, so the same option is not shown twice.
void psx_card_extras(LauncherModel *m) {
    // The full layout draws its own row if the model offers internal resolution, so the package
    // group is needed just when it does not.
    if (!launcher_model_internal_resolution_offered(m)) psx_package_group(m, "psx.enhancement.internal-resolution");
    psx_runtime_rows(m, "display", "Picture", nullptr, true);
    // Receives the lookup's result, which is not used further; what matters is whether the feature
    // was found. If it was not, the package group is drawn in its place.
    PalvoLauncherCModFeature pgxp;
    if (!psx_feature(m, "psx.runtime.settings", "pgxp", &pgxp)) psx_package_group(m, "psx.enhancement.pgxp");
}

}  // namespace

// Tells whether the panel has more than its basic rows. It repeats the full layout's conditions
// and adds the options that the short layout can show, so that panel_video_draw can choose a
// region that grows.
bool settings_display_extended(const LauncherModel *m) {
    return full_layout(m) || aspect_row_offered(m) || m->offers_shaders || m->offers_sharp_scaling ||
           m->offers_affine_filter || m->offers_frame_blend || m->offers_vsync || m->offers_run_ahead ||
           m->display_layout_count > 0 || m->offers_integer_scale || hd_pack_offered(m);
}

// Draws the panel's contents without the surrounding region. The PlayStation extras come first,
// and the choice of layout follows.
void draw_display_controls(LauncherModel *m, const LauncherTheme *theme) {
    const LauncherTheme &th = *theme;
    eyebrow_tracked(launcher_i18n_text("DISPLAY"));
    if (g_psx_compact_settings) psx_card_extras(m);
    // A PlayStation 2 host gets the fullscreen row alone, whatever else the model offers, because
    // of the return here.
    if (is_ps2_host(m)) {
        row_fullscreen(m, th);
        return;
    }
    if (full_layout(m)) {
        draw_full_layout(m, th);
    } else {
        draw_short_layout(m, th);
    }
}

void panel_video_draw(LauncherModel *m, const LauncherTheme *theme) {
    // With two columns and just the basic rows, the region fills the height left to it and does
    // not scroll. In other cases it takes the height of its rows, so a long list is not cut off.
    const bool fill = g_settings_two_col && !settings_display_extended(m);
    if (fill) {
        begin_child_region("disp", ImVec2(0.0f, 0.0f), kChildBorder,
                           ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    } else {
        begin_child_region("disp", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, 0);
    }
    draw_display_controls(m, theme);
    // Belongs to whichever of the two regions was opened, so it stays outside the branches.
    ImGui::EndChild();
}
