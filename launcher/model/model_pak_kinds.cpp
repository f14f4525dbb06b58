#include "model/model_pak_kinds.h"

#include "model/launcher_model.h"

namespace {

int n64_pak_options = 1;
int32_t *n64_pak_choices = nullptr;  // the host's array, one kind per port

bool valid_port(const LauncherModel *m, int port) {
    return m && port >= 0 && port < 4 && port < launcher_model_pak_ports(m);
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
    const int kind = m->settings.pak_kind[port];
    return kind > 0 || (kind == 0 && m->settings.tpak_rom[port][0] != '\0');
}

int launcher_model_n64_pak_kind(const LauncherModel *m, int port) {
    if (!valid_port(m, port)) return 0;
    if (n64_pak_choices) return n64_pak_choices[port];
    return launcher_model_tpak_enabled(m, port) ? 1 : 0;
}
