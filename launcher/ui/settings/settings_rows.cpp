/*
 * Lays out settings rows with a muted label on the left and a control on the right, and builds
 * cycle buttons, checkboxes, tooltips and folder pickers on top of that. A row first works out its
 * control's width, then draws the label, which leaves the cursor where the control must be drawn
 * next. One global flag switches both the width and the placement between the card layout and the
 * normal one. Labels are passed in untranslated, since they also serve as keys for the help texts.
 */
#include "ui/settings/settings_rows.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/launcher_i18n.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

// Read by both settings_fit_w and row_label_right. It must not change between the two calls of one
// row, or the width and the position would come from different layouts.
bool g_psx_compact_settings = false;
// Set by draw_settings from the space available, so the value here holds just until that layout
// first runs.
bool g_settings_two_col = true;

namespace {

const LauncherTheme &theme_or_running(const LauncherTheme *theme) { return theme ? *theme : widget_theme(); }

ImVec4 vec(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Label column of the card layout within the remaining width.
float card_label_width(float remaining) { return std::min(0.48f * remaining, 190.0f); }

// Keyed by the untranslated label. Rewording a row's label without changing it here loses that
// row's help.
const struct {
    const char *label, *help;
} kRowHelp[] = {
    {"Volume", "Adjust output volume without changing game speed."},
    {"Sample rate", "Choose the host audio output sample rate; game speed is unchanged."},
    {"High-quality SPU", "Enhanced audio processing where supported; audible differences can be subtle."},
    {"VSync", "Synchronize presentation with the display to reduce tearing. This does not increase game simulation "
              "speed."},
    {"Renderer", "Choose the graphics backend. OpenGL is needed for external texture replacements."},
    {"Internal resolution", "Choose the resolution used to draw the game; higher settings require more GPU work."},
    {"Dynamic resolution", "Allow internal resolution to decrease when the GPU cannot keep up."},
    {"Lowest resolution", "Lowest resolution permitted by dynamic resolution."},
    {"Antialiasing", "Smooth polygon edges; higher quality can require more GPU work."},
    {"FMV filtering", "Choose how original video frames are scaled. This does not add video detail."},
    {"Language", "Select the launcher interface language. The game's own language may be selected separately."},
};

const char *row_help(const char *label) {
    for (const auto &row : kRowHelp) {
        if (label && std::strcmp(label, row.label) == 0) return row.help;
    }
    return nullptr;
}

}  // namespace

void row_label(const char *label, const LauncherTheme *theme) {
    const LauncherTheme &th = theme_or_running(theme);
    ImGui::AlignTextToFramePadding();
    ImGui::PushStyleColor(ImGuiCol_Text, vec(th.text_muted));
    ImGui::TextUnformatted(launcher_i18n_text(label ? label : ""));
    ImGui::PopStyleColor();
    ImGui::SameLine(0.0f, th.space_md);
}

// The control must be the next item drawn, as the cursor is left at its place on the label's line.
// control_width matters in the normal layout alone.
void row_label_right(const char *label, const LauncherTheme *theme, float control_width) {
    const LauncherTheme &th = theme_or_running(theme);
    const char *text = launcher_i18n_text(label ? label : "");
    if (g_psx_compact_settings) {
        const float start_x = ImGui::GetCursorPosX();
        // The label takes 48 percent of the width, at most 190: a width of 300 gives 144, and 400
        // gives 190 instead of 192.
        const float column = card_label_width(ImGui::GetContentRegionAvail().x);
        ImGui::AlignTextToFramePadding();
        // Wrap and cursor positions are both window-local, so start_x serves for both. Wrapping
        // ends space_sm early to keep the text off the control.
        ImGui::PushTextWrapPos(start_x + column - th.space_sm);
        ImGui::PushStyleColor(ImGuiCol_Text, vec(th.text_muted));
        ImGui::TextWrapped("%s", text);
        ImGui::PopStyleColor();
        ImGui::PopTextWrapPos();
        ImGui::SameLine(0.0f, 0.0f);
        ImGui::SetCursorPosX(start_x + column);
        // The card layout ends here, so the help texts of kRowHelp are not shown in it.
        return;
    }
    ImGui::AlignTextToFramePadding();
    ImGui::PushStyleColor(ImGuiCol_Text, vec(th.text_muted));
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
    const char *help = row_help(label);
    if (help && ImGui::IsItemHovered()) tooltip_for_item(launcher_i18n_text(help));
    ImGui::SameLine(0.0f, 0.0f);
    const float remaining = ImGui::GetContentRegionAvail().x;
    // Pushes the control to the right edge but keeps at least space_md after the label. With 400
    // left and a control of 150 the cursor moves 250; with too little room the control runs past
    // the edge.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(th.space_md, remaining - control_width));
}

// Call it before the label is drawn, because it measures the whole row and subtracts the label
// itself.
float settings_fit_w(const char *label, const LauncherTheme *theme, float content_width, bool with_arrow) {
    const LauncherTheme &th = theme_or_running(theme);
    const float remaining = ImGui::GetContentRegionAvail().x;
    // Content width plays no part in cards. A row of 400 leaves 210 beside the label, and a row of
    // 500 would leave 310 but is capped at 230.
    if (g_psx_compact_settings) return std::min(remaining - card_label_width(remaining), 230.0f);
    const ImGuiStyle &style = ImGui::GetStyle();
    const float w = std::max(150.0f, content_width + 2.0f * style.FramePadding.x +
                                         (with_arrow ? ImGui::GetFrameHeight() : 0.0f));
    const float room = remaining - ImGui::CalcTextSize(launcher_i18n_text(label ? label : "")).x - th.space_md;
    // Shrinks to the room beside the label but not below 150: a wish of 300 becomes 220 with room
    // for 220, and 150 with room for 120.
    if (w > room) return room > 150.0f ? room : 150.0f;
    return w;
}

const char *launcher_settings_group(const char *id) {
    static const struct {
        const char *id, *group;
    } kGroups[] = {
        {"psx.enhancement.crt-filter", "Display"},     {"psx.enhancement.image-filtering", "Display"},
        {"psx.enhancement.internal-resolution", "Display"}, {"psx.enhancement.pgxp", "Display"},
        {"psx.enhancement.enhanced-audio", "General"}, {"psx.feature.rewind", "General"},
        {"psx.runtime.settings", "Runtime"},
    };
    for (const auto &row : kGroups) {
        if (id && std::strcmp(id, row.id) == 0) return row.group;
    }
    return nullptr;
}

// The void pointer must be a float that the caller has initialised, since each call can just raise
// it.
void settings_measure_label(const char *text, void *width) {
    float *w = static_cast<float *>(width);
    *w = std::max(*w, ImGui::CalcTextSize(launcher_i18n_text(text)).x);
}

// Measures all labels of the cycle and not just the current one, so the button keeps its width as
// the value changes.
float settings_cycle_w(const LauncherModel *model, const char *label, const LauncherTheme *theme,
                       LauncherCycleFn cycle, LauncherLabelFn label_of) {
    float widest = 0.0f;
    launcher_model_each_cycle_label(model, cycle, label_of, settings_measure_label, &widest);
    return settings_fit_w(label, theme, widest, false);
}

bool settings_cycle_row(LauncherModel *model, const LauncherTheme *theme, const char *label, const char *id,
                        LauncherCycleFn cycle, LauncherLabelFn label_of) {
    const float w = settings_cycle_w(model, label, theme, cycle, label_of);
    row_label_right(label, theme, w);
    ImGui::PushID(id);
    // The id stays when the value shown changes, so the focus stays too.
    char text[192];
    std::snprintf(text, sizeof text, "%s###cycle", launcher_i18n_text(label_of(model)));
    const bool pressed = ImGui::Button(text, ImVec2(w, 30.0f));
    // Right moves on as a press does; left goes round to the value before.
    const int step = nav_step_last_item();
    ImGui::PopID();
    if (pressed || step > 0) {
        cycle(model);
    } else if (step < 0) {
        float unused = 0.0f;
        // There is no backward step, so it goes forward count - 1 times, relying on the cycle to
        // wrap. With four values, index 2 passes 3 and 0 and ends at 1. The measured width is not
        // needed, just the count.
        const int count = launcher_model_each_cycle_label(model, cycle, label_of, settings_measure_label, &unused);
        for (int i = 1; i < count; ++i) cycle(model);
    }
    return pressed || step != 0;
}

// The checkbox flips a local copy. A true result means it was toggled, and the caller must change
// the setting itself.
bool settings_check_row(const char *label, const LauncherTheme *theme, const char *id, bool checked) {
    row_label_right(label, theme, ImGui::GetFrameHeight());
    bool value = checked;
    return ImGui::Checkbox(id, &value);
}

void settings_tooltip(const char *text) { set_item_tooltip(text ? launcher_i18n_text(text) : nullptr); }

void settings_tooltip_now(const char *text) {
    if (text && tooltip_item_hovered()) {
        tooltip_for_item(launcher_i18n_text(text));
    }
}

void settings_tooltip_wrapped(const char *text, float wrap_width, bool at_once) {
    if (!text) return;
    const bool show = at_once ? tooltip_item_hovered() : item_hovered_for(0.15f);
    if (show) tooltip_for_item(launcher_i18n_text(text), wrap_width);
}

void settings_folder_browse(LauncherModel *model, const LauncherTheme *theme, const char *id, const char *folder,
                            const char *fallback, const char *title, void (*store)(LauncherModel *, const char *)) {
    const LauncherTheme &th = theme_or_running(theme);
    ImGui::SameLine(0.0f, 14.0f);
    // Leaves space for the 78 wide button and a gap. The path gets at least 50, however narrow the
    // row is.
    const float room = ImGui::GetContentRegionAvail().x - 78.0f - th.space_sm;
    char shown[320];
    elide_left(folder && folder[0] ? folder : launcher_i18n_text(fallback), room > 50.0f ? room : 50.0f, shown,
               sizeof shown);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(vec(th.text_muted), "%s", shown);
    ImGui::SameLine();
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - 78.0f);
    ImGui::PushID(id);
    if (ImGui::Button(launcher_i18n_text("Browse"), ImVec2(78.0f, 30.0f))) {
        // The callback captures copies of the two pointers, so it does not depend on this
        // function's locals. The model must still exist when it runs.
        ui_pick_folder_at(model, folder, launcher_i18n_text(title), [model, store](const char *path) {
            // A null path leaves the stored folder as it was.
            if (path) store(model, path);
        });
    }
    ImGui::PopID();
}
