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

// The place of take that stands for the selected row's last item.
constexpr int kTakeLast = 4;

ImGuiID list_key(const int *selected) { return ImHashData(&selected, sizeof selected); }

ListRows &rows_of(const int *selected) {
    static std::map<const int *, ListRows> s_lists;
    ListRows &rows = s_lists[selected];
    const int frame = ImGui::GetFrameCount();
    if (rows.frame != frame) rows = ListRows{};
    rows.frame = frame;
    return rows;
}

// Whether keys or a pad have just put the focus on the item just drawn by a
// move from beside the list (the pane that shows its selected row).
bool moved_here_from_beside(const int *selected) {
    const ImGuiContext &g = *GImGui;
    return *selected >= 0 && ImGui::IsItemFocused() && g.IO.NavVisible && g.NavJustMovedToId == g.LastItemData.ID &&
           (g.NavMoveDirForDebug == ImGuiDir_Left || g.NavMoveDirForDebug == ImGuiDir_Right);
}

void focus_selected_item(const ListRows &rows, ImGuiID id) {
    ImGui::SetFocusID(id, rows.selected_window->RootWindowForNav);
}

bool select_on_focus(int *selected, int index) {
    ImGuiContext &g = *GImGui;
    ListRows &rows = rows_of(selected);
    rows.item = rows.index == index ? rows.item + 1 : 0;
    rows.index = index;
    const ImGuiID id = g.LastItemData.ID;
    if (index == *selected && rows.item < 4) {
        rows.selected_items[rows.item] = id;
        rows.selected_window = g.CurrentWindow;
        if (rows.take == kTakeLast) {
            // Each of the row's items in turn: the last one keeps it.
            focus_selected_item(rows, id);
            return false;
        }
        if (rows.take == rows.item) {
            rows.take = -1;
            focus_selected_item(rows, id);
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
    if (moved_here_from_beside(selected) && rows.item < 4) {
        if (rows.selected_items[rows.item] != 0) {
            focus_selected_item(rows, rows.selected_items[rows.item]);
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

void list_item_on_focus(const int *selected) {
    ListRows &rows = rows_of(selected);
    rows.index = -1;
    if (!moved_here_from_beside(selected)) return;
    // The selected row's item on the side the move came from: its last,
    // by Left from the pane.
    const bool last = GImGui->NavMoveDirForDebug == ImGuiDir_Left;
    int place = -1;
    for (int i = 0; i < 4; ++i)
        if (rows.selected_items[i] != 0 && (last || place < 0)) place = i;
    if (place >= 0) {
        focus_selected_item(rows, rows.selected_items[place]);
    } else {
        rows.take = last ? kTakeLast : 0;
    }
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
