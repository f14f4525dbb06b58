// The player and memory-card tabs of the dashboard.
#ifndef PALVO_MODEL_TABS_H
#define PALVO_MODEL_TABS_H

struct LauncherModel;

void launcher_model_set_player_tab(LauncherModel *model, int tab);
void launcher_model_set_card_tab(LauncherModel *model, int tab);

#endif
