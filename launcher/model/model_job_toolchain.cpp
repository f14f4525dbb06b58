// The build toolchain: whether the wizard may move on, and installing or
// updating it on the worker.
#include "model/model_internal.h"
#include "model/model_job_record.h"
#include "model/model_jobs.h"

namespace {

// Decides whether the wizard can leave the toolchain page and starts an install or update when one
// is needed. A ready toolchain with no unskipped update needs no job; otherwise the worker
// downloads one or unpacks the selected zip. Skipping an update makes it stop counting as pending,
// which opens the way to the media page.
bool update_pending(const LauncherModel *m) { return m->toolchain_update_available && !m->toolchain_update_skipped; }

void toolchain_now_ready(LauncherModel *m) {
    m->toolchain_ready = 1;
    m->setup_page = LAUNCHER_SETUP_MEDIA;
}

} // namespace

int launcher_model_can_advance_toolchain(const LauncherModel *m) {
    if (!m || !m->toolchain_required) return 1;
    if (m->job_busy) return 0;
    if (m->toolchain_ready && !update_pending(m)) return 1;
    // A source to install from is enough to advance. With a pending update, no automatic download
    // and no zip, the answer is 0 until the update is skipped.
    return m->toolchain_auto_download || m->toolchain_zip_path[0] ? 1 : 0;
}

void launcher_model_skip_toolchain_update(LauncherModel *m) {
    if (!m || !m->toolchain_required || !m->toolchain_ready || !m->toolchain_update_available) return;
    m->toolchain_update_skipped = 1;
    m->setup_page = LAUNCHER_SETUP_MEDIA;
    m->error_text[0] = '\0';
    safe_copy(m->status_text, sizeof m->status_text, "Keeping current toolchain — continue with BIOS and disc.");
}

void launcher_model_start_ensure_toolchain(LauncherModel *m) {
    if (!m || m->job_busy) return;
    if (!m->toolchain_required) {
        toolchain_now_ready(m);
        return;
    }
    bool update = update_pending(m);
    // The probe is asked when the toolchain is not yet marked ready; a pending update bypasses it,
    // so the download still runs.
    if (!m->toolchain_ready && m->toolchain_probe && m->toolchain_probe() && !update) {
        m->toolchain_ready = 1;
    }
    if (m->toolchain_ready && !update) {
        toolchain_now_ready(m);
        m->error_text[0] = '\0';
        safe_copy(m->status_text, sizeof m->status_text, "Using existing portable toolchain.");
        return;
    }
    if (!m->toolchain_ensure) {
        safe_copy(m->error_text, sizeof m->error_text, "Toolchain install is not available in this build.");
        return;
    }
    if (!m->toolchain_auto_download && !m->toolchain_zip_path[0]) {
        safe_copy(m->error_text, sizeof m->error_text,
                  "Select a cmake-clang-v1 toolchain zip, or enable automatic download.");
        return;
    }
    if (lm_job_record_in_use(m)) return;
    // Zeroes the record, so the argument and zip path must be filled in after this call and before
    // the thread starts.
    lm_job_prepare(m, kJobToolchain, "");
    const char *status;
    if (m->toolchain_auto_download) {
        // 2 asks for an update, 1 for a first download and 0 for the zip. Automatic download wins
        // over a selected zip, whose path is then not passed on.
        g_prep_job.argument = update ? 2 : 1;
        status = update ? "Downloading toolchain update…" : "Downloading portable cmake/clang…";
    } else {
        g_prep_job.argument = 0;
        safe_copy(g_prep_job.toolchain_text, sizeof g_prep_job.toolchain_text, m->toolchain_zip_path);
        status = "Installing toolchain from zip…";
    }
    lm_job_mark_busy(m, update ? "Updating build tools…" : "Installing build tools…", status);
    lm_job_launch_thread(m);
}
