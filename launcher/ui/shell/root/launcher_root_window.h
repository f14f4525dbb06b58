// The launcher's one window, drawn every frame.
#ifndef LAUNCHER_ROOT_WINDOW_H
#define LAUNCHER_ROOT_WINDOW_H

struct LauncherModel;
struct LauncherTheme;

void draw_ui(LauncherModel *model, const LauncherTheme *theme, int width);

#endif
