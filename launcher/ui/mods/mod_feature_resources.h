// Switching a mod feature on or off from a page other than the mods view.
#ifndef PALVO_MOD_FEATURE_RESOURCES_H
#define PALVO_MOD_FEATURE_RESOURCES_H

#include "ui/mods/palvo_mod_provider.h"

struct LauncherModel;

// Switches one listed feature through the provider; a refusal goes to the
// status line. The system-file status is refreshed afterwards.
void change_mod_feature(LauncherModel *model, const PalvoLauncherCModFeature *feature, bool enabled);

#endif
