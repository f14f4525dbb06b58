// Choosing a disc of the set and a "start from" entry.
#ifndef PALVO_MODEL_SELECTION_H
#define PALVO_MODEL_SELECTION_H

struct LauncherModel;

void launcher_model_select_disc(LauncherModel *model, int index);
int launcher_model_select_start(LauncherModel *model, int index);

#endif
