/*
 * Draws single texts, buttons and links, popping each ImGui style it pushes so the caller's style
 * is unchanged afterwards. Buttons share two ids: a press is recorded for setup_last_pressed, and
 * the id given to setup_focus_back_on is used up by the first button drawn with it. Button and
 * link labels are translated here, while the plain text functions draw their string as given.
 */
#include "ui/settings/setup_draw.h"

#include "core/launcher_i18n.h"
#include "platform/launcher_open_url.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

ImVec4 vec(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

ImGuiID s_last_pressed = 0, s_focus_back = 0;

}  // namespace

void setup_text(const JnxColor &color, const char *text) {
    ImGui::PushStyleColor(ImGuiCol_Text, vec(color));
    ImGui::TextUnformatted(text ? text : "");
    ImGui::PopStyleColor();
}

void setup_text_wrapped(const JnxColor &color, const char *text, float wrap_x) {
    ImGui::PushStyleColor(ImGuiCol_Text, vec(color));
    ImGui::PushTextWrapPos(wrap_x > 0.0f ? wrap_x : 0.0f);
    ImGui::TextUnformatted(text ? text : "");
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

bool setup_button(const char *label, ImVec2 size, bool enabled, const char *disabled_tip) {
    const char *shown = launcher_i18n_text(label);
    // Hashed from the same string and ID stack as the button below, so it equals the button's own
    // ImGui id.
    const ImGuiID id = ImGui::GetID(shown);
    // A button lower than the frame padding leaves room for would draw its
    // label from the top padding down, onto its bottom edge.
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    // Height 32 with a 24 font gives 4, which replaces a padding of 6. Height 0 is left alone, as
    // ImGui then derives the height from the padding.
    const float fit = (size.y - ImGui::GetFontSize()) * 0.5f;
    const bool low = size.y > 0.0f && fit < pad.y;
    if (low) ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(pad.x, fit > 0.0f ? fit : 0.0f));
    ImGui::BeginDisabled(!enabled);
    const bool clicked = ImGui::Button(shown, size);
    ImGui::EndDisabled();
    if (low) ImGui::PopStyleVar();
    // Must follow the button directly, while it is still the last item; clearing the id makes the
    // request work once.
    if (s_focus_back != 0 && s_focus_back == id) {
        move_focus_to_last_item();
        s_focus_back = 0;
    }
    if (clicked && enabled) s_last_pressed = id;
    if (!enabled && disabled_tip && disabled_tip[0]) set_item_tooltip(launcher_i18n_text(disabled_tip));
    return clicked && enabled;
}

ImGuiID setup_last_pressed(void) { return s_last_pressed; }

void setup_focus_back_on(ImGuiID id) { s_focus_back = id; }

void setup_link(const char *label, const char *url, const JnxColor &color) {
    ImGui::PushStyleColor(ImGuiCol_Text, vec(color));
    ImGui::TextUnformatted(launcher_i18n_text(label));
    ImGui::PopStyleColor();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const bool hovered = ImGui::IsItemHovered();
    ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y - 1.0f), ImVec2(max.x, max.y - 1.0f),
                                        ImGui::GetColorU32(vec(color)), 1.0f);
    if (hovered) {
        ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
        tooltip_for_item(url);
        if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) launcher_open_url(url);
    }
}
