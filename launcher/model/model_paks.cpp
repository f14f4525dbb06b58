// Controller pak ports and their Transfer Pak inspection.
#include <string.h>

#include "model/model_internal.h"

int launcher_model_pak_ports(const LauncherModel *m) {
    if (!m) return 0;
    int ports = launcher_model_visible_player_count(m);
    if (!(m->profile && m->profile->pak_ports_unbounded) && ports > m->pak_port_count) ports = m->pak_port_count;
    return lm_clamp(ports, 0, 4);
}

void lm_inspect_tpak(LauncherModel *m, int port) {
    if (!m || port < 0 || port >= 4) return;
    memset(&m->tpak_info[port], 0, sizeof m->tpak_info[port]);
    m->tpak_inspected[port] = 0;
    const char *rom = m->settings.tpak_rom[port];
    if (!m->inspect_tpak || !rom[0]) return;
    const char *save = m->settings.tpak_save[port][0] ? m->settings.tpak_save[port] : nullptr;
    LauncherTpakInfo info;
    memset(&info, 0, sizeof info);
    if (m->inspect_tpak(rom, save, &info)) {
        m->tpak_info[port] = info;
        m->tpak_inspected[port] = 1;
    }
}
