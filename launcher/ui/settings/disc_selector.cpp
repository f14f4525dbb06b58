/*
 * Lists the discs of a set in a combo and hands the picked one to the model at once; the current
 * choice is read back from the model on the next draw, so nothing is kept here. One combo serves
 * two looks: a plain one under its label, and one laid over a box painted by hand. For the box,
 * the rectangle is drawn first, then the cursor is moved into it for label and combo, and finally
 * to its bottom edge.
 */
#include "ui/settings/disc_selector.h"

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "ui/settings/setup_draw.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

void disc_combo(LauncherModel *m, float width) {
    const int count = launcher_model_disc_count(m);
    const int current = launcher_model_disc_selected(m);
    const char *preview = current >= 0 ? launcher_model_disc_label(m, current) : "";
    ImGui::SetNextItemWidth(width);
    if (!ImGui::BeginCombo("##disc_selection", preview)) return;
    for (int i = 0; i < count; ++i) {
        // The index keeps rows with equal labels apart.
        ImGui::PushID(i);
        const bool selected = i == current;
        if (ImGui::Selectable(launcher_model_disc_label(m, i), selected)) launcher_model_select_disc(m, i);
        if (selected) ImGui::SetItemDefaultFocus();
        ImGui::PopID();
    }
    ImGui::EndCombo();
}

}  // namespace

void draw_disc_selector(LauncherModel *m, const LauncherTheme *theme, float width, bool boxed) {
    if (!m || m->lock_rom_path || launcher_model_disc_count(m) < 2) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const char *label = boxed ? "Disc to boot" : "Disc Selection";
    if (!boxed) {
        setup_text(th.text_muted, launcher_i18n_text(label));
        ImGui::Dummy(ImVec2(0, 4));
        disc_combo(m, width);
        ImGui::Dummy(ImVec2(0, 10));
        return;
    }
    ImGui::Dummy(ImVec2(0, 10));
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    const ImVec2 box(width, ImGui::GetFrameHeight() + 16.0f);
    const ImVec2 p1(p0.x + box.x, p0.y + box.y);
    const float rounding = ImGui::GetStyle().ChildRounding;
    ImDrawList *dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(p0, p1, theme_u32(th.panel_hovered), rounding);
    dl->AddRect(p0, p1, theme_u32(th.border), rounding, 0, 1.0f);
    ImGui::SetCursorScreenPos(ImVec2(p0.x + 12.0f, p0.y + 8.0f));
    ImGui::AlignTextToFramePadding();
    setup_text(th.text_muted, launcher_i18n_text(label));
    ImGui::SameLine(0.0f, 12.0f);
    // Measured after the label, so that the combo ends 12 pixels before the box's right edge. The
    // floor of 1 matters because ImGui gives widths of 0 or less another meaning.
    const float combo_width = p1.x - 12.0f - ImGui::GetCursorScreenPos().x;
    disc_combo(m, combo_width > 1.0f ? combo_width : 1.0f);
    // The layout goes on from the box's bottom edge, whatever height the label and combo took.
    ImGui::SetCursorScreenPos(ImVec2(p0.x, p1.y));
    ImGui::Dummy(ImVec2(width, 0));
}
