// The launch states: 0 idle, 1 requested, 2 announced, 3 due.
#ifndef PALVO_MODEL_LAUNCH_STATE_H
#define PALVO_MODEL_LAUNCH_STATE_H

struct LauncherModel;

// Called once per frame before the frame is built: 1 -> 2; 2 -> 3 when no
// action is pending, answering 1 exactly once per launch.
int launcher_model_launch_due(LauncherModel *model);
// Keeps the launch due when ok, else back to idle.
void launcher_model_launch_finish(LauncherModel *model, bool ok);

#endif
