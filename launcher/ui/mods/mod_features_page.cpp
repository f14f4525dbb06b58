// The least of the features page: the status line and the titles of the
// listed features.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "ui/mods/mod_pages.h"
#include "ui/mods/mod_records.h"
#include "ui/mods/mod_visibility.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/shell/launcher_root_parts.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"

void draw_mod_features(LauncherModel *m, const LauncherTheme *theme) {
    eyebrow_tracked(launcher_i18n_text("FEATURES"));
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!p || !p->feature_count || !p->feature_get) return;
    if (m->mod_status[0]) {
        root_text_wrapped_colored((theme ? *theme : widget_theme()).warn, m->mod_status);
        ImGui::Spacing();
    }
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature feature;
        if (mod_get_feature(p, i, &feature) && launcher_mod_feature_listed(p, &feature)) {
            ImGui::TextUnformatted(feature.title);
        }
    }
}
