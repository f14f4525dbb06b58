// The "Skip launcher on boot" switch: turning it off happens at once,
// turning it on asks first.
#ifndef PALVO_MODEL_SKIP_LAUNCHER_H
#define PALVO_MODEL_SKIP_LAUNCHER_H

struct LauncherModel;

void launcher_model_request_skip_toggle(LauncherModel *model);
void launcher_model_skip_confirm(LauncherModel *model);
void launcher_model_skip_cancel(LauncherModel *model);

#endif
