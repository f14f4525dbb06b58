#include "ui/shell/kit/launcher_list_select.h"

#include <imgui.h>

#include "ui/shell/kit/imgui_internal_186.h"

bool list_select_on_focus(int *selected, int index) {
    // The ring shows while keys or a pad steer; a click selects on its own.
    if (!ImGui::IsItemFocused() || !ImGui::GetIO().NavVisible || *selected == index) return false;
    *selected = index;
    return true;
}

int list_shown_selection(int selected, const int *shown, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (shown[i] == selected) return selected;
    return count > 0 ? shown[0] : -1;
}
