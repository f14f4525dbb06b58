// Which of the provider's features the player sees.
#ifndef PALVO_MOD_VISIBILITY_H
#define PALVO_MOD_VISIBILITY_H

#include "ui/mods/palvo_mod_provider.h"

// Non-zero when the feature appears in the mod lists: the runtime-settings
// package never does, and a concealed feature only while enabled under a
// provider that does not conceal.
int launcher_mod_feature_listed(const PalvoLauncherCModProvider *provider, const PalvoLauncherCModFeature *feature);

#endif
