/*
 * Shows a wrapped tooltip next to the last submitted item, kept inside the main window where it
 * fits. The text is measured first, so that its box can be placed before the tooltip window
 * begins. The printf form only formats and passes the text on.
 */
#include "ui/shell/launcher_tooltip.h"

#include <imgui_internal.h>

#include <cstdarg>
#include <cstdio>

namespace {

const float kWidthInFontSizes = 32.0f;
const float kGap = 6.0f;
const float kMargin = 8.0f;

// When the range is empty (hi below lo) the result is lo, so an oversized box keeps its top left
// corner in view.
float clamped(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? (hi < lo ? lo : hi) : v); }

}  // namespace

// Tries above, below, right, then left of the item and takes the first side with room. If none has
// it, the box goes below and is pushed back inside the area, where it may cover the item.
ImVec2 tooltip_position(ImVec2 item_min, ImVec2 item_max, ImVec2 size, ImVec2 area_min, ImVec2 area_max, float gap) {
    const float x = clamped(item_min.x, area_min.x, area_max.x - size.x);
    const float y = clamped(item_min.y, area_min.y, area_max.y - size.y);
    if (item_min.y - gap - size.y >= area_min.y) return ImVec2(x, item_min.y - gap - size.y);
    if (item_max.y + gap + size.y <= area_max.y) return ImVec2(x, item_max.y + gap);
    if (item_max.x + gap + size.x <= area_max.x) return ImVec2(item_max.x + gap, y);
    if (item_min.x - gap - size.x >= area_min.x) return ImVec2(item_min.x - gap - size.x, y);
    return ImVec2(x, clamped(item_max.y + gap, area_min.y, area_max.y - size.y));
}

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
    ImGui::SetNextWindowPos(
        tooltip_position(ImGui::GetItemRectMin(), ImGui::GetItemRectMax(), size, area_min, area_max, kGap));
    // The window takes its padding as it begins, so this must match the pad counted in size and
    // can be popped right after.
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
    // Text past 2047 bytes is cut off.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    tooltip_for_item(text);
}
