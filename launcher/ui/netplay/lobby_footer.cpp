#include "ui/netplay/lobby_footer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/lobby_snapshot.h"
#include "ui/netplay/netplay_launch.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_footer_layout.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

void tooltip_at_once(const char *text) {
    if (text && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) tooltip_for_item(text);
}

const char kWaitingNote[] = "Waiting for the host to start\xE2\x80\xA6";
const float kStartWidth = 210.0f;

bool local_hosts(const PalvoLauncherCNetplayCallbacks *np) {
    return np->local_is_host && np->local_is_host(np->user_data);
}

// The row's controls in drawing order: Leave Lobby, Settings / Room Info,
// Mods / View Mods (with a mod provider) and, at the right end, the slot
// of the host's PLAY or of a guest's prompt or note.
enum LobbyControl { kLobbyLeave, kLobbyRoomInfo, kLobbyMods, kLobbyStart };

struct LobbyLayout {
    LobbyControl control[4];
    FooterPlace place[4];
    int count = 0;
    int rows = 1;
};

// The guest's slot is as wide as the note it may show.
float start_slot_width(bool host) {
    if (host) return kStartWidth;
    const float note = ImGui::CalcTextSize(launcher_i18n_text(kWaitingNote)).x;
    return note > kStartWidth ? note : kStartWidth;
}

// The row flows onto more rows as the main footer does when the window is
// too narrow for it.
LobbyLayout lobby_layout(const LauncherModel *m, bool host, float w) {
    LobbyLayout l;
    FooterItem items[4];
    auto add = [&](LobbyControl c, FooterItem item) {
        l.control[l.count] = c;
        items[l.count++] = item;
    };
    add(kLobbyLeave, {150.0f, 10.0f, false});
    add(kLobbyRoomInfo, {130.0f, 10.0f, false});
    if (m->mod_provider) add(kLobbyMods, {130.0f, 10.0f, false});
    add(kLobbyStart, {start_slot_width(host), 0.0f, true});
    l.rows = footer_flow(items, l.count, w, l.place);
    return l;
}

// A button label, shortened with an ellipsis when the button is narrower.
std::string fitted(const char *label, float width) {
    const char *text = launcher_i18n_text(label);
    const float room = width - 2.0f * ImGui::GetStyle().FramePadding.x;
    // The id stays the label's, shortened or not.
    if (ImGui::CalcTextSize(text).x <= room) return std::string(text) + "###" + text;
    return elide_right(text, room, "\xE2\x80\xA6") + "###" + text;
}

bool leave_button(float width) {
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.72f, 0.2f, 0.24f, 1));
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4(0.84f, 0.28f, 0.32f, 1));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, ImVec4(0.58f, 0.14f, 0.18f, 1));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
    const bool pressed = ImGui::Button(fitted("Leave Lobby", width).c_str(), ImVec2(width, 46));
    ImGui::PopStyleColor(4);
    return pressed;
}

// The host's PLAY; for a guest who can play, a note that the host starts,
// else the prompt to select their game image. Buttons keep PLAY's width at
// the slot's right edge.
void start_slot(LauncherModel *m, const LauncherTheme &th, const LobbySnapshot &snap, ImVec2 at, float width) {
    const float button = width < kStartWidth ? width : kStartWidth;
    const ImVec2 button_at(at.x + width - button, at.y);
    if (!snap.host) {
        if (!snap.local_blocked) {
            ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + (46.0f - ImGui::GetTextLineHeight()) * 0.5f));
            ImGui::PushStyleColor(ImGuiCol_Text,
                                  ImVec4(th.text_muted.r, th.text_muted.g, th.text_muted.b, th.text_muted.a));
            ImGui::TextUnformatted(launcher_i18n_text(kWaitingNote));
            ImGui::PopStyleColor();
            return;
        }
        char label[64];
        np_text_printf(label, sizeof label, "Select %s\xE2\x80\xA6", launcher_model_media_noun(m));
        ImGui::SetCursorScreenPos(button_at);
        if (neon_cta("##lobby_select_rom", label, ImVec2(button, 46), true, true)) lobby_pick_game_rom(m);
        tooltip_at_once("The match cannot start until you select your copy of the game.");
        return;
    }
    const char *blocker = np_lobby_start_blocker(snap);
    ImGui::SetCursorScreenPos(button_at);
    if (neon_cta_focusable("##lobby_play", launcher_i18n_text("PLAY"), ImVec2(button, 46), blocker == nullptr,
                           true)) {
        np_lobby_start_match(m);
    }
    if (blocker) tooltip_at_once(launcher_i18n_text(blocker));
}

// Under the footer's last row, ending at PLAY's right edge: why PLAY waits,
// wrapped at the footer's width.
const float kReasonGap = 4.0f;

ImVec2 reason_size(const char *text, float width) {
    const ImVec2 one_line = ImGui::CalcTextSize(text);
    if (one_line.x <= width) return one_line;
    return ImVec2(width, ImGui::CalcTextSize(text, nullptr, false, width).y);
}

// The room the longest reason takes, so that the footer keeps its height
// whether PLAY waits or not and for whichever reason.
float reason_room(float width) {
    float most = 0.0f;
    for (int i = 0; const char *text = np_lobby_start_blocker_text(i); ++i)
        most = std::max(most, reason_size(launcher_i18n_text(text), width).y);
    return kReasonGap + most;
}

// Drawn without an item, as the main footer's status line is: the line
// takes no focus and makes the window scroll by nothing.
void start_reason(const LauncherTheme &th, const char *blocker, ImVec2 p0, float width, float y) {
    if (!blocker) return;
    const char *text = launcher_i18n_text(blocker);
    const ImVec2 size = reason_size(text, width);
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(),
                                        ImVec2(p0.x + width - size.x, y + kReasonGap),
                                        ImGui::GetColorU32(ImVec4(th.text_muted.r, th.text_muted.g, th.text_muted.b,
                                                                  th.text_muted.a)),
                                        text, nullptr, width);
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

float lobby_footer_height(const LauncherModel *m, float w) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return footer_rows_height(1);
    const bool host = local_hosts(np);
    const float rows = footer_rows_height(lobby_layout(m, host, w).rows);
    if (!host) return rows;
    return rows - kFooterBottom + std::max(kFooterBottom, reason_room(w));
}

void footer_lobby_row(LauncherModel *m, const LauncherTheme &th, ImVec2 p0, float w, float y) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return;
    LobbySnapshot snap;
    np_lobby_snapshot(m, np, &snap);
    const LobbyLayout l = lobby_layout(m, snap.host, w);
    // Start, Backspace and pad B bring the focus to the row's first button.
    if (nav_focus_shortcut_pressed()) ImGui::SetKeyboardFocusHere();
    for (int i = 0; i < l.count; ++i) {
        const ImVec2 at(p0.x + l.place[i].x, y + float(l.place[i].row) * (kFooterRowHeight + kFooterRowGap));
        const float width = l.place[i].width;
        ImGui::SetCursorScreenPos(at);
        switch (l.control[i]) {
        case kLobbyLeave:
            if (leave_button(width)) {
                leave_lobby(m, np);
                return;
            }
            break;
        case kLobbyRoomInfo:
            if (ImGui::Button(fitted(snap.host ? "Settings" : "Room Info", width).c_str(), ImVec2(width, 46))) {
                g_lobby_settings_synced = false;
                m->np_room_info_modal = 1;
            }
            set_item_tooltip(launcher_i18n_text(snap.host ? "Room address, match settings, and the mod plan"
                                                             : "Room address and the settings the host chose"));
            break;
        case kLobbyMods:
            if (ImGui::Button(fitted(snap.host ? "Mods" : "View Mods", width).c_str(), ImVec2(width, 46))) {
                m->np_lobby_mods_modal = 1;
            }
            set_item_tooltip(launcher_i18n_text(snap.host ? "Pick the mods everyone in this lobby will run"
                                                             : "See the mods the host has enabled for this lobby"));
            break;
        case kLobbyStart: start_slot(m, th, snap, at, width); break;
        }
    }
    if (snap.host) {
        const float last_row = y + float(l.rows - 1) * (kFooterRowHeight + kFooterRowGap);
        start_reason(th, np_lobby_start_blocker(snap), p0, w, last_row + kFooterRowHeight);
    }
}
