/*
 * Holds the fixed table of launcher panels and answers which of them a page may show. A page
 * passes its own list of ids to find_composed, which looks the id up in the table and then runs
 * the row's availability test against the model. The rows are constant, so the returned pointers
 * stay valid for the whole run.
 */
#include "ui/shell/launcher_panels.h"

#include <cstring>

#include "model/launcher_model.h"
#include "ui/settings/settings_panels.h"
#include "ui/shell/launcher_game_panel.h"
#include "ui/cards/save_panel.h"

// New rows go above the null one, where the search stops.
const LauncherPanel kPanelRegistry[] = {
    {"game", kPanelDashboard, kSlotLeft, nullptr, panel_game_draw},
    {"controller", kPanelDashboard, kSlotRight, nullptr, panel_controller_draw},
    {"identity", kPanelDashboard, kSlotRight, avail_identity, panel_identity_draw},
    {"save", kPanelDashboard, kSlotAcross, avail_save, panel_save_draw},
    {"tpak", kPanelDashboard, kSlotRight, avail_tpak, panel_tpak_draw},
    {"video", kPanelSettings, kSlotLeft, nullptr, panel_video_draw},
    {"audio", kPanelSettings, kSlotRight, nullptr, panel_audio_draw},
    {"input", kPanelSettings, kSlotRight, avail_input, panel_input_draw},
    {"system", kPanelSettings, kSlotRight, avail_system, panel_system_draw},
    {"solar", kPanelSettings, kSlotRight, avail_solar, panel_solar_draw},
    {"hotkeys", kPanelSettings, kSlotAcross, nullptr, panel_hotkeys_draw},
    {"controller_config", kPanelOwnView, kSlotAcross, nullptr, panel_controller_config_draw},
    {nullptr, 0, 0, nullptr, nullptr},
};

const LauncherPanel *launcher_panels_all(void) { return kPanelRegistry; }

const LauncherPanel *launcher_panel_find(const char *id) {
    if (!id) return nullptr;
    for (const LauncherPanel *p = kPanelRegistry; p->id; ++p) {
        if (std::strcmp(p->id, id) == 0) return p;
    }
    return nullptr;
}

int launcher_panel_available(const LauncherPanel *panel, const LauncherModel *model) {
    if (!panel) return 0;
    if (!panel->available) return 1;
    return panel->available(model) != 0 ? 1 : 0;
}

// Being listed comes first: a panel the page does not name is refused even if it is available. An
// id that is listed but unknown also gives null, because launcher_panel_available answers 0 for a
// null row.
const LauncherPanel *find_composed(const char *const *ids, const char *id, const LauncherModel *model) {
    if (!ids || !id) return nullptr;
    bool listed = false;
    for (const char *const *p = ids; *p; ++p) {
        if (std::strcmp(*p, id) == 0) {
            listed = true;
            break;
        }
    }
    if (!listed) return nullptr;
    const LauncherPanel *row = launcher_panel_find(id);
    return launcher_panel_available(row, model) ? row : nullptr;
}

// A missing model, profile or id counts as another console.
bool is_ps2_host(const LauncherModel *model) {
    return model && model->profile && model->profile->id && std::strcmp(model->profile->id, "ps2") == 0;
}
