// The settings page (view 1), composed from the console's settings panels.
#ifndef PALVO_SETTINGS_PAGE_H
#define PALVO_SETTINGS_PAGE_H

struct LauncherModel;
struct LauncherTheme;

void draw_settings(LauncherModel *model, const LauncherTheme *theme);

#endif
