#include "ui/shell/kit/launcher_dialogs.h"

#include <imgui.h>

#include "ui/shell/theme/launcher_theme.h"

bool dialog_begin(const char *name, bool open, float width) {
    if (open && !ImGui::IsPopupOpen(name)) ImGui::OpenPopup(name);
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + vp->Size.x * 0.5f, vp->Pos.y + vp->Size.y * 0.5f),
                            ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoSavedSettings;
    if (width > 0.0f) {
        // A zero height keeps fitting the content while the width stays.
        ImGui::SetNextWindowSize(ImVec2(width, 0), ImGuiCond_Always);
    } else {
        flags |= ImGuiWindowFlags_AlwaysAutoResize;
    }
    return ImGui::BeginPopupModal(name, nullptr, flags);
}

void text_colored(const JnxColor &c, const char *text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
    ImGui::TextUnformatted(text ? text : "");
    ImGui::PopStyleColor();
}

void text_wrapped_colored(const JnxColor &c, const char *text) {
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(c.r, c.g, c.b, c.a));
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text ? text : "");
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}
