/*
 * Moves the launch state forward by at most one step per call, so a request and its due answer
 * come from separate calls.
 */
#include "model/model_launch_state.h"

#include "model/launcher_model.h"

int launcher_model_launch_due(LauncherModel *m) {
    if (!m) return 0;
    if (m->launch_state == 1) {
        m->launch_state = 2;
        return 0;
    }
    if (m->launch_state == 2 && m->action == 0) {
        m->launch_state = 3;
        return 1;
    }
    return 0;
}

void launcher_model_launch_finish(LauncherModel *m, bool ok) {
    if (m) m->launch_state = ok ? 3 : 0;
}
