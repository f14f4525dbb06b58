/*
 * Builds buttons and list rows in two layers: an ImGui item that gets only the id and handles
 * hovering and clicks, and the text painted over its rectangle through the window's draw list. An
 * id should therefore start with "##", or ImGui would draw it under the text. Text goes through
 * elide_middle into a 160-byte buffer first, so a name too wide for its place is shortened before
 * it is painted. The measured width of that shortened text then decides where a button's text
 * starts.
 */
#include "ui/settings/controller_widgets.h"

#include <algorithm>
#include <cmath>

#include "ui/mods/mod_widgets.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

void ctl_text(const JnxColor &color, const char *text) { mod_text(color, text); }

void ctl_text_wrapped(const JnxColor &color, const char *text) { mod_text_wrapped(color, text); }

namespace {

// Narrow buttons give their text more than the frame padding's room.
float text_pad() { return std::min(ImGui::GetStyle().FramePadding.x, 8.0f); }

}  // namespace

// Uses the same padding as ctl_button and rounds up, so that the room left there is not a fraction
// too small: 50.3 pixels of text with a pad of 8 give 67, which leaves 51.
float ctl_button_fit_width(const char *text) {
    return std::ceil(ImGui::CalcTextSize(text ? text : "", nullptr, false).x + 2.0f * text_pad());
}

bool ctl_button(const char *id, const char *text, ImVec2 size) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const char *t = text ? text : "";
    const ImVec2 fit = ImGui::CalcTextSize(t, nullptr, false);
    // Negative widths are settled before the test for 0: with 300 pixels left, -40 gives 260. The
    // floor of 4 keeps the result from landing on 0, which would mean fitting the text.
    if (size.x < 0.0f) size.x = std::max(4.0f, ImGui::GetContentRegionAvail().x + size.x);
    if (size.x == 0.0f) size.x = fit.x + 2.0f * style.FramePadding.x;
    if (size.y <= 0.0f) size.y = ImGui::GetFrameHeight();
    const bool clicked = ImGui::Button(id, size);
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    const float pad = text_pad();
    const float room = std::max(0.0f, b.x - a.x - 2.0f * pad);
    char shown[160];
    elide_middle(t, room, shown, sizeof shown);
    const ImVec2 shown_size = ImGui::CalcTextSize(shown, nullptr, false);
    // Centred text still starts at least one pad from the left edge.
    const ImVec2 pos(a.x + std::max(pad, (b.x - a.x - shown_size.x) * 0.5f),
                     a.y + (b.y - a.y - shown_size.y) * 0.5f);
    const ImVec4 clip(a.x, a.y, b.x, b.y);
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), pos,
                                        ImGui::GetColorU32(ImGuiCol_Text), shown, nullptr, 0.0f, &clip);
    return clicked;
}

bool ctl_selectable(const char *id, const char *text, bool selected, ImGuiSelectableFlags flags) {
    // Taken before the row is added, since Selectable moves the cursor.
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const bool clicked = ImGui::Selectable(id, selected, flags, ImVec2(0, ImGui::GetTextLineHeight()));
    if (selected) ImGui::SetItemDefaultFocus();
    char shown[160];
    elide_middle(text ? text : "", width, shown, sizeof shown);
    const ImVec4 clip(pos.x, pos.y, pos.x + width, pos.y + ImGui::GetTextLineHeight());
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), pos,
                                        ImGui::GetColorU32(ImGuiCol_Text), shown, nullptr, 0.0f, &clip);
    return clicked;
}

bool ctl_begin_combo(const char *id, const char *preview) { return mod_begin_combo(id, preview); }

void ctl_push_accent_button(const LauncherTheme &th) {
    ImGui::PushStyleColor(ImGuiCol_Button, settings_color(th.accent));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, settings_color(th.accent));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, settings_color(th.accent));
    ImGui::PushStyleColor(ImGuiCol_Text, settings_color(th.accent_text));
}

// The count must match the four colours pushed above.
void ctl_pop_accent_button(void) { ImGui::PopStyleColor(4); }

void ctl_tooltip(const char *text) {
    if (text && tooltip_item_hovered()) tooltip_for_item(text);
}
