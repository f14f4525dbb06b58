// The launcher window's life between the driver's preparations and its
// commit: GUI context, textures, fonts, style and the frame loop.
#ifndef LAUNCHER_BACKEND_H
#define LAUNCHER_BACKEND_H

#include <stdint.h>

struct LauncherPlatform;
struct LauncherModel;
struct LauncherTheme;
struct LauncherModPreparation;

// Runs the frame loop on an opened platform until the model asks for an
// action or the window closes. Returns the action (LauncherAction).
int launcher_backend_run(LauncherPlatform *platform, LauncherModel *model, const LauncherTheme *theme);

const char *launcher_backend_name(void);

// The launch step run when the launch becomes due: ROM patch, mod commit,
// then the launch action. False stops the launch.
bool launch_play_now(LauncherModel *model);

// The loop's preparation record while it runs; null before and after.
extern LauncherModPreparation *s_launch_commit;

#endif
