/*
 * Draws the small pieces the netplay pages share: coloured and wrapped text, tooltips, the status
 * line, and buttons, selectables and combos with emoji in their labels. Text from other players
 * first goes through emoji_display into a local buffer and is drawn from there. For the emoji
 * controls ImGui gets only an id, and the text is painted over the finished item through the
 * window's draw list. Tooltip helpers refer to the item drawn just before them, so they must
 * directly follow it.
 */
#include "ui/netplay/netplay_widgets.h"

#include <imgui.h>

#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/emoji_display.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_line_sight.h"
#include "ui/shell/kit/launcher_list_select.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

ImVec4 vec(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Scales the colour to 65 percent and keeps its opacity: a red of 0.4 becomes 0.26.
ImVec4 darker(const JnxColor &c) { return ImVec4(c.r * 0.65f, c.g * 0.65f, c.b * 0.65f, c.a); }

// The data pointer is the model given to the combo; a view without a name shows as an empty entry.
bool display_label(void *data, int index, const char **out) {
    const LauncherModel *m = static_cast<const LauncherModel *>(data);
    *out = m->netplay_views[index] ? m->netplay_views[index] : "";
    return true;
}

// Room for any text of the service's records, shown with sprites.
const size_t kShownMax = 1024;

// The text drawn over an item from its left edge, clipped to the item, as
// the item's own label would stand: like the library's labels, a text that
// fits is not clipped, so a glyph reaching past its advance stays whole.
void text_over_item(ImDrawList *draw, ImVec2 min, ImVec2 max, const char *text) {
    const ImVec2 size = ImGui::CalcTextSize(text, nullptr, false);
    const bool fits = min.x + size.x < max.x && min.y + size.y < max.y;
    const ImVec4 clip(min.x, min.y, max.x, max.y);
    // A null font and a size of 0 make ImGui use the current font and size.
    draw->AddText(nullptr, 0.0f, min, ImGui::GetColorU32(ImGuiCol_Text), text, nullptr, 0.0f, fits ? nullptr : &clip);
}

}  // namespace

void np_peer_text(const JnxColor &color, const char *text) {
    char shown[kShownMax];
    emoji_display(text, shown, sizeof shown);
    np_text(color, shown);
}

void np_peer_text_wrapped(const JnxColor &color, const char *text, float wrap) {
    char shown[kShownMax];
    emoji_display(text, shown, sizeof shown);
    np_text_wrapped(color, shown, wrap);
}

void np_peer_tooltip(const char *text) {
    char shown[kShownMax];
    emoji_display(text, shown, sizeof shown);
    tooltip_for_item(shown);
}

void np_text(const JnxColor &color, const char *text) {
    ImGui::PushStyleColor(ImGuiCol_Text, vec(color));
    ImGui::TextUnformatted(text ? text : "");
    ImGui::PopStyleColor();
}

void np_text_wrapped(const JnxColor &color, const char *text, float wrap) {
    ImGui::PushStyleColor(ImGuiCol_Text, vec(color));
    // ImGui expects a position inside the window, not a width, so the cursor's x is added. A wrap
    // of 0 or less wraps at the right edge of the content area.
    ImGui::PushTextWrapPos(wrap > 0.0f ? ImGui::GetCursorPosX() + wrap : 0.0f);
    ImGui::TextUnformatted(text ? text : "");
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

// Returns true when the text had to be shortened, which tells the caller that a tooltip with the
// whole text is of use. A null colour keeps the current text colour.
bool np_cell_line(const JnxColor *color, const char *text, float room) {
    const std::string shown = elide_right(text, room, "\xE2\x80\xA6");
    if (color) {
        np_text(*color, shown.c_str());
    } else {
        ImGui::TextUnformatted(shown.c_str());
    }
    return shown != (text ? text : "");
}

void np_status_line(const LauncherModel *m, const LauncherTheme &theme) {
    if (!m || !m->np_lobby_message[0]) return;
    char shown[kShownMax];
    emoji_display(m->np_lobby_message, shown, sizeof shown);
    np_text_wrapped(theme.warn, shown, 0.0f);
    // The count from np_status_raised goes along with the text, so a message set anew is noticed
    // even when its wording has not changed.
    line_sight_note(shown, theme.warn, np_status_raised());
}

void np_whole_text_tooltip(const char *text) {
    if (text && text[0] && ImGui::IsItemHovered()) tooltip_for_table_row(text);
}

// Goes by the hovered list row instead of the last item.
void np_row_whole_text_tooltip(const char *text) {
    if (text && text[0] && list_row_hovered()) tooltip_for_table_row(text);
}

// Narrows the width to the room left: 460 wanted with 300 free gives 300. When no room is
// reported, the wanted width stands.
float np_page_wrap(float wanted) {
    const float room = ImGui::GetContentRegionAvail().x;
    return room > 0.0f && room < wanted ? room : wanted;
}

// With one view or none there is nothing to choose and nothing is drawn. A stored index out of
// range shows the first view, but the setting itself changes only when the player picks an entry.
void np_display_size_combo(LauncherModel *m) {
    if (!m || !m->netplay_views || m->netplay_view_count <= 1) return;
    int index = m->settings.netplay_view;
    if (index < 0 || index >= m->netplay_view_count) index = 0;
    ImGui::SetNextItemWidth(200);
    if (ImGui::Combo("Your display##netplay_view", &index, display_label, m, m->netplay_view_count)) {
        m->settings.netplay_view = index;
    }
    // Has to come before Spacing, which would otherwise be the last item.
    set_item_tooltip(launcher_i18n_text("Only changes your view. Other players can use a different size."));
    ImGui::Spacing();
}

void np_disabled_tooltip(const char *why) {
    // ImGui does not report a disabled item as hovered unless this flag is given.
    if (why && why[0] && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) tooltip_for_item(why);
}

void np_disabled_reason(const LauncherTheme &theme, const char *why, float wrap) {
    if (!why || !why[0]) return;
    // The tooltip comes first because it belongs to the disabled control; after the text is drawn,
    // the text would be the last item.
    np_disabled_tooltip(why);
    np_text_wrapped(theme.text_muted, why, wrap);
}

// The field works on a local plain-text copy, so the caller's text is not changed, and what the
// player copies is the plain form.
void np_copyable_readonly_input(const char *id, char *text, size_t capacity, const LauncherTheme *theme) {
    char plain[kShownMax];
    emoji_plain_text(text, capacity, plain, sizeof plain);
    // Without a theme the shared one is used, and without either the current ImGui colours stay.
    // The four pushes and the pop of 4 depend on the same test and must stay in step.
    const LauncherTheme *th = theme ? theme : g_th;
    if (th) {
        ImGui::PushStyleColor(ImGuiCol_Text, vec(th->text_muted));
        ImGui::PushStyleColor(ImGuiCol_FrameBg, darker(th->control));
        ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, darker(th->control));
        ImGui::PushStyleColor(ImGuiCol_FrameBgActive, darker(th->control));
    }
    ImGui::InputText(id, plain, sizeof plain, ImGuiInputTextFlags_ReadOnly);
    if (th) ImGui::PopStyleColor(4);
}

// The id should begin with "##", or ImGui draws it as a label beneath the text.
bool np_text_button(const char *id, const char *text, float width, float height) {
    char shown[kShownMax];
    emoji_display(text, shown, sizeof shown);
    const bool pressed = ImGui::Button(id, ImVec2(width, height));
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    const ImVec2 size = ImGui::CalcTextSize(shown);
    // Centres the text in the button: from x 10, a button 100 wide and a text 60 wide give 30. A
    // text 140 wide would start at -10, so below it is moved to 14, which keeps its beginning in
    // view while the clip rectangle cuts its end.
    const ImVec2 at(a.x + ((b.x - a.x) - size.x) * 0.5f, a.y + ((b.y - a.y) - size.y) * 0.5f);
    ImGui::GetWindowDrawList()->PushClipRect(a, b, true);
    ImGui::GetWindowDrawList()->AddText(ImVec2(at.x > a.x ? at.x : a.x + 4.0f, at.y), ImGui::GetColorU32(ImGuiCol_Text),
                                        shown);
    ImGui::GetWindowDrawList()->PopClipRect();
    return pressed;
}

bool np_text_selectable(const char *id, const char *text, bool selected) {
    char shown[kShownMax];
    emoji_display(text, shown, sizeof shown);
    // Taken before the selectable is drawn, as that moves the cursor to the next line.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool pressed = ImGui::Selectable(id, selected);
    // Gives the chosen entry the focus when the list opens.
    if (selected) ImGui::SetItemDefaultFocus();
    ImGui::GetWindowDrawList()->AddText(at, ImGui::GetColorU32(ImGuiCol_Text), shown);
    return pressed;
}

// Returns whether the list is open; as with BeginCombo itself, the caller calls EndCombo only
// after true.
bool np_text_combo(const char *id, const char *text) {
    char shown[kShownMax];
    emoji_display(text, shown, sizeof shown);
    // The draw list and the position are taken before BeginCombo. Once the list is open, the
    // current window is the popup, and the preview would be painted there instead of over the
    // combo.
    ImDrawList *draw = ImGui::GetWindowDrawList();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const float width = ImGui::CalcItemWidth(), height = ImGui::GetFrameHeight();
    const bool open = ImGui::BeginCombo(id, "");
    // The preview where the combo's own would stand, short of its arrow.
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    // The arrow is a square as wide as the frame is high, so a combo 200 wide and 20 high leaves
    // the text the part up to 180.
    text_over_item(draw, ImVec2(at.x + pad.x, at.y + pad.y), ImVec2(at.x + width - height, at.y + height), shown);
    return open;
}
