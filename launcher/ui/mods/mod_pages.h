// The two pages of the Mods view and the ROM PATCH row.
#ifndef PALVO_MOD_PAGES_H
#define PALVO_MOD_PAGES_H

struct LauncherModel;
struct LauncherTheme;

void draw_mod_features(LauncherModel *model, const LauncherTheme *theme);
void draw_mod_packages(LauncherModel *model, const LauncherTheme *theme);
void draw_rom_patch(LauncherModel *model, const LauncherTheme *theme);

#endif
