// The call-to-action button and the small square corner button.
#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// A reachable button is drawn disabled while it cannot act, yet stays a
// control the keys and a pad move to; its presses are dropped.
bool draw_cta(const char *id, const char *label, ImVec2 size, bool enabled, bool play_icon, bool reachable) {
    const LauncherTheme &th = widget_theme();
    const bool dimmed = !enabled && reachable;
    if (!enabled && !reachable) ImGui::BeginDisabled();
    // Dimmed as BeginDisabled dims, without the flag that keeps the focus off.
    if (dimmed) ImGui::PushStyleVar(ImGuiStyleVar_Alpha, ImGui::GetStyle().Alpha * ImGui::GetStyle().DisabledAlpha);
    // InvisibleButton takes the press and the focus but paints nothing, so all the drawing below
    // goes by the rectangle it leaves behind. The library asserts that neither side of size is
    // zero.
    const bool clicked = ImGui::InvisibleButton(id, size);
    const bool hovered = enabled && ImGui::IsItemHovered();
    // A disabled button keeps a focus the keys gave it (the tooltip says why
    // it cannot act), and shows its ring as any focused control does while
    // the keys or a pad steer.
    const bool focused = ImGui::IsItemFocused() && (enabled || !GImGui->NavDisableHighlight);
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const float r = th.radius_sm;
    if (enabled) {
        const float k = hovered ? 0.16f : 0.1f;
        // The glow is six rectangles laid over each other, widest and faintest first. With k = 0.1
        // the outermost reaches 12 px out at about 0.017 and the innermost 2 px at 0.1, and as
        // they overlap the light builds up toward the edge. The radius grows with e so that the
        // corners stay concentric.
        for (int n = 6; n >= 1; --n) {
            const float e = 2.0f * float(n);
            dl->AddRectFilled(ImVec2(a.x - e, a.y - e), ImVec2(b.x + e, b.y + e),
                              theme_u32(th.accent, float(7 - n) * k / 6.0f), r + e);
        }
    }
    dl->AddRectFilled(a, b, theme_u32(enabled ? th.accent_dim : th.panel), r);
    const ImU32 top = theme_u32(enabled ? th.accent : th.panel_hovered);
    const ImU32 bottom = theme_u32(enabled ? th.accent_dim : th.panel);
    dl->PushClipRect(a, b, true);
    dl->AddRectFilledMultiColor(a, b, top, top, bottom, bottom);
    dl->PopClipRect();
    dl->AddRect(a, b, enabled ? theme_u32(th.accent, hovered ? 0.9f : 0.5f) : theme_u32(th.border), r, 0, 1.0f);
    const ImU32 content = theme_u32(enabled ? th.accent_text : th.text_muted);
    const char *text = label ? label : "";
    // Text from a "##" on belongs to the id only, so it is neither measured nor drawn: "Play##2"
    // is centred as "Play".
    const char *text_end = ImGui::FindRenderedTextEnd(text);
    const float icon = play_icon ? 21.0f : 0.0f;
    const float tw = ImGui::CalcTextSize(text, text_end).x;
    const float cy = (a.y + b.y) * 0.5f;
    // The icon and the text are centred as one block. The 21 px are the triangle's 11 and a gap of
    // 10: on a button 200 wide with text of 79, the triangle starts at 50 and the text at 71.
    const float x0 = a.x + (size.x - (tw + icon)) / 2.0f;
    if (play_icon) dl->AddTriangleFilled(ImVec2(x0, cy - 6.05f), ImVec2(x0, cy + 6.05f), ImVec2(x0 + 11, cy), content);
    dl->AddText(ImVec2(x0 + icon, cy - ImGui::GetTextLineHeight() / 2.0f), content, text, text_end);
    if (dimmed) ImGui::PopStyleVar();
    if (!enabled && !reachable) ImGui::EndDisabled();
    // Drawn at full strength, not dimmed with a disabled button.
    if (focused) {
        dl->AddRect(ImVec2(a.x - 2, a.y - 2), ImVec2(b.x + 2, b.y + 2), theme_u32(th.focus_ring), r + 2.0f, 0,
                    th.focus_ring_width);
    }
    return clicked && enabled;
}

}  // namespace

bool neon_cta(const char *id, const char *label, ImVec2 size, bool enabled, bool play_icon) {
    return draw_cta(id, label, size, enabled, play_icon, false);
}

// Differs from neon_cta only while enabled is false: the button then stays within reach of the
// keys and a pad, so its tooltip can be read. Neither returns true in that state.
bool neon_cta_focusable(const char *id, const char *label, ImVec2 size, bool enabled, bool play_icon) {
    return draw_cta(id, label, size, enabled, play_icon, true);
}

// Half the vertical frame padding, where the library's own SmallButton has none: a padding of 6
// becomes 3, and the button is 6 px lower than a normal one. The baseline flag moves it down when
// needed, so its label lines up with text beside taller items on the same line.
bool small_button(const char *label) {
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(pad.x, pad.y * 0.5f));
    const bool clicked = ImGui::ButtonEx(label, ImVec2(0, 0), ImGuiButtonFlags_AlignTextBaseLine);
    ImGui::PopStyleVar();
    return clicked;
}

bool corner_button(const char *id, bool enabled, int glyph, const LauncherTheme *theme) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    if (!enabled) ImGui::BeginDisabled();
    const bool clicked = ImGui::InvisibleButton(id, ImVec2(30, 30));
    const bool hovered = enabled && ImGui::IsItemHovered();
    // Closed before the drawing, unlike in draw_cta, so the frame and border look the same on or
    // off and only the glyph's fainter colour shows the disabled state.
    if (!enabled) ImGui::EndDisabled();
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(a, b, theme_u32(hovered ? th.control_hovered : th.control), th.radius_sm);
    dl->AddRect(a, b, theme_u32(th.border), th.radius_sm, 0, 1.0f);
    const ImU32 col = !enabled ? theme_u32(th.text_muted, 0.45f) : theme_u32(hovered ? th.accent : th.text);
    // Half of the fixed 30 px side. Both glyphs are laid out in offsets of up to 8 px from this
    // centre, so a change of the button's size has to be made here too.
    const float cx = a.x + 15.0f, cy = a.y + 15.0f;
    if (glyph == kCornerGlyphDownload) {
        // In order: the arrow's shaft, the two strokes of its head meeting at cy + 3.5, then the
        // tray's left side, bottom and right side.
        const ImVec2 lines[6][2] = {
            {{cx, cy - 8}, {cx, cy + 3}},         {{cx - 5, cy - 2}, {cx, cy + 3.5f}},
            {{cx + 5, cy - 2}, {cx, cy + 3.5f}},  {{cx - 8, cy + 4}, {cx - 8, cy + 8}},
            {{cx - 8, cy + 8}, {cx + 8, cy + 8}}, {{cx + 8, cy + 8}, {cx + 8, cy + 4}},
        };
        for (const auto &line : lines) dl->AddLine(line[0], line[1], col, 2.0f);
    } else {
        dl->AddRect(ImVec2(cx - 8, cy - 8), ImVec2(cx + 8, cy + 8), col, 3.0f, 0, 2.0f);
        dl->AddRectFilled(ImVec2(cx - 4, cy - 4), ImVec2(cx + 4, cy + 4), col, 1.0f);
    }
    // Draw list calls submit no item, so the button is still the last item here; another widget
    // placed before this line would take its place.
    nav_ring_last_item();
    return clicked && enabled;
}
