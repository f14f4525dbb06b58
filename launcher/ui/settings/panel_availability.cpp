// Whether a panel of the registry is shown for this console and host.
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_offers.h"
#include "model/model_pak_kinds.h"
#include "ui/settings/settings_panels.h"

int avail_identity(const LauncherModel *m) { return m && m->offers_player_name ? 1 : 0; }

// Memory cards are enough by themselves. Battery saves also need a known location, and other save
// kinds get no panel.
int avail_save(const LauncherModel *m) {
    if (!m || !m->profile) return 0;
    if (m->profile->save_kind == LAUNCHER_SAVE_MEMORY_CARDS) return 1;
    // Either a non-empty path or the per-ROM flag counts as a location; an empty path does not.
    const bool location = (m->native_save_path && m->native_save_path[0]) || m->native_save_path_for_rom;
    return m->profile->save_kind == LAUNCHER_SAVE_BATTERY && location ? 1 : 0;
}

// Offered when the player tabs are hidden, because panel_controller_draw then draws nothing and
// with it no pak card. One port with pak kind 1 is enough.
int avail_tpak(const LauncherModel *m) {
    if (!m || !m->hide_player_tabs) return 0;
    const int ports = launcher_model_pak_ports(m);
    for (int port = 0; port < ports; ++port) {
        if (launcher_model_n64_pak_kind(m, port) == 1) return 1;
    }
    return 0;
}

int avail_input(const LauncherModel *m) {
    return launcher_model_multitap_available(m) || launcher_model_multitap_analog_available(m) ||
                   launcher_model_virtual_stylus_available(m)
               ? 1
               : 0;
}

int avail_system(const LauncherModel *m) { return launcher_model_bios_applies(m) ? 1 : 0; }

int avail_solar(const LauncherModel *m) { return m && m->offers_solar_sensor ? 1 : 0; }
