#include "ui/settings/setup_wizard.h"

#include <float.h>
#include <imgui.h>

#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "model/model_rom.h"
#include "ui/settings/setup_progress.h"
#include "ui/settings/setup_wizard_parts.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"

namespace {

const char kPopup[] = "First-run setup";

int draw_page(LauncherModel *m, const LauncherTheme &th) {
    if (setup_browser_embedded()) {
        draw_setup_browser(m, th);
        return kSetupPageShown;
    }
    if (m->toolchain_required && m->setup_page == 0) return draw_setup_toolchain_page(m, th);
    return draw_setup_media_page(m, th);
}

}  // namespace

void draw_setup_wizard_modal(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    // The routine check of the chosen image shows in the game panel.
    const bool setup_job = m->job_busy && !launcher_model_rom_checking(m);
    if (!(m->setup_enabled && m->setup_open) && !setup_job) return;
    launcher_model_poll_prepare_disc(m);
    const LauncherTheme &th = theme ? *theme : widget_theme();
    if (!m->setup_open || !m->setup_enabled || m->job_busy) {
        if (m->job_busy) draw_setup_progress_modal(m, &th);
        return;
    }
    ImGui::OpenPopup(kPopup);
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(setup_browser_embedded() ? 720.0f : 640.0f, 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowSizeConstraints(ImVec2(520.0f, 0.0f), ImVec2(FLT_MAX, 0.92f * vp->WorkSize.y));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(kPopup, nullptr, flags)) return;
    const int outcome = draw_page(m, th);
    if (outcome != kSetupPageShown) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    if (outcome == kSetupPageJobStarted) draw_setup_progress_modal(m, &th);
}
