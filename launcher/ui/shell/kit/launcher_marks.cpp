// Ticks, crosses, key-value rows and status dots.
#include "core/launcher_i18n.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

// Strokes are fractions of the text line height, measured from the cursor and the line's middle,
// so the mark scales with the font. `cross` recolours only the failing mark; null falls back to
// the theme's warn colour.
void state_mark(bool ok, const LauncherTheme *theme, const JnxColor *cross) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float h = ImGui::GetTextLineHeight();
    const float x = p.x, cy = p.y + h / 2.0f;
    ImDrawList *dl = ImGui::GetWindowDrawList();
    if (ok) {
        const ImU32 col = theme_u32(th.good);
        // With h = 20 the tick runs from (3.2, 10) down to (8, 15.2), then up to (16.8, 4.8),
        // relative to the cursor.
        dl->AddLine(ImVec2(x + 0.16f * h, cy), ImVec2(x + 0.40f * h, cy + 0.26f * h), col, 2.0f);
        dl->AddLine(ImVec2(x + 0.40f * h, cy + 0.26f * h), ImVec2(x + 0.84f * h, cy - 0.26f * h), col, 2.0f);
    } else {
        const ImU32 col = theme_u32(cross ? *cross : th.warn);
        dl->AddLine(ImVec2(x + 0.22f * h, cy - 0.24f * h), ImVec2(x + 0.78f * h, cy + 0.24f * h), col, 2.0f);
        dl->AddLine(ImVec2(x + 0.78f * h, cy - 0.24f * h), ImVec2(x + 0.22f * h, cy + 0.24f * h), col, 2.0f);
    }
    // Draw-list calls take no layout room; this reserves the square the strokes cover.
    ImGui::Dummy(ImVec2(h, h));
}

// Must run inside an open table, filling three columns. Only the label goes through translation;
// the value is shown as given.
void kv_row(const char *label, const char *value, const LauncherTheme *theme, bool show_mark, bool ok,
            const JnxColor *cross) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(th.text_muted.r, th.text_muted.g, th.text_muted.b, th.text_muted.a));
    ImGui::TextUnformatted(launcher_i18n_text(label ? label : ""));
    ImGui::PopStyleColor();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(value ? value : "");
    ImGui::TableNextColumn();
    if (show_mark) state_mark(ok, &th, cross);
}

void draw_dot(bool filled, const JnxColor &fill, const JnxColor &outline) {
    const ImVec2 p = ImGui::GetCursorScreenPos();
    const float h = ImGui::GetTextLineHeight();
    const ImVec2 centre(p.x + 5.0f, p.y + h / 2.0f);
    ImDrawList *dl = ImGui::GetWindowDrawList();
    if (filled) {
        dl->AddCircleFilled(centre, 5.0f, theme_u32(fill));
    } else {
        dl->AddCircle(centre, 5.0f, theme_u32(outline), 0, 1.5f);
    }
    // Matches the circle's 10-pixel width; the SameLine after it keeps the caller's next item
    // beside the dot, 8 pixels on.
    ImGui::Dummy(ImVec2(10.0f, h));
    ImGui::SameLine(0.0f, 8.0f);
}
