/*
 * Derives the number of player and memory-card tabs from the profile, the host's limits and the
 * settings, and fits the stored tab into that number at each read, so a selection outlives a
 * temporary drop in the count.
 */
#include "model/model_tabs.h"

#include "model/model_internal.h"

int launcher_model_player_tabs(const LauncherModel *m) {
    if (!m || m->hide_player_tabs) return 0;
    const int n = m->max_players;
    if (n <= 1) {
        const int *src = m->settings.source;
        const bool mouse = src[0] == LAUNCHER_SRC_PS1_MOUSE || src[1] == LAUNCHER_SRC_PS1_MOUSE;
        // A single player gets a second tab only while one of the first two sources is an offered
        // PS1 mouse.
        return m->offers_mouse_source && mouse ? 2 : 0;
    }
    if (n == 2 || (lm_profile_is(m, "psx") && !m->settings.multitap)) return 2;
    return n < 8 ? n : 8;
}

int launcher_model_player_tab(const LauncherModel *m) {
    const int tabs = launcher_model_player_tabs(m);
    if (tabs == 0 || m->player_tab < 0) return 0;
    // A stored tab 5 with two tabs reads as 1.
    return m->player_tab < tabs - 1 ? m->player_tab : tabs - 1;
}

void launcher_model_set_player_tab(LauncherModel *m, int tab) {
    if (m) m->player_tab = lm_clamp(tab, 0, int(kLauncherMaxPlayers) - 1);
}

int launcher_model_card_tabs(const LauncherModel *m) {
    if (!m || !m->profile || !m->profile->dashboard_tabbed) return 0;
    if (m->profile->save_kind != LAUNCHER_SAVE_MEMORY_CARDS) return 0;
    // Any slot number but 1 counts as two; a positive card_slot_count can lower that but not raise
    // it.
    int n = m->profile->card_slots == 1 ? 1 : 2;
    if (m->card_slot_count > 0 && m->card_slot_count < n) n = m->card_slot_count;
    return n;
}

int launcher_model_card_tab(const LauncherModel *m) {
    const int tabs = launcher_model_card_tabs(m);
    if (tabs == 0 || m->card_tab < 0) return 0;
    return m->card_tab < tabs - 1 ? m->card_tab : tabs - 1;
}

void launcher_model_set_card_tab(LauncherModel *m, int tab) {
    if (m) m->card_tab = tab <= 0 ? 0 : 1;
}
