/*
 * Draws a heading one UTF-8 character at a time with 2.2 pixels added after each, then reserves
 * the painted area with a Dummy, because draw list calls do not move the layout cursor.
 */
#include "ui/settings/eyebrow_tracked.h"

#include <imgui.h>

#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// s must not be at the terminator. Continuation bytes (10xxxxxx) are skipped, so a two-byte letter
// stays whole.
const char *next_char(const char *s) {
    ++s;
    while ((static_cast<unsigned char>(*s) & 0xC0u) == 0x80u) ++s;
    return s;
}

}  // namespace

void eyebrow_tracked(const char *heading) {
    const ImU32 col = theme_u32(widget_theme().accent2);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float h = ImGui::GetTextLineHeight();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(ImVec2(p.x, p.y + 0.12f * h), ImVec2(p.x + 3.0f, p.y + 0.9f * h), col, 1.5f);
    float x = p.x + 10.0f;
    for (const char *c = heading ? heading : ""; *c;) {
        const char *end = next_char(c);
        dl->AddText(ImVec2(x, p.y), col, c, end);
        x += ImGui::CalcTextSize(c, end).x + 2.2f;
        c = end;
    }
    ImGui::Dummy(ImVec2(x - p.x, h));
}
