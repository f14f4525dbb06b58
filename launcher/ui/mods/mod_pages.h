// The two pages of the Mods view, the Quick Mods list of the SAVES panel and
// the ROM PATCH row.
#ifndef PALVO_MOD_PAGES_H
#define PALVO_MOD_PAGES_H

#include <string>

#include "core/api/palvo_mod_provider.h"

struct LauncherModel;
struct LauncherTheme;

void draw_mod_features(LauncherModel *model, const LauncherTheme *theme);
void draw_mod_packages(LauncherModel *model, const LauncherTheme *theme);
void draw_quick_mods(LauncherModel *model, const LauncherTheme *theme);
void draw_rom_patch(LauncherModel *model, const LauncherTheme *theme);

// The features list's order: category, title, package id, then id, each
// compared byte by byte.
bool mod_feature_less(const PalvoLauncherCModFeature &a, const PalvoLauncherCModFeature &b);
// What the features page's search looks in: the feature's texts joined by
// spaces, and "EXPERIMENTAL" or "DEVELOPER" for those stages.
std::string mod_feature_haystack(const PalvoLauncherCModFeature &feature);

#endif
