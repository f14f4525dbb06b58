// The least of the controller view's body: its heading and, on the
// PlayStation, "Map All Bindings" with the prompt of the running capture.
#include <imgui.h>
#include <string.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/shell/launcher_theme.h"

namespace {

const char *button_name(const LauncherModel *m, int index) {
    const LauncherSystemProfile *p = m->profile;
    return index >= 0 && index < 24 && p && index < p->pad_button_count ? p->pad_buttons[index].label : "?";
}

void draw_capture_prompt(const LauncherModel *m, const LauncherTheme *theme) {
    if (!m->capture_armed || m->capture_assist) return;
    const char *suffix = m->map_all_active ? " \xe2\x80\x94 Map All" : "";
    const ImVec4 warn(theme->warn.r, theme->warn.g, theme->warn.b, theme->warn.a);
    if (m->capture_pad && m->map_all_release_wait) {
        ImGui::TextColored(warn, launcher_i18n_text("Release Button (Esc cancels, Backspace unbinds)%s"), suffix);
    } else if (m->capture_pad) {
        ImGui::TextColored(warn, launcher_i18n_text("Map an input to %s (Esc cancels, Backspace unbinds)%s"),
                           button_name(m, m->capture_index), suffix);
    } else {
        ImGui::TextColored(warn, launcher_i18n_text("Map %s to %s (Esc cancels, Backspace unbinds)%s"),
                           launcher_i18n_text(m->capture_secondary ? "an alternate key / mouse button" : "a key"),
                           button_name(m, m->capture_index), suffix);
    }
}

} // namespace

void panel_controller_config_draw(LauncherModel *m, const LauncherTheme *theme) {
    eyebrow_tracked(launcher_i18n_text("CONTROLLER CONFIGURATION"));
    if (!m || !m->profile || !m->profile->id || strcmp(m->profile->id, "psx") != 0) return;
    if (ImGui::Button(launcher_i18n_text("Map All Bindings"))) launcher_model_begin_map_all(m);
    draw_capture_prompt(m, theme);
}
