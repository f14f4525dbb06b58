#include "ui/shell/kit/imgui_helpers.h"

#include <cmath>
#include <cstdio>

#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_tooltip.h"

namespace {

bool s_has_limits = false;
LayoutState s_layout = kLayoutSettled;
ImVec2 s_min_size, s_max_size;

// The child window that ImGui::BeginChild(id) opens from the current window,
// found by the name the library gives it; null before its first frame.
ImGuiWindow *find_child_window(const char *id) {
    ImGuiWindow *parent = ImGui::GetCurrentWindow();
    if (!parent || !id) return nullptr;
    char name[512];
    std::snprintf(name, sizeof name, "%s/%s_%08X", parent->Name, id, parent->GetID(id));
    return ImGui::FindWindowByName(name);
}

float limited(float value, float lo, float hi) {
    if (lo >= 0.0f && value < lo) value = lo;
    if (hi >= 0.0f && value > hi) value = hi;
    return value;
}

// A delay is a property of the thing hovered: an item id, or its rectangle
// for items that have none.
ImGuiID hovered_item_key() {
    const ImGuiLastItemData &item = GImGui->LastItemData;
    if (item.ID != 0) return item.ID;
    const float r[4] = {item.Rect.Min.x, item.Rect.Min.y, item.Rect.Max.x, item.Rect.Max.y};
    return ImHashData(r, sizeof r, 0x9E3779B9u);
}

ImGuiID s_hover_key = 0;
double s_hover_since = 0.0;

}  // namespace

void layout_mark(LayoutState state) {
    if (state > s_layout) s_layout = state;
}

LayoutState layout_take_state(void) {
    const LayoutState state = s_layout;
    s_layout = kLayoutSettled;
    return state;
}

void set_next_child_size_limits(ImVec2 min_size, ImVec2 max_size) {
    s_has_limits = true;
    s_min_size = min_size;
    s_max_size = max_size;
}

float child_region_fit_height(const char *id) {
    const ImGuiWindow *w = find_child_window(id);
    if (!w) return -1.0f;
    // A child scrolled wholly out of view skips its items and measures
    // nothing; it keeps the height it had, so the page can still scroll to it.
    if (w->SkipItems && w->Size.y > 0.0f) return w->Size.y;
    const float content = (w->DC.CursorMaxPos.y - w->DC.CursorStartPos.y) + 2.0f * w->WindowPadding.y;
    // A row's highlight (and its ring) reaches past the content measured:
    // the last row of a list at the region's foot is shown whole.
    const float reach = w->WindowPadding.y + nav_region_controls_reach(w) + w->WindowBorderSize;
    return ImMax(content, reach);
}

bool begin_child_region(const char *id, ImVec2 size, int child_flags, ImGuiWindowFlags window_flags) {
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    ImVec2 sz = size;
    if (sz.x <= 0.0f) sz.x = ImMax(avail.x + sz.x, 4.0f);
    if (child_flags & kChildAutoResizeY) {
        // The library floors child sizes; rounding up keeps a scrollbar away.
        // The height given in the pass before, kept by the parent: a
        // region that measured anything else is not laid out yet.
        ImGuiStorage *storage = ImGui::GetStateStorage();
        const ImGuiID given_key = ImGui::GetID(id) + 1u;
        const float fit = child_region_fit_height(id);
        if (fit < 0.0f) {
            // Never drawn: as tall as the room, so its content lays out
            // unclipped and is measured.
            layout_mark(kLayoutNew);
            sz.y = ImMax(avail.y, 1.0f);
        } else {
            sz.y = fit > 0.0f ? std::ceil(fit) : 1.0f;
            if (std::fabs(sz.y - storage->GetFloat(given_key, sz.y)) > 0.5f) layout_mark(kLayoutChanged);
        }
    } else if (sz.y <= 0.0f) {
        sz.y = ImMax(avail.y + sz.y, 4.0f);
    }
    if (s_has_limits) {
        sz.x = limited(sz.x, s_min_size.x, s_max_size.x);
        sz.y = limited(sz.y, s_min_size.y, s_max_size.y);
        s_has_limits = false;
    }
    if (child_flags & kChildAutoResizeY) ImGui::GetStateStorage()->SetFloat(ImGui::GetID(id) + 1u, sz.y);
    // Keyboard and gamepad moves go into and out of the region as through
    // the window around it.
    return nav_begin_joined_child(id, sz, (child_flags & kChildBorder) != 0, window_flags,
                                  (child_flags & kChildLayoutOnly) != 0);
}

// The window navigation scores items in: a child whose navigation is
// flattened into its parent hands it on.
static void set_nav_target_to_last_item() {
    ImGuiContext &g = *GImGui;
    const ImGuiID id = g.LastItemData.ID;
    if (id == 0 || !g.CurrentWindow) return;
    ImGui::SetFocusID(id, g.CurrentWindow->RootWindowForNav);
}

void focus_last_item(void) {
    ImGuiContext &g = *GImGui;
    if (g.LastItemData.ID == 0 || !g.CurrentWindow) return;
    set_nav_target_to_last_item();
    g.NavDisableHighlight = false;
    g.NavDisableMouseHover = true;
}

void nav_target_last_item(void) {
    if (GImGui->LastItemData.ID != 0 && GImGui->CurrentWindow) set_nav_target_to_last_item();
}

void move_focus_to_last_item(void) {
    if (GImGui->NavDisableHighlight) {
        nav_target_last_item();
    } else {
        focus_last_item();
    }
}

bool item_hovered_for(float seconds) {
    const ImGuiID key = hovered_item_key();
    if (!tooltip_item_hovered()) {
        if (s_hover_key == key) s_hover_key = 0;
        return false;
    }
    if (s_hover_key != key) {
        s_hover_key = key;
        s_hover_since = ImGui::GetTime();
    }
    const double left = double(seconds) - (ImGui::GetTime() - s_hover_since);
    if (left <= 0.0) return true;
    shell_frame_wake_after(left);  // the mouse may rest on it
    return false;
}

void set_item_tooltip(const char *text) {
    if (text && item_hovered_for(0.15f)) tooltip_for_item(text);
}

void progress_bar(float fraction, ImVec2 size) {
    if (fraction >= 0.0f && fraction <= 1.0f) {
        ImGui::ProgressBar(fraction, size, "");
        return;
    }
    // An empty bar gives the frame; the segment is drawn over it.
    shell_frame_animate();
    ImGui::ProgressBar(0.0f, size, "");
    const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
    const ImGuiStyle &style = ImGui::GetStyle();
    const float inner = hi.x - lo.x - 2.0f * style.FrameBorderSize;
    if (inner <= 0.0f) return;
    const float width = inner * 0.3f;
    const float phase = std::fmod(float(ImGui::GetTime()) * 0.8f, 1.0f);
    const float start = lo.x + style.FrameBorderSize + (inner + width) * phase - width;
    const float x0 = start < lo.x ? lo.x : start, x1 = start + width > hi.x ? hi.x : start + width;
    if (x1 <= x0) return;
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(x0, lo.y), ImVec2(x1, hi.y),
                                              ImGui::GetColorU32(ImGuiCol_PlotHistogram), style.FrameRounding);
}
