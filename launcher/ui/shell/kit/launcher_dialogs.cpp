/*
 * Places modal dialogs in the middle of the main viewport and draws coloured text for them.
 * Position, limits and size are handed over through ImGui's SetNextWindow calls, which the next
 * window to begin uses up, so no other window may begin between dialog_place and the dialog.
 */
#include "ui/shell/kit/launcher_dialogs.h"

#include <imgui.h>

#include <algorithm>

#include "ui/shell/theme/launcher_theme.h"

ImVec2 dialog_room(float margin) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 pad = margin < 0.0f ? style.DisplaySafeAreaPadding : ImVec2(margin, margin);
    const ImVec2 size = ImGui::GetMainViewport()->Size;
    // The floor of 1 keeps the room positive in a tiny window: 30 wide with margins of 20 would
    // give -10.
    return ImVec2(std::max(1.0f, size.x - 2.0f * pad.x), std::max(1.0f, size.y - 2.0f * pad.y));
}

void dialog_place(ImVec2 size, float margin) {
    const ImVec2 room = dialog_room(margin);
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), room);
    if (size.x > 0.0f || size.y > 0.0f) {
        // A zero side keeps fitting the content while the other stays.
        ImGui::SetNextWindowSize(ImVec2(size.x > 0.0f ? std::min(size.x, room.x) : 0.0f,
                                        size.y > 0.0f ? std::min(size.y, room.y) : 0.0f),
                                 ImGuiCond_Always);
    }
}

bool dialog_begin(const char *name, bool open, float width) {
    // The flag only opens. Clearing it leaves an open popup open until something closes it, and a
    // flag still set after that opens it again on the next call.
    if (open && !ImGui::IsPopupOpen(name)) ImGui::OpenPopup(name);
    dialog_place(ImVec2(width, 0.0f));
    ImGuiWindowFlags flags = kPlacedDialogFlags;
    if (width <= 0.0f) flags |= ImGuiWindowFlags_AlwaysAutoResize;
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
