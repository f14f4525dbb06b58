// The line under the header that tells the player a choice could not be
// saved: which file and why, until they dismiss it.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "core/launcher_save_notice.h"
#include "ui/shell/launcher_root_parts.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"

namespace {

// The newest few; a dismissal clears them all.
const int kShown = 3;

} // namespace

// Draws the text and the button first and the panel behind them afterwards, since its height is
// known only then. With no notice it returns before anything is pushed and takes up no space.
void root_draw_save_notices(const LauncherTheme &th) {
    const int count = launcher_save_notice_count();
    if (count <= 0) return;
    ImGui::PushID("save_notices");
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    const float pad = 8.0f;
    const char *dismiss = launcher_i18n_text("Dismiss");
    const float button_w = ImGui::CalcTextSize(dismiss).x + 2.0f * ImGui::GetStyle().FramePadding.x;
    ImDrawList *dl = ImGui::GetWindowDrawList();
    // Channel 1 holds the text and the button, channel 0 the panel; the merge puts 0 underneath
    // although it is filled last.
    dl->ChannelsSplit(2);
    dl->ChannelsSetCurrent(1);
    ImGui::SetCursorScreenPos(ImVec2(start.x + pad, start.y + pad));
    ImGui::BeginGroup();
    // Leaves one pad between text and button: at width 400 and button_w 60 the text spans 8 to 324
    // and the button 332 to 392.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width - 3.0f * pad - button_w);
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(th.warn.r, th.warn.g, th.warn.b, th.warn.a));
    // Of five notices, indices 2, 3 and 4 are drawn.
    for (int i = count > kShown ? count - kShown : 0; i < count; ++i) {
        char text[1280];
        if (launcher_save_notice_text(i, text, sizeof text)) ImGui::TextUnformatted(text);
    }
    ImGui::PopStyleColor();
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
    const float text_bottom = ImGui::GetItemRectMax().y;
    ImGui::SetCursorScreenPos(ImVec2(start.x + width - pad - button_w, start.y + pad * 0.5f));
    if (ImGui::Button(dismiss)) launcher_save_notices_dismiss();
    // The lower edge of text or button decides, so the panel still encloses the button when the
    // text is one short line.
    const float bottom = (text_bottom > ImGui::GetItemRectMax().y ? text_bottom : ImGui::GetItemRectMax().y) + pad;
    dl->ChannelsSetCurrent(0);
    dl->AddRectFilled(start, ImVec2(start.x + width, bottom), theme_u32(th.panel), 6.0f);
    dl->AddRect(start, ImVec2(start.x + width, bottom), theme_u32(th.warn, 0.8f), 6.0f, 0, 1.0f);
    dl->ChannelsMerge();
    ImGui::SetCursorScreenPos(ImVec2(start.x, bottom));
    ImGui::Dummy(ImVec2(0.0f, 10.0f));
    ImGui::PopID();
}
