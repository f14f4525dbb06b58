// The first-run setup wizard's state: whether it opens at start, which page
// it shows, and when it may be finished.
#include <string.h>

#include "model/model_discs.h"
#include "model/model_gates.h"
#include "model/model_internal.h"

namespace {

// Decides whether the setup wizard opens, on which page, and when the player may leave it.
// lm_setup_required_test reads the flags that lm_toolchain_init_state fills, so the toolchain
// state must be set first. The finish query and the finish action share setup_complete and so
// apply the same conditions. A set of one disc or none counts as ready without a check of its
// discs.
bool all_discs_ready(const LauncherModel *m) {
    int discs = launcher_model_disc_count(m);
    return discs <= 1 || launcher_model_discs_ready_count(m) == discs;
}

bool setup_complete(const LauncherModel *m) {
    if (m->job_busy || !m->rom_set || !m->rom_path[0]) return false;
    if (m->bios_required && !m->bios_usable) return false;
    if (!all_discs_ready(m)) return false;
    if (m->needs_generation && !m->media_prepared) return false;
    if (lm_disc_based(m)) {
        if (!lm_disc_verdict_ok(m)) return false;
        // Only a flag of 0 blocks, and only where the track check applies.
        if (m->disc_check.track_check_applies && m->disc_check.tracks_flag == 0) return false;
    }
    return true;
}

} // namespace

void lm_toolchain_init_state(LauncherModel *m) {
    if (!m->toolchain_required) return;
    // A failed probe leaves the flag as it was; it does not clear it.
    if (m->toolchain_probe && m->toolchain_probe()) m->toolchain_ready = 1;
    if (m->toolchain_versions) {
        m->toolchain_update_available =
            m->toolchain_versions(m->toolchain_current_version, sizeof m->toolchain_current_version,
                                  m->toolchain_latest_version, sizeof m->toolchain_latest_version)
                ? 1
                : 0;
        // Terminated here because the host's callback may have filled the buffers to the last
        // byte.
        m->toolchain_current_version[sizeof m->toolchain_current_version - 1] = '\0';
        m->toolchain_latest_version[sizeof m->toolchain_latest_version - 1] = '\0';
    }
}

void lm_setup_required_test(LauncherModel *m) {
    if (!m->setup_enabled) return;
    // A BIOS that merely needs a rebuild does not open the wizard.
    bool bios_blocks = m->bios_required && !m->bios_usable && !m->bios_needs_rebuild;
    if (!lm_image_readable(m) || bios_blocks || m->setup_required) m->setup_open = 1;
    m->setup_page = LAUNCHER_SETUP_MEDIA;
    // Skipping an update settles the update only; a toolchain that is not ready stays pending.
    bool toolchain_pending = !m->toolchain_ready || (m->toolchain_update_available && !m->toolchain_update_skipped);
    if (m->setup_open && m->needs_generation && toolchain_pending) m->setup_page = LAUNCHER_SETUP_TOOLCHAIN;
}

int launcher_model_can_finish_setup(const LauncherModel *m) { return m && setup_complete(m) ? 1 : 0; }

void launcher_model_finish_setup(LauncherModel *m) {
    if (!m || !setup_complete(m)) return;
    lm_persist_setup_sidecars(m);
    m->setup_open = 0;
    m->status_text[0] = '\0';
    m->error_text[0] = '\0';
}

int launcher_model_setup_media_confirm_only(const LauncherModel *m) {
    return m && m->setup_enabled && !m->needs_generation && (m->prepare_disc_progress || m->prepare_disc) ? 1 : 0;
}

int launcher_model_setup_needs_bios_regen(const LauncherModel *m) {
    return m && m->setup_enabled && m->bios_required && m->settings.bios_path[0] && m->bios_needs_rebuild ? 1 : 0;
}

// The flag counts only while an image is selected and its verdict is still a failure.
int launcher_model_disc_refused_by_setup(const LauncherModel *m) {
    return m && m->rom_set && m->disc_refused_by_setup && m->disc_check.verdict == PALVO_LAUNCHER_DISC_FAILED ? 1 : 0;
}
