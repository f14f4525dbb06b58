#include "ui/shell/kit/launcher_page_sight.h"

#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_internal_186.h"

namespace {

// Regions as tall as their content never scroll: the page is the first
// window out from the current one that has more content than room.
ImGuiWindow *scrolling_window() {
    for (ImGuiWindow *w = ImGui::GetCurrentWindowRead(); w; w = w->ParentWindow) {
        if (w->ScrollMax.y > 0.0f) return w;
        if (!(w->Flags & ImGuiWindowFlags_ChildWindow)) break;
    }
    return nullptr;
}

}  // namespace

bool page_sight_rect(ImVec2 *min, ImVec2 *max) {
    const ImGuiWindow *w = scrolling_window();
    if (!w) return false;
    if (min) *min = w->InnerRect.Min;
    if (max) *max = w->InnerRect.Max;
    return true;
}

bool page_scroll_to_show(float top, float bottom, float margin) {
    ImGuiWindow *w = scrolling_window();
    if (!w) return true;
    const float lo = w->InnerRect.Min.y + margin, hi = w->InnerRect.Max.y - margin;
    if (bottom - top > hi - lo) return false;
    float delta = 0.0f;
    if (top < lo) {
        delta = top - lo;
    } else if (bottom > hi) {
        delta = bottom - hi;
    }
    const float to = ImClamp(w->Scroll.y + delta, 0.0f, w->ScrollMax.y);
    if (to == w->Scroll.y) return true;
    ImGui::SetScrollY(w, to);
    layout_mark(kLayoutNew);
    return true;
}
