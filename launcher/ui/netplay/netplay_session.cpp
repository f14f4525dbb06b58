// np_effective_name is complete; connecting only asks the service for a
// fresh list, and the network settings are not written yet.
#include "ui/netplay/netplay_session.h"

#include "model/launcher_model.h"

const char *np_effective_name(const LauncherModel *m) {
    if (!m) return "";
    const PalvoLauncherCNetplayCallbacks *np = m->netplay;
    if (m->netplay_on && np && np->signin_state && np->signin_name && np->signin_state(np->user_data) == 2) {
        const char *name = np->signin_name(np->user_data);
        if (name && name[0]) return name;
    }
    return m->settings.player_name;
}

void np_connect_and_list(LauncherModel *m) {
    if (!m || !m->netplay_on || !m->netplay) return;
    if (m->netplay->refresh_lobbies) m->netplay->refresh_lobbies(m->netplay->user_data);
    m->np_browser_active = 1;
}

void np_save_network_settings(LauncherModel *) {}
