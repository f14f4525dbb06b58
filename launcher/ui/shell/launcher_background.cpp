// The flat look: two vertical gradients, a soft accent glow at the top and
// the optional scanlines; background style 1 is the animated scene instead.
#include "ui/shell/launcher_background.h"

#include "ui/shell/launcher_frame_pacing.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/ps2_background.h"

namespace {

// Only the alpha is scaled, so one theme colour can serve at several strengths; GetColorU32 also
// applies the GUI style's own alpha.
ImU32 packed(JnxColor c, float alpha_scale = 1.0f) { return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha_scale)); }

}  // namespace

void draw_crt_background(ImVec2 pos, ImVec2 size) {
    if (!g_th) return;
    ImDrawList *bg = ImGui::GetBackgroundDrawList();
    if (g_th->background_style == 1) {
        // The scene is a function of GUI time, so it has to ask for further frames itself.
        shell_frame_animate();
        draw_ps2_startup_background(bg, pos, size, float(ImGui::GetTime()));
        return;
    }
    const float x = pos.x, y = pos.y, w = size.x, h = size.y;
    const ImU32 edge = packed(g_th->background), middle = packed(g_th->background2);
    // Corner colours run clockwise from the upper left. For a height of 1000, the middle colour is
    // reached at 420 and fades back to the edge colour at 1000.
    bg->AddRectFilledMultiColor(ImVec2(x, y), ImVec2(x + w, y + 0.42f * h), edge, edge, middle, middle);
    bg->AddRectFilledMultiColor(ImVec2(x, y + 0.42f * h), ImVec2(x + w, y + h), middle, middle, edge, edge);
    const ImU32 glow = packed(g_th->accent, 0.1f), clear = packed(g_th->accent, 0.0f);
    bg->AddRectFilledMultiColor(ImVec2(x, y), ImVec2(x + w, y + 90), glow, glow, clear, clear);
    if (g_th->scanlines) {
        // The foreground list puts the lines over the widgets too; a height of 720 gives 240
        // lines.
        ImDrawList *fg = ImGui::GetForegroundDrawList();
        const ImU32 line = packed(g_th->scanline_color);
        for (float ly = y; ly < y + h; ly += 3.0f) fg->AddLine(ImVec2(x, ly), ImVec2(x + w, ly), line, 1.0f);
    }
}
