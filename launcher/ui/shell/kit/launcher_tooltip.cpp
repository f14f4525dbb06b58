#include "ui/shell/kit/launcher_tooltip.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav.h"

namespace {

const float kWidthInFontSizes = 32.0f;
const float kGap = 6.0f;
const float kMargin = 8.0f;

float clamped(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? (hi < lo ? lo : hi) : v); }

// The group whose tooltips keep out of its area, while one is drawn.
struct KeepOut {
    bool on = false;
    ImGuiID window = 0;
    ImVec2 min, max;
} s_keep_out;

// The places beside [min, max] that hold the whole tooltip, in order: above,
// below, right, left, lined up with `align`; with far, also above and below
// reaching to the area's edge.
void add_beside(std::vector<ImVec2> *out, ImVec2 min, ImVec2 max, ImVec2 align, ImVec2 size, ImVec2 area_min,
                ImVec2 area_max, float gap, bool far) {
    const float x = clamped(align.x, area_min.x, area_max.x - size.x);
    const float y = clamped(align.y, area_min.y, area_max.y - size.y);
    const bool above = min.y - gap - size.y >= area_min.y, below = max.y + gap + size.y <= area_max.y;
    if (!far) {
        if (above) out->push_back(ImVec2(x, min.y - gap - size.y));
        if (below) out->push_back(ImVec2(x, max.y + gap));
        if (max.x + gap + size.x <= area_max.x) out->push_back(ImVec2(max.x + gap, y));
        if (min.x - gap - size.x >= area_min.x) out->push_back(ImVec2(min.x - gap - size.x, y));
    } else {
        if (above) out->push_back(ImVec2(x, area_min.y));
        if (below) out->push_back(ImVec2(x, area_max.y - size.y));
    }
}

float overlap(ImVec2 p, ImVec2 size, const TooltipRect &r) {
    const float w = ImMin(p.x + size.x, r.max.x) - ImMax(p.x, r.min.x);
    const float h = ImMin(p.y + size.y, r.max.y) - ImMax(p.y, r.min.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

}  // namespace

ImVec2 tooltip_position_clear(ImVec2 item_min, ImVec2 item_max, const TooltipRect *keep, const TooltipRect *clear,
                              int clear_count, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap) {
    std::vector<ImVec2> places;
    for (const bool far : {false, true}) {
        if (keep) add_beside(&places, keep->min, keep->max, item_min, size, area_min, area_max, gap, far);
        add_beside(&places, item_min, item_max, item_min, size, area_min, area_max, gap, far);
    }
    if (places.empty()) {
        const float x = clamped(item_min.x, area_min.x, area_max.x - size.x);
        return ImVec2(x, clamped(item_max.y + gap, area_min.y, area_max.y - size.y));
    }
    const TooltipRect item = {item_min, item_max};
    float least = -1.0f;
    ImVec2 best = places.front();
    for (const ImVec2 &p : places) {
        float covered = 1000.0f * overlap(p, size, item) + (keep ? 100.0f * overlap(p, size, *keep) : 0.0f);
        for (int i = 0; i < clear_count; ++i) covered += overlap(p, size, clear[i]);
        if (covered == 0.0f) return p;
        if (least < 0.0f || covered < least) least = covered, best = p;
    }
    return best;
}

ImVec2 tooltip_position(ImVec2 item_min, ImVec2 item_max, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap) {
    return tooltip_position_clear(item_min, item_max, nullptr, nullptr, 0, size, area_min, area_max, gap);
}

ImVec2 tooltip_position_outside(ImVec2 item_min, ImVec2 item_max, ImVec2 keep_min, ImVec2 keep_max, ImVec2 size,
                                ImVec2 area_min, ImVec2 area_max, float gap) {
    const TooltipRect keep = {keep_min, keep_max};
    return tooltip_position_clear(item_min, item_max, &keep, nullptr, 0, size, area_min, area_max, gap);
}

void tooltip_keep_out_begin(ImVec2 min, ImVec2 max) {
    s_keep_out.on = true;
    s_keep_out.window = ImGui::GetCurrentWindow()->ID;
    s_keep_out.min = min;
    s_keep_out.max = max;
}

void tooltip_keep_out_end(void) { s_keep_out.on = false; }

float tooltip_wrap_width(float wanted) {
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    const float room = vp->Size.x - 2.0f * kMargin - 2.0f * ImGui::GetStyle().FramePadding.x;
    if (wanted <= 0.0f) wanted = kWidthInFontSizes * ImGui::GetFontSize();
    return ImMax(1.0f, ImMin(wanted, room));
}

void tooltip_for_item(const char *text, float wrap_width) {
    if (!text || !text[0]) return;
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const float wrap = tooltip_wrap_width(wrap_width);
    const ImVec2 text_size = ImGui::CalcTextSize(text, nullptr, false, wrap);
    const ImVec2 size(ImCeil(text_size.x) + 2.0f * pad.x, ImCeil(text_size.y) + 2.0f * pad.y);
    const ImVec2 area_min(vp->Pos.x + kMargin, vp->Pos.y + kMargin);
    const ImVec2 area_max(vp->Pos.x + vp->Size.x - kMargin, vp->Pos.y + vp->Size.y - kMargin);
    const ImVec2 item_min = ImGui::GetItemRectMin(), item_max = ImGui::GetItemRectMax();
    const bool keep_out = s_keep_out.on && ImGui::GetCurrentWindow()->ID == s_keep_out.window;
    const TooltipRect keep = {s_keep_out.min, s_keep_out.max};
    TooltipRect clear[3];
    int cleared = 0;
    const ImGuiContext &g = *GImGui;
    ImRect r;
    if (nav_focus_rect(&r)) {
        clear[cleared++] = {r.Min, r.Max};
        // Shown for the focus: the next move up or down stays in sight too.
        const bool for_focus = g.LastItemData.ID == g.NavId && g.NavDisableMouseHover;
        for (const ImGuiDir dir : {ImGuiDir_Down, ImGuiDir_Up})
            if (for_focus && nav_neighbour_rect(dir, &r)) clear[cleared++] = {r.Min, r.Max};
    }
    ImGui::SetNextWindowPos(tooltip_position_clear(item_min, item_max, keep_out ? &keep : nullptr, clear, cleared,
                                                   size, area_min, area_max, kGap));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, pad);
    ImGui::BeginTooltipEx(ImGuiWindowFlags_None, ImGuiTooltipFlags_OverridePreviousTooltip);
    ImGui::PopStyleVar();
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
    ImGui::TextUnformatted(text);
    ImGui::PopTextWrapPos();
    ImGui::EndTooltip();
}

void tooltip_for_itemf(const char *format, ...) {
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    tooltip_for_item(text);
}
