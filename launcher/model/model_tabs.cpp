#include "model/model_tabs.h"

#include "model/launcher_model.h"

void launcher_model_set_player_tab(LauncherModel *m, int tab) {
    if (m) m->player_tab = tab < 0 ? 0 : (tab > 7 ? 7 : tab);
}

void launcher_model_set_card_tab(LauncherModel *m, int tab) {
    if (m) m->card_tab = tab <= 0 ? 0 : 1;
}
