#include "ui/shell/kit/launcher_focus_hold.h"

#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav.h"

namespace {

struct Hold {
    bool on = false;
    ImGuiID focus = 0;
} s_hold;

}  // namespace

void focus_hold_pages(void) {
    if (s_hold.on) return;
    const ImGuiContext &g = *GImGui;
    s_hold.on = true;
    // A dialog open as the hold began keeps, in the window it was opened
    // from, the control that had the focus there.
    const ImGuiWindow *under = g.OpenPopupStack.empty() ? nullptr : g.OpenPopupStack[0].SourceWindow;
    s_hold.focus = under ? under->NavLastIds[0] : g.NavId;
}

void focus_pages_shown(void) {
    if (!s_hold.on) return;
    if (s_hold.focus != 0) nav_focus_back_on(s_hold.focus);
    s_hold = Hold{};
}
