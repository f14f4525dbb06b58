// The least of the root window: the background, the game's title and one
// panel holding the status line. The header, views, footer and modals are
// drawn here once they exist.
#include "ui/shell/launcher_root_window.h"

#include <imgui.h>

#include "model/launcher_model.h"
#include "ui/shell/launcher_background.h"
#include "ui/shell/launcher_theme.h"

void draw_ui(LauncherModel *m, const LauncherTheme *theme, int) {
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    draw_crt_background(vp->Pos, vp->Size);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##launcher", nullptr, flags)) {
        ImGui::TextUnformatted(m && m->title ? m->title : "");
        const float pad = theme ? theme->space_lg : 24.0f;
        const ImVec2 avail = ImGui::GetContentRegionAvail();
        ImGui::BeginChild("##panel", ImVec2(avail.x, avail.y - 2.0f * pad), true);
        if (m && m->status_text[0]) ImGui::TextWrapped("%s", m->status_text);
        ImGui::EndChild();
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
}
