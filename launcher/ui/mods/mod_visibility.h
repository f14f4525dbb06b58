// Which of the provider's features and packages the player sees. The
// provider may be null.
#ifndef PALVO_MOD_VISIBILITY_H
#define PALVO_MOD_VISIBILITY_H

#include "core/api/palvo_mod_provider.h"

// 1 when the feature is marked concealed and the provider conceals.
int launcher_mod_feature_concealed(const PalvoLauncherCModProvider *provider, const PalvoLauncherCModFeature *feature);

// Non-zero when the feature appears in the mod lists: the runtime-settings
// package never does, and a concealed feature only while enabled under a
// provider that does not conceal.
int launcher_mod_feature_listed(const PalvoLauncherCModProvider *provider, const PalvoLauncherCModFeature *feature);

// Non-zero unless the provider conceals and every feature of the package is
// concealed (a package without features stays listed).
int launcher_mod_package_listed(const PalvoLauncherCModProvider *provider, const char *package_id);

// How many features launcher_mod_feature_listed would show.
int launcher_mod_listed_feature_count(const PalvoLauncherCModProvider *provider);

#endif
