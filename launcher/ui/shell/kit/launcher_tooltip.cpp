#include "ui/shell/kit/launcher_tooltip.h"

#include <cstdarg>
#include <cstdio>

#include "ui/shell/kit/imgui_internal_186.h"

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

// Beside [min, max] (above, below, right, left), lined up with `align`, when
// one of the sides has room for the whole tooltip.
bool beside(ImVec2 min, ImVec2 max, ImVec2 align, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap,
            ImVec2 *out) {
    const float x = clamped(align.x, area_min.x, area_max.x - size.x);
    const float y = clamped(align.y, area_min.y, area_max.y - size.y);
    if (min.y - gap - size.y >= area_min.y) {
        *out = ImVec2(x, min.y - gap - size.y);
    } else if (max.y + gap + size.y <= area_max.y) {
        *out = ImVec2(x, max.y + gap);
    } else if (max.x + gap + size.x <= area_max.x) {
        *out = ImVec2(max.x + gap, y);
    } else if (min.x - gap - size.x >= area_min.x) {
        *out = ImVec2(min.x - gap - size.x, y);
    } else {
        return false;
    }
    return true;
}

}  // namespace

ImVec2 tooltip_position(ImVec2 item_min, ImVec2 item_max, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap) {
    ImVec2 p;
    if (beside(item_min, item_max, item_min, size, area_min, area_max, gap, &p)) return p;
    const float x = clamped(item_min.x, area_min.x, area_max.x - size.x);
    return ImVec2(x, clamped(item_max.y + gap, area_min.y, area_max.y - size.y));
}

ImVec2 tooltip_position_outside(ImVec2 item_min, ImVec2 item_max, ImVec2 keep_min, ImVec2 keep_max, ImVec2 size,
                                ImVec2 area_min, ImVec2 area_max, float gap) {
    ImVec2 p;
    if (beside(keep_min, keep_max, item_min, size, area_min, area_max, gap, &p)) return p;
    return tooltip_position(item_min, item_max, size, area_min, area_max, gap);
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
    ImGui::SetNextWindowPos(keep_out ? tooltip_position_outside(item_min, item_max, s_keep_out.min, s_keep_out.max,
                                                                size, area_min, area_max, kGap)
                                     : tooltip_position(item_min, item_max, size, area_min, area_max, kGap));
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
