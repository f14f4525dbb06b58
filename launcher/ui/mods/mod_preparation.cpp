/*
 * Runs a mod provider's prepare and commit steps and turns their refusals and exceptions into
 * texts. request asks prepare first; when a commit is needed, prepare_job fills the job and marks
 * it for starting, and LauncherModCommitJob::start is the body its thread runs. While it runs,
 * report passes progress one way and the cancel flag the other. mod_commit_launch takes the direct
 * route instead, committing on the calling thread and then checking the BIOS.
 */
#include "ui/mods/mod_preparation.h"

#include <exception>

#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_launch_media.h"
#include "ui/mods/mod_status.h"

namespace {

const char kFailed[] = "The mod operation failed.";
const char kPrepareThrew[] = "The mod preparation callback raised an exception.";
const char kCommitThrew[] = "The mod operation raised an exception.";

// The text of a standard exception, or the general failure when it has none.
const char *what_or_failed(const std::exception &e) {
    const char *what = e.what();
    return what && what[0] ? what : kFailed;
}

// Takes the size from the array type, so it cannot be called with a plain pointer, whose size
// would be unknown.
template <size_t N> void set_text(char (&field)[N], const char *text) { utf8_copy(field, N, text); }

const char *last_error_or_failed(const char *(*last_error)(void *), void *user) {
    const char *text = last_error ? last_error(user) : nullptr;
    return text && text[0] ? text : kFailed;
}

}  // namespace

LauncherModCommitJob::~LauncherModCommitJob() {
    // A plain commit has no way to see the flag, so for it the join below simply waits until it
    // returns. Without the join, destroying a joinable std::thread would end the program.
    if (commit_with_progress) cancel.store(true);
    if (thread.joinable()) thread.join();
}

int32_t LauncherModCommitJob::report(void *context, float fraction, const char *text) {
    auto *job = static_cast<LauncherModCommitJob *>(context);
    // Checked before the lock and again at the end, so that a cancel arriving during the update is
    // answered in this call and not in the next one.
    if (!job || job->cancel.load()) return 0;
    std::lock_guard<std::mutex> lock(job->mutex);
    // 0.4 is kept, while 1.5 and -0.2 both become -1, the unknown amount.
    job->progress = fraction >= 0.0f && fraction <= 1.0f ? fraction : -1.0f;  // NaN fails both tests
    set_text(job->status, text);
    return job->cancel.load() ? 0 : 1;
}

void LauncherModCommitJob::start(LauncherModCommitJob *job) {
    try {
        // Starts as failure: a job with neither commit slot set ends with ok false.
        int32_t result = 0;
        if (job->commit_with_progress) {
            // Preferred when the provider offers both. The job itself is the context that report
            // casts back.
            result = job->commit_with_progress(job->user_data, job->path.c_str(), report, job);
        } else if (job->commit) {
            result = job->commit(job->user_data, job->path.c_str());
        }
        job->ok = result != 0;
        if (!job->ok) set_text(job->error, last_error_or_failed(job->last_error, job->user_data));
    } catch (const std::exception &e) {
        job->ok = false;
        set_text(job->error, what_or_failed(e));
    } catch (...) {
        job->ok = false;
        set_text(job->error, kCommitThrew);
    }
    // Stands after the handlers so that a commit that threw is also seen as finished.
    job->done.store(true, std::memory_order_release);
}

bool LauncherModPreparation::read_revision(void *user_data, uint64_t (*revision_fn)(void *), uint64_t *out) {
    // A missing slot returns false without touching error or failed, unlike a callback that
    // throws.
    if (!revision_fn || !out) return false;
    try {
        *out = revision_fn(user_data);
        return true;
    } catch (const std::exception &e) {
        set_text(error, what_or_failed(e));
    } catch (...) {
        set_text(error, kPrepareThrew);
    }
    // Reached only from the handlers, as a successful read has already returned.
    failed = true;
    return false;
}

bool LauncherModPreparation::observe(const PalvoLauncherCModProvider *p, const char *game_path, uint64_t rev) {
    try {
        // Copied first because the copy can throw; provider, revision and failed then still belong
        // to the observation before.
        path = game_path ? game_path : "";
    } catch (const std::exception &e) {
        set_text(error, what_or_failed(e));
        return false;
    }
    provider = p;
    revision = rev;
    observed = true;
    failed = false;
    return true;
}

int LauncherModPreparation::prepare_job(const PalvoLauncherCModProvider *p, const char *game_path, bool for_launch) {
    launch = for_launch;
    // The worker reads these fields without a lock, so a job still marked running must not be
    // filled again.
    if (job.running || !p || !p->commit) return 3;
    try {
        job.path = game_path ? game_path : "";
    } catch (const std::exception &e) {
        set_text(job.error, what_or_failed(e));
        return 3;
    }
    // The slots are copied, so the worker does not go through the provider struct; what user_data
    // points to must stay valid until the commit ends.
    job.commit = p->commit;
    job.commit_with_progress = p->commit_with_progress;
    job.last_error = p->last_error;
    job.user_data = p->user_data;
    job.cancel.store(false);
    {
        std::lock_guard<std::mutex> lock(job.mutex);
        job.progress = -1.0f;
        job.status[0] = '\0';
    }
    job.error[0] = '\0';
    job.ok = false;
    // The job object is used again for later commits, and a done left over from the last one would
    // make the new job look finished at once.
    job.done.store(false);
    job.running = true;
    job.start_pending = true;
    return 2;
}

int LauncherModPreparation::request(const PalvoLauncherCModProvider *p, const char *game_path, bool for_launch) {
    error[0] = '\0';
    if (!p || !p->prepare) return 3;
    int32_t result = 0;
    try {
        result = p->prepare(p->user_data, game_path ? game_path : "");
    } catch (const std::exception &e) {
        set_text(error, what_or_failed(e));
        // Only an exception sets failed; a provider that refuses with an error code leaves it
        // unchanged.
        failed = true;
        return 3;
    } catch (...) {
        set_text(error, kPrepareThrew);
        failed = true;
        return 3;
    }
    // 1 means ready with nothing to commit, 0 means a commit is needed, and any other value is a
    // refusal whose text comes from last_error.
    if (result == 1) return 1;
    if (result != 0) {
        set_text(error, last_error_or_failed(p->last_error, p->user_data));
        return 3;
    }
    return prepare_job(p, game_path, for_launch);
}

bool mod_commit_here(const PalvoLauncherCModProvider *p, const char *path, char *error, size_t error_size) {
    // A commit may throw wherever it runs; on this thread too it becomes a
    // text instead of ending the launcher.
    try {
        // Calls the slot unchecked, so the caller must have made sure that p and its commit exist.
        // error is written only when the result is false.
        if (p->commit(p->user_data, path ? path : "")) return true;
        utf8_copy(error, error_size, last_error_or_failed(p->last_error, p->user_data));
    } catch (const std::exception &e) {
        utf8_copy(error, error_size, what_or_failed(e));
    } catch (...) {
        utf8_copy(error, error_size, kCommitThrew);
    }
    return false;
}

bool mod_commit_launch(LauncherModel *m) {
    if (!m) return true;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    char error[256];
    // Without a provider or a commit slot there is nothing to commit, and the launch goes on to
    // the BIOS check.
    if (p && p->commit && !mod_commit_here(p, launcher_model_effective_rom_path(m), error, sizeof error)) {
        mod_set_status(m, error);
        return false;
    }
    if (mod_bios_checked(m)) {
        // Refreshed after the commit, so that bios_usable reflects the state the commit left
        // behind.
        launcher_model_refresh_bios_status(m);
        if (!m->bios_usable) {
            mod_set_status(m, m->bios_message);
            return false;
        }
    }
    return true;
}
