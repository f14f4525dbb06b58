// The flat look: two vertical gradients, a soft accent glow at the top and
// the optional scanlines; background style 1 is the animated scene instead.
// The still parts (the gradients and glow; the scene's ground and glow once
// the camera has settled) go to the background layer when the frame loop
// keeps one.
#include "ui/shell/kit/launcher_background.h"

#include "ui/shell/kit/launcher_background_layer.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/ps2_background.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

ImU32 packed(JnxColor c, float alpha_scale = 1.0f) { return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha_scale)); }

void paint_flat(ImDrawList *bg, ImVec2 pos, ImVec2 size, const float *) {
    const float x = pos.x, y = pos.y, w = size.x, h = size.y;
    const ImU32 edge = packed(g_th->background), middle = packed(g_th->background2);
    bg->AddRectFilledMultiColor(ImVec2(x, y), ImVec2(x + w, y + 0.42f * h), edge, edge, middle, middle);
    bg->AddRectFilledMultiColor(ImVec2(x, y + 0.42f * h), ImVec2(x + w, y + h), middle, middle, edge, edge);
    const ImU32 glow = packed(g_th->accent, 0.1f), clear = packed(g_th->accent, 0.0f);
    bg->AddRectFilledMultiColor(ImVec2(x, y), ImVec2(x + w, y + 90), glow, glow, clear, clear);
}

void paint_ps2_ground(ImDrawList *bg, ImVec2 pos, ImVec2 size, const float *glow) {
    draw_ps2_ground(bg, pos, size, ImVec2(glow[0], glow[1]));
}

}  // namespace

void draw_crt_background(ImVec2 pos, ImVec2 size) {
    if (!g_th) return;
    ImDrawList *bg = ImGui::GetBackgroundDrawList();
    if (g_th->background_style == 1) {
        shell_frame_animate();
        const float t = float(ImGui::GetTime());
        bool layered = false;
        if (ps2_background_ground_still(t)) {
            const ImVec2 glow = ps2_background_glow_center(pos, size, t);
            const float args[2] = {glow.x, glow.y};
            layered = shell_background_layer(paint_ps2_ground, pos, size, args, 2);
        }
        draw_ps2_startup_background(bg, pos, size, t, !layered);
        return;
    }
    if (!shell_background_layer(paint_flat, pos, size, nullptr, 0)) paint_flat(bg, pos, size, nullptr);
    if (g_th->scanlines) {
        ImDrawList *fg = ImGui::GetForegroundDrawList();
        const ImU32 line = packed(g_th->scanline_color);
        const float x = pos.x, y = pos.y, w = size.x, h = size.y;
        for (float ly = y; ly < y + h; ly += 3.0f) fg->AddLine(ImVec2(x, ly), ImVec2(x + w, ly), line, 1.0f);
    }
}
