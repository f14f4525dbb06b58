// A control's identity is declared by its view, the same in every layout.
// The library makes the ids of a child region's controls from the region's
// window, whose name holds the path of every window around it, so a layout
// that puts a panel in another column (the dashboard's one and two columns)
// gives every control of it another id, and the focus would be lost with
// it. Each region the glue begins takes, in place of that path, its own id
// in the region around it (as the library's tables do), and a region that
// only lays its content out takes the id of the region around it: a
// control's id is made from its own name and the names of the regions the
// view gives it, wherever a layout puts it.
#include <vector>

#include "ui/shell/kit/imgui_nav_glue.h"

namespace {

struct Scoped {
    const ImGuiContext *context = nullptr;
    std::vector<const ImGuiWindow *> windows;  // the regions begun with an identity, innermost last
};

Scoped s_scoped;

}  // namespace

ImGuiID nav_identity_of_region(const char *id, bool layout_only) {
    ImGuiWindow *parent = GImGui->CurrentWindow;
    return layout_only ? parent->IDStack.back() : parent->GetID(id);
}

void nav_identity_begin(ImGuiID identity) {
    ImGuiContext *g = GImGui;
    if (s_scoped.context != g) s_scoped = Scoped{g, {}};
    ImGui::PushOverrideID(identity);
    s_scoped.windows.push_back(g->CurrentWindow);
}

void nav_identity_end(void) {
    const ImGuiContext *g = GImGui;
    if (s_scoped.context != g || s_scoped.windows.empty() || s_scoped.windows.back() != g->CurrentWindow) return;
    ImGui::PopID();
    s_scoped.windows.pop_back();
}
