// The INPUT panel: the multitap, its analog mode and the virtual stylus,
// each shown only where the console and the host offer it.
#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_offers.h"
#include "model/model_seats.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Describes one option as three model callbacks plus its text: available decides whether the row
// is drawn, enabled supplies the tick, and toggle flips the option. The drawing loop knows nothing
// about particular options, so another one needs just a table entry.
struct InputRow {
    int (*available)(const LauncherModel *);
    int (*enabled)(const LauncherModel *);
    void (*toggle)(LauncherModel *);
    const char *label;
    // May be null, as in the stylus row, and then no tooltip is requested.
    const char *tooltip;
};

const InputRow kInputRows[] = {
    {launcher_model_multitap_available, launcher_model_multitap_enabled, launcher_model_toggle_multitap, "Multitap",
     "Enable SCPH-1070 multitap for 3+ player seats. Off limits Play Local to two native controller ports. Netplay "
     "lobbies with 3 or more players always use multitap."},
    {launcher_model_multitap_analog_available, launcher_model_multitap_analog_enabled,
     launcher_model_toggle_multitap_analog, "Multitap analog (hack)",
     "Allow DualShock sticks on multitap tap seats (not faithful \xE2\x80\x94 many titles expect digital taps). Saved "
     "to game.toml / settings. Netplay hosts can enforce this for the lobby."},
    {launcher_model_virtual_stylus_available, launcher_model_virtual_stylus_enabled,
     launcher_model_toggle_virtual_stylus, "Virtual Stylus", nullptr},
};

}  // namespace

// Walks kInputRows in table order, asking the model afresh on each frame, so a row appears or
// vanishes as soon as its available callback changes its answer.
void draw_input_controls(LauncherModel *m, const LauncherTheme *theme) {
    eyebrow_tracked(launcher_i18n_text("INPUT"));
    bool first = true;
    for (const InputRow &row : kInputRows) {
        if (!row.available(m)) continue;
        // The gap goes in front of a row and not behind it, so hidden rows leave no doubled space
        // and the first visible row sits right under the heading.
        if (!first) ImGui::Dummy(ImVec2(0.0f, theme->space_sm));
        first = false;
        const bool before = row.enabled(m) != 0;
        // ImGui flips this local copy; the model changes through toggle alone, which takes no
        // target value and so must run just when the tick really moved.
        bool ticked = before;
        ImGui::Checkbox(launcher_i18n_text(row.label), &ticked);
        if (ticked != before) row.toggle(m);
        if (row.tooltip) settings_tooltip_wrapped(row.tooltip, 320.0f, false);
    }
}

void panel_input_draw(LauncherModel *m, const LauncherTheme *theme) {
    begin_child_region("input", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, 0);
    draw_input_controls(m, theme);
    ImGui::EndChild();
}
