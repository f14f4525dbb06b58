// View switching, the controller view, restore defaults and the scroll helper.
#include <string.h>

#include "model/model_internal.h"

namespace {

bool is_netplay_view(int v) {
    return v == LAUNCHER_VIEW_NETPLAY || v == LAUNCHER_VIEW_LOBBY || v == LAUNCHER_VIEW_NETPLAY_MODE ||
           v == LAUNCHER_VIEW_SIGNIN;
}

} // namespace

LauncherModel *launcher_model_set_view(LauncherModel *m, int v) {
    // The cast turns a negative view into a very large number, so one test rejects both -1 and 10
    // and keeps the current view.
    if (!m || static_cast<unsigned>(v) > 9u) return m;
    if (is_netplay_view(v)) {
        // The hook is called only on entering the netplay views, so moving between browser and
        // lobby does not repeat it.
        if (m->netplay_on && !m->netplay_views_active) {
            m->netplay_views_active = 1;
            if (m->lobby_hook) m->lobby_hook(1);
        }
    } else if (v == LAUNCHER_VIEW_DASHBOARD && m->netplay_views_active) {
        // Only the dashboard ends the netplay period; passing through settings, for example, keeps
        // the flag and calls no hook.
        m->netplay_views_active = 0;
        if (m->lobby_hook) m->lobby_hook(0);
    }
    // Leaving the browser drops its pending list request; it asks again on return.
    if (m->view == LAUNCHER_VIEW_NETPLAY && v != LAUNCHER_VIEW_NETPLAY) m->np_browser_active = 0;
    m->view = v;
    return m;
}

void launcher_model_open_config(LauncherModel *m, int player) {
    if (!m) return;
    m->view = LAUNCHER_VIEW_CONTROLLER;
    m->config_player = lm_clamp(player, 0, kLauncherMaxPlayers - 1);
}

int launcher_model_can_restore_defaults(const LauncherModel *m) { return m ? m->has_host_defaults : 0; }

void launcher_model_request_restore_defaults(LauncherModel *m) {
    if (m && m->has_host_defaults) m->restore_defaults_open = 1;
}

void launcher_model_restore_defaults(LauncherModel *m) {
    if (!m || !m->has_host_defaults) return;
    // The copy below overwrites the whole record, so this value is saved first and put back
    // afterwards.
    int record_replay = m->settings.record_replay;
    memcpy(&m->settings, &m->host_defaults, sizeof m->settings);
    m->settings.record_replay = record_replay;
    // The host's defaults were stored as given, so the limits applied to the settings at start are
    // applied again here.
    lm_normalize_rewind(&m->settings);
    m->settings.run_ahead = lm_clamp(m->settings.run_ahead, 0, 4);
    m->restore_defaults_open = 0;
}

void launcher_model_cancel_restore_defaults(LauncherModel *m) {
    if (m) m->restore_defaults_open = 0;
}

const char *launcher_model_user_dir(const LauncherModel *m) { return m ? m->user_dir : ""; }

const char *launcher_model_media_noun(const LauncherModel *m) {
    return m && m->media_noun && m->media_noun[0] ? m->media_noun : "ROM";
}

// Returns how far to scroll: positive is down, negative is up, and 0 means no move.
float launcher_model_scroll_into_view(float top, float bottom, float view_top, float view_bottom, float margin) {
    float lo = top - margin;
    float hi = bottom + margin;
    if (hi > view_bottom) {
        float up = lo - view_top;
        if (up <= 0.0f) return 0.0f;
        float down = hi - view_bottom;
        // The smaller distance keeps the item's top in view. With a view of 0 to 100 and margin
        // 10, an item at 90 to 130 moves by 40 (up is 80), while one at 50 to 300 also moves by
        // 40, not 210.
        return down < up ? down : up;
    }
    return view_top > lo ? lo - view_top : 0.0f;
}
