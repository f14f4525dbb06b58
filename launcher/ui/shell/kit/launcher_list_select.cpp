#include "ui/shell/kit/launcher_list_select.h"

#include <imgui.h>

#include "ui/shell/kit/imgui_internal_186.h"

bool list_select_on_focus(int *selected, int index) {
    // The ring shows while keys or a pad steer; a click selects on its own.
    if (!ImGui::IsItemFocused() || !ImGui::GetIO().NavVisible || *selected == index) return false;
    *selected = index;
    return true;
}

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
