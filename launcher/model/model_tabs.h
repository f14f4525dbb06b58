// The player and memory-card tabs of the dashboard.
#ifndef PALVO_MODEL_TABS_H
#define PALVO_MODEL_TABS_H

struct LauncherModel;

// Number of player tabs (0: none) and the selected one within them.
int launcher_model_player_tabs(const LauncherModel *model);
int launcher_model_player_tab(const LauncherModel *model);
void launcher_model_set_player_tab(LauncherModel *model, int tab);
// Number of memory-card tabs (0: none) and the selected one within them.
int launcher_model_card_tabs(const LauncherModel *model);
int launcher_model_card_tab(const LauncherModel *model);
void launcher_model_set_card_tab(LauncherModel *model, int tab);

#endif
