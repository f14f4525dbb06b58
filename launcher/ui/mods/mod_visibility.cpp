#include "ui/mods/mod_visibility.h"

#include <cstring>

int launcher_mod_feature_listed(const PalvoLauncherCModProvider *provider, const PalvoLauncherCModFeature *feature) {
    if (!feature) return 0;
    if (std::strcmp(feature->package_id, "psx.runtime.settings") == 0) return 0;
    if (!feature->concealed) return 1;
    if (provider && provider->conceal) return 0;
    return feature->enabled ? 1 : 0;
}
