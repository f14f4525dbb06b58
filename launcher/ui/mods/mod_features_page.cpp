// The least of the features page: the titles of the listed features.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "ui/mods/mod_pages.h"
#include "ui/mods/mod_visibility.h"
#include "ui/settings/eyebrow_tracked.h"

void draw_mod_features(LauncherModel *m, const LauncherTheme *) {
    eyebrow_tracked(launcher_i18n_text("FEATURES"));
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!p || !p->feature_count || !p->feature_get) return;
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature feature{};
        if (p->feature_get(p->user_data, i, &feature) && launcher_mod_feature_listed(p, &feature)) {
            ImGui::TextUnformatted(feature.title);
        }
    }
}
