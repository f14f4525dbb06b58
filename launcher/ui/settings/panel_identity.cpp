// The ONLINE panel of the dashboard: the name other players see.
#include <cstring>

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_content_options.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_helpers.h"

namespace {

// Typed or pasted control characters never reach the field; line breaks and
// other controls that arrive by other ways are dropped when it is stored.
int refuse_controls(ImGuiInputTextCallbackData *data) {
    const ImWchar c = data->EventChar;
    const bool control = c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
    return control ? 1 : 0;
}

}  // namespace

void panel_identity_draw(LauncherModel *m, const LauncherTheme *) {
    begin_child_region("identity", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, 0);
    eyebrow_tracked(launcher_i18n_text("ONLINE"));
    ImGui::TextUnformatted(launcher_i18n_text("Player name"));
    char name[sizeof m->settings.identity_name];
    std::memcpy(name, m->settings.identity_name, sizeof name);
    ImGui::SetNextItemWidth(-1.0f);
    if (ImGui::InputTextWithHint("##identity_name", launcher_i18n_text("console default"), name, sizeof name,
                                 ImGuiInputTextFlags_CallbackCharFilter, refuse_controls)) {
        launcher_model_set_identity_name(m, name);
    }
    settings_tooltip("The name other players see online (the console nickname). Leave empty for the default.");
    ImGui::EndChild();
}
