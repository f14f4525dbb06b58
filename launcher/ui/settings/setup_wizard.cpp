// The least of the setup modal: while a job runs it takes the job's progress
// and result, and shows its title and progress over the whole window.
#include "ui/settings/setup_wizard.h"

#include <imgui.h>

#include "model/launcher_model.h"
#include "model/model_jobs.h"

void draw_setup_wizard_modal(LauncherModel *m, const LauncherTheme *) {
    if (!m || !m->job_busy) return;
    launcher_model_poll_prepare_disc(m);
    if (!m->job_busy) return;
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(420, 0));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("Working##setup_job", nullptr, flags)) {
        ImGui::TextWrapped("%s", m->job_title[0] ? m->job_title : "Please wait...");
        const float fraction = m->job_progress < 0.0f ? -float(ImGui::GetTime()) : m->job_progress;
        ImGui::ProgressBar(fraction, ImVec2(-1, 12), "");
    }
    ImGui::End();
}
