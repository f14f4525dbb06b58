/*
 * A toggle request with the setting off only raises skip_confirm_open; the setting itself changes
 * in the confirm call, and cancel just lowers the flag.
 */
#include "model/model_skip_launcher.h"

#include "model/launcher_model.h"

void launcher_model_request_skip_toggle(LauncherModel *m) {
    if (!m) return;
    if (m->settings.skip_launcher) {
        m->settings.skip_launcher = 0;
    } else {
        m->skip_confirm_open = 1;
    }
}

void launcher_model_skip_confirm(LauncherModel *m) {
    if (!m) return;
    m->settings.skip_launcher = 1;
    m->skip_confirm_open = 0;
}

void launcher_model_skip_cancel(LauncherModel *m) {
    if (m) m->skip_confirm_open = 0;
}
