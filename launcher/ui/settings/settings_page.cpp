// The least of the settings page: the console's settings panels that are
// available, one below the other.
#include "ui/settings/settings_page.h"

#include <imgui.h>

#include "model/launcher_model.h"
#include "ui/shell/launcher_panels.h"

void draw_settings(LauncherModel *m, const LauncherTheme *theme) {
    if (!m || !m->profile || !m->profile->settings_panels) return;
    bool first = true;
    for (const char *const *id = m->profile->settings_panels; *id; ++id) {
        const LauncherPanel *panel = find_composed(m->profile->settings_panels, *id, m);
        if (!panel) continue;
        if (!first) ImGui::Spacing();
        panel->draw(m, theme);
        first = false;
    }
}
