// The launch step and the pre-launch mod commit around it: started on a
// launch, finished or cancelled by the frame loop.
#include <imgui.h>

#include <cstring>
#include <exception>
#include <string>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_launch_media.h"
#include "platform/launcher_platform.h"
#include "ui/mods/mod_preparation.h"
#include "ui/mods/mod_status.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/launcher_background.h"
#include "ui/shell/root/launcher_backend.h"
#include "ui/shell/root/launcher_backend_internal.h"
#include "ui/shell/theme/launcher_theme.h"

// Decides whether a press of Play launches at once, waits for mod preparation or ends in an error.
// launch_play_now commits on the spot or asks this shared object for a job;
// shell_start_pending_commit gives a pending job its thread, and shell_commit_completion_check
// joins it and turns its result into a launch action. shell_background_revision_check requests the
// same work ahead of a launch when provider, path or revision changed. Progress and status are
// read under the job's mutex, while done and cancel are atomics. With a null pointer the launch
// commits directly, without a job.
LauncherModPreparation *s_launch_commit = nullptr;

namespace {

// The failure goes to the mods status line and the Mods view opens; the
// launch does not happen.
void report(LauncherModel *m, const LauncherModPreparation *prep) {
    // The preparation's own error wins over the job's, so the cancel text set by the completion
    // check hides whatever the job wrote.
    mod_set_status(m, prep->error[0] ? prep->error : prep->job.error);
    launcher_model_set_view(m, LAUNCHER_VIEW_MODS);
}

// The revision is left out on purpose: a failed observation is matched by provider and path alone,
// and the background check compares the revision itself.
bool same_observation(const LauncherModPreparation *prep, const PalvoLauncherCModProvider *p, const std::string &path) {
    return prep->observed && prep->provider == p && prep->path == path;
}

}  // namespace

bool launch_play_now(LauncherModel *m) {
    if (!m) return false;
    const bool ok = launcher_model_prepare_rom_patch(m) != 0;
    if (!ok) {
        if (m->offers_rom_patch && m->settings.rom_patch_enabled) launcher_model_set_view(m, LAUNCHER_VIEW_MODS);
        return false;
    }
    LauncherModPreparation *prep = s_launch_commit;
    if (!prep) {
        if (!mod_commit_launch(m)) return false;
        m->action = LAUNCHER_ACTION_LAUNCH;
        return ok;
    }
    const char *effective = launcher_model_effective_rom_path(m);
    const char *path = effective ? effective : "";
    if (prep->job.running) {
        // A background preparation that started as PLAY was pressed carries
        // the launch: its outcome decides it.
        prep->launch = true;
        // True means the request was taken, not that the launch happened: the action is set later,
        // when the completion check finds the job done and prep->launch set.
        return true;
    }
    // A press of Play drops the last failure, so it tries again where the background check would
    // hold back.
    prep->failed = false;
    prep->error[0] = '\0';

    const PalvoLauncherCModProvider *p = m->mod_provider;
    if (!p || !p->commit) {
        mod_set_status(m, nullptr);
        m->action = LAUNCHER_ACTION_LAUNCH;
        return ok;
    }
    if (m->game_running || !p->background_preparation) {
        if (mod_commit_here(p, path, prep->error, sizeof prep->error)) {
            mod_set_status(m, nullptr);
            m->action = LAUNCHER_ACTION_LAUNCH;
            return ok;
        }
    } else if (!p->prepare || !p->revision) {
        // Without both hooks there is no revision to compare, so each press asks for a job. A
        // result of 2 leaves the launch to that job; any other falls through to the report.
        if (prep->prepare_job(p, path, true) == 2) return true;
    } else {
        uint64_t revision = 0;
        if (prep->read_revision(p->user_data, p->revision, &revision) && prep->observe(p, path, revision)) {
            // The codes: 1 launches now, 2 returns true and leaves the launch to the job, anything
            // else is reported. The last argument marks a launch; the background check passes
            // false.
            const int r = prep->request(p, path, true);
            if (r == 1) {
                mod_set_status(m, nullptr);
                m->action = LAUNCHER_ACTION_LAUNCH;
                return ok;
            }
            if (r == 2) return true;
        }
    }
    report(m, prep);
    return m->action == LAUNCHER_ACTION_LAUNCH ? ok : prep->job.running;
}

bool shell_commit_completion_check(LauncherModPreparation *prep, LauncherModel *m, LauncherPlatform *platform,
                                   bool close) {
    LauncherModCommitJob &job = prep->job;
    // The acquire pairs with the release store of done, so ok and error written before that store
    // are visible here.
    if (!job.done.load(std::memory_order_acquire)) return false;
    // done can be set shortly before the thread ends, so the join waits for the rest. After a
    // failed thread start there is nothing to join.
    if (job.thread.joinable()) job.thread.join();
    job.running = false;
    // On closing, the job's outcome is dropped: no report and no launch, just the quit request.
    if (close) {
        platform->quit_requested = 1;
        return true;
    }
    const bool cancelled = job.cancel.load();
    // Cancel is tested ahead of job.ok, so a cancel that came too late to stop the work still
    // stops the launch.
    if (cancelled) utf8_copy(prep->error, sizeof prep->error, "Preparation canceled.");
    if (cancelled || !job.ok) {
        report(m, prep);
        launcher_model_launch_finish(m, false);
    } else {
        mod_set_status(m, nullptr);
        if (prep->launch) {
            m->action = LAUNCHER_ACTION_LAUNCH;
            return true;
        }
    }
    return platform->quit_requested || m->action != LAUNCHER_ACTION_NONE;
}

void shell_draw_preparation_window(LauncherModPreparation *prep, const LauncherPlatform *platform,
                                   const LauncherTheme *theme) {
    LauncherModCommitJob &job = prep->job;
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    if (!prep->closing && !platform->quit_requested) draw_crt_background(vp->Pos, vp->Size);
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(420, 0));
    const JnxColor bg = theme->background;
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(bg.r, bg.g, bg.b, bg.a));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Preparing game##launch_commit", nullptr, flags)) {
        ImGui::TextUnformatted(launcher_i18n_text("Preparing your game..."));
        float progress = -1.0f;
        char status[1024];
        {
            // Progress and status are copied out together, so they belong to the same moment and
            // the lock is not held while drawing. job.status must hold at least the 1024 bytes
            // copied.
            std::lock_guard<std::mutex> lock(job.mutex);
            progress = job.progress;
            std::memcpy(status, job.status, sizeof status);
        }
        progress_bar(progress, ImVec2(-1, 12));
        if (status[0]) ImGui::TextWrapped("%s", status);
        ImGui::TextWrapped("%s", launcher_i18n_text(prep->closing ? "Closing when preparation finishes."
                                                                   : "Checking and preparing your selected content. "
                                                                     "Please wait."));
        // The button just raises the flag; the job still has to end by itself before the
        // completion check acts on it.
        if (job.commit_with_progress) {
            if (!job.cancel.load()) {
                if (ImGui::Button(launcher_i18n_text("Cancel"))) job.cancel.store(true);
            } else {
                ImGui::TextUnformatted(launcher_i18n_text("Canceling preparation..."));
            }
        }
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

void shell_background_revision_check(LauncherModPreparation *prep, LauncherModel *m) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    const char *effective = launcher_model_effective_rom_path(m);
    if (prep->job.running || m->game_running || !effective || !effective[0] || !p || !p->background_preparation ||
        !p->commit || !p->prepare || !p->revision) {
        return;
    }
    const std::string path = effective;
    // Keeps a failure from being retried and reported on each call. Another provider or path, or a
    // press of Play that clears failed, lifts it.
    if (prep->failed && same_observation(prep, p, path)) return;
    uint64_t revision = 0;
    if (!prep->read_revision(p->user_data, p->revision, &revision)) {
        prep->observe(p, path.c_str(), 0);
        prep->failed = true;
        report(m, prep);
        return;
    }
    if (same_observation(prep, p, path) && prep->revision == revision) return;
    if (!prep->observe(p, path.c_str(), revision)) {
        report(m, prep);
        return;
    }
    const int r = prep->request(p, path.c_str(), false);
    if (r == 1) mod_set_status(m, nullptr);
    if (r == 3) report(m, prep);
}

void shell_start_pending_commit(LauncherModPreparation *prep, const LauncherPlatform *platform) {
    LauncherModCommitJob &job = prep->job;
    if (!job.start_pending) return;
    job.start_pending = false;
    // Assigning to a std::thread that is still joinable would terminate the program, so an earlier
    // thread must be joined first.
    if (job.thread.joinable()) return;
    if (platform->quit_requested) prep->closing = true;
    try {
        job.thread = std::thread(LauncherModCommitJob::start, &job);
    } catch (const std::exception &e) {
        // A thread that cannot be created ends like a failed job: error and ok are written first
        // and done last, so the completion check reports it the usual way.
        utf8_copy(job.error, sizeof job.error, e.what() && e.what()[0] ? e.what() : "The mod operation failed.");
        job.ok = false;
        job.done.store(true, std::memory_order_release);
    }
}
