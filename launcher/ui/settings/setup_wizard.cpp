#include "ui/settings/setup_wizard.h"

#include <imgui.h>

#include "model/launcher_model.h"
#include "model/model_jobs.h"
#include "model/model_rom.h"
#include "ui/settings/setup_draw.h"
#include "ui/settings/setup_progress.h"
#include "ui/settings/setup_wizard_parts.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char kPopup[] = "First-run setup";

// The built-in browser drawn in the wizard's place takes the focus with it;
// once it closes, by any way, the button that opened it has it back (the
// browser's controls are gone, and no region of theirs is laid out again).
struct EmbeddedBrowser {
    bool shown = false;
    ImGuiID opener = 0;
} s_browser;

void follow_embedded_browser(void) {
    const bool shown = setup_browser_embedded();
    if (shown && !s_browser.shown) s_browser.opener = setup_last_pressed();
    setup_focus_back_on(!shown && s_browser.shown ? s_browser.opener : 0);
    s_browser.shown = shown;
}

int draw_page(LauncherModel *m, const LauncherTheme &th) {
    if (setup_browser_embedded()) {
        draw_setup_browser(m, th);
        return kSetupPageShown;
    }
    if (m->toolchain_required && m->setup_page == LAUNCHER_SETUP_TOOLCHAIN) return draw_setup_toolchain_page(m, th);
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
    dialog_place(ImVec2(setup_browser_embedded() ? 720.0f : 640.0f, 0.0f));
    const ImVec2 room = dialog_room();
    ImGui::SetNextWindowSizeConstraints(ImVec2(room.x < 520.0f ? room.x : 520.0f, 0.0f),
                                        ImVec2(room.x, 0.92f * vp->WorkSize.y));
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    if (!ImGui::BeginPopupModal(kPopup, nullptr, flags)) return;
    follow_embedded_browser();
    const int outcome = draw_page(m, th);
    if (outcome != kSetupPageShown) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    if (outcome == kSetupPageJobStarted) draw_setup_progress_modal(m, &th);
}
