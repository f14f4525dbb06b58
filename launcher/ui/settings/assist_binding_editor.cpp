// The host shortcut editor: keyboard and controller bindings of the assist
// rows with their reset, and the rules of the controller column the
// controller view's shortcut table shares.
#include "ui/settings/assist_binding_editor.h"

#include <imgui.h>

#include <cstdio>
#include <cstring>

#include "bindings/binds_labels.h"
#include "bindings/launcher_binds.h"
#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "ui/settings/capture_cell.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/capture_prompt.h"
#include "ui/settings/capture_sight.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/pad_code_labels.h"
#include "ui/shell/kit/launcher_pads.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Draws the shortcut rows straight from the model's settings each frame, so a changed binding
// shows without anything being cached here. Pressing a cell asks the model to begin a capture for
// that row and device; while that capture is armed, the cell shows a prompt in place of its
// binding. Profile "psx" gets special treatment: its controller column depends on player 1's pad,
// and its codes 1 to 999 read as held with Select. The column test, the pad text and the chord
// hint stand apart from the table, so another view can apply the same rules.
bool is_psx(const LauncherModel *m) { return m->profile && m->profile->id && std::strcmp(m->profile->id, "psx") == 0; }

// The model holds a single capture state, so kind, row and device must all agree before a cell
// counts as waiting. Comparing capture_pad with 0 first turns any nonzero value into true, which a
// direct comparison with the bool would not do.
bool waiting(const LauncherModel *m, int row, bool pad) {
    return m->capture_armed && m->capture_assist && m->capture_index == row && (m->capture_pad != 0) == pad;
}

// A row's key or pad cell: pressed, its capture waits (one armed from the
// pad when the pad's A pressed it); the context key (pad X) on it clears
// its binding.
void row_button(LauncherModel *m, const LauncherTheme &th, const char *shown, int row, bool pad) {
    const bool armed = waiting(m, row, pad);
    const char *prompt = launcher_i18n_text(pad ? "[ press a button... ]" : "[ press a key... ]");
    // Every cell uses the identifier "##bind"; the row number and "key" or "pad" pushed by the
    // caller keep them apart. The fixed width of 170 stays within the 180 wide column whether the
    // binding or the prompt shows.
    capture_cell_asks(m, capture_cell_button(th, "##bind", armed ? prompt : shown, armed, ImVec2(170.0f, 0.0f)),
                      [m, row, pad] { launcher_model_begin_assist_capture(m, row, pad); });
}

}  // namespace

// Profiles other than psx, and a model without a profile, have the column even with no pad
// connected. For psx, slot 0 must be set to a gamepad that is among the connected pads.
bool assist_pad_column_available(const LauncherModel *m) {
    if (!m) return false;
    if (!is_psx(m)) return true;
    if (m->settings.source[0] != LAUNCHER_SRC_GAMEPAD) return false;
    const char *guid = m->settings.gamepad_guid[0];
    for (int i = 0; i < g_pad_count; ++i) {
        // Either match is enough: the instance id, where it is above 0, or the GUID. An instance
        // id held in the model counts only while a listed pad carries it.
        if (m->pad_instance[0] > 0 && int(g_pads[i].instance_id) == m->pad_instance[0]) return true;
        // An empty stored GUID is skipped, or it would match a pad whose own GUID is empty.
        if (guid[0] && std::strcmp(g_pads[i].guid, guid) == 0) return true;
    }
    return false;
}

void assist_pad_text(const LauncherModel *m, int code, char *out, size_t size) {
    if (!out || size == 0) return;
    // Room for the "select + " prefix within the shown text.
    char label[80];
    settings_pad_label(code, label, sizeof label);
    // Code 0 and codes from 1000 up keep their plain label. With the 96 byte buffer of the table,
    // the longest label of 79 characters plus the 9 of the prefix makes 88, so nothing is cut.
    if (m && is_psx(m) && code >= 1 && code <= 999) {
        std::snprintf(out, size, "select + %s", label);
    } else {
        std::snprintf(out, size, "%s", label);
    }
}

void draw_assist_pad_chord_hint(const LauncherModel *m, const LauncherTheme *theme) {
    if (!m || !is_psx(m)) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const int rows = m->host_shortcut_count < 16 ? m->host_shortcut_count : 16;
    // The first row with a code from 1 to 999 draws the hint and ends the search, so it appears
    // once however many rows qualify.
    for (int row = 0; row < rows; ++row) {
        const int code = m->settings.assist_pads[row];
        if (code >= 1 && code <= 999) {
            ctl_text_wrapped(th.text_muted, launcher_i18n_text("Single-button shortcuts fire with Select held; "
                                                               "capture two buttons together for a chord without "
                                                               "Select."));
            return;
        }
    }
}

void draw_assist_binding_editor(LauncherModel *m, const LauncherTheme *theme, const char *id) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const bool assist = m->offers_assist_tools != 0;
    const bool pad_only = m->host_shortcut_keys_fixed != 0;
    // The assist title wins over the controller-only one when both flags are set.
    ctl_text(th.accent2, launcher_i18n_text(assist ? "ASSIST CONTROLS" : pad_only ? "CONTROLLER SHORTCUTS"
                                                                                : "HOST SHORTCUTS"));
    ctl_text(th.text_muted, launcher_i18n_text(assist ? "Global controls; they only operate while Assist Tools is "
                                                        "enabled."
                                                      : "Press a controller button or chord."));
    const bool pad_column = assist_pad_column_available(m);
    // The count must equal the columns set up below: 3 with keys and pad, 2 with one of them, 1
    // when the keys are fixed and the pad column is hidden.
    const int columns = 1 + (pad_only ? 0 : 1) + (pad_column ? 1 : 0);
    // A model that reports 20 shortcuts still shows 16 rows, the same limit the chord hint uses.
    const int rows = m->host_shortcut_count < 16 ? m->host_shortcut_count : 16;
    if (table_begin(id ? id : "assist_binds", columns, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_RowBg)) {
        ImGui::TableSetupColumn(launcher_i18n_text("Action"), ImGuiTableColumnFlags_WidthFixed, 150.0f);
        if (!pad_only) ImGui::TableSetupColumn(launcher_i18n_text("Keyboard"), ImGuiTableColumnFlags_WidthFixed, 180.0f);
        if (pad_column) ImGui::TableSetupColumn(launcher_i18n_text("Controller"), ImGuiTableColumnFlags_WidthFixed, 180.0f);
        table_headers_row_without_focus();
        for (int row = 0; row < rows; ++row) {
            ImGui::PushID(row);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::AlignTextToFramePadding();
            // A missing label leaves the action cell blank, and the row can still be bound.
            ImGui::TextUnformatted(m->host_shortcut_labels && m->host_shortcut_labels[row] ? m->host_shortcut_labels[row]
                                                                                          : "");
            char shown[96];
            if (!pad_only) {
                ImGui::TableNextColumn();
                ImGui::PushID("key");
                binds_key_label(m->settings.assist_keys[row], shown, sizeof shown);
                row_button(m, th, shown, row, false);
                ImGui::PopID();
            }
            if (pad_column) {
                ImGui::TableNextColumn();
                ImGui::PushID("pad");
                assist_pad_text(m, m->settings.assist_pads[row], shown, sizeof shown);
                row_button(m, th, shown, row, true);
                ImGui::PopID();
            }
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    if (pad_column) {
        draw_assist_pad_chord_hint(m, &th);
    } else {
        // Only psx gets here, since the column is present for the other profiles; the source
        // setting tells which of its two conditions failed.
        ctl_text(th.text_muted,
                 launcher_i18n_text(m->settings.source[0] == LAUNCHER_SRC_GAMEPAD
                                        ? "Controller shortcuts hidden: Player 1's gamepad is not connected."
                                        : "Controller shortcuts hidden: set Player 1's input source to a gamepad."));
    }
    const char *reset = launcher_i18n_text(assist ? "Reset Assist Controls" : "Reset Host Shortcuts");
    // Measured before the button is drawn, while the cursor is at the start of the line, so it is
    // the width the button and the prompt have to share.
    const float line_w = ImGui::GetContentRegionAvail().x;
    if (ImGui::Button(reset)) {
        launcher_model_reset_assist_bindings(m);
        // Runs after the reset, so the keys read here are the ones it left in the settings, and
        // each is handed to the key bindings. Fixed keys are not passed on.
        for (int row = 0; !pad_only && row < rows; ++row) launcher_binds_set_assist_key(m, row, m->settings.assist_keys[row]);
    }
    // The prompt keeps its place beside the reset where it fits.
    char prompt[128];
    capture_listening(m, prompt, sizeof prompt);
    // A capture that belongs to another editor passes null here, so its prompt does not appear
    // beside this reset button.
    capture_prompt_line(th.warn, m->capture_armed && m->capture_assist ? prompt : nullptr,
                        capture_prompt_fits_beside(line_w, prompt_button_width(reset), listening_prompt_widest()));
    capture_sight_keep();
}
