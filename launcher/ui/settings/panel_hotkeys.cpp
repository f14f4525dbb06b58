// The HOTKEYS panel: the runtime's global hotkeys the console offers, one
// button each, captured with their modifiers; a text two hotkeys share is
// drawn in the warning colour. The capture's prompt keeps its place beside
// the heading, or under the table where the heading leaves no room.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "ui/settings/capture_cell.h"
#include "ui/settings/capture_prompt.h"
#include "ui/settings/capture_sight.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Turns the model's hotkey settings into a bitmask, bit i standing for hotkey i, and draws a name
// and a capture button for each set bit. The draw takes the mask once per frame and uses it for
// the name column's width, the table cells and the search for shared texts, so the three agree on
// what is offered. The armed flag and index in the model decide which button shows as waiting, and
// a click asks the model to begin a capture for that index.
const char *hotkey_shown(const LauncherModel *m, int i) {
    return m->hotkey_text[i][0] ? m->hotkey_text[i] : launcher_i18n_text("(unbound)");
}

}  // namespace

unsigned hotkey_visible_mask(const LauncherModel *m) {
    if (!m) return 0;
    unsigned mask = m->profile ? unsigned(m->profile->hotkey_mask) : unsigned(kLauncherHotkeyMaskDefault);
    if (m->offers_solar_sensor) mask |= 0x7u << 11;
    if (m->offers_open_launcher_hotkey) mask |= 1u << 16;
    if (m->offers_screenshot_hotkey) mask |= 1u << 20;
    // Drops bits at or above the count, so a profile's mask cannot offer an index the loops never
    // visit. The shift needs the count to stay below the width of unsigned.
    return mask & ((1u << kLauncherHotkeyCount) - 1);
}

// Returns the lowest other index in the mask with the same shown text, or -1. If 2, 5 and 7 share
// a text, 2 yields 5, while 5 and 7 both yield 2.
int hotkey_twin(const LauncherModel *m, unsigned mask, int index) {
    if (!m || index < 0 || index >= kLauncherHotkeyCount) return -1;
    const char *text = hotkey_shown(m, index);
    // Unbound hotkeys all show the same text, so without this exit they would count as sharing
    // one.
    if (std::strcmp(text, launcher_i18n_text("(unbound)")) == 0) return -1;
    for (int j = 0; j < kLauncherHotkeyCount; ++j) {
        if (j != index && (mask >> j & 1u) && std::strcmp(hotkey_shown(m, j), text) == 0) return j;
    }
    return -1;
}

void panel_hotkeys_draw(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    if (begin_child_region("hotkeys", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY,
                           ImGuiWindowFlags_NavFlattened)) {
        const float line_w = ImGui::GetContentRegionAvail().x, line_x = ImGui::GetCursorScreenPos().x;
        eyebrow_tracked(launcher_i18n_text("HOTKEYS"));
        // Reads the rectangle of the last item, so nothing may be submitted between the heading
        // and this line.
        const float heading_w = ImGui::GetItemRectMax().x - line_x;
        char prompt[128];
        capture_listening(m, prompt, sizeof prompt);
        const char *shown_prompt = m->hk_capture_armed ? prompt : nullptr;
        const bool beside = capture_prompt_fits_beside(line_w, heading_w, listening_prompt_widest());
        if (beside) capture_prompt_line(th.warn, shown_prompt, true);
        const unsigned mask = hotkey_visible_mask(m);
        float name_w = 0.0f;
        for (int i = 0; i < kLauncherHotkeyCount; ++i) {
            if (mask >> i & 1u) name_w = std::max(name_w, ImGui::CalcTextSize(launcher_i18n_text(launcher_hotkey_name(i))).x);
        }
        // One column per full 280 units of width, from 1 to 3: 200 gives 0, raised to 1, and 700
        // gives 2.
        const int columns = std::clamp(int(ImGui::GetContentRegionAvail().x / 280.0f), 1, 3);
        if (mask && table_begin("hk", columns)) {
            for (int i = 0; i < kLauncherHotkeyCount; ++i) {
                if (!(mask >> i & 1u)) continue;
                ImGui::TableNextColumn();
                // Every button has the label "##hk"; the pushed index keeps their ImGui IDs apart.
                ImGui::PushID(i);
                const float x = ImGui::GetCursorPosX();
                ImGui::AlignTextToFramePadding();
                ctl_text(th.text_muted, launcher_i18n_text(launcher_hotkey_name(i)));
                ImGui::SameLine(0.0f, 0.0f);
                ImGui::SetCursorPosX(x + name_w + 16.0f);
                const bool waiting = m->hk_capture_armed && m->hk_capture_index == i;
                // A waiting button shows the press prompt instead of its binding, so it gets no
                // warning colour or tooltip.
                const int twin = waiting ? -1 : hotkey_twin(m, mask, i);
                const bool clicked =
                    capture_cell_button(th, "##hk", waiting ? launcher_i18n_text("[ press... ]") : hotkey_shown(m, i),
                                        waiting, ImVec2(130.0f, 0.0f), twin >= 0 ? &th.warn : nullptr);
                if (twin >= 0) {
                    char tip[128];
                    std::snprintf(tip, sizeof tip, launcher_i18n_text("Also assigned to %s"),
                                  launcher_i18n_text(launcher_hotkey_name(twin)));
                    ctl_tooltip(tip);
                }
                capture_cell_asks(m, clicked, [m, i] { launcher_model_begin_hk_capture(m, i); });
                ImGui::PopID();
            }
            ImGui::EndTable();
        }
        if (!beside) capture_prompt_line(th.warn, shown_prompt, false);
        capture_sight_keep();
    }
    // ImGui wants EndChild even when the region's begin returned false, so it stays outside the
    // if.
    ImGui::EndChild();
}
