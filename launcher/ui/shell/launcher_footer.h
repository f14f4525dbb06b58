// The footer under every view: the gradient line and the row of buttons
// with PLAY at its right end.
#ifndef LAUNCHER_FOOTER_H
#define LAUNCHER_FOOTER_H

struct LauncherModel;
struct LauncherTheme;

void draw_footer(LauncherModel *model, const LauncherTheme *theme);

#endif
