#include "ui/shell/kit/nav_context_taken.h"

#include <imgui.h>
#include <imgui_internal.h>

void nav_context_press_taken(void) {
    // The press started the library's window switching, which toggles the
    // layer when the button is let go without a window chosen.
    ImGuiContext &g = *GImGui;
    g.NavWindowingTarget = nullptr;
    g.NavWindowingToggleLayer = false;
}
