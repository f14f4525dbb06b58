#include "ui/shell/kit/launcher_page_top.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_nav_glue.h"
#include "ui/shell/kit/launcher_widgets.h"

namespace {

struct PageRegion {
    int key = 0;
    // The control that had the focus as each page was left: coming back
    // to the page, the focus goes to it.
    std::unordered_map<int, ImGuiID> left_by;
    bool known = false;
    unsigned parts = 0, parts_now = 0;
    bool parts_known = false;
    bool reset = false;        // back at its top from this pass's start
    bool reveal = false;       // the focus is brought into sight as this pass ends
    bool reveal_next = false;  // ... as the next pass ends
};

// A region that opens at its end, as its last pass that laid it out left it.
struct EndRegion {
    int laid = -2;        // the frame (pass) that last laid out its content
    bool at_end = false;  // it showed its end then ...
    float scroll = 0.0f;  // ... scrolled so far
    float asked = -1.0f;  // the end it was sent to then; -1: none
};

// The state belongs to one GUI context: a window run again starts anew.
const ImGuiContext *s_context = nullptr;
std::unordered_map<ImGuiID, PageRegion> s_regions;
std::vector<ImGuiID> s_open;  // the page regions being drawn, innermost last
std::unordered_map<ImGuiID, EndRegion> s_ends;  // by window id
bool s_going_back = false;  // the next change of page is the way back

void take_context() {
    if (s_context == GImGui) return;
    s_context = GImGui;
    s_regions.clear();
    s_open.clear();
    s_ends.clear();
}

// The window itself or a region inside it, child in child.
bool inside(const ImGuiWindow *w, const ImGuiWindow *region) {
    for (; w; w = w->ParentWindow) {
        if (w == region) return true;
        if (!(w->Flags & ImGuiWindowFlags_ChildWindow)) return false;
    }
    return false;
}

void to_top(ImGuiWindow *w) {
    // A region that opens at its end goes there itself as it is laid out.
    if (s_ends.count(w->ID)) return;
    ImGui::SetScrollX(w, 0.0f);
    ImGui::SetScrollY(w, 0.0f);
}

// As the frames before laid them out; each takes its top as it begins.
void tree_to_top(const ImGuiWindow *region) {
    for (ImGuiWindow *w : GImGui->Windows)
        if (inside(w, region)) to_top(w);
}

// The child region the current window would begin under that id.
ImGuiWindow *child_named(const char *id) {
    ImGuiWindow *parent = ImGui::GetCurrentWindow();
    char name[512];
    std::snprintf(name, sizeof name, "%s/%s_%08X", parent->Name, id, parent->GetID(id));
    return ImGui::FindWindowByName(name);
}

// The focus on the page, laid out at its top, shown by the least scroll of
// the regions around it, as the glue shows a focus after any change.
void reveal_focus(const ImGuiWindow *region) {
    const ImGuiContext &g = *GImGui;
    if (g.NavId == 0 || !g.NavIdIsAlive || !g.NavWindow || !inside(g.NavWindow, region)) return;
    if (nav_items_focus_nearly_in_sight()) return;
    nav_items_reveal_focus();
    layout_mark(kLayoutNew);
}

}  // namespace

void regions_open_at_top(void) {
    take_context();
    for (ImGuiWindow *w : GImGui->Windows)
        if (!w->WasActive) to_top(w);
}

void region_opens_at_end(bool to_end) {
    take_context();
    ImGuiWindow *w = ImGui::GetCurrentWindow();
    // Wholly out of sight, nothing was laid out: it opens when it is.
    if (w->SkipItems) return;
    EndRegion &r = s_ends[w->ID];
    const int frame = ImGui::GetFrameCount();
    const float content = std::floor(w->DC.CursorMaxPos.y - w->DC.CursorStartPos.y);
    const float end = std::fmax(0.0f, content + w->WindowPadding.y * 2.0f - w->InnerRect.GetHeight());
    const float scroll = w->Scroll.y;
    const bool opens = r.laid != frame - 1;
    const bool kept = !opens && r.at_end && std::fabs(scroll - r.scroll) < 1.0f;
    const bool go = scroll < end - 1.0f && (to_end || opens || kept);
    if (go) {
        ImGui::SetScrollY(w, end);
        // Once for each end: where the library stops short of it, the
        // region stays there rather than ask again pass after pass.
        if (std::fabs(r.asked - end) >= 1.0f) layout_mark(kLayoutNew);
    }
    r.laid = frame;
    r.at_end = go || scroll >= end - 1.0f;
    r.scroll = go ? end : scroll;
    r.asked = go ? end : -1.0f;
}

void page_region_begin(const char *id, ImVec2 size, int key) {
    take_context();
    const ImGuiID rid = ImGui::GetID(id);
    PageRegion &p = s_regions[rid];
    p.reset = false;
    p.reveal = p.reveal_next;
    p.reveal_next = false;
    p.parts_now = 0;
    if (p.known && p.key != key) {
        nav_page_changed();
        if (const ImGuiWindow *region = child_named(id)) tree_to_top(region);
        p.reset = true;
        p.reveal = true;
        const ImGuiContext &g = *GImGui;
        if (g.NavId != 0 && g.NavWindow && !(g.NavWindow->RootWindow->Flags & ImGuiWindowFlags_Popup))
            p.left_by[p.key] = g.NavId;
        const auto back = p.left_by.find(key);
        if (s_going_back && back != p.left_by.end()) nav_focus_back_on(back->second);
    }
    s_going_back = false;
    p.key = key;
    p.known = true;
    s_open.push_back(rid);
    begin_container(id, size, kChildNone, 0);
    // Each page's controls have ids of their own: a focus left on one does
    // not pass to a control of the next page that happens to share its name.
    nav_region_identity_key(key);
}

void page_region_going_back(void) {
    take_context();
    s_going_back = true;
}

void page_part(int part) {
    if (s_context != GImGui || s_open.empty()) return;
    PageRegion &p = s_regions[s_open.back()];
    p.parts_now = p.parts_now * 31u + unsigned(part) + 1u;
}

void page_region_end(void) {
    if (s_context == GImGui && !s_open.empty()) {
        PageRegion &p = s_regions[s_open.back()];
        s_open.pop_back();
        ImGuiWindow *region = ImGui::GetCurrentWindow();
        if (p.parts_known && p.parts_now != p.parts && !p.reset) {
            // Known only now: the pass laid out the new part where the old
            // one was scrolled to, and is laid out again.
            tree_to_top(region);
            layout_mark(kLayoutNew);
            p.reveal_next = true;
        } else if (p.reveal) {
            reveal_focus(region);
        }
        p.parts = p.parts_now;
        p.parts_known = true;
    }
    ImGui::EndChild();
}
