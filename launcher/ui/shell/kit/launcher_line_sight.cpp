#include "ui/shell/kit/launcher_line_sight.h"

#include <cmath>
#include <string>

#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

struct LineSight {
    const ImGuiContext *context = nullptr;
    bool seen = false;
    unsigned raised = 0;
    // Brought up, and the focus still on the control it was on then.
    bool fresh = false;
    ImGuiID focus = 0;
    // The page scrolls for it, and the scroll it left the page at.
    bool scrolling = false;
    float left_at = 0.0f;
    // What the pass under way drew.
    int pass = -1;
    ImGuiWindow *page = nullptr;
    ImRect place;
    std::string text;
    JnxColor color{};
};

LineSight s_line;

// Regions as tall as their content never scroll: the page is the first
// window out from w that has more content than room.
ImGuiWindow *page_of(ImGuiWindow *w) {
    for (; w; w = w->ParentWindow) {
        if (w->ScrollMax.y > 0.0f) return w;
        if (!(w->Flags & ImGuiWindowFlags_ChildWindow)) break;
    }
    return nullptr;
}

bool within(const ImGuiWindow *w, const ImGuiWindow *page) {
    for (; w; w = w->ParentWindow) {
        if (w == page) return true;
        if (!(w->Flags & ImGuiWindowFlags_ChildWindow)) break;
    }
    return false;
}

// The focused control as this pass laid it out, when it lies in the page
// and its ring shows (the keys or a pad steer).
bool focus_in(const ImGuiWindow *page, ImRect *rect) {
    const ImGuiContext &g = *GImGui;
    if (g.NavId == 0 || !g.NavIdIsAlive || g.NavDisableHighlight || !g.NavWindow || !within(g.NavWindow, page))
        return false;
    *rect = ImGui::WindowRectRelToAbs(g.NavWindow, g.NavWindow->NavRectRel[g.NavLayer]);
    return true;
}

// The pinned line's bar runs across the page's part in sight; its text
// stands where the page's lines start and wraps inside the bar.
float text_left(const ImGuiWindow *page, const ImRect &view) {
    return ImClamp(page->WorkRect.Min.x, view.Min.x + ImGui::GetStyle().FramePadding.x, view.Max.x);
}

float wrap_width(const ImGuiWindow *page, const ImRect &view) {
    return ImMax(1.0f, view.Max.x - ImGui::GetStyle().FramePadding.x - text_left(page, view));
}

float bar_height(const char *text, const ImGuiWindow *page, const ImRect &view) {
    return ImGui::CalcTextSize(text, nullptr, false, wrap_width(page, view)).y +
           2.0f * ImGui::GetStyle().FramePadding.y;
}

// The page scrolled the least that shows top..bottom, margin clear of the
// edges of its part in sight, as far as its scroll goes.
void scroll_to_show(LineSight &s, const ImRect &view, float top, float bottom, float margin) {
    ImGuiWindow *page = s.page;
    float delta = 0.0f;
    if (top < view.Min.y + margin) {
        delta = top - (view.Min.y + margin);
    } else if (bottom > view.Max.y - margin) {
        delta = bottom - (view.Max.y - margin);
    }
    const float to = ImClamp(page->Scroll.y + delta, 0.0f, page->ScrollMax.y);
    s.left_at = to;
    if (std::fabs(to - page->Scroll.y) < 0.5f) return;
    ImGui::SetScrollY(page, to);
    layout_mark(kLayoutNew);
}

// The line as a bar across the page at the edge of its part in sight, over
// what lies there: a region of its own, drawn after the page's others.
void pin(const LineSight &s, const ImRect &view, bool above) {
    const LauncherTheme &th = widget_theme();
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const float height = bar_height(s.text.c_str(), s.page, view);
    const ImVec2 at(view.Min.x, above ? view.Min.y : view.Max.y - height);
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos(at);
    begin_container("##line_sight_pin", ImVec2(view.GetWidth(), height), kChildNone,
                    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoInputs);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const ImVec2 end(at.x + view.GetWidth(), at.y + height);
    dl->AddRectFilled(at, end, theme_u32(th.background));
    dl->AddRectFilled(at, end, theme_u32(th.panel));
    const float edge = above ? end.y - 1.0f : at.y;
    dl->AddLine(ImVec2(at.x, edge), ImVec2(end.x, edge), theme_u32(th.border));
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(text_left(s.page, view), at.y + pad.y),
                theme_u32(s.color), s.text.c_str(), nullptr, wrap_width(s.page, view));
    ImGui::EndChild();
    ImGui::SetCursorScreenPos(cursor);
}

}  // namespace

void line_sight_note(const char *text, const JnxColor &color, unsigned raised) {
    ImGuiContext &g = *GImGui;
    LineSight &s = s_line;
    if (s.context != &g) {
        s = LineSight{};
        s.context = &g;
    }
    // A line not drawn in the pass before went away: it comes up anew.
    const bool drawn_before = s.pass == g.FrameCount - 1;
    if (!s.seen || raised != s.raised || !drawn_before) {
        s.seen = true;
        s.raised = raised;
        s.fresh = true;
        s.focus = g.NavId;
        s.scrolling = true;
        s.page = nullptr;
    }
    ImGuiWindow *page = page_of(g.CurrentWindow);
    if (s.page && page != s.page) s.scrolling = false;
    if (s.scrolling && s.page && std::fabs(s.page->Scroll.y - s.left_at) > 0.5f) s.scrolling = false;
    s.pass = g.FrameCount;
    s.page = page;
    s.place = ImRect(g.LastItemData.Rect.Min, g.LastItemData.Rect.Max);
    s.text = text ? text : "";
    s.color = color;
    if (s.page) s.left_at = s.page->Scroll.y;
}

void line_sight_end(void) {
    ImGuiContext &g = *GImGui;
    LineSight &s = s_line;
    if (s.context != &g || s.pass != g.FrameCount || !s.page) return;
    if (s.fresh && g.NavId != s.focus) s.fresh = false;
    if (!s.fresh) return;
    const ImRect view = s.page->InnerClipRect;
    const float margin = g.Style.ItemSpacing.y;
    const float bar = bar_height(s.text.c_str(), s.page, view);
    ImRect focus;
    float top = s.place.Min.y, bottom = s.place.Max.y;
    if (focus_in(s.page, &focus)) {
        const float lo = ImMin(top, focus.Min.y), hi = ImMax(bottom, focus.Max.y);
        if (hi - lo <= view.GetHeight() - 2.0f * margin) {
            top = lo;
            bottom = hi;
        } else if (s.place.Min.y < focus.Min.y) {
            // The focus, with room on the line's side for the line pinned there.
            top = focus.Min.y - bar;
            bottom = focus.Max.y;
        } else {
            top = focus.Min.y;
            bottom = focus.Max.y + bar;
        }
    }
    if (s.scrolling) scroll_to_show(s, view, top, bottom, margin);
    const bool place_in_sight = s.place.Min.y >= view.Min.y - 0.5f && s.place.Max.y <= view.Max.y + 0.5f;
    if (place_in_sight || g.CurrentWindow != s.page) return;
    pin(s, view, s.place.Min.y < view.Min.y);
}
