// The ROM PATCH row at the top of the Mods view: choose, switch on and clear
// the patch applied to the verified image before launch.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_rom_patch.h"
#include "ui/mods/mod_pages.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

ImVec4 color(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Both button widths also enter the sum that right-aligns the pair, so a button resized on its own
// would leave the row's edge.
const float kBrowseW = 95.0f, kClearW = 70.0f, kButtonH = 28.0f, kSpacing = 8.0f;

} // namespace

void draw_rom_patch(LauncherModel *m, const LauncherTheme *theme) {
    if (!m || !m->offers_rom_patch) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const PalvoLauncherCSettings &s = m->settings;
    // At least 170 high, and higher when the note and the message need it,
    // so the row never scrolls.
    const float w = ImGui::GetContentRegionAvail().x;
    // The same width as minimum and maximum pins the row to the region, leaving only the height to
    // grow.
    set_next_child_size_limits(ImVec2(w, 170.0f), ImVec2(w, -1.0f));
    if (begin_child_region("##rom_patch", ImVec2(w, 0.0f), kChildBorder | kChildAutoResizeY, 0)) {
        eyebrow_tracked(launcher_i18n_text("ROM PATCH"));
        const float row_x = ImGui::GetCursorPosX();
        // A copy for the check box to flip; the stored setting changes only through the model's
        // toggle call.
        bool enabled = s.rom_patch_enabled != 0;
        if (ImGui::Checkbox(launcher_i18n_text("Enable ROM patch"), &enabled)) launcher_model_toggle_rom_patch(m);
        // Right-aligns both buttons: with 400 available, Browse starts 400 - 95 - 70 - 8 = 227
        // past row_x and Clear ends at the edge. The check box has already moved the cursor to a
        // new line, so the width read here is the full one.
        ImGui::SameLine(row_x + ImGui::GetContentRegionAvail().x - kBrowseW - kClearW - kSpacing);
        if (ImGui::Button(launcher_i18n_text("Browse..."), ImVec2(kBrowseW, kButtonH))) {
            ui_pick_file_at(m, s.rom_patch_path, launcher_i18n_text("Select ROM patch"), {"*.ips", "*.ips32", "*.bps"},
                            launcher_i18n_text("ROM patches"), [m](const char *path) {
                                // A null path leaves the present patch alone. The callback holds m
                                // as a bare pointer, so the model must still exist when it is
                                // called.
                                if (path) launcher_model_set_rom_patch(m, path);
                            });
        }
        ImGui::SameLine(0.0f, kSpacing);
        const bool has_patch = s.rom_patch_path[0] != '\0';
        ImGui::BeginDisabled(!has_patch);
        if (ImGui::Button(launcher_i18n_text("Clear"), ImVec2(kClearW, kButtonH))) launcher_model_clear_rom_patch(m);
        ImGui::EndDisabled();

        char shown[384];
        elide_left(has_patch ? s.rom_patch_path : launcher_i18n_text("No patch selected"),
                   ImGui::GetContentRegionAvail().x, shown, sizeof shown);
        ImGui::TextColored(color(th.text_muted), "%s", shown);
        // The line may have lost its left part, so the tooltip gives the full path; the "No patch
        // selected" text needs none.
        if (has_patch && ImGui::IsItemHovered()) tooltip_for_item(s.rom_patch_path);
        if (m->rom_patch_label && m->rom_patch_label[0]) ImGui::TextWrapped("%s", m->rom_patch_label);
        if (m->rom_patch_status[0]) ImGui::TextColored(color(th.accent), "%s", m->rom_patch_status);
    }
    // Stands outside the if because ImGui wants each child ended, even one whose begin returned
    // false.
    ImGui::EndChild();
}
