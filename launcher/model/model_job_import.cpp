// Content import for a mod: prepared by the page that picked the file,
// started by the frame loop at the end of the frame.
#include <string.h>

#include "core/utf8_cut.h"
#include "model/model_internal.h"
#include "model/model_job_record.h"
#include "model/model_jobs.h"
#include "model/model_launch_media.h"

namespace {

// Runs a mod's content import in two stages that meet in the shared record g_prep_job. The first
// call checks the request, fills the record and marks the model busy; the second takes the pending
// flag and launches the job thread. The first must succeed before the second has an effect.
bool fits(const char *text, size_t capacity) { return strlen(text) < capacity; }

void set_mod_status(LauncherModel *m, const char *text) { utf8_copy(m->mod_status, sizeof m->mod_status, text); }

} // namespace

void launcher_model_import_mod_resource(LauncherModel *m, const char *package_id, const char *feature_id,
                                        const char *resource_id, const char *resource_path) {
    if (!m || m->job_busy || !m->mod_provider || !m->mod_provider->resource_import) return;
    const char *game = launcher_model_effective_rom_path(m);
    if (!game[0]) {
        set_mod_status(m, "Select your game image before importing content.");
        return;
    }
    // The null tests come first because fits calls strlen. Each limit leaves room for the
    // terminator: 95 characters pass a capacity of 96.
    bool valid = package_id && feature_id && resource_id && resource_path && resource_path[0] &&
                 fits(package_id, 96) && fits(feature_id, 96) && fits(resource_id, 96) &&
                 fits(resource_path, 1024) && fits(game, 512);
    if (!valid) {
        set_mod_status(m, "The selected resource path is too long or invalid.");
        return;
    }
    if (lm_job_record_in_use(m)) return;
    lm_job_prepare(m, kJobContentImport, game);
    safe_copy(g_prep_job.package_id, sizeof g_prep_job.package_id, package_id);
    safe_copy(g_prep_job.feature_id, sizeof g_prep_job.feature_id, feature_id);
    safe_copy(g_prep_job.resource_id, sizeof g_prep_job.resource_id, resource_id);
    safe_copy(g_prep_job.resource_path, sizeof g_prep_job.resource_path, resource_path);
    g_prep_job.import_pending = 1;
    lm_job_mark_busy(m, "Importing game content", "Checking your files and preparing content...");
}

void launcher_model_start_pending_mod_import(LauncherModel *m) {
    if (!m || !m->job_busy) return;
    {
        // Testing and clearing the flag under one lock starts a request at most once. A record
        // owned by another model is left alone.
        std::lock_guard<std::mutex> lock(g_prep_lock);
        if (g_prep_job.owner != m || !g_prep_job.import_pending) return;
        g_prep_job.import_pending = 0;
    }
    // Forgets the last revealed error, so the same text counts as new if this job fails too.
    m->revealed_error[0] = '\0';
    m->error_reveal_frames = 0;
    if (!lm_job_launch_thread(m)) set_mod_status(m, m->error_text);
}
