// The least of the footer: the top line, QUIT GAME over a running game and
// PLAY (RESUME) through the launch gate; no shortcut, switch or netplay
// buttons yet.
#include "ui/shell/launcher_footer.h"

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "ui/shell/launcher_backend.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"

void draw_footer(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const ImVec2 p0 = ImGui::GetCursorScreenPos();
    const float w = ImGui::GetContentRegionAvail().x;
    const ImU32 left = theme_u32(th.border, 0.2f), right = theme_u32(th.accent2, 0.7f);
    ImGui::GetWindowDrawList()->AddRectFilledMultiColor(p0, ImVec2(p0.x + w, p0.y + 1.5f), left, right, right, left);
    const float y = p0.y + 1.5f + 22.25f;
    const float xp = p0.x + w - 210.0f;
    if (m->view == LAUNCHER_VIEW_NETPLAY || m->view == LAUNCHER_VIEW_LOBBY) return;

    if (m->game_running) {
        ImGui::SetCursorScreenPos(ImVec2(xp - 170.0f - 12.0f, y));
        if (ImGui::Button(launcher_i18n_text("QUIT GAME"), ImVec2(170, 46))) m->action = 2;
    }
    if (m->view == LAUNCHER_VIEW_NETPLAY_MODE) return;

    const bool can = launcher_model_can_launch(m) != 0;
    const bool blocks = launcher_model_bios_blocks_play(m) != 0;
    const bool announced = launcher_model_launch_announced(m) != 0;
    const char *label = announced ? "Launching..." : (m->game_running ? "RESUME" : "PLAY");
    ImGui::SetCursorScreenPos(ImVec2(xp, y));
    if (neon_cta("##play", launcher_i18n_text(label), ImVec2(210, 46), !announced && (can || blocks), true)) {
        if (blocks) {
            launcher_model_bios_play_prompt(m);
        } else if (m->game_running) {
            launch_play_now(m);
        } else {
            launcher_model_launch_request(m);
        }
    }
    ImGui::SetItemDefaultFocus();
}
