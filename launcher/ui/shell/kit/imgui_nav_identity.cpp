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
#include <unordered_map>
#include <vector>

#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_nav_glue.h"

namespace {

struct Scoped {
    const ImGuiContext *context = nullptr;
    std::vector<const ImGuiWindow *> windows;  // the regions begun with an identity, innermost last
    std::unordered_map<const ImGuiWindow *, ImGuiID> identities;  // as each region was last begun
};

Scoped s_scoped;

void take_context() {
    if (s_scoped.context != GImGui) s_scoped = Scoped{GImGui, {}, {}};
}

}  // namespace

ImGuiID nav_identity_of_region(const char *id, bool layout_only) {
    ImGuiWindow *parent = GImGui->CurrentWindow;
    return layout_only ? parent->IDStack.back() : parent->GetID(id);
}

void nav_identity_begin(ImGuiID identity) {
    take_context();
    ImGuiWindow *w = GImGui->CurrentWindow;
    ImGui::PushOverrideID(identity);
    s_scoped.windows.push_back(w);
    s_scoped.identities[w] = identity;
}

void nav_identity_end(void) {
    const ImGuiContext *g = GImGui;
    if (s_scoped.context != g || s_scoped.windows.empty() || s_scoped.windows.back() != g->CurrentWindow) return;
    ImGui::PopID();
    s_scoped.windows.pop_back();
}

void nav_region_identity_key(int key) {
    take_context();
    ImGuiWindow *w = GImGui->CurrentWindow;
    if (s_scoped.windows.empty() || s_scoped.windows.back() != w || w->IDStack.Size < 2) return;
    ImGuiID &top = w->IDStack.back();
    top = ImHashData(&key, sizeof key, top);
    s_scoped.identities[w] = top;
}

ImGuiID nav_region_identity(const ImGuiWindow *region) {
    if (s_scoped.context != GImGui || !region) return 0;
    const auto at = s_scoped.identities.find(region);
    return at == s_scoped.identities.end() ? 0 : at->second;
}
