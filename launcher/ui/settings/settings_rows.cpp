#include "ui/settings/settings_rows.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>

#include "core/launcher_i18n.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"

bool g_psx_compact_settings = false;

namespace {

const LauncherTheme &theme_or_running(const LauncherTheme *theme) { return theme ? *theme : widget_theme(); }

ImVec4 vec(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Label column of the card layout within the remaining width.
float card_label_width(float remaining) { return std::min(0.48f * remaining, 190.0f); }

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

void row_label_right(const char *label, const LauncherTheme *theme, float control_width) {
    const LauncherTheme &th = theme_or_running(theme);
    const char *text = launcher_i18n_text(label ? label : "");
    if (g_psx_compact_settings) {
        const float start_x = ImGui::GetCursorPosX();
        const float column = card_label_width(ImGui::GetContentRegionAvail().x);
        ImGui::AlignTextToFramePadding();
        ImGui::PushTextWrapPos(start_x + column - th.space_sm);
        ImGui::PushStyleColor(ImGuiCol_Text, vec(th.text_muted));
        ImGui::TextWrapped("%s", text);
        ImGui::PopStyleColor();
        ImGui::PopTextWrapPos();
        ImGui::SameLine(0.0f, 0.0f);
        ImGui::SetCursorPosX(start_x + column);
        return;
    }
    ImGui::AlignTextToFramePadding();
    ImGui::PushStyleColor(ImGuiCol_Text, vec(th.text_muted));
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
    const char *help = row_help(label);
    if (help && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", launcher_i18n_text(help));
    ImGui::SameLine(0.0f, 0.0f);
    const float remaining = ImGui::GetContentRegionAvail().x;
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(th.space_md, remaining - control_width));
}

float settings_fit_w(const char *label, const LauncherTheme *theme, float content_width, bool with_arrow) {
    const LauncherTheme &th = theme_or_running(theme);
    const float remaining = ImGui::GetContentRegionAvail().x;
    if (g_psx_compact_settings) return std::min(remaining - card_label_width(remaining), 230.0f);
    const ImGuiStyle &style = ImGui::GetStyle();
    const float w = std::max(150.0f, content_width + 2.0f * style.FramePadding.x +
                                         (with_arrow ? ImGui::GetFrameHeight() : 0.0f));
    const float room = remaining - ImGui::CalcTextSize(launcher_i18n_text(label ? label : "")).x - th.space_md;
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
