// The theme access of the widgets, the tab rows and the transparent
// container.
#include "ui/shell/kit/launcher_widgets.h"

#include <algorithm>

#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/theme/launcher_theme.h"

// Reads colours from the running theme and draws rows of tabs with them. dash_tabs_look packs the
// palette through theme_u32, and tox_tab_rows measures the labels, takes columns and tab width
// from tox_tab_rows_layout, then submits an invisible button per tab and paints over it. The
// selection is not kept here: it comes in as an argument and goes back as the result. While g_th
// is null, colours come from a default palette built once on first use.
const LauncherTheme &widget_theme(void) {
    if (g_th) return *g_th;
    static const LauncherTheme fallback = [] {
        LauncherTheme t;
        launcher_theme_for_game(&t, nullptr);
        return t;
    }();
    return fallback;
}

ImU32 theme_u32(const JnxColor &c, float alpha_scale) {
    return ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a * alpha_scale));
}

ToxPlayerTabsLook dash_tabs_look(const LauncherTheme *theme) {
    const LauncherTheme &th = theme ? *theme : widget_theme();
    ToxPlayerTabsLook look;
    look.tab = theme_u32(th.control);
    look.tab_hovered = theme_u32(th.control_hovered);
    look.tab_selected = theme_u32(th.panel);
    look.border = theme_u32(th.border);
    look.text = theme_u32(th.text_muted);
    look.text_selected = theme_u32(th.text);
    look.accent = theme_u32(th.accent);
    look.dot_on = theme_u32(th.good);
    look.dot_off = theme_u32(th.text_muted);
    look.height = 34.0f;
    look.gap = 4.0f;
    look.rounding = th.radius_sm;
    return look;
}

TabRowsLayout tox_tab_rows_layout(int count, float widest_tab, float available_width, float gap, int max_columns) {
    const int columns = std::min(max_columns, count);
    // One tab, or a limit below two columns, takes the full width; returning here also keeps a
    // zero column count out of the division below.
    if (columns < 2) return {1, available_width};
    // Too narrow for every tab on one row: two columns, else one.
    float width = (available_width - float(columns - 1) * gap) / float(columns);
    // With 5 tabs at most 5 across, a widest tab of 130, 600 available and a gap of 4, one row
    // gives 116.8 each, too narrow, so the result is two columns of 298.
    if (width >= widest_tab) return {columns, width};
    width = (available_width - gap) / 2.0f;
    if (width >= widest_tab) return {2, width};
    return {1, available_width};
}

int tox_tab_rows(const char *id, int count, int selected, const char *const *labels, const bool *dots,
                 float available_width, const ToxPlayerTabsLook &look, int max_columns, int step) {
    if (count < 1) return 0;
    // Tabs past the eighth are not drawn, and a selection out of range is clamped to the nearest
    // tab.
    const int n = std::min(count, 8);
    const int was = std::clamp(selected, 0, n - 1);
    const int current = nav_shoulder_tab(was, n, step);

    float widest = 0.0f;
    for (int i = 0; i < n; ++i) {
        const char *label = labels && labels[i] ? labels[i] : "";
        widest = std::max(widest, ImGui::CalcTextSize(label).x);
    }
    // The extra 32 is 16 for the dot before the label and 8 of padding at each side.
    const TabRowsLayout layout = tox_tab_rows_layout(n, widest + 32.0f, available_width, look.gap, max_columns);

    int result = current;
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const float line_h = ImGui::GetTextLineHeight();
    ImGui::PushID(id);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % layout.columns == 0) {
            // The previous button already moved the cursor down by the style's item spacing;
            // trading that for look.gap makes the gap between rows equal the one between columns.
            ImGui::SetCursorPosY(ImGui::GetCursorPosY() - ImGui::GetStyle().ItemSpacing.y + look.gap);
        } else if (i > 0) {
            ImGui::SameLine(0.0f, look.gap);
        }
        ImGui::PushID(i);
        // A click wins over the shoulder step, but the highlight below still follows `current` in
        // this frame.
        if (ImGui::InvisibleButton("##tab", ImVec2(layout.tab_width, look.height))) result = i;
        const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
        if (i == current) {
            dl->AddRectFilled(a, b, look.tab_selected, look.rounding);
            dl->AddRect(a, b, look.border, look.rounding, 0, 1.0f);
            dl->AddRectFilled(ImVec2(a.x + look.rounding, b.y - 3.0f), ImVec2(b.x - look.rounding, b.y), look.accent,
                              1.5f);
            // The tab the shoulders chose takes the focus; the glue brings
            // it into sight as any focus given.
            if (current != was) focus_last_item();
        } else {
            dl->AddRectFilled(a, b, ImGui::IsItemHovered() ? look.tab_hovered : look.tab, look.rounding);
        }
        const char *label = labels && labels[i] ? labels[i] : "";
        const float label_w = ImGui::CalcTextSize(label).x;
        const float x0 = a.x + (layout.tab_width - (label_w + 16.0f)) / 2.0f;
        const ImVec2 dot(x0 + 5.0f, a.y + look.height / 2.0f);
        if (dots && dots[i]) {
            dl->AddCircleFilled(dot, 5.0f, look.dot_on);
        } else {
            dl->AddCircle(dot, 5.0f, look.dot_off, 0, 1.5f);
        }
        dl->AddText(ImVec2(x0 + 16.0f, a.y + (look.height - line_h) / 2.0f),
                    i == current ? look.text_selected : look.text, label);
        nav_ring_last_item();
        ImGui::PopID();
    }
    ImGui::PopID();
    return result;
}

void begin_container(const char *id, ImVec2 size, int child_flags, ImGuiWindowFlags window_flags) {
    // The colour is needed only while the child opens; popping it here keeps children nested
    // inside on the style's own background.
    ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0));
    begin_child_region(id, size, child_flags, window_flags);
    ImGui::PopStyleColor();
}
