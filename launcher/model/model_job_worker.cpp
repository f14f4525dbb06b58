// The job worker: the shared record, the thread body and the progress
// callback the host calls from the worker.
#include <errno.h>
#include <string.h>

#include <chrono>
#include <condition_variable>
#include <system_error>
#include <thread>

#include "core/utf8_cut.h"
#include "model/model_internal.h"
#include "model/model_job_record.h"
#include "model/model_jobs.h"
#include "platform/platform_process.h"

// Carries one job at a time to a detached worker and back through a single global record.
// lm_job_prepare fills it, lm_job_launch_thread hands it to the thread, and prep_thread_main runs
// the work for its kind and sets done as its last step. Progress crosses under g_prep_lock while
// the job runs. A set owner marks the record as taken until the poll or a failed launch clears it.
PrepJob g_prep_job;
// Not recursive, so code holding it must not call a function here that locks it. Host callbacks
// run without it, which lets them report progress through prep_progress_cb.
std::mutex g_prep_lock;

namespace {

// Nobody joins the thread; its end is seen through done. The std::thread constructor throws when
// no thread can be made, and that becomes false so the caller can free the record.
bool start_detached(PrepJob *job) {
    try {
        std::thread(prep_thread_main, job).detach();
        return true;
    } catch (const std::system_error &) {
        return false;
    }
}

PrepThreadStarter g_thread_starter = start_detached;

void set_message(PrepJob *job, const char *text) { safe_copy(job->message, sizeof job->message, text); }

// The callback with progress is preferred when both are set. With neither, result keeps the 0 that
// prep_thread_main stored, so the job ends as a failure with this message.
void run_prepare_disc(PrepJob *job) {
    const PrepJobCallbacks &cb = job->callbacks;
    if (cb.prepare_disc_progress) {
        job->result = cb.prepare_disc_progress(job->source, job->output, sizeof job->output, job->message,
                                               sizeof job->message, prep_progress_cb, job) != 0;
    } else if (cb.prepare_disc) {
        job->result = cb.prepare_disc(job->source, job->output, sizeof job->output, job->message,
                                      sizeof job->message) != 0;
    } else {
        set_message(job, "No prepare callback.");
    }
}

void run_build(PrepJob *job, PalvoLauncherCJobFn fn, const char *missing) {
    if (!fn) {
        set_message(job, missing);
        return;
    }
    job->result = fn(job->source, job->output, sizeof job->output, job->message, sizeof job->message,
                     prep_progress_cb, job) != 0;
}

void run_toolchain(PrepJob *job) {
    if (!job->callbacks.toolchain_ensure) {
        set_message(job, "No toolchain ensure callback.");
        return;
    }
    // The host gets null rather than an empty path when the toolchain is to be downloaded.
    const char *zip = job->toolchain_text[0] ? job->toolchain_text : nullptr;
    job->result = job->callbacks.toolchain_ensure(job->argument, zip, job->message, sizeof job->message,
                                                  prep_progress_cb, job) != 0;
    if (job->result) safe_copy(job->output, sizeof job->output, "ok");
}

void run_bios_prepare(PrepJob *job) {
    if (!job->callbacks.bios_prepare) {
        set_message(job, "No BIOS prepare callback.");
        return;
    }
    job->result = job->callbacks.bios_prepare(job->source, job->message, sizeof job->message, prep_progress_cb,
                                              job) != 0;
    if (job->result) safe_copy(job->output, sizeof job->output, "ok");
}

void run_import(PrepJob *job) {
    // The provider is held by pointer, not copied, so it must outlive the job. Without an import
    // function the message stays empty and finish_import shows its own failure text.
    const PalvoLauncherCModProvider *p = job->callbacks.mod_provider;
    if (!p || !p->resource_import) return;
    job->result = p->resource_import(p->user_data, job->package_id, job->feature_id, job->resource_id,
                                     job->resource_path, job->source, prep_progress_cb, job, job->message,
                                     sizeof job->message);
}

// Separate from g_prep_lock, so a held worker does not block the poll on the UI thread.
std::mutex s_hold_lock;
std::condition_variable s_hold_changed;
bool s_hold = false;

void wait_while_held() {
    std::unique_lock<std::mutex> lock(s_hold_lock);
    // Returns at once when nothing is held. The predicate absorbs spurious wakeups, and after ten
    // seconds hashing goes ahead even if the hold was not lifted.
    s_hold_changed.wait_for(lock, std::chrono::seconds(10), [] { return !s_hold; });
}

void identify_progress(void *job, uint64_t done, uint64_t length) {
    // A zero length reports 1.0 instead of dividing by zero. The null text keeps the last progress
    // text in place.
    prep_progress_cb(job, length ? float(double(done) / double(length)) : 1.0f, nullptr);
}

// Reads and hashes the image the UI thread opened; the verdict is judged on
// the UI thread when it takes the result.
void run_identify(PrepJob *job) {
    PrepJobIdentify &id = job->identify;
    if (!id.file) return;
    // Hashing may take every core it gets; the window comes first.
    launcher_platform_background_thread();
    wait_while_held();
    // An image smaller than the head buffer is read whole, so its short length does not count as a
    // failed read.
    id.head_len = id.size < sizeof id.head ? (size_t)id.size : sizeof id.head;
    // Cleared so that an errno left by an earlier call is not reported as this read's error.
    errno = 0;
    bool ok = fread(id.head, 1, id.head_len, id.file) == id.head_len;
    if (ok) {
        // The skipped header stays out of the digests: with a size of 1,049,088 and a skip of 512,
        // hashing covers 1,048,576 bytes. The seek is needed because reading the head moved the
        // file position.
        id.skip = lm_rom_header_skip(id.head, id.head_len, id.size);
        ok = fseek(id.file, (long)id.skip, SEEK_SET) == 0 &&
             palvoui_digests_of_file_progress(id.file, id.size - id.skip, &id.digests, identify_progress, job,
                                              &id.error);
    } else {
        // ferror tells a real read error from a file that ended early, which reports 0. EIO stands
        // in when the read failed without setting errno.
        id.error = ferror(id.file) ? (errno ? errno : EIO) : 0;
    }
    job->result = ok ? 1 : 0;
}

} // namespace

void prep_thread_main(PrepJob *job) {
    // Cleared first so that a runner returning early leaves a failed result and no stale text.
    job->output[0] = '\0';
    job->message[0] = '\0';
    job->result = 0;
    switch (job->kind) {
    case kJobRebuild: run_build(job, job->callbacks.rebuild, "No rebuild callback."); break;
    case kJobToolchain: run_toolchain(job); break;
    case kJobPgo: run_build(job, job->callbacks.pgo_optimize, "No PGO optimize callback."); break;
    case kJobFmvTiming: run_build(job, job->callbacks.fmv_timing_optimize, "No FMV timing optimize callback."); break;
    case kJobBiosPrepare: run_bios_prepare(job); break;
    case kJobContentImport: run_import(job); break;
    case kJobIdentify: run_identify(job); break;
    default: run_prepare_disc(job); break;
    }
    // Hosts may fill their buffers to the brim.
    job->output[sizeof job->output - 1] = '\0';
    job->message[sizeof job->message - 1] = '\0';
    std::lock_guard<std::mutex> lock(g_prep_lock);
    // Must stay the last access to the record: once done is visible, the UI thread may take the
    // result and reuse it.
    job->done = 1;
}

// Each report overwrites the one before, so the poll sees the latest: 0.2 and 0.3 between two
// frames show as 0.3. The lock keeps fraction, text and flag consistent.
void prep_progress_cb(void *opaque, float fraction, const char *text) {
    PrepJob *job = static_cast<PrepJob *>(opaque);
    if (!job) return;
    std::lock_guard<std::mutex> lock(g_prep_lock);
    job->progress = fraction;
    if (text && text[0]) utf8_copy(job->progress_text, sizeof job->progress_text, text);
    job->progress_updated = 1;
}

void launcher_model_hold_identify(bool hold) {
    {
        // Changing the flag under the lock keeps the waiting worker from missing the wakeup
        // between its test and its sleep.
        std::lock_guard<std::mutex> lock(s_hold_lock);
        s_hold = hold;
    }
    s_hold_changed.notify_all();
}

// Null restores the default starter. The previous one is returned so that the caller can put it
// back.
PrepThreadStarter lm_job_set_thread_starter(PrepThreadStarter starter) {
    PrepThreadStarter previous = g_thread_starter;
    g_thread_starter = starter ? starter : start_detached;
    return previous;
}

bool lm_job_record_in_use(const LauncherModel *m) {
    std::lock_guard<std::mutex> lock(g_prep_lock);
    if (!g_prep_job.owner) return false;
    // An unfinished job blocks every model, its owner included.
    if (!g_prep_job.done) return true;
    return g_prep_job.owner == m;
}

// The kind outlives the job in the record, so the owner has to match as well.
bool lm_job_identifying(const LauncherModel *m) {
    std::lock_guard<std::mutex> lock(g_prep_lock);
    return m && g_prep_job.owner == m && g_prep_job.kind == kJobIdentify;
}

bool lm_job_identifying_path(const LauncherModel *m, const char *path) {
    std::lock_guard<std::mutex> lock(g_prep_lock);
    return m && path && g_prep_job.owner == m && g_prep_job.kind == kJobIdentify &&
           strcmp(g_prep_job.source, path) == 0;
}

// Call it with no worker on the record, since it wipes everything, an untaken file pointer
// included. PrepJob must stay plain data for the memset to be valid.
void lm_job_prepare(LauncherModel *m, int kind, const char *source) {
    std::lock_guard<std::mutex> lock(g_prep_lock);
    memset(&g_prep_job, 0, sizeof g_prep_job);
    g_prep_job.owner = m;
    g_prep_job.kind = kind;
    // Minus one means no figure yet; a zero would be taken as real progress.
    g_prep_job.progress = -1.0f;
    safe_copy(g_prep_job.source, sizeof g_prep_job.source, source);
    PrepJobCallbacks &cb = g_prep_job.callbacks;
    cb.prepare_disc_progress = m->prepare_disc_progress;
    cb.prepare_disc = m->prepare_disc;
    cb.rebuild = m->rebuild;
    cb.pgo_optimize = m->pgo_optimize;
    cb.fmv_timing_optimize = m->fmv_timing_optimize;
    cb.toolchain_ensure = m->toolchain_ensure;
    cb.bios_prepare = m->bios_prepare;
    cb.mod_provider = m->mod_provider;
}

void lm_job_mark_busy(LauncherModel *m, const char *title, const char *status) {
    m->job_busy = 1;
    m->job_spinner = 0.0f;
    m->job_progress = -1.0f;
    m->error_text[0] = '\0';
    if (title) utf8_copy(m->job_title, sizeof m->job_title, title);
    utf8_copy(m->status_text, sizeof m->status_text, status);
    // Forgetting the revealed error lets the same text be revealed again if this run fails the
    // same way.
    m->revealed_error[0] = '\0';
    m->error_reveal_frames = 0;
}

bool lm_job_launch_thread(LauncherModel *m) {
    if (g_thread_starter(&g_prep_job)) return true;
    {
        // Nothing runs on the record, so the next start may take it.
        std::lock_guard<std::mutex> lock(g_prep_lock);
        g_prep_job.owner = nullptr;
    }
    m->job_busy = 0;
    safe_copy(m->error_text, sizeof m->error_text, "Failed to start prepare thread.");
    m->status_text[0] = '\0';
    return false;
}

// The record must be complete before the thread starts. Marking busy comes before the launch too,
// because a failed launch clears job_busy and sets an error that marking busy would undo.
void lm_job_start(LauncherModel *m, int kind, const char *source, const char *title, const char *status) {
    lm_job_prepare(m, kind, source);
    lm_job_mark_busy(m, title, status);
    lm_job_launch_thread(m);
}
