#include "ui/settings/settings_rows.h"

#include <string.h>

#include <algorithm>

#include "core/launcher_i18n.h"
#include "ui/shell/imgui_helpers.h"

bool g_settings_two_col = true;
bool g_psx_compact_settings = false;

namespace {

const struct {
    const char *label;
    const char *help;
} kLabelHelp[] = {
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

const char *label_help(const char *label) {
    for (const auto &row : kLabelHelp) {
        if (strcmp(row.label, label) == 0) return row.help;
    }
    return nullptr;
}

float card_label_column(float remaining) { return std::min(0.48f * remaining, 190.0f); }

const struct {
    const char *id;
    const char *group;
} kSettingsGroups[] = {
    {"psx.enhancement.crt-filter", "Display"},
    {"psx.enhancement.image-filtering", "Display"},
    {"psx.enhancement.internal-resolution", "Display"},
    {"psx.enhancement.pgxp", "Display"},
    {"psx.enhancement.enhanced-audio", "General"},
    {"psx.feature.rewind", "General"},
    {"psx.runtime.settings", "Runtime"},
};

}  // namespace

void row_label(const char *label, const LauncherTheme &theme) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(settings_color(theme.text_muted), "%s", launcher_i18n_text(label));
    ImGui::SameLine(0.0f, theme.space_md);
}

void row_label_right(const char *label, const LauncherTheme &theme, float control_width) {
    const char *text = launcher_i18n_text(label);
    if (g_psx_compact_settings) {
        const ImVec2 start = ImGui::GetCursorPos();
        const float column = card_label_column(ImGui::GetContentRegionAvail().x);
        ImGui::AlignTextToFramePadding();
        ImGui::PushTextWrapPos(start.x + column - theme.space_sm);
        ImGui::TextColored(settings_color(theme.text_muted), "%s", text);
        ImGui::PopTextWrapPos();
        ImGui::SameLine();
        ImGui::SetCursorPos(ImVec2(start.x + column, start.y));
        return;
    }
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(settings_color(theme.text_muted), "%s", text);
    if (ImGui::IsItemHovered()) {
        if (const char *help = label_help(label)) ImGui::SetTooltip("%s", launcher_i18n_text(help));
    }
    ImGui::SameLine(0.0f, 0.0f);
    const float gap = std::max(theme.space_md, ImGui::GetContentRegionAvail().x - control_width);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + gap);
}

float settings_fit_w(const char *label, const LauncherTheme &theme, float content_width, bool with_arrow) {
    const float remaining = ImGui::GetContentRegionAvail().x;
    if (g_psx_compact_settings) return std::min(remaining - card_label_column(remaining), 230.0f);
    const ImGuiStyle &style = ImGui::GetStyle();
    const float w = std::max(150.0f, content_width + 2.0f * style.FramePadding.x +
                                         (with_arrow ? ImGui::GetFrameHeight() : 0.0f));
    const float room = remaining - ImGui::CalcTextSize(launcher_i18n_text(label)).x - theme.space_md;
    if (w > room) return room > 150.0f ? room : 150.0f;
    return w;
}

void settings_measure_label(const char *text, void *width) {
    float *w = static_cast<float *>(width);
    *w = std::max(*w, ImGui::CalcTextSize(launcher_i18n_text(text)).x);
}

float settings_cycle_w(const LauncherModel *model, const char *label, const LauncherTheme &theme,
                       LauncherCycleFn cycle, LauncherLabelFn label_of) {
    float widest = 0.0f;
    launcher_model_each_cycle_label(model, cycle, label_of, settings_measure_label, &widest);
    return settings_fit_w(label, theme, widest, false);
}

bool settings_cycle_row(LauncherModel *model, const LauncherTheme &theme, const char *label, const char *id,
                        LauncherCycleFn cycle, LauncherLabelFn label_of) {
    const float w = settings_cycle_w(model, label, theme, cycle, label_of);
    row_label_right(label, theme, w);
    ImGui::PushID(id);
    const bool pressed = ImGui::Button(launcher_i18n_text(label_of(model)), ImVec2(w, 30.0f));
    ImGui::PopID();
    if (pressed) cycle(model);
    return pressed;
}

bool settings_check_row(const char *label, const LauncherTheme &theme, const char *id, bool checked) {
    row_label_right(label, theme, ImGui::GetFrameHeight());
    bool value = checked;
    return ImGui::Checkbox(id, &value);
}

void settings_tooltip(const char *text) { set_item_tooltip(text ? launcher_i18n_text(text) : nullptr); }

void settings_tooltip_now(const char *text) {
    if (text && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("%s", launcher_i18n_text(text));
    }
}

void settings_tooltip_wrapped(const char *text, float wrap_width, bool at_once) {
    if (!text) return;
    const bool show = at_once ? ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled) : item_hovered_for(0.15f);
    if (!show) return;
    ImGui::BeginTooltip();
    ImGui::PushTextWrapPos(wrap_width);
    ImGui::TextUnformatted(launcher_i18n_text(text));
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

const char *launcher_settings_group(const char *id) {
    if (!id) return nullptr;
    for (const auto &row : kSettingsGroups) {
        if (strcmp(row.id, id) == 0) return row.group;
    }
    return nullptr;
}
