// The SYSTEM panel: the system file (BIOS) the console needs and, on the
// PlayStation, the build's own OpenBIOS and the FMV optimisation job.
#include <cstdio>
#include <cstring>

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_jobs.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/pick_requests.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/imgui_helpers.h"
#include "ui/shell/launcher_widgets.h"
#include "ui/shell/launcher_tooltip.h"

namespace {

// A missing profile or a profile without an id matches no console, so callers need no null checks
// on the profile.
bool console_is(const LauncherModel *m, const char *id) {
    return m->profile && m->profile->id && std::strcmp(m->profile->id, id) == 0;
}

// Draws a text shortened to the width. The hover test refers to the last item submitted, so it
// must directly follow the text, and the tooltip gets the full string and not the shortened copy.
void elided_value(const char *text, float width, const ImVec4 &colour, bool tooltip) {
    char shown[320];
    elide_left(text, width, shown, sizeof shown);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(colour, "%s", shown);
    if (tooltip && ImGui::IsItemHovered()) tooltip_for_item(text);
}

// Places the next item of the width at the panel's right edge.
void right_aligned(float width) {
    // The cursor moves only to the right: when the item does not fit in the remaining room it
    // stays directly after the previous one.
    ImGui::SameLine();
    const float x = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x - width;
    if (x > ImGui::GetCursorPosX()) ImGui::SetCursorPosX(x);
}

// A path alone is not enough: the set flag must be on too, and a size label of "--" counts as no
// image.
bool game_image_selected(const LauncherModel *m) {
    return m->rom_set && m->rom_path[0] && std::strcmp(m->rom_size_label, "--") != 0;
}

// Draws the PlayStation extras below the BIOS row. The indent is the width of that row's label
// column, which lines the OpenBIOS button up with the value above it.
void psx_rows(LauncherModel *m, const LauncherTheme &th, float indent) {
    const bool stored = m->settings.bios_path[0] != '\0';
    if (launcher_model_bundled_bios_offered(m)) {
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + indent);
        // An empty stored path is what selects OpenBIOS, so with nothing stored the button would
        // change nothing and is greyed out.
        ImGui::BeginDisabled(!stored);
        if (ImGui::Button(launcher_i18n_text("Use OpenBIOS"), ImVec2(0.0f, 34.0f))) {
            launcher_model_request_bios_path(m, "");
        }
        ImGui::EndDisabled();
        settings_tooltip(stored ? "Switch to bundled OpenBIOS (no rebuild)." : "OpenBIOS is already selected.");
    }
    // From here on there is only the optimisation job, so a host without it ends the rows here.
    if (!m->pgo_optimize) return;
    ImGui::Dummy(ImVec2(0.0f, 14.0f));
    // A wrap position of 0 wraps at the edge of the content region. The push has to be paired with
    // the pop, or later texts would wrap too.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(settings_color(th.text_muted), "%s",
                       launcher_i18n_text("Train this PC on the intro FMV, then rebuild with profile-guided "
                                          "optimization. Safe for rollback netplay \xE2\x80\x94 each peer may "
                                          "optimize independently."));
    ImGui::PopTextWrapPos();
    ImGui::Dummy(ImVec2(0.0f, 8.0f));
    // The job needs a selected disc image and no other job in progress; the tooltip below names
    // the condition that failed, a running job first if both did.
    const bool can = game_image_selected(m) && !m->job_busy;
    ImGui::BeginDisabled(!can);
    if (ImGui::Button(launcher_i18n_text("Optimize FMV Playback"), ImVec2(0.0f, 34.0f))) {
        launcher_model_request_pgo_optimize(m);
    }
    ImGui::EndDisabled();
    if (!can) {
        settings_tooltip(m->job_busy ? "A build job is already running." : "Select a disc image first.");
    } else {
        settings_tooltip("Instrument \xE2\x86\x92 play intro (~3 min) \xE2\x86\x92 rebuild with PGO. Uses existing "
                         "generated C (no setup wizard).");
    }
}

}  // namespace

// The variant for a console whose model names its system file. It shows the chosen path or the
// search result, then a status line, and offers Clear while a path is stored. The caller pushes
// the frame padding and guarantees that the name is not empty.
void draw_named_system_file(LauncherModel *m, const LauncherTheme *theme) {
    const LauncherTheme &th = *theme;
    const char *name = m->system_file_name;
    const char *path = m->settings.bios_path;
    // True just for a file the model can use without the player having picked one, so a chosen
    // path is not labelled as found automatically.
    const bool found = !path[0] && m->bios_usable;
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(settings_color(th.text_muted), "%s", launcher_i18n_text("BIOS"));
    ImGui::SameLine(0.0f, th.space_md);
    // Keeps space for the 120-wide button and one gap: 400 of room with a gap of 8 leaves 272 for
    // the value. The call below raises anything smaller than 50 to 50, so a narrow panel still
    // shows some of it.
    const float room = ImGui::GetContentRegionAvail().x - 120.0f - th.space_sm;
    const char *value = path[0] ? path : launcher_i18n_text(found ? "Found automatically" : "Not selected");
    elided_value(value, room > 50.0f ? room : 50.0f, settings_color(path[0] ? th.text : th.text_muted), false);
    right_aligned(120.0f);
    if (ImGui::Button(launcher_i18n_text("Select BIOS..."), ImVec2(120.0f, 34.0f))) {
        char title[160];
        // The translated text itself is the format string, so a translation must keep exactly one
        // %s for the file name.
        std::snprintf(title, sizeof title, launcher_i18n_text("Select %s"), name);
        request_bios_picker(m, title, false);
    }
    char status[320];
    // A message from the model takes precedence. Without one the line is built from the name,
    // ending in OK or required according to bios_usable.
    if (m->bios_message[0]) {
        std::snprintf(status, sizeof status, "%s", m->bios_message);
    } else {
        std::snprintf(status, sizeof status, "%s %s", name, launcher_i18n_text(m->bios_usable ? "OK" : "required"));
    }
    // A usable file with a warning is still drawn in the warning colour.
    const bool good = m->bios_usable && !m->bios_warning;
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextColored(settings_color(good ? th.good : th.warn), "%s", status);
    ImGui::PopTextWrapPos();
    // An empty path means automatic search, so there is something to clear only while a path is
    // stored.
    if (path[0]) {
        if (ImGui::Button(launcher_i18n_text("Clear"), ImVec2(0.0f, 34.0f))) launcher_model_request_bios_path(m, "");
        char tip[320];
        std::snprintf(tip, sizeof tip,
                      launcher_i18n_text("Forget this file and look for %s automatically (beside the game, then in "
                                         "bios/)."),
                      name);
        settings_tooltip(tip);
    }
}

// The variant for consoles without a named file. It draws the BIOS value and Browse, then hands
// over to psx_rows on the PlayStation or offers a plain Clear elsewhere.
void draw_system_controls(LauncherModel *m, const LauncherTheme *theme) {
    const LauncherTheme &th = *theme;
    // Holds for the rows in psx_rows as well, and is popped at the end of this function; an early
    // return in between would leave the style stack unbalanced.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(14.0f, 8.0f));
    const bool gba = console_is(m, "gba");
    const char *path = m->settings.bios_path;
    // Measured before the label so that the difference afterwards gives the label column's width,
    // whatever the language or font.
    const float start_x = ImGui::GetCursorPosX();
    row_label("BIOS", &th);
    const float indent = ImGui::GetCursorPosX() - start_x;
    const float room = ImGui::GetContentRegionAvail().x - 96.0f - th.space_sm;
    // A chosen path wins. Without one, the Game Boy Advance says that a retail file is required,
    // and other consoles show OpenBIOS if the model offers it or else that nothing is selected.
    const char *value = path[0] ? path
                        : gba   ? launcher_i18n_text("Retail GBA BIOS required")
                                : launcher_i18n_text(launcher_model_bundled_bios_offered(m) ? "OpenBIOS" : "(none selected)");
    elided_value(value, room > 50.0f ? room : 50.0f, settings_color(path[0] ? th.text : th.text_muted), true);
    right_aligned(96.0f);
    if (ImGui::Button(launcher_i18n_text("Browse"), ImVec2(96.0f, 34.0f))) {
        request_bios_picker(m, gba ? "Select Game Boy Advance BIOS (gba_bios.bin)" : "Select BIOS file", false);
    }
    // The PlayStation has no Clear here, because Use OpenBIOS in psx_rows makes the same request
    // with an empty path.
    if (console_is(m, "psx")) {
        psx_rows(m, th, indent);
    } else if (path[0]) {
        ImGui::SetCursorPosX(ImGui::GetCursorPosX() + indent);
        if (ImGui::Button(launcher_i18n_text("Clear"), ImVec2(0.0f, 34.0f))) launcher_model_request_bios_path(m, "");
        settings_tooltip(gba ? "Remove this selection. A retail GBA BIOS is required before the game can launch."
                             : "Stop using this BIOS and go back to the one included with this build.");
    }
    ImGui::PopStyleVar();
}

// Picks the variant by whether the model names a system file; a null and an empty name count
// alike. The padding is pushed here for the named variant alone, as draw_system_controls pushes
// its own.
void draw_system_file_rows(LauncherModel *m, const LauncherTheme *theme) {
    if (m->system_file_name && m->system_file_name[0]) {
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(14.0f, 8.0f));
        draw_named_system_file(m, theme);
        ImGui::PopStyleVar();
    } else {
        draw_system_controls(m, theme);
    }
}

void panel_system_draw(LauncherModel *m, const LauncherTheme *theme) {
    begin_child_region("system", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY, 0);
    eyebrow_tracked(launcher_i18n_text("SYSTEM"));
    draw_system_file_rows(m, theme);
    ImGui::EndChild();
}
