// Disabled controls that say why in their tooltip: the page asks for the
// tooltip of each (tooltip_item_hovered), which marks it here; the items
// half of the glue then lets the keys and a pad take it as they take an
// enabled control (imgui_nav_items.cpp).
#include <algorithm>
#include <vector>

#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_nav_glue.h"

namespace {

// A mark lasts from the frame it was made in to the end of the next: the
// page asks for the tooltip after the control is added, so a control is
// added before its mark of the frame is made.
struct Mark {
    ImGuiID id;
    int frame;
};

struct Marks {
    const ImGuiContext *context = nullptr;
    std::vector<Mark> marks;
} s_marks;

bool current(const Mark &m, int frame) { return m.frame >= frame - 1; }

}  // namespace

void nav_disabled_says_why_last_item(void) {
    const ImGuiContext &g = *GImGui;
    if (s_marks.context != &g) s_marks = Marks{&g, {}};
    const ImGuiID id = g.LastItemData.ID;
    if (id == 0 || !(g.LastItemData.InFlags & ImGuiItemFlags_Disabled)) return;
    std::vector<Mark> &marks = s_marks.marks;
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [&g](const Mark &m) { return !current(m, g.FrameCount); }),
                marks.end());
    auto at = std::find_if(marks.begin(), marks.end(), [id](const Mark &m) { return m.id == id; });
    if (at == marks.end()) marks.push_back({id, g.FrameCount});
    else at->frame = g.FrameCount;
}

bool nav_disabled_says_why(ImGuiID id) {
    const ImGuiContext *g = GImGui;
    if (id == 0 || !g || s_marks.context != g) return false;
    return std::any_of(s_marks.marks.begin(), s_marks.marks.end(),
                       [id, g](const Mark &m) { return m.id == id && current(m, g->FrameCount); });
}
