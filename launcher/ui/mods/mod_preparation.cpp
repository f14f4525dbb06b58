// The least of the mod preparation: synchronous commits, the commit worker,
// and a revision observer that never asks for a background preparation.
#include "ui/mods/mod_preparation.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "model/launcher_model.h"
#include "model/model_launch_media.h"

namespace {

int32_t report_progress(void *context, float fraction, const char *text) {
    auto *job = static_cast<LauncherModCommitJob *>(context);
    std::lock_guard<std::mutex> lock(job->mutex);
    job->progress = fraction;
    std::snprintf(job->status, sizeof job->status, "%s", text ? text : "");
    return job->cancel.load() ? 0 : 1;
}

}  // namespace

void LauncherModCommitJob::start(LauncherModCommitJob *job) {
    int32_t result = 0;
    if (job->commit_with_progress) {
        result = job->commit_with_progress(job->user_data, job->rom.c_str(), report_progress, job);
    } else if (job->commit) {
        result = job->commit(job->user_data, job->rom.c_str());
    }
    job->ok = result != 0;
    if (!job->ok) {
        const char *text = job->last_error ? job->last_error(job->user_data) : nullptr;
        std::snprintf(job->error, sizeof job->error, "%s", text && *text ? text : "The mod operation failed.");
    }
    job->done.store(true);
}

bool LauncherModPreparation::read_revision(void *user_data, uint64_t (*revision_fn)(void *), uint64_t *out) {
    if (!revision_fn || !out) return false;
    try {
        *out = revision_fn(user_data);
        return true;
    } catch (...) {
        return false;
    }
}

bool LauncherModPreparation::observe(const PalvoLauncherCModProvider *p, const char *r, uint64_t rev) {
    provider = p;
    rom = r ? r : "";
    revision = rev;
    observed = true;
    return true;
}

int LauncherModPreparation::request(const PalvoLauncherCModProvider *, const char *, bool) { return 1; }

bool mod_commit_launch(LauncherModel *m) {
    if (!m) return false;
    const PalvoLauncherCModProvider *p = m->mod_provider;
    if (p && p->commit) {
        if (!p->commit(p->user_data, launcher_model_effective_rom_path(m))) {
            const char *text = p->last_error ? p->last_error(p->user_data) : nullptr;
            std::snprintf(m->status_text, sizeof m->status_text, "%s",
                          text && *text ? text : "The mod operation failed.");
            return false;
        }
    }
    launcher_model_refresh_bios_status(m);
    return true;
}
