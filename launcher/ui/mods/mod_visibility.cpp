/*
 * Works out what the mod lists show from a feature's concealed and enabled marks and from whether
 * the provider conceals. The package test and the count go through the provider's features with
 * mod_get_feature and skip those that cannot be read. Nothing is cached, so each call asks the
 * provider again.
 */
#include "ui/mods/mod_visibility.h"

#include <cstring>

#include "model/mod_records.h"

namespace {

// The package whose options live on the settings pages instead.
const char kRuntimeSettingsPackage[] = "psx.runtime.settings";

bool conceals(const PalvoLauncherCModProvider *p) { return p && p->conceal; }

bool can_list_features(const PalvoLauncherCModProvider *p) { return p && p->feature_count && p->feature_get; }

}  // namespace

int launcher_mod_feature_concealed(const PalvoLauncherCModProvider *p, const PalvoLauncherCModFeature *feature) {
    return feature && feature->concealed && conceals(p) ? 1 : 0;
}

int launcher_mod_feature_listed(const PalvoLauncherCModProvider *p, const PalvoLauncherCModFeature *feature) {
    if (!feature) return 0;
    // The comparison is bounded by the field's size, so it stays inside the field even without a
    // terminator.
    if (std::strncmp(feature->package_id, kRuntimeSettingsPackage, sizeof feature->package_id) == 0) return 0;
    if (!feature->concealed) return 1;
    if (conceals(p)) return 0;
    return feature->enabled ? 1 : 0;
}

int launcher_mod_package_listed(const PalvoLauncherCModProvider *p, const char *package_id) {
    // Without a concealing provider, or a way to list its features, there is no ground to hide a
    // package.
    if (!can_list_features(p) || !package_id || !conceals(p)) return 1;
    const int count = p->feature_count(p->user_data);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature feature;
        if (!mod_get_feature(p, i, &feature)) continue;
        if (std::strcmp(feature.package_id, package_id) != 0) continue;
        if (!feature.concealed) return 1;
        any = true;
    }
    // Two concealed features give 0; none found gives 1.
    return any ? 0 : 1;
}

int launcher_mod_listed_feature_count(const PalvoLauncherCModProvider *p) {
    if (!can_list_features(p)) return 0;
    const int count = p->feature_count(p->user_data);
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature feature;
        if (mod_get_feature(p, i, &feature) && launcher_mod_feature_listed(p, &feature)) ++listed;
    }
    return listed;
}
