// Choosing the system profile and settling the players at start.
#include <string.h>

#include "model/model_internal.h"

namespace {

// Tolerates a missing profile or id and answers false for either.
bool profile_is(const LauncherModel *m, const char *id) {
    return m->profile && m->profile->id && strcmp(m->profile->id, id) == 0;
}

bool profile_has_mode(const LauncherSystemProfile *p, int mode) {
    for (int i = 0; i < p->pad_mode_count; ++i) {
        if (p->pad_modes[i].mode == mode) return true;
    }
    return false;
}

} // namespace

void lm_choose_profile(LauncherModel *m, const PalvoLauncherCGameDescriptor *d) {
    // A null descriptor or a name without a profile falls through to a choice by offers: one of
    // the five tested below is enough for PlayStation, none gives SNES. The profile is therefore
    // set on return, which lm_init_players and lm_normalize_pad_modes depend on, since they read
    // it unchecked.
    const LauncherSystemProfile *p = d ? launcher_system_profile_for_name(d->console_name) : nullptr;
    if (!p) {
        bool wants_psx = d && (d->offers_input_sources || d->offers_window_size || d->offers_renderer ||
                               d->offers_supersampling || d->bios_required);
        p = wants_psx ? &kSystemProfilePsx : &kSystemProfileSnes;
    }
    m->profile = p;
    m->start_offered = p == &kSystemProfilePsx ? 1 : 0;
    m->start_count = 0;
    m->start_selected = -1;
}

void lm_init_players(LauncherModel *m) {
    int host = m->max_players > 0 ? m->max_players : 1;
    // A host limit of 0 or less counts as 1; a host limit of 8 with a profile limit of 5 gives 5.
    m->max_players = host < m->profile->player_limit ? host : m->profile->player_limit;
    // Hosting starts at 2 players unless the service offers larger rooms.
    m->np_host_max_players = 2;
    const PalvoLauncherCNetplayCallbacks *np = m->netplay;
    if (!m->netplay_on) return;
    if (np->room_max_players) {
        int answer = np->room_max_players(np->user_data, 0);
        // An answer of 1 or less keeps the 2 set above; 12 is stored as 8.
        if (answer > 1) m->np_host_max_players = answer < 8 ? answer : 8;
    }
    if (np->rollback_default) {
        // Asked after the room size is settled because that size is an argument; a negative answer
        // leaves np_rollback as it was.
        int answer = np->rollback_default(np->user_data, m->np_host_max_players);
        if (answer >= 0) m->np_rollback = answer ? 1 : 0;
    }
}

void lm_normalize_pad_modes(LauncherModel *m) {
    PalvoLauncherCSettings &s = m->settings;
    if (!m->offers_input_sources) return;
    if (!m->offers_pad_modes) {
        for (int i = 0; i < kLauncherMaxPlayers; ++i) s.pad_mode[i] = m->fixed_pad_mode;
        return;
    }
    const LauncherSystemProfile *p = m->profile;
    for (int i = 0; i < kLauncherMaxPlayers; ++i) {
        int &mode = s.pad_mode[i];
        // Has to come before the table check, which would replace mode 3 whenever the profile does
        // not list it.
        if (mode == 3 && m->offers_negcon && profile_is(m, "psx")) continue;
        if (p->pad_mode_count > 0) {
            if (!profile_has_mode(p, mode)) mode = p->pad_modes[0].mode;
            continue;
        }
        // Reached only for a profile that lists no pad modes; a keyboard seat ends at 2 whatever
        // was stored.
        if (mode == 0 || mode == 3) mode = 1;
        if (s.source[i] == LAUNCHER_SRC_KEYBOARD) mode = 2;
    }
}
