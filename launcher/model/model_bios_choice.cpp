// Choosing a system file: the selection flow with its confirmation, the PLAY
// prompt, and the rebuild that a BIOS not yet in the build needs.
#include <string.h>

#include "model/model_discs.h"
#include "model/model_gates.h"
#include "model/model_internal.h"
#include "model/model_jobs.h"
#include "platform/files/launcher_files.h"

namespace {

const char kNeedsRebuildText[] =
    "This retail BIOS is not compiled into the current build. Generate & rebuild to add it (or Use OpenBIOS).";

// The path to store for a pick: absolute when it can be made so, else as
// given. False (with the reason in error_text) when it does not fit.
bool bios_candidate(LauncherModel *m, const char *path, char *out, size_t size) {
    // An empty pick succeeds with an empty candidate, which stands for the built-in BIOS; false is
    // kept for a path that does not fit.
    out[0] = '\0';
    if (!path || !path[0]) return true;
    if (launcher_absolute_path(path, out, size)) return true;
    if (!lm_path_fits(m, path, size)) return false;
    safe_copy(out, size, path);
    return true;
}

// Settles on a path: the pending pick and the saved previous path are dropped, so there is nothing
// left to revert to. The path is stored before the refresh because the refresh inspects
// settings.bios_path.
void store_bios(LauncherModel *m, const char *path) {
    safe_copy(m->settings.bios_path, sizeof m->settings.bios_path, path);
    m->bios_pending_path[0] = '\0';
    m->bios_revert_available = 0;
    m->bios_previous_path[0] = '\0';
    launcher_model_refresh_bios_status(m);
    lm_persist_setup_sidecars(m);
}

void ask_confirmation(LauncherModel *m, const char *candidate, const char *message) {
    safe_copy(m->bios_pending_path, sizeof m->bios_pending_path, candidate);
    // Kept in a local copy because the refresh below clears bios_message; the copy is put back at
    // the end if the refresh supplied no text.
    char text[256];
    safe_copy(text, sizeof text, message[0] ? message : kNeedsRebuildText);
    safe_copy(m->bios_message, sizeof m->bios_message, text);
    if (!m->setup_open) {
        m->bios_confirm_open = 1;
        return;
    }
    // Inside the wizard the change applies at once and is undone if the
    // rebuild fails; the first previous path survives several changes.
    if (!m->bios_revert_available) {
        // With A in use, picking B and then C leaves A as the previous path, so a revert returns
        // to A and not to B.
        safe_copy(m->bios_previous_path, sizeof m->bios_previous_path, m->settings.bios_path);
    }
    safe_copy(m->settings.bios_path, sizeof m->settings.bios_path, candidate);
    m->bios_revert_available = 1;
    launcher_model_refresh_bios_status(m);
    if (!m->bios_message[0]) safe_copy(m->bios_message, sizeof m->bios_message, text);
}

// The guard matters: with no change to undo, the previous path is empty, and a revert would
// replace the player's BIOS with it.
void revert_if_available(LauncherModel *m) {
    if (m->bios_revert_available) lm_bios_revert(m);
}

void reopen_wizard(LauncherModel *m, LauncherSetupPage page) {
    m->setup_open = 1;
    m->setup_page = page;
    m->setup_suspended_for_bios = 0;
}

// Carries out whatever makes the chosen BIOS part of the build.
void rebuild_for_bios(LauncherModel *m) {
    m->setup_open = 0;
    m->bios_confirm_open = 0;
    m->bios_play_prompt_open = 0;
    // This route comes first and skips the toolchain and disc checks below.
    if (m->bios_prepare && m->settings.bios_path[0]) {
        launcher_model_begin_bios_prepare(m);
        return;
    }
    if (m->toolchain_required) {
        if (m->toolchain_probe && m->toolchain_probe()) m->toolchain_ready = 1;
        if (!m->toolchain_ready) {
            // A player who came from the wizard, or who still needs a generated build, goes back
            // to the toolchain page with the new BIOS kept; otherwise the change is undone, as
            // nothing can build it.
            if (m->setup_suspended_for_bios || m->needs_generation) {
                reopen_wizard(m, LAUNCHER_SETUP_TOOLCHAIN);
            } else {
                revert_if_available(m);
            }
            return;
        }
    }
    if (m->rom_set && m->rom_path[0] && (m->prepare_disc_progress || m->prepare_disc)) {
        lm_persist_setup_sidecars(m);
        char path[512];
        safe_copy(path, sizeof path, m->rom_path);
        launcher_model_start_prepare_disc(m, path);
        return;
    }
    // Reached when the disc image or the prepare callback is missing: no job can start, so the
    // pick is undone before the wizard shows the media page.
    revert_if_available(m);
    reopen_wizard(m, LAUNCHER_SETUP_MEDIA);
}

bool regen_applies(const LauncherModel *m) {
    return m->setup_enabled && m->bios_required && m->settings.bios_path[0] && m->bios_needs_rebuild;
}

} // namespace

void lm_bios_revert(LauncherModel *m) {
    char previous[512];
    safe_copy(previous, sizeof previous, m->bios_previous_path);
    store_bios(m, previous);
}

void lm_bios_keep(LauncherModel *m) {
    if (!m->bios_revert_available) return;
    m->bios_pending_path[0] = '\0';
    m->bios_revert_available = 0;
    m->bios_previous_path[0] = '\0';
    lm_persist_setup_sidecars(m);
}

void launcher_model_set_bios_path(LauncherModel *m, const char *path) {
    if (!m) return;
    char candidate[512];
    if (!bios_candidate(m, path, candidate, sizeof candidate)) return;
    store_bios(m, candidate);
}

// Unlike launcher_model_set_bios_path, this consults the inspector. Picking the current path again
// changes nothing, the empty path is stored whatever the inspector says, and without an inspector
// the pick is stored unchecked.
void launcher_model_request_bios_path(LauncherModel *m, const char *path) {
    if (!m) return;
    char candidate[512];
    if (!bios_candidate(m, path, candidate, sizeof candidate)) return;
    const char *current = m->settings.bios_path;
    if (strcmp(candidate, current) == 0) return;
    if (!lm_bios_has_inspector(m)) {
        store_bios(m, candidate);
        return;
    }
    LauncherBiosReport r;
    bool ran = lm_inspect_bios(m, candidate, &r);
    if (!candidate[0]) {
        store_bios(m, "");
        return;
    }
    char message[256];
    lm_bios_report_message(r, message, sizeof message);
    // The order of the cases counts: needs_rebuild is tested before usable, so a file with both
    // set still goes to confirmation.
    if (!ran) {
        ask_confirmation(m, candidate, "BIOS verification failed.");
    } else if (r.needs_rebuild) {
        ask_confirmation(m, candidate, message);
    } else if (r.usable) {
        store_bios(m, candidate);
    } else {
        // A rejected file leaves the settings as they were; only the message and bios_rejected
        // change, until the next refresh clears them.
        safe_copy(m->bios_message, sizeof m->bios_message, message[0] ? message : "That file is not a usable BIOS.");
        m->bios_rejected = 1;
    }
}

void launcher_model_bios_confirm_accept(LauncherModel *m) {
    if (!m || m->job_busy) return;
    m->bios_confirm_open = 0;
    // The old path must be saved before the pending one overwrites it, since lm_bios_revert has no
    // other source for it.
    safe_copy(m->bios_previous_path, sizeof m->bios_previous_path, m->settings.bios_path);
    safe_copy(m->settings.bios_path, sizeof m->settings.bios_path, m->bios_pending_path);
    m->bios_revert_available = 1;
    launcher_model_refresh_bios_status(m);
    if (m->setup_enabled) {
        rebuild_for_bios(m);
        return;
    }
    lm_bios_revert(m);
    m->setup_suspended_for_bios = 0;
}

void launcher_model_bios_confirm_cancel(LauncherModel *m) {
    if (!m) return;
    m->bios_confirm_open = 0;
    m->bios_pending_path[0] = '\0';
    if (m->setup_suspended_for_bios) {
        m->setup_suspended_for_bios = 0;
        m->setup_open = 1;
    }
    launcher_model_refresh_bios_status(m);
}

void launcher_model_bios_play_prompt(LauncherModel *m) {
    if (m) m->bios_play_prompt_open = 1;
}

void launcher_model_bios_play_use_openbios(LauncherModel *m) {
    if (!m) return;
    m->bios_play_prompt_open = 0;
    launcher_model_request_bios_path(m, "");
}

void launcher_model_bios_play_cancel(LauncherModel *m) {
    if (m) m->bios_play_prompt_open = 0;
}

void launcher_model_bios_play_generate(LauncherModel *m) {
    if (!m || m->job_busy) return;
    m->bios_play_prompt_open = 0;
    if (m->setup_enabled) {
        rebuild_for_bios(m);
        return;
    }
    revert_if_available(m);
    m->setup_suspended_for_bios = 0;
}

// Null means either that nothing blocks or that a rebuild does not apply, so callers must test the
// latter separately, as launcher_model_can_start_bios_regen does. When several reasons hold, the
// first one tested is returned.
const char *launcher_model_setup_bios_regen_blocker(const LauncherModel *m) {
    if (!m || !regen_applies(m)) return nullptr;
    if (m->job_busy) return "Wait for the current job to finish";
    // The prepare route in rebuild_for_bios uses no disc, so the disc tests below are skipped.
    if (m->bios_prepare) return nullptr;
    if (!m->prepare_disc_progress && !m->prepare_disc) return "Generate is unavailable (project/SDK not found)";
    if (!m->rom_path[0] || !lm_image_readable(m)) return "Select a disc image first";
    // For a set, each disc must be ready: 2 of 3 still blocks, while a single disc skips this
    // test.
    int discs = launcher_model_disc_count(m);
    if (discs > 1 && launcher_model_discs_ready_count(m) < discs) return "Locate every disc of the set first";
    if (lm_disc_based(m) && !lm_disc_verdict_ok(m)) return "Disc image not accepted";
    return nullptr;
}

int launcher_model_can_start_bios_regen(const LauncherModel *m) {
    return m && regen_applies(m) && !launcher_model_setup_bios_regen_blocker(m) ? 1 : 0;
}

void launcher_model_setup_start_bios_regen(LauncherModel *m) {
    if (!m || !regen_applies(m) || launcher_model_setup_bios_regen_blocker(m)) return;
    // Noted before rebuild_for_bios closes the wizard, so that a missing toolchain or a cancelled
    // confirmation can reopen it.
    if (m->setup_open) m->setup_suspended_for_bios = 1;
    if (m->job_busy) return;
    rebuild_for_bios(m);
}
