// The START FROM list of the dashboard: power on, a save-state slot or a
// replay.
#ifndef LAUNCHER_START_FROM_H
#define LAUNCHER_START_FROM_H

struct LauncherModel;
struct LauncherTheme;

// Draws inside the child region the dashboard opened and ends it.
void draw_start_from(LauncherModel *model, const LauncherTheme *theme);

#endif
