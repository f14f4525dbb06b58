// The SAVES panel of the dashboard: memory-card slots, battery save and the
// card manager button.
#ifndef PALVO_SAVE_PANEL_H
#define PALVO_SAVE_PANEL_H

struct LauncherModel;
struct LauncherTheme;

void panel_save_draw(LauncherModel *model, const LauncherTheme *theme);
// The game password and the battery save's line with Import and Clear; also
// drawn by the game panel.
void draw_save_row(LauncherModel *model, const LauncherTheme *theme);

#endif
