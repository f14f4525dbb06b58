// Model initialisation and commit.
#include <atomic>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "model/model_internal.h"
#include "platform/platform_process.h"

namespace {

void warn_code_page_once() {
    static std::atomic<bool> warned{false};
    unsigned cp = launcher_platform_code_page();
    if (cp == 65001u || warned.exchange(true)) return;
    fprintf(stderr, "[launcher] process code page is %u, not UTF-8; paths with non-ASCII characters may not open\n", cp);
}

bool nothing_at(const char *path) {
    struct stat st;
    return stat(path, &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The lock takes effect only after this first selection, so a host that fixes
// the game image fixes it to the path it gave. An image the player named is
// theirs: missing or not, it is the one shown, so its verdict tells them.
void select_start_rom(LauncherModel *m, const PalvoLauncherCGameDescriptor *d, const char *game_path,
                      const char *named_image) {
    if (named_image && *named_image) {
        launcher_model_set_rom(m, named_image);
    } else if (d && d->lock_rom_path) {
        launcher_model_set_rom(m, game_path);
    } else {
        char chosen[1024];
        lm_start_rom_choice(m, game_path, chosen, sizeof chosen);
        // The host's default path is no choice of the player's: when nothing
        // is there, no image is chosen yet, rather than one that went missing.
        if (game_path && strcmp(chosen, game_path) == 0 && chosen[0] && nothing_at(chosen)) chosen[0] = '\0';
        launcher_model_set_rom(m, chosen);
    }
    if (!d) return;
    m->lock_rom_path = d->lock_rom_path ? 1 : 0;
    m->artwork_dir = d->artwork_dir;
    m->offers_quick_mods = d->offers_quick_mods ? 1 : 0;
}

void inspect_memcards(LauncherModel *m) {
    if (!m->inspect_memcard) return;
    for (int slot = 0; slot < 2; ++slot) {
        if (m->settings.memcard_path[slot][0]) lm_inspect_memcard(m, slot);
    }
}

void setup_starting_values(LauncherModel *m) {
    m->view = LAUNCHER_VIEW_DASHBOARD;
    m->action = 0;
    m->setup_page = 1;
    m->toolchain_auto_download = 1;
    m->builtin_bios_offered = 1;
    m->bios_usable = m->bios_required ? 0 : 1;
    m->job_progress = -1.0f;
    if (!m->toolchain_required) {
        m->toolchain_probe = nullptr;
        m->toolchain_ensure = nullptr;
        m->toolchain_versions = nullptr;
        m->toolchain_missing_text = nullptr;
    }
}

} // namespace

void launcher_model_init(LauncherModel *m, const PalvoLauncherCSettings *settings,
                         const PalvoLauncherCGameDescriptor *d, const char *game_path) {
    launcher_model_init_with_image(m, settings, d, game_path, nullptr);
}

void launcher_model_init_with_image(LauncherModel *m, const PalvoLauncherCSettings *settings,
                                    const PalvoLauncherCGameDescriptor *d, const char *game_path,
                                    const char *named_image) {
    if (!m) return;
    memset(m, 0, sizeof *m);
    warn_code_page_once();
    lm_copy_host_values(m, d);
    if (settings) memcpy(&m->settings, settings, sizeof m->settings);
    lm_normalize_settings(m, d);
    lm_lobby_starting_values(m);
    lm_take_defaults(m, d);
    lm_choose_profile(m, d);
    lm_init_players(m);
    lm_normalize_pad_modes(m);
    for (int port = 0; port < launcher_model_pak_ports(m); ++port) lm_inspect_tpak(m, port);
    lm_normalize_display(m);
    select_start_rom(m, d, game_path, named_image);

    launcher_model_password_reload(m);
    inspect_memcards(m);
    setup_starting_values(m);
    launcher_model_refresh_bios_status(m);
    lm_netplay_at_start(m);
    lm_toolchain_init_state(m);
    lm_setup_required_test(m);
    lm_init_binding_texts(m);
}

void launcher_model_commit(LauncherModel *m, PalvoLauncherCSettings *settings) {
    if (!m) return;
    if (settings) memcpy(settings, &m->settings, sizeof *settings);
    lm_persist_cart_rom(m);
}
