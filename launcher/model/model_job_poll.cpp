// Taking a job's progress each frame and its result once, and turning the
// result into model state on the UI thread.
#include <string.h>

#include <chrono>
#include <thread>

#include "model/model_discs.h"
#include "model/model_gates.h"
#include "model/model_internal.h"
#include "model/model_job_record.h"
#include "model/model_jobs.h"
#include "model/model_rom_internal.h"

namespace {

// Turns a finished job into model state. The poll calls take, which passes on progress while the
// worker runs and, once done is set, copies the result into a JobResult and frees the record under
// g_prep_lock. That lock is released before the finish function for the job's kind runs, because a
// finisher may start another job and the start takes the same non-recursive lock.
struct JobResult {
    int kind;
    int result;
    char source[512];
    char output[512];
    char message[640];
    PrepJobIdentify identify;  // its file now belongs to the taker
};

const char *host_text(const char *text, const char *fallback) { return text && text[0] ? text : fallback; }

void set_status(LauncherModel *m, const char *text) { lm_copy_utf8(m->status_text, sizeof m->status_text, text); }

void set_error(LauncherModel *m, const char *message, const char *fallback) {
    lm_copy_utf8(m->error_text, sizeof m->error_text, message[0] ? message : fallback);
}

// The suspended flag is dropped whether or not setup opens, so a later failure does not reopen
// setup on its account.
void reopen_setup(LauncherModel *m) {
    if (m->setup_suspended_for_bios || m->needs_generation) {
        m->setup_open = 1;
        m->setup_page = 1;
    }
    m->setup_suspended_for_bios = 0;
}

void revert_bios(LauncherModel *m) {
    if (m->bios_revert_available) lm_bios_revert(m);
}

// Takes progress and, once the worker is done, the result. False while the
// job runs or when it is not this model's.
bool take(LauncherModel *m, JobResult *out) {
    std::lock_guard<std::mutex> lock(g_prep_lock);
    PrepJob &job = g_prep_job;
    if (job.owner != m) return false;
    if (job.progress_updated) {
        // A negative fraction means no figure is known and leaves job_progress alone: 0.4 followed
        // by -1 with a new text keeps 0.4 and changes the status line.
        if (job.progress >= 0.0f) m->job_progress = job.progress;
        if (job.progress_text[0]) set_status(m, job.progress_text);
        job.progress_updated = 0;
    }
    // Reading done under the lock that the worker set it under is what makes the worker's earlier
    // unlocked writes visible here.
    if (!job.done) return false;
    out->kind = job.kind;
    out->result = job.result;
    safe_copy(out->source, sizeof out->source, job.source);
    out->identify = job.identify;
    // The struct copy took the open file along, so the record lets go of its pointer; otherwise
    // two places would own one handle.
    job.identify.file = nullptr;
    safe_copy(out->output, sizeof out->output, job.output);
    safe_copy(out->message, sizeof out->message, job.message);
    // Without an owner the record is free for the next start, and the next poll returns false, so
    // a result is taken once.
    job.owner = nullptr;
    return true;
}

void finish_prepare_disc(LauncherModel *m, const JobResult &r) {
    if (r.result && r.output[0]) {
        // At once: a chained rebuild needs the worker next.
        lm_set_rom(m, r.output, false);
        m->error_text[0] = '\0';
        // With a rebuild chained on, keeping or reverting the BIOS and setting media_prepared are
        // left to finish_build, hence the return before them.
        if (m->rebuild_after_prepare && m->rebuild) {
            lm_job_start_chained_rebuild(m, r.output);
            return;
        }
        lm_bios_keep(m);
        m->setup_suspended_for_bios = 0;
        m->media_prepared = 1;
        set_status(m, host_text(m->disc_ready_text, "Disc ready."));
        return;
    }
    revert_bios(m);
    m->status_text[0] = '\0';
    set_error(m, r.message, "Disc prepare failed.");
    reopen_setup(m);
    // Must be read before lm_disc_verify, which can replace the verdict.
    bool was_refused = m->disc_check.verdict == 3;
    if (lm_disc_based(m)) lm_disc_verify(m);
    bool refused_now = m->disc_check.verdict == 3;
    // Marks a verdict of 3 that first appeared in this step. Going from 1 to 3 sets the flag, 3
    // before and after keeps its old value, and another verdict now clears it.
    m->disc_refused_by_setup = refused_now && (!was_refused || m->disc_refused_by_setup) ? 1 : 0;
}

// Rebuild and both optimisations: a new executable, maybe relaunched.
void finish_build(LauncherModel *m, const JobResult &r, const char *done_text, const char *restarting_text,
                  const char *failed_text) {
    // The output path is what gets relaunched, so a nonzero result without a path is handled as a
    // failure.
    if (!r.result || !r.output[0]) {
        revert_bios(m);
        m->status_text[0] = '\0';
        set_error(m, r.message, failed_text);
        reopen_setup(m);
        return;
    }
    safe_copy(m->relaunch_path, sizeof m->relaunch_path, r.output);
    lm_bios_keep(m);
    m->setup_suspended_for_bios = 0;
    lm_persist_setup_sidecars(m);
    m->media_prepared = 1;
    set_status(m, done_text);
    m->error_text[0] = '\0';
    if (m->relaunch_after_build) {
        set_status(m, restarting_text);
        m->action = 3;
    }
}

// Success clears both update flags, so update_pending turns false and the wizard can move on. A
// failure leaves them and toolchain_ready as they were.
void finish_toolchain(LauncherModel *m, const JobResult &r) {
    m->job_title[0] = '\0';
    if (!r.result) {
        m->status_text[0] = '\0';
        set_error(m, r.message, "Toolchain install failed.");
        return;
    }
    set_status(m, "Build tools ready — continue with BIOS and disc.");
    m->toolchain_ready = 1;
    m->toolchain_update_available = 0;
    m->toolchain_update_skipped = 0;
    m->setup_page = 1;
    m->error_text[0] = '\0';
}

void finish_bios_prepare(LauncherModel *m, const JobResult &r) {
    m->job_title[0] = '\0';
    if (r.result) {
        lm_bios_keep(m);
        launcher_model_refresh_bios_status(m);
        m->error_text[0] = '\0';
        set_status(m, host_text(m->bios_ready_text, "BIOS ready."));
    } else {
        revert_bios(m);
        m->status_text[0] = '\0';
        set_error(m, r.message, "BIOS prepare failed.");
    }
    reopen_setup(m);
}

void finish_import(LauncherModel *m, const JobResult &r) {
    m->job_title[0] = '\0';
    m->status_text[0] = '\0';
    const char *text = r.result ? "Content imported. Changes apply on PLAY."
                                : (r.message[0] ? r.message : "Content import failed; previous selection retained.");
    lm_copy_utf8(m->mod_status, sizeof m->mod_status, text);
}

void finish_identify(LauncherModel *m, const JobResult &r) {
    m->job_title[0] = '\0';
    m->status_text[0] = '\0';
    // Called after a failed read too. The source path tells which image the digests belong to, and
    // r.identify hands over the open file.
    lm_rom_identify_finished(m, r.source, r.identify, r.result != 0);
}

} // namespace

// Blocks the caller and polls about once a millisecond. Taking the result clears job_busy and ends
// the loop. A held identification can stretch the wait by the ten seconds of wait_while_held.
void launcher_model_finish_identify(LauncherModel *m) {
    while (m && m->job_busy && lm_job_identifying(m)) {
        launcher_model_poll_prepare_disc(m);
        if (m->job_busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void launcher_model_poll_prepare_disc(LauncherModel *m) {
    if (!m) return;
    // Advances on every call, with or without a job; at 0.02 a call it wraps after about 50 calls.
    m->job_spinner += 0.02f;
    if (m->job_spinner > 1.0f) m->job_spinner = 0.0f;
    JobResult r;
    if (!take(m, &r)) return;
    // Cleared before the switch because finish_prepare_disc can start a rebuild that sets job_busy
    // again; clearing it afterwards would make that running job look idle.
    m->job_busy = 0;
    m->job_progress = -1.0f;
    switch (r.kind) {
    case kJobRebuild:
        finish_build(m, r, host_text(m->build_done_text, "Build complete."), "Build complete — restarting…",
                     "Rebuild failed.");
        break;
    case kJobPgo:
        finish_build(m, r, host_text(m->pgo_done_text, "FMV optimize complete."), "FMV optimize complete — restarting…",
                     "FMV optimize failed.");
        break;
    case kJobFmvTiming:
        finish_build(m, r, host_text(m->fmv_timing_done_text, "FMV timing applied."),
                     "FMV timing applied — restarting…", "FMV timing apply failed.");
        break;
    case kJobToolchain: finish_toolchain(m, r); break;
    case kJobBiosPrepare: finish_bios_prepare(m, r); break;
    case kJobContentImport: finish_import(m, r); break;
    case kJobIdentify: finish_identify(m, r); break;
    default: finish_prepare_disc(m, r); break;
    }
}
