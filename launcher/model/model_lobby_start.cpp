// Netplay lobby values the model starts with.
#include <stdio.h>

#include "model/model_internal.h"

// Runs before any room exists as far as these values go: they are the fixed starting points that
// lm_netplay_at_start may later replace with the room's own.
void lm_lobby_starting_values(LauncherModel *m) {
    PalvoLauncherCSettings &s = m->settings;
    // With netplay switched off the host's table is not asked anything.
    const PalvoLauncherCNetplayCallbacks *np = m->netplay_on ? m->netplay : nullptr;
    // A name already in the settings wins. The host's default only fills an empty one, and it goes
    // into the settings first so that the copies below pick it up.
    if (!s.player_name[0] && np && np->get_default_player_name) {
        safe_copy(s.player_name, sizeof s.player_name, np->get_default_player_name(np->user_data));
    }
    safe_copy(m->np_player_name, sizeof m->np_player_name, s.player_name);
    if (np && np->get_lobby_url) safe_copy(m->np_lobby_url, sizeof m->np_lobby_url, np->get_lobby_url(np->user_data));
    // Tested again because the name may still be empty here; the lobby name is then left alone
    // instead of becoming "'s Lobby".
    if (s.player_name[0]) lm_format(m->np_host_lobby_name, sizeof m->np_host_lobby_name, "%s's Lobby", s.player_name);
    safe_copy(m->np_host_port, sizeof m->np_host_port, "7777");
    safe_copy(m->np_direct_port, sizeof m->np_direct_port, "7777");
    safe_copy(m->np_direct_host, sizeof m->np_direct_host, "127.0.0.1");
    safe_copy(m->np_host_ip, sizeof m->np_host_ip, "Detecting...");
    m->np_selected_lobby = -1;
    m->np_selected_lobby_id[0] = '\0';
    m->np_input_delay = 6;
    m->np_manual_input_delay = 0;
    m->np_input_prediction = 10;
    m->np_manual_input_prediction = 0;
    m->np_rollback = 1;
    m->np_room_size = 0;
}

void lm_netplay_at_start(LauncherModel *m) {
    if (!m->netplay_open_at_start || !m->netplay_on) return;
    launcher_model_set_view(m, LAUNCHER_VIEW_NETPLAY);
    m->np_browser_active = 1;
    m->np_lan_lobby = 0;
    const PalvoLauncherCNetplayCallbacks *np = m->netplay;
    m->np_lan_host[0] = '\0';
    // Outside a room, only the browser view and an empty LAN host are set.
    if (!np->in_room || !np->in_room(np->user_data)) return;
    if (m->netplay_start_target && m->netplay_start_target[0]) {
        safe_copy(m->np_lan_host, sizeof m->np_lan_host, m->netplay_start_target);
    }
    if (np->get_rollback) m->np_rollback = np->get_rollback(np->user_data) ? 1 : 0;
    // The room's delay is held to 2 through 20, so 0 becomes 2 and 25 becomes 20.
    if (np->get_input_delay) m->np_input_delay = lm_clamp(np->get_input_delay(np->user_data), 2, 20);
}
