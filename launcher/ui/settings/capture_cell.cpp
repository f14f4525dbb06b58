/*
 * Draws a cell's button and then turns a press or the context key on it into an armed or cleared
 * capture. Both steps ask about the item drawn last, so capture_cell_asks has to follow
 * capture_cell_button with no other item between them.
 */
#include "ui/settings/capture_cell.h"

#include "ui/settings/capture_events.h"
#include "ui/settings/capture_prompt.h"
#include "ui/settings/capture_sight.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/theme/launcher_theme.h"

bool capture_cell_button(const LauncherTheme &th, const char *id, const char *shown, bool waiting, ImVec2 size,
                         const JnxColor *text_color) {
    if (waiting) {
        ctl_push_accent_button(th);
    } else if (text_color) {
        ImGui::PushStyleColor(ImGuiCol_Text, settings_color(*text_color));
    }
    const bool clicked = ctl_button(id, shown, size);
    if (waiting) {
        ctl_pop_accent_button();
        capture_sight_cell();
    } else if (text_color) {
        ImGui::PopStyleColor();
    }
    return clicked;
}

void capture_cell_asks(LauncherModel *m, bool pressed, const std::function<void()> &arm) {
    if (pressed) {
        arm();
        capture_armed_by_pad(m);
    }
    if (cell_clear_asked()) {
        // Armed first even to clear: capture_unbind does nothing unless a capture waits, and takes
        // its target from that capture.
        arm();
        capture_unbind(m);
    }
}
