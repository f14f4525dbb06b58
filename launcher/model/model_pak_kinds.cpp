#include "model/model_pak_kinds.h"

#include "model/model_internal.h"

namespace {

int n64_pak_options = 1;
int32_t *n64_pak_choices = nullptr;  // the host's array, one kind per port

bool valid_port(const LauncherModel *m, int port) {
    return m && port >= 0 && port < 4 && port < launcher_model_pak_ports(m);
}

// The Transfer Pak by the settings alone: on when switched on, or automatic
// with a cartridge ROM set.
bool tpak_on_in_settings(const LauncherModel *m, int port) {
    const int kind = m->settings.pak_kind[port];
    return kind > 0 || (kind == 0 && m->settings.tpak_rom[port][0] != '\0');
}

}  // namespace

int32_t palvo_launcher_set_n64_pak_options(int32_t count, int32_t *kinds) {
    n64_pak_choices = kinds;
    n64_pak_options = kinds ? count : 1;
    return 1;
}

int launcher_model_n64_pak_options(void) { return n64_pak_options; }

int launcher_model_tpak_enabled(const LauncherModel *m, int port) {
    if (!valid_port(m, port)) return 0;
    if (n64_pak_choices) return n64_pak_choices[port] == 1;
    return tpak_on_in_settings(m, port) ? 1 : 0;
}

int launcher_model_n64_pak_kind(const LauncherModel *m, int port) {
    if (!valid_port(m, port)) return 0;
    if (n64_pak_choices) return n64_pak_choices[port];
    return launcher_model_tpak_enabled(m, port) ? 1 : 0;
}

void launcher_model_set_n64_pak_kind(LauncherModel *m, int port, int kind) {
    if (!valid_port(m, port)) return;
    if (n64_pak_choices) {
        n64_pak_choices[port] = kind;
        return;
    }
    int32_t &stored = m->settings.pak_kind[port];
    if (stored == -1) {
        if (kind != 0) stored = 1;
        return;
    }
    const int on = tpak_on_in_settings(m, port) ? 1 : 0;
    if (kind == on) return;
    stored = kind != 0 ? 1 : -1;
}

// With the host's own choices the toggle flips that port's entry between
// the Transfer Pak and no pak, as the settings' switch would be hidden.
void launcher_model_toggle_tpak(LauncherModel *m, int port) {
    if (!valid_port(m, port)) return;
    if (n64_pak_choices) {
        n64_pak_choices[port] = n64_pak_choices[port] == 1 ? 0 : 1;
        return;
    }
    m->settings.pak_kind[port] = tpak_on_in_settings(m, port) ? -1 : 1;
}
