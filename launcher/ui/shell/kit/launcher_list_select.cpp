#include "ui/shell/kit/launcher_list_select.h"

#include <imgui.h>

#include <map>

#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav.h"

namespace {

// A list's rows as the pass draws them: the items of each row, in the order
// they are drawn (a row may hold a switch or a button beside its
// selectable), those of the selected row, and an item of the selected row
// still to be drawn that is to take the focus.
struct ListRows {
    int frame = -1;
    int index = -1;  // the row of the item before
    int item = 0;    // its place in its row
    ImGuiID selected_items[4] = {};
    ImGuiWindow *selected_window = nullptr;
    int take = -1;
};

ImGuiID list_key(const int *selected) { return ImHashData(&selected, sizeof selected); }

bool select_on_focus(int *selected, int index) {
    static std::map<const int *, ListRows> s_lists;
    ImGuiContext &g = *GImGui;
    ListRows &rows = s_lists[selected];
    const int frame = ImGui::GetFrameCount();
    if (rows.frame != frame) rows = ListRows{};
    rows.frame = frame;
    rows.item = rows.index == index ? rows.item + 1 : 0;
    rows.index = index;
    const ImGuiID id = g.LastItemData.ID;
    if (index == *selected && rows.item < 4) {
        rows.selected_items[rows.item] = id;
        rows.selected_window = g.CurrentWindow;
        if (rows.take == rows.item) {
            rows.take = -1;
            ImGui::SetFocusID(id, g.CurrentWindow->RootWindowForNav);
            return false;
        }
    }
    // A Shift+Tab waiting for a row's pane selects that row, and no other.
    if (const ImGuiID wanted = nav_tab_selects_row()) {
        if (wanted != id || *selected == index) return false;
        *selected = index;
        return true;
    }
    // The ring shows while keys or a pad steer; a click selects on its own.
    if (!ImGui::IsItemFocused() || !g.IO.NavVisible || *selected == index) return false;
    // A move from beside the list (the pane that shows its selected row)
    // comes back to that row, wherever the pane's control lay beside the
    // rows: the same item of the selected row takes the focus.
    const bool from_beside = *selected >= 0 && g.NavJustMovedToId == id &&
                             (g.NavMoveDirForDebug == ImGuiDir_Left || g.NavMoveDirForDebug == ImGuiDir_Right);
    if (from_beside && rows.item < 4) {
        if (rows.selected_items[rows.item] != 0) {
            ImGui::SetFocusID(rows.selected_items[rows.item], rows.selected_window->RootWindowForNav);
            return false;
        }
        rows.take = rows.item;
        return false;
    }
    *selected = index;
    return true;
}

}  // namespace

bool list_select_on_focus(int *selected, int index) {
    const bool changed = select_on_focus(selected, index);
    nav_list_row_last_item(list_key(selected), index);
    return changed;
}

void list_pane_begin(const int *selected) { nav_list_pane_begin(list_key(selected), *selected); }

bool list_row_pressed_by_keys(bool pressed) {
    const ImGuiContext &g = *GImGui;
    return pressed && g.LastItemData.ID != 0 && g.NavActivateId == g.LastItemData.ID;
}

bool list_row_hovered(void) {
    const ImGuiContext &g = *GImGui;
    if (!ImGui::IsItemHovered()) return false;
    // While the ring shows, the library counts the focus as the hover.
    if (g.NavDisableMouseHover && !g.NavDisableHighlight) return true;
    return g.HoveredId == g.LastItemData.ID;
}

int list_shown_selection(int selected, const int *shown, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (shown[i] == selected) return selected;
    return count > 0 ? shown[0] : -1;
}
