// The least of the game panel: a bordered card with the box art fitted to
// the dashboard's height, the title and the chosen file.
#include "ui/shell/launcher_game_panel.h"

#include <imgui.h>

#include <algorithm>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/launcher_shell_textures.h"
#include "ui/shell/launcher_widgets.h"

void panel_game_draw(LauncherModel *m, const LauncherTheme *) {
    const int flags = kChildBorder | (g_game_fill_h ? 0 : kChildAutoResizeY);
    if (begin_child_region("game", ImVec2(0, 0), flags, 0)) {
        const float w = ImGui::GetContentRegionAvail().x;
        const float h = std::min(368.0f, g_game_visible_h - 2.0f * ImGui::GetStyle().WindowPadding.y - 198.0f);
        if (h >= 96.0f) {
            hero_boxart_centered(g_boxart, h, w);
            ImGui::Dummy(ImVec2(0, 10));
        }
        if (m && m->title) ImGui::TextWrapped("%s", m->title);
        if (m && m->rom_set) {
            ImGui::TextDisabled("%s", m->rom_file_name);
        } else {
            const char *noun = m && m->media_noun && m->media_noun[0] ? m->media_noun : "ROM";
            ImGui::TextDisabled(launcher_i18n_text("No %s selected"), noun);
        }
    }
    ImGui::EndChild();
}
