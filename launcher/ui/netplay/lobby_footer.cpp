#include "ui/netplay/lobby_footer.h"

#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/lobby_snapshot.h"
#include "ui/netplay/netplay_launch.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/imgui_helpers.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"
#include "ui/shell/launcher_tooltip.h"

namespace {

void tooltip_at_once(const char *text) {
    if (text && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) tooltip_for_item(text);
}

void leave_lobby(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    s_lobby_rom_dismissed = false;
    m->np_lan_lobby = 0;
    m->np_room_info_modal = 0;
    m->np_lobby_mods_modal = 0;
    m->np_room_size = 0;
    m->np_public_ip_asked = 0;
    if (np->leave_lobby) np->leave_lobby(np->user_data);
    launcher_model_set_view(m, LAUNCHER_VIEW_NETPLAY);
    m->np_browser_active = 0;
}

}  // namespace

int np_auto_input_delay(int ping, bool rollback) {
    if (rollback) {
        if (ping < 50) return 4;
        if (ping < 80) return 5;
        if (ping < 120) return 7;
        if (ping < 160) return 8;
        if (ping < 200) return 9;
        return 10;
    }
    if (ping <= 0) return 4;
    // Any round trip from 529 ms on gives the most; capped before the sum.
    const int d = ((ping < 1000 ? ping : 1000) + 32) / 33 + 3;
    return d < 20 ? d : 20;
}

void np_lobby_start_match(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return;
    void *u = np->user_data;
    if (np->set_rollback) np->set_rollback(u, m->np_rollback ? 1 : 0);
    int ping = 0;
    if (np->member_count && np->member_get) {
        const int n = np->member_count(u);
        for (int i = 0; i < n; ++i) {
            PalvoLauncherCNetplayMember member;
            std::memset(&member, 0, sizeof member);
            if (!np->member_get(u, i, &member) || member.is_local) continue;
            if (member.latency_ms > ping) ping = member.latency_ms;
        }
    }
    // The chosen values are stored first, so the prediction follows the
    // delay chosen now, whether or not the service can be told.
    if (!m->np_manual_input_delay) {
        m->np_input_delay = np_auto_input_delay(ping, m->np_rollback != 0);
        if (np->set_input_delay) np->set_input_delay(u, m->np_input_delay);
    }
    if (m->np_rollback && !m->np_manual_input_prediction) {
        const int delay = m->np_input_delay > 2 ? m->np_input_delay : 2;
        m->np_input_prediction = delay + 4 < 16 ? delay + 4 : 16;
        if (np->set_prediction) np->set_prediction(u, m->np_input_prediction);
    }
    if (np->set_mods_ready) {
        const bool complete = !np->plan_missing_count || np->plan_missing_count(u, 1) == 0;
        np->set_mods_ready(u, complete ? 1 : 0);
    }
    if (np->start_match && np->start_match(u, &m->settings) == 0) {
        np_set_status(m, nullptr);
        if (np->session_ready && np->session_ready(u)) {
            np_try_launch(m);
        } else {
            np_set_status(m, "Starting match\xE2\x80\xA6");
        }
        return;
    }
    np_set_status(m, "Could not start lobby (need at least two players, or server rejected start).");
}

void footer_lobby_row(LauncherModel *m, const LauncherTheme &th, ImVec2 p0, float w, float y) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return;
    LobbySnapshot snap;
    np_lobby_snapshot(m, np, &snap);

    ImGui::SetCursorScreenPos(ImVec2(p0.x, y));
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.72f, 0.2f, 0.24f, 1));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.84f, 0.28f, 0.32f, 1));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0.58f, 0.14f, 0.18f, 1));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
    const bool leave = ImGui::Button(launcher_i18n_text("Leave Lobby"), ImVec2(150, 46));
    ImGui::PopStyleColor(4);
    if (leave) {
        leave_lobby(m, np);
        return;
    }

    ImGui::SetCursorScreenPos(ImVec2(p0.x + 160.0f, y));
    if (ImGui::Button(launcher_i18n_text(snap.host ? "Settings" : "Room Info"), ImVec2(130, 46))) {
        g_lobby_settings_synced = false;
        m->np_room_info_modal = 1;
    }
    set_item_tooltip(launcher_i18n_text(snap.host ? "Room address, match settings, and the mod plan"
                                                     : "Room address and the settings the host chose"));
    if (m->mod_provider) {
        ImGui::SetCursorScreenPos(ImVec2(p0.x + 300.0f, y));
        if (ImGui::Button(launcher_i18n_text(snap.host ? "Mods" : "View Mods"), ImVec2(130, 46))) {
            m->np_lobby_mods_modal = 1;
        }
        set_item_tooltip(launcher_i18n_text(snap.host ? "Pick the mods everyone in this lobby will run"
                                                         : "See the mods the host has enabled for this lobby"));
    }

    const float xp = p0.x + w - 210.0f;
    if (!snap.host) {
        if (!snap.local_blocked) {
            const char *wait = launcher_i18n_text("Waiting for the host to start\xE2\x80\xA6");
            ImGui::SetCursorScreenPos(ImVec2(xp, y + (46.0f - ImGui::GetTextLineHeight()) * 0.5f));
            ImGui::PushStyleColor(ImGuiCol_Text,
                                  ImVec4(th.text_muted.r, th.text_muted.g, th.text_muted.b, th.text_muted.a));
            ImGui::TextUnformatted(wait);
            ImGui::PopStyleColor();
            return;
        }
        char label[64];
        np_text_printf(label, sizeof label, "Select %s\xE2\x80\xA6", launcher_model_media_noun(m));
        ImGui::SetCursorScreenPos(ImVec2(xp, y));
        if (neon_cta("##lobby_select_rom", label, ImVec2(210, 46), true, true)) lobby_pick_game_rom(m);
        tooltip_at_once("The match cannot start until you select your copy of the game.");
        return;
    }
    const char *blocker = np_lobby_start_blocker(snap);
    ImGui::SetCursorScreenPos(ImVec2(xp, y));
    if (neon_cta("##lobby_play", launcher_i18n_text("PLAY"), ImVec2(210, 46), blocker == nullptr, true)) {
        np_lobby_start_match(m);
    }
    tooltip_at_once(blocker);
}
