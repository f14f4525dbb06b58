#include "model/model_tabs.h"

#include "model/launcher_model.h"

void launcher_model_set_player_tab(LauncherModel *m, int tab) {
    if (m) m->player_tab = tab < 0 ? 0 : (tab > 7 ? 7 : tab);
}

int launcher_model_card_tabs(const LauncherModel *m) {
    if (!m || !m->profile || !m->profile->dashboard_tabbed || m->profile->save_kind != 2) return 0;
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
