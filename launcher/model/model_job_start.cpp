// The operations that start a job, each with its own preconditions.
#include <string.h>

#include "model/model_internal.h"
#include "model/model_job_record.h"
#include "model/model_jobs.h"
#include "model/model_rom_internal.h"

namespace {

// Checks whether a job may start and hands its kind, source path and texts to lm_job_start, which
// fills the record, marks the model busy and launches the worker. The two FMV optimisations take
// two steps: a request opens a confirmation, and accepting it starts the job. Host texts replace
// the built-in ones when they are set and not empty.
const char *host_text(const char *text, const char *fallback) { return text && text[0] ? text : fallback; }

// job_busy covers this model alone; the record is shared, so a worker running for another model
// must block the start too.
bool can_start(const LauncherModel *m) { return m && !m->job_busy && !lm_job_record_in_use(m); }

// The selected image for the build jobs; false with error_text set when none.
bool image_for_build(LauncherModel *m, const char *missing) {
    if (m->rom_path[0]) return true;
    safe_copy(m->error_text, sizeof m->error_text, missing);
    return false;
}

void start_optimisation(LauncherModel *m, int kind, const char *missing, const char *title, const char *status) {
    if (!image_for_build(m, missing)) return;
    lm_job_start(m, kind, m->rom_path, title, status);
}

} // namespace

void launcher_model_start_prepare_disc(LauncherModel *m, const char *path) {
    if (!can_start(m) || !(m->prepare_disc_progress || m->prepare_disc) || !path || !path[0]) return;
    if (!lm_path_fits(m, path, sizeof g_prep_job.source)) return;
    // A local copy keeps the path intact if the caller passed m->rom_path itself and lm_set_rom
    // rewrites it.
    char source[512];
    safe_copy(source, sizeof source, path);
    // At once: the job record is needed for the preparation right after.
    if (!m->rom_set || strcmp(m->rom_path, source) != 0) lm_set_rom(m, source, false);
    lm_persist_setup_sidecars(m);
    // The empty title clears an older heading, whereas a null title would leave it standing.
    lm_job_start(m, kJobPrepareDisc, source, "", host_text(m->prepare_status_text, "Preparing disc image…"));
}

void launcher_model_start_rebuild(LauncherModel *m) {
    if (!can_start(m) || !m->rebuild) return;
    if (!image_for_build(m, "Select a ROM before rebuilding.")) return;
    lm_job_start(m, kJobRebuild, m->rom_path, "", host_text(m->build_status_text, "Building game…"));
}

// Opens the question and nothing more. Accepting checks again, since a job may have started in
// between.
void launcher_model_request_pgo_optimize(LauncherModel *m) {
    if (m && !m->job_busy && m->pgo_optimize) m->pgo_confirm_open = 1;
}

void launcher_model_pgo_confirm_cancel(LauncherModel *m) {
    if (m) m->pgo_confirm_open = 0;
}

void launcher_model_pgo_confirm_accept(LauncherModel *m) {
    if (!can_start(m) || !m->pgo_optimize) return;
    // Closed before the image check, so a missing image shows its error without the dialog; when
    // the start is blocked above, the dialog stays open.
    m->pgo_confirm_open = 0;
    start_optimisation(m, kJobPgo, "Select a disc image before optimizing FMV.", "Optimize FMV Playback",
                       host_text(m->pgo_status_text, "Optimizing FMV (instrument → train → rebuild)…"));
}

void launcher_model_request_fmv_timing_optimize(LauncherModel *m) {
    if (m && !m->job_busy && m->fmv_timing_optimize) m->fmv_timing_confirm_open = 1;
}

void launcher_model_fmv_timing_confirm_cancel(LauncherModel *m) {
    if (m) m->fmv_timing_confirm_open = 0;
}

void launcher_model_fmv_timing_confirm_accept(LauncherModel *m) {
    if (!can_start(m) || !m->fmv_timing_optimize) return;
    m->fmv_timing_confirm_open = 0;
    start_optimisation(m, kJobFmvTiming, "Select a disc image before applying FMV timing.", "Apply FMV Timing Opt",
                       host_text(m->fmv_timing_status_text, "Regenerating sources and rebuilding…"));
}

void launcher_model_begin_bios_prepare(LauncherModel *m) {
    if (!can_start(m) || !m->bios_prepare || !m->settings.bios_path[0]) return;
    lm_job_start(m, kJobBiosPrepare, m->settings.bios_path, host_text(m->bios_prepare_title, "Prepare this BIOS"),
                 host_text(m->bios_prepare_status, "Compiling your BIOS for this build…"));
}

// Skips can_start: the poll has already freed the record and cleared job_busy. The image must not
// point into g_prep_job, which lm_job_prepare zeroes before copying the source; the caller passes
// its own JobResult copy.
void lm_job_start_chained_rebuild(LauncherModel *m, const char *image) {
    lm_job_start(m, kJobRebuild, image, nullptr, host_text(m->build_status_text, "Building game…"));
}
