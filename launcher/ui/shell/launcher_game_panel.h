// The dashboard's game panel: box art, the chosen game image and its state.
#ifndef LAUNCHER_GAME_PANEL_H
#define LAUNCHER_GAME_PANEL_H

struct LauncherModel;
struct LauncherTheme;

void panel_game_draw(LauncherModel *model, const LauncherTheme *theme);

#endif
