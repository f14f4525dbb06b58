/*
 * Switches the record-replay setting for the host. The toggle asks the availability check first,
 * so a running game, a missing offer or a null model leaves the setting unchanged.
 */
#include "model/model_record_replay.h"

#include "model/launcher_model.h"

int launcher_model_record_replay_available(const LauncherModel *m) {
    return m && m->offers_record_replay && !m->game_running ? 1 : 0;
}

const char *launcher_model_record_replay_tooltip(const LauncherModel *m) {
    return m && m->record_replay_tooltip && m->record_replay_tooltip[0] ? m->record_replay_tooltip : nullptr;
}

void launcher_model_toggle_record_replay(LauncherModel *m) {
    if (!launcher_model_record_replay_available(m)) return;
    m->settings.record_replay = m->settings.record_replay ? 0 : 1;
}
