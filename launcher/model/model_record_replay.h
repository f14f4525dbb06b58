// The record-replay option: offered by the host while no game runs.
#ifndef PALVO_MODEL_RECORD_REPLAY_H
#define PALVO_MODEL_RECORD_REPLAY_H

struct LauncherModel;

int launcher_model_record_replay_available(const LauncherModel *model);
// The host's tooltip, or null when it gave none.
const char *launcher_model_record_replay_tooltip(const LauncherModel *model);
void launcher_model_toggle_record_replay(LauncherModel *model);

#endif
