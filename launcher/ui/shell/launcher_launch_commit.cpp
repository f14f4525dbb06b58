// The launch step and the pre-launch mod commit around it: started on a
// launch, finished or cancelled by the frame loop.
#include <imgui.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_launch_media.h"
#include "model/model_gates.h"
#include "platform/launcher_platform.h"
#include "ui/mods/mod_preparation.h"
#include "ui/shell/launcher_background.h"
#include "ui/shell/launcher_backend.h"
#include "ui/shell/launcher_backend_internal.h"
#include "ui/shell/launcher_theme.h"

// Takes a launch request through the ROM patch and the mod commit until m->action becomes 1.
// launch_play_now either settles the commit at once or leaves a job in the shared
// LauncherModPreparation; shell_start_pending_commit then gives that job its thread,
// shell_draw_preparation_window shows its progress, and shell_commit_completion_check joins it and
// turns the result into the action or an error in the mod status. shell_background_revision_check
// asks for the same preparation ahead of a launch. With this pointer null, launch_play_now uses
// mod_commit_launch instead and no job is involved.
LauncherModPreparation *s_launch_commit = nullptr;

namespace {

const char kFailed[] = "The mod operation failed.";

// The preparation's own error wins over the job's; the job's text is used only when prep->error is
// empty. At most 255 bytes are copied.
void set_mod_status_from(LauncherModel *m, const LauncherModPreparation *prep) {
    std::snprintf(m->mod_status, sizeof m->mod_status, "%.255s", prep->error[0] ? prep->error : prep->job.error);
}

// The mod status shows the failure and the Mods view opens.
void error_path(LauncherModel *m, const LauncherModPreparation *prep) {
    set_mod_status_from(m, prep);
    launcher_model_set_view(m, LAUNCHER_VIEW_MODS);
}

// Fills in the job but starts no thread: start_pending leaves that to shell_start_pending_commit.
// Call it only while no job is running, because the fields are rewritten without regard to a
// worker still using them.
void start_commit_job(LauncherModPreparation *prep, const PalvoLauncherCModProvider *p, const std::string &rom) {
    LauncherModCommitJob &job = prep->job;
    prep->launch_when_done = true;
    job.rom = rom;
    job.commit = p->commit;
    job.commit_with_progress = p->commit_with_progress;
    job.last_error = p->last_error;
    job.user_data = p->user_data;
    job.cancel.store(false);
    {
        // The preparation window reads progress and status under this same mutex. A progress of -1
        // means the fraction is not known yet.
        std::lock_guard<std::mutex> lock(job.mutex);
        job.progress = -1.0f;
        job.status[0] = '\0';
    }
    job.error[0] = '\0';
    // ok stays false until the job succeeds, so a thread that never starts also counts as a
    // failure.
    job.ok = false;
    job.done.store(false);
    job.running = true;
    job.start_pending = true;
}

}  // namespace

// True means the launch was granted (m->action is 1) or a job is under way; false means it was
// refused. A caller must therefore look at m->action to tell a finished launch from a pending one.
bool launch_play_now(LauncherModel *m) {
    if (!m) return false;
    const bool ok = launcher_model_prepare_rom_patch(m) != 0;
    if (!ok) {
        // The Mods view opens only when a ROM patch is offered and switched on, since that is
        // where the player can change it.
        if (m->offers_rom_patch && m->settings.rom_patch_enabled) launcher_model_set_view(m, LAUNCHER_VIEW_MODS);
        return false;
    }
    LauncherModPreparation *prep = s_launch_commit;
    if (!prep) {
        if (!mod_commit_launch(m)) return false;
        m->action = 1;
        return ok;
    }
    const std::string rom = launcher_model_effective_rom_path(m);
    // A second press while a job runs is accepted without starting another one.
    if (prep->job.running) return true;
    prep->revision_read_failed = false;
    prep->error[0] = '\0';

    const PalvoLauncherCModProvider *p = m->mod_provider;
    if (!p || !p->commit) {
        m->mod_status[0] = '\0';
        m->action = 1;
        return ok;
    }
    // Here the commit runs on the calling thread, so the frame waits for it and the result is
    // known on return.
    if (m->game_running || p->background_preparation == 0) {
        if (p->commit(p->user_data, rom.c_str())) {
            m->mod_status[0] = '\0';
            m->action = 1;
            return ok;
        }
        const char *text = p->last_error ? p->last_error(p->user_data) : nullptr;
        std::snprintf(prep->error, sizeof prep->error, "%s", text && *text ? text : kFailed);
    } else if (!p->prepare || !p->revision) {
        // Without both prepare and revision there is nothing to compare against, so the whole
        // commit goes to a job and the launch follows when it is done.
        start_commit_job(prep, p, rom);
        return true;
    } else {
        uint64_t revision = 0;
        bool read = false;
        // An exception from the provider becomes an error text here instead of unwinding through
        // the frame.
        try {
            revision = p->revision(p->user_data);
            read = true;
        } catch (const std::exception &e) {
            std::snprintf(prep->error, sizeof prep->error, "%s", e.what() && *e.what() ? e.what() : kFailed);
        } catch (...) {
            std::snprintf(prep->error, sizeof prep->error, "%s", "The mod preparation callback raised an exception.");
        }
        if (!read) {
            prep->revision_read_failed = true;
        } else if (prep->observe(p, rom.c_str(), revision)) {
            // Result 1 grants the launch now; 2 reports it as accepted with the action still
            // unset. Any other result falls through to the error path below.
            const int r = prep->request(p, rom.c_str(), true);
            if (r == 1) {
                m->mod_status[0] = '\0';
                m->action = 1;
                return ok;
            }
            if (r == 2) return true;
        }
    }
    error_path(m, prep);
    // After an error this is false unless the action was already 1 or a job is still running.
    return m->action == 1 ? ok : prep->job.running;
}

// Returns false while the job is unfinished, and true once a quit is requested or an action is
// set. A finished job that leads to neither also gives false, so the frame loop carries on.
bool shell_commit_completion_check(LauncherModPreparation *prep, LauncherModel *m, LauncherPlatform *platform,
                                   bool close) {
    LauncherModCommitJob &job = prep->job;
    if (!job.done.load()) return false;
    // Joining comes before ok and error are read, and before running is cleared: a new job may
    // then assign job.thread, which would terminate the program if the old thread were still
    // joinable.
    if (job.thread.joinable()) job.thread.join();
    job.running = false;
    // When closing, the job's result no longer matters and only the quit is passed on.
    if (close) {
        platform->quit_requested = 1;
        return true;
    }
    // Cancel outranks success: a job that ended with ok true after Cancel was pressed still does
    // not launch.
    const bool cancelled = job.cancel.load();
    if (cancelled) std::snprintf(prep->error, sizeof prep->error, "%s", "Preparation canceled.");
    if (cancelled || !job.ok) {
        set_mod_status_from(m, prep);
        launcher_model_launch_finish(m, false);
        launcher_model_set_view(m, LAUNCHER_VIEW_MODS);
    } else {
        m->mod_status[0] = '\0';
        // A job with no launch waiting on it only clears the old status.
        if (prep->launch_when_done) {
            m->action = 1;
            return true;
        }
    }
    return platform->quit_requested || m->action != 0;
}

void shell_draw_preparation_window(LauncherModPreparation *prep, const LauncherPlatform *platform,
                                   const LauncherTheme *theme) {
    LauncherModCommitJob &job = prep->job;
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    if (!prep->closing && !platform->quit_requested) draw_crt_background(vp->Pos, vp->Size);
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // Height 0 lets ImGui fit the window to its contents.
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
            // The values are copied out so the lock is not held while drawing. job.status must be
            // at least as large as this buffer, as the copy takes all 1024 bytes.
            std::lock_guard<std::mutex> lock(job.mutex);
            progress = job.progress;
            std::memcpy(status, job.status, sizeof status);
        }
        // A negative fraction makes ImGui draw a moving bar; the clock supplies the motion.
        ImGui::ProgressBar(progress < 0.0f ? -float(ImGui::GetTime()) : progress, ImVec2(-1, 12), "");
        if (status[0]) ImGui::TextWrapped("%s", status);
        ImGui::TextWrapped("%s", launcher_i18n_text(prep->closing ? "Closing when preparation finishes."
                                                                   : "Checking and preparing your selected content. "
                                                                     "Please wait."));
        // Cancel is offered only for the commit that reports progress. The button just raises a
        // flag; the window stays until the job ends by itself.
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
    const std::string rom = launcher_model_effective_rom_path(m);
    const PalvoLauncherCModProvider *p = m->mod_provider;
    if (m->game_running || !p || !p->background_preparation || !p->commit || !p->prepare || !p->revision ||
        prep->job.running || rom.empty()) {
        return;
    }
    // A failed read is not repeated every frame for the same provider and ROM. launch_play_now
    // clears the flag, so a press of PLAY tries again.
    if (prep->revision_read_failed && prep->observed && prep->provider == p && prep->rom == rom) return;
    uint64_t revision = 0;
    if (!LauncherModPreparation::read_revision(p->user_data, p->revision, &revision)) {
        // The provider and ROM are observed even though the read failed, with 0 in place of the
        // revision, for the repeat test above to compare with.
        prep->observe(p, rom.c_str(), 0);
        prep->revision_read_failed = true;
        error_path(m, prep);
        return;
    }
    // Nothing changed since the last observation, so the usual frame ends here.
    if (prep->observed && prep->provider == p && prep->rom == rom && prep->revision == revision) return;
    if (!prep->observe(p, rom.c_str(), revision)) {
        error_path(m, prep);
        return;
    }
    // The false marks a request with no launch behind it, where launch_play_now passes true.
    const int r = prep->request(p, rom.c_str(), false);
    if (r == 3) error_path(m, prep);
    if (r == 1) m->mod_status[0] = '\0';
}

void shell_start_pending_commit(LauncherModPreparation *prep, const LauncherPlatform *platform) {
    LauncherModCommitJob &job = prep->job;
    if (!job.start_pending) return;
    // Cleared before the attempt, so a thread that cannot start is not retried each frame.
    job.start_pending = false;
    if (platform->quit_requested) prep->closing = true;
    try {
        job.thread = std::thread(LauncherModCommitJob::start, &job);
    } catch (const std::exception &e) {
        std::snprintf(job.error, sizeof job.error, "%s", e.what() && *e.what() ? e.what() : kFailed);
        // Marking the job done hands the failure to shell_commit_completion_check, which finds no
        // thread to join, sees ok false and shows the error.
        job.done.store(true);
    }
}
