// Controller pak ports and their Transfer Pak cartridges.
#include <string.h>

#include "core/utf8_cut.h"
#include "model/model_internal.h"
#include "model/model_save_media.h"

namespace {

// Guards the setters below: the port must be one the dashboard shows now, so a call for a hidden
// port changes nothing.
bool shown_port(const LauncherModel *m, int port) {
    return m && port >= 0 && port < 4 && port < launcher_model_pak_ports(m);
}

}  // namespace

int launcher_model_pak_ports(const LauncherModel *m) {
    if (!m) return 0;
    // Ports follow the visible players, capped by pak_port_count unless the profile lifts that
    // cap. With 4 players and pak_port_count 2 the result is 2, or 4 when unbounded.
    int ports = launcher_model_visible_player_count(m);
    if (!(m->profile && m->profile->pak_ports_unbounded) && ports > m->pak_port_count) ports = m->pak_port_count;
    return lm_clamp(ports, 0, 4);
}

void lm_inspect_tpak(LauncherModel *m, int port) {
    if (!m || port < 0 || port >= 4) return;
    // Clearing comes first, so a removed ROM or a failed inspection leaves no details of the
    // previous cartridge behind.
    memset(&m->tpak_info[port], 0, sizeof m->tpak_info[port]);
    m->tpak_inspected[port] = 0;
    const char *rom = m->settings.tpak_rom[port];
    if (!m->inspect_tpak || !rom[0]) return;
    const char *save = m->settings.tpak_save[port][0] ? m->settings.tpak_save[port] : nullptr;
    // The host fills a local copy that reaches the model only on success, so a half-filled result
    // is dropped.
    LauncherTpakInfo info;
    memset(&info, 0, sizeof info);
    if (m->inspect_tpak(rom, save, &info)) {
        // The host fills fixed text fields; each ends inside its own field.
        utf8_seal(info.cart_title);
        utf8_seal(info.save_title);
        utf8_seal(info.save_id);
        m->tpak_info[port] = info;
        m->tpak_inspected[port] = 1;
    }
}

void launcher_model_set_tpak_rom(LauncherModel *m, int port, const char *path) {
    if (!shown_port(m, port) || !lm_path_fits(m, path, sizeof m->settings.tpak_rom[port])) return;
    safe_copy(m->settings.tpak_rom[port], sizeof m->settings.tpak_rom[port], path ? path : "");
    // Choosing a ROM also switches the pak on, even after it was switched off; an empty path
    // leaves the switch alone.
    if (m->settings.tpak_rom[port][0]) m->settings.pak_kind[port] = 1;
    lm_inspect_tpak(m, port);
}

void launcher_model_set_tpak_save(LauncherModel *m, int port, const char *path) {
    if (!shown_port(m, port) || !lm_path_fits(m, path, sizeof m->settings.tpak_save[port])) return;
    safe_copy(m->settings.tpak_save[port], sizeof m->settings.tpak_save[port], path ? path : "");
    lm_inspect_tpak(m, port);
}

void launcher_model_clear_tpak(LauncherModel *m, int port) {
    if (!shown_port(m, port)) return;
    m->settings.tpak_rom[port][0] = '\0';
    m->settings.tpak_save[port][0] = '\0';
    // 0 is the automatic setting, which counts as off while no ROM is set.
    m->settings.pak_kind[port] = 0;
    lm_inspect_tpak(m, port);
}
