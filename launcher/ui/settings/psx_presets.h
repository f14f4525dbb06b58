// The PlayStation picture presets, Faithful and Best: one step that sets a
// fixed list of the host's runtime options, enhancement switches and the
// launcher's own display settings.
#ifndef PALVO_PSX_PRESETS_H
#define PALVO_PSX_PRESETS_H

#include "core/api/palvo_mod_provider.h"

struct LauncherModel;

struct PsxPresetValue {
    const char *package_id;
    const char *feature_id;  // null: any feature of the package
    const char *key;
    const char *faithful;
    const char *best;
};

// Whether the row's option exists, can be written and takes both values;
// fills the feature and the option when it does.
bool psx_preset_entry(const LauncherModel *model, const PsxPresetValue &row, PalvoLauncherCModFeature *feature,
                      PalvoLauncherCModOption *option);
bool psx_preset_available(const LauncherModel *model);
// "Faithful", "Best" or "Custom".
const char *psx_current_preset(const LauncherModel *model);
void psx_apply_preset(LauncherModel *model, bool best);

#endif
