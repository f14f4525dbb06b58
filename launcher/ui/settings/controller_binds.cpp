// The bindings section of the controller view: the configured player's
// buttons with their keys or pad inputs, where a click arms a capture that
// the capture filter completes. The PlayStation has a pad grid and a
// keyboard grid of its 24 buttons; every other console a table of one or two
// key slots or a pad column, with auto map across the rows.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "bindings/binds_labels.h"
#include "bindings/launcher_binds.h"
#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "model/model_seats.h"
#include "platform/launcher_input.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/capture_prompt.h"
#include "ui/settings/capture_sight.h"
#include "ui/settings/controller_binds.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/pad_code_labels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"
#include "ui/shell/kit/launcher_page_sight.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// The PlayStation buttons in map-all order, laid out as 8 rows of 3.
const int kPsxGamepadBindOrder[24] = {0, 1, 2, 3, 16, 17, 18, 19, 6, 5, 7, 4,
                                      20, 21, 22, 23, 8, 9, 10, 11, 14, 15, 12, 13};

const char kUnbound[] = "(unbound)";
const char kMapAllSuffix[] = " \xE2\x80\x94 Map All";
const char kAutoMapStatus[] = "Auto Map %d/%d - press %s%s";
const char kAutoMapPadStatus[] = "Auto Map %d/%d - press %s%s (%d s left)";
const char kAutoMapRelease[] = "Auto Map - release the controller to continue";
const char kOnTheController[] = " on the controller";

int s_automap_player = -1;
// The run was started with the pad: each of its captures ends by itself,
// and the run with it.
bool s_automap_by_pad = false;
double s_profile_saved_until = 0.0;

bool profile_is(const LauncherModel *m, const char *id) {
    return m->profile && m->profile->id && std::strcmp(m->profile->id, id) == 0;
}

const char *button_name(const LauncherModel *m, int index) {
    const LauncherSystemProfile *p = m->profile;
    if (!p || index < 0 || index >= p->pad_button_count || index >= 24) return "?";
    return p->pad_buttons[index].label;
}

const char *or_unbound(const char *text) { return text && text[0] ? text : launcher_i18n_text(kUnbound); }

// The room of the names column: the widest name and the least gap after it
// (so that every row's buttons line up), at least at_least.
float widest_name(const LauncherModel *m, int count, float at_least) {
    float widest = 0.0f;
    for (int b = 0; b < count; ++b) widest = std::max(widest, ImGui::CalcTextSize(launcher_i18n_text(button_name(m, b))).x);
    return std::max(at_least, widest + 6.0f);
}

// The muted button name, then the cursor where the slot buttons start.
void cell_name(const LauncherModel *m, const LauncherTheme &th, int button, float name_w) {
    const char *name = launcher_i18n_text(button_name(m, button));
    ImGui::AlignTextToFramePadding();
    ctl_text(th.text_muted, name);
    ImGui::SameLine(0.0f, std::max(name_w - ImGui::CalcTextSize(name).x, 6.0f));
}

bool slot_button(const LauncherTheme &th, const char *id, const char *shown, bool waiting, float width,
                 const JnxColor *text_color = nullptr) {
    if (waiting) {
        ctl_push_accent_button(th);
    } else if (text_color) {
        ImGui::PushStyleColor(ImGuiCol_Text, settings_color(*text_color));
    }
    const bool clicked = ctl_button(id, shown, ImVec2(width, 0.0f));
    if (waiting) {
        ctl_pop_accent_button();
        capture_sight_cell();
    } else if (text_color) {
        ImGui::PopStyleColor();
    }
    return clicked;
}

bool key_waiting(const LauncherModel *m, int button, int slot) {
    return m->capture_armed && !m->capture_pad && !m->capture_assist && m->capture_index == button &&
           m->capture_secondary == slot;
}

bool pad_waiting(const LauncherModel *m, int button, int slot) {
    return m->capture_armed && m->capture_pad && !m->capture_assist && m->capture_index == button &&
           m->capture_secondary == slot;
}

// A pad capture waits for the pinned pad to come to rest first when one of
// its inputs is still held.
void wait_for_release(LauncherModel *m, int p) {
    const int pinned = m->pad_instance[p];
    if (pinned > 0 && !launcher_input_gamepad_at_rest(uint32_t(pinned))) m->map_all_release_wait = 1;
}

void title(const LauncherTheme &th, const char *format, int p) {
    char text[96];
    std::snprintf(text, sizeof text, launcher_i18n_text(format), p + 1);
    ctl_text(th.accent2, text);
}

void saved_notice(const LauncherTheme &th) {
    const double left = s_profile_saved_until - ImGui::GetTime();
    if (left <= 0.0) return;
    ctl_text(th.accent2, launcher_i18n_text("Input Profile Saved!"));
    shell_frame_wake_after(left);
}

// The grid's prompt on a line of its own, kept empty while no capture of
// the grid's kind waits; a capture armed from the pad shows its seconds.
void psx_capture_prompt(LauncherModel *m, const LauncherTheme &th, bool pad_grid) {
    const int seconds = pad_capture_seconds(m);
    if (!m->capture_armed || m->capture_assist || (m->capture_pad != 0) != pad_grid) {
        capture_prompt_line(th.warn, nullptr, false);
        return;
    }
    const char *suffix = m->map_all_active ? kMapAllSuffix : "";
    const char *target = launcher_i18n_text(button_name(m, m->capture_index));
    const char *key = launcher_i18n_text(m->capture_secondary ? "an alternate key / mouse button" : "a key");
    char line[256];
    if (seconds > 0 && m->capture_pad && m->map_all_release_wait) {
        std::snprintf(line, sizeof line, launcher_i18n_text("Release Button (%d s left)%s"), seconds, suffix);
    } else if (seconds > 0 && m->capture_pad) {
        std::snprintf(line, sizeof line, launcher_i18n_text("Map an input to %s (%d s left, X on a cell unbinds)%s"),
                      target, seconds, suffix);
    } else if (seconds > 0) {
        std::snprintf(line, sizeof line, launcher_i18n_text("Map %s to %s (%d s left, X on a cell unbinds)%s"), key,
                      target, seconds, suffix);
    } else if (m->capture_pad && m->map_all_release_wait) {
        std::snprintf(line, sizeof line, launcher_i18n_text("Release Button (Esc cancels, Backspace unbinds)%s"), suffix);
    } else if (m->capture_pad) {
        std::snprintf(line, sizeof line, launcher_i18n_text("Map an input to %s (Esc cancels, Backspace unbinds)%s"),
                      target, suffix);
    } else {
        std::snprintf(line, sizeof line, launcher_i18n_text("Map %s to %s (Esc cancels, Backspace unbinds)%s"), key,
                      target, suffix);
    }
    capture_prompt_line(th.warn, line, false);
}

// A table column takes its cell padding on top of its width.
float cell_padding() { return 2.0f * ImGui::GetStyle().CellPadding.x; }

// The width of one of n columns filling the available width.
float share_of_width(int n) { return ImGui::GetContentRegionAvail().x / float(n) - cell_padding(); }

bool begin_grid(const char *id, float column_w) {
    if (!ImGui::BeginTable(id, 3, ImGuiTableFlags_SizingFixedFit)) return false;
    for (int c = 0; c < 3; ++c) ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed, column_w);
    return true;
}

void psx_pad_grid(LauncherModel *m, const LauncherTheme &th, int p) {
    title(th, "GAMEPAD BINDINGS - PLAYER %d", p);
    ImGui::Spacing();
    const float name_w = widest_name(m, 24, 90.0f);
    const float column_w = std::min(140.0f + name_w + 16.0f, share_of_width(3));
    const float button_w = std::max(40.0f, std::min(140.0f, column_w - name_w - 16.0f));
    if (begin_grid("psx_pad_binds", column_w)) {
        for (int k = 0; k < 24; ++k) {
            const int button = kPsxGamepadBindOrder[(k % 3) * 8 + k / 3];
            ImGui::TableNextColumn();
            ImGui::PushID(button);
            cell_name(m, th, button, name_w);
            const bool waiting = pad_waiting(m, button, m->capture_secondary);
            const char *shown = waiting ? launcher_i18n_text(m->map_all_release_wait ? "[ release button... ]"
                                                                                     : "[ press a button... ]")
                                        : or_unbound(m->bind_pad_text[p][button]);
            if (slot_button(th, "##pad", shown, waiting, button_w)) {
                launcher_model_cancel_capture(m);
                launcher_model_begin_pad_capture(m, button);
                wait_for_release(m, p);
                capture_armed_by_pad(m);
            }
            if (cell_clear_asked()) {
                launcher_model_begin_pad_capture(m, button);
                capture_unbind(m);
            }
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Map All Bindings"))) {
        launcher_model_begin_map_all(m);
        if (m->capture_armed && m->capture_pad) wait_for_release(m, p);
        capture_armed_by_pad(m);
    }
    if (m->map_all_active) capture_sight_focus();
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Reset to Defaults"))) launcher_binds_reset_player(m, p + 1);
    ImGui::SameLine();
    const float room = ImGui::GetContentRegionAvail().x;
    if (room > 120.0f) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + room - 120.0f);
    if (ImGui::Button(launcher_i18n_text("Save Profile"), ImVec2(120.0f, 0.0f))) {
        launcher_binds_save_psx_gamepad(m, p + 1);
        s_profile_saved_until = ImGui::GetTime() + 2.5;
    }
    psx_capture_prompt(m, th, true);
    saved_notice(th);
    capture_sight_keep();
}

void psx_key_slot(LauncherModel *m, const LauncherTheme &th, int p, int button, int slot, float width) {
    const char *bound = slot == 0 ? m->bind_key_text[p][button] : m->bind_key_alt_text[p][button];
    const bool is_bound = bound[0] && std::strcmp(bound, kUnbound) != 0;
    const bool waiting = key_waiting(m, button, slot);
    const char *primary[24], *alternate[24], *names[24];
    for (int b = 0; b < 24; ++b) {
        primary[b] = m->bind_key_text[p][b];
        alternate[b] = m->bind_key_alt_text[p][b];
        names[b] = launcher_i18n_text(button_name(m, b));
    }
    char also[160] = "";
    if (is_bound) binding_also_bound(bound, primary, alternate, names, 24, button, slot, also, sizeof also);
    const char *shown = waiting ? launcher_i18n_text("[ press... ]")
                                : slot == 0 ? or_unbound(bound) : (is_bound ? bound : "-");
    const JnxColor *color = also[0] ? &th.warn : (slot == 1 && !is_bound ? &th.text_muted : nullptr);
    if (slot_button(th, slot == 0 ? "##key0" : "##key1", shown, waiting, width, color)) {
        launcher_model_cancel_capture(m);
        launcher_model_begin_capture_slot(m, button, slot);
        capture_armed_by_pad(m);
    }
    if (cell_clear_asked()) {
        launcher_model_begin_capture_slot(m, button, slot);
        capture_unbind(m);
    }
    if (is_bound && !m->capture_armed && ImGui::IsItemHovered() && ImGui::IsMouseReleased(ImGuiMouseButton_Right))
        launcher_binds_set_button_slot(m, p + 1, button, slot, 0);
    if (waiting) return;
    const char *which = launcher_i18n_text(slot == 0 ? "Primary" : "Alternate");
    char tip[512];
    if (also[0]) {
        std::snprintf(tip, sizeof tip,
                      launcher_i18n_text("%s bind: %s\nAlso bound to: %s\nClick to rebind (key or mouse button), "
                                         "right-click to clear"),
                      which, bound, also);
    } else {
        std::snprintf(tip, sizeof tip,
                      launcher_i18n_text("%s bind: %s\nClick to rebind (key or mouse button), right-click to clear"),
                      which, is_bound ? bound : launcher_i18n_text(kUnbound));
    }
    ctl_tooltip(tip);
}

void psx_key_grid(LauncherModel *m, const LauncherTheme &th, int p) {
    title(th, "KEYBOARD BINDINGS - PLAYER %d", p);
    ImGui::SameLine(0.0f, 0.0f);
    ctl_text(th.text_muted,
             launcher_i18n_text("  (click to rebind, right-click to clear; yellow = bound more than once)"));
    ImGui::Spacing();
    const float name_w = widest_name(m, 24, 90.0f);
    // Two 112-wide slots where the three columns fit, narrower (their texts
    // elided) where they do not.
    const float column_w = std::min(224.0f + name_w + 6.0f + 16.0f, share_of_width(3));
    const float slot_w = std::max(40.0f, std::min(112.0f, (column_w - name_w - 6.0f - 16.0f) * 0.5f));
    if (begin_grid("psx_key_binds", column_w)) {
        for (int k = 0; k < 24; ++k) {
            const int button = kPsxGamepadBindOrder[(k % 3) * 8 + k / 3];
            ImGui::TableNextColumn();
            ImGui::PushID(button);
            cell_name(m, th, button, name_w);
            psx_key_slot(m, th, p, button, 0, slot_w);
            ImGui::SameLine(0.0f, 6.0f);
            psx_key_slot(m, th, p, button, 1, slot_w);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Map All Bindings"))) {
        launcher_model_begin_map_all(m);
        capture_armed_by_pad(m);
    }
    if (m->map_all_active) capture_sight_focus();
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Reset to Defaults"))) launcher_binds_reset_player(m, p + 1);
    draw_kb_profile_row(m, &th, p);
    draw_kb_load_file_button(m, p);
    psx_capture_prompt(m, th, false);
    draw_kb_profile_notes(&th);
    capture_sight_keep();
}

// How the table of every other console shows a player.
struct TableMode {
    bool host_kept;
    bool pad_column;
    int key_slots;
    int pad_slots;
    const char *title;
};

TableMode table_mode(const LauncherModel *m, int p) {
    const bool gamepad = m->settings.source[p] == LAUNCHER_SRC_GAMEPAD;
    TableMode mode{};
    if (m->host_input) {
        mode = {true, gamepad, 1, 1, "INPUT BINDINGS - PLAYER %d"};
        return mode;
    }
    const int slots = std::max(1, m->profile ? int(m->profile->key_slots) : 1);
    const bool pads = m->profile && m->profile->combined_bindings;
    mode = {false, pads && gamepad && slots == 1, slots, 1,
            pads ? "INPUT BINDINGS - PLAYER %d" : "KEYBOARD BINDINGS - PLAYER %d"};
    if (mode.pad_column && profile_is(m, "gba")) mode.pad_slots = 2;
    return mode;
}

// The host keeps the keys, but the console's keyboard file is the one its
// runtime reads: the table shows the file's keys.
bool keys_from_file(const LauncherModel *m, const TableMode &mode) {
    return mode.host_kept && launcher_binds_host_keys_in_file(m);
}

void key_cell(LauncherModel *m, const LauncherTheme &th, const TableMode &mode, int p, int button, float slot_w) {
    if (mode.key_slots > 1) {
        for (int slot = 0; slot < 2; ++slot) {
            if (slot == 1) ImGui::SameLine(0.0f, 6.0f);
            const bool waiting = key_waiting(m, button, slot);
            const char *bound = slot == 0 ? m->bind_key_text[p][button] : m->bind_key_alt_text[p][button];
            const char *shown = waiting ? launcher_i18n_text("[ press a key... ]") : or_unbound(bound);
            if (slot_button(th, slot == 0 ? "##key0" : "##key1", shown, waiting, slot_w)) {
                launcher_model_begin_capture_slot(m, button, slot);
                capture_armed_by_pad(m);
            }
            if (cell_clear_asked()) {
                launcher_model_begin_capture_slot(m, button, slot);
                capture_unbind(m);
            }
        }
        return;
    }
    const bool waiting = key_waiting(m, button, 0);
    char text[48];
    if (waiting) {
        std::snprintf(text, sizeof text, "%s",
                      launcher_i18n_text(m->capture_mouse_buttons ? "Press key or click" : "[ press a key... ]"));
    } else if (mode.host_kept && !keys_from_file(m, mode)) {
        binds_key_label(m->settings.key_binds[p][button], text, sizeof text);
    } else {
        std::snprintf(text, sizeof text, "%s", or_unbound(m->bind_key_text[p][button]));
    }
    if (slot_button(th, "##key0", text, waiting, slot_w)) {
        launcher_model_begin_capture(m, button);
        capture_armed_by_pad(m);
    }
    if (cell_clear_asked()) {
        launcher_model_begin_capture(m, button);
        capture_unbind(m);
    }
}

void pad_cell(LauncherModel *m, const LauncherTheme &th, const TableMode &mode, int p, int button, float slot_w) {
    for (int slot = 0; slot < mode.pad_slots; ++slot) {
        if (slot == 1) ImGui::SameLine(0.0f, 6.0f);
        const bool waiting = pad_waiting(m, button, slot);
        char text[48];
        if (waiting) {
            std::snprintf(text, sizeof text, "%s", launcher_i18n_text("[ press a button... ]"));
        } else if (mode.host_kept) {
            settings_pad_label(m->settings.pad_binds[p][button], text, sizeof text);
        } else {
            std::snprintf(text, sizeof text, "%s",
                          or_unbound(slot == 0 ? m->bind_pad_text[p][button] : m->bind_pad_alt_text[p][button]));
        }
        const bool clicked = slot_button(th, slot == 0 ? "##pad0" : "##pad1", or_unbound(text), waiting, slot_w);
        const bool cleared = cell_clear_asked();
        if (clicked || cleared) {
            launcher_model_begin_pad_capture(m, button);
            if (m->capture_armed) m->capture_secondary = slot;
        }
        if (clicked) capture_armed_by_pad(m);
        if (cleared) capture_unbind(m);
        if (mode.pad_slots > 1) {
            char tip[96];
            std::snprintf(tip, sizeof tip, launcher_i18n_text("%s binding. Both inputs can be used independently."),
                          launcher_i18n_text(slot == 0 ? "Primary" : "Alternate"));
            ctl_tooltip(tip);
        }
    }
}

bool automap_running(int p) { return s_automap_i >= 0 && s_automap_player == p; }

// The run ended in this frame: its button is brought into sight once more.
bool s_automap_ended = false;

void automap_stop() {
    if (s_automap_i >= 0) s_automap_ended = true;
    s_automap_i = -1;
    s_automap_player = -1;
    s_automap_by_pad = false;
}

// One step of auto map: arms the next row's capture when none waits. Its
// button keeps one id whether it starts or cancels the run, so the focus
// stays on it from the press that starts the run to past its end.
void automap_step(LauncherModel *m, const TableMode &mode, const BindsLayout &layout, int p, int count) {
    if (automap_running(p) && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), true)) {
        automap_stop();
    } else if (automap_running(p) && !m->capture_armed) {
        if (s_automap_i >= count) {
            automap_stop();
        } else {
            const int target = binds_layout_button(layout, s_automap_i);
            const int pinned = m->pad_instance[p];
            if (!mode.pad_column) {
                launcher_model_begin_capture(m, target);
                ++s_automap_i;
            } else if (pinned <= 0 || launcher_input_gamepad_at_rest(uint32_t(pinned))) {
                launcher_model_begin_pad_capture(m, target);
                ++s_automap_i;
            }
            if (s_automap_by_pad) launcher_model_capture_from_pad(m);
        }
    }
    const bool running = automap_running(p);
    char label[96];
    std::snprintf(label, sizeof label, "%s###automap", launcher_i18n_text(running ? "Cancel Auto Map" : "Auto Map All"));
    if (ImGui::Button(label)) {
        if (running) {
            automap_stop();
        } else {
            s_automap_i = 0;
            s_automap_player = p;
            s_automap_by_pad = launcher_imgui_sdl_last_item_pad_pressed();
        }
    }
    if (running || s_automap_ended) capture_sight_focus();
    s_automap_ended = false;
}

// A text of the prompt line and its colour.
struct PromptText {
    char text[192];
    const JnxColor *color;
};

// The auto map run's line; a run from the pad counts its capture's seconds.
PromptText automap_status(const LauncherModel *m, const LauncherTheme &th, const BindsLayout &layout, int p,
                          int count, bool on_pad, int seconds) {
    PromptText line{};
    const int pinned = m->pad_instance[p];
    if (on_pad && pinned > 0 && !launcher_input_gamepad_at_rest(uint32_t(pinned)) && !m->capture_armed) {
        std::snprintf(line.text, sizeof line.text, "%s", launcher_i18n_text(kAutoMapRelease));
        line.color = &th.warn;
        return line;
    }
    const int shown = s_automap_i > 0 ? binds_layout_button(layout, s_automap_i - 1) : 0;
    const char *name = launcher_i18n_text(button_name(m, shown));
    const char *suffix = on_pad ? launcher_i18n_text(kOnTheController) : "";
    if (s_automap_by_pad) {
        std::snprintf(line.text, sizeof line.text, launcher_i18n_text(kAutoMapPadStatus), s_automap_i, count, name,
                      suffix, seconds > 0 ? seconds : int(kPadCaptureQuietSeconds));
    } else {
        std::snprintf(line.text, sizeof line.text, launcher_i18n_text(kAutoMapStatus), s_automap_i, count, name,
                      suffix);
    }
    line.color = &th.accent;
    return line;
}

// The widest text the table's prompt line may show: a Listening prompt,
// and the auto map lines with the longest button name.
float table_prompt_widest(const LauncherModel *m, int count, bool on_pad) {
    float names = 0.0f;
    for (int b = 0; b < count; ++b) names = std::max(names, prompt_text_width(launcher_i18n_text(button_name(m, b))));
    const char *suffix = on_pad ? launcher_i18n_text(kOnTheController) : "";
    char status[192], pad_status[192];
    std::snprintf(status, sizeof status, launcher_i18n_text(kAutoMapStatus), count, count, "", suffix);
    std::snprintf(pad_status, sizeof pad_status, launcher_i18n_text(kAutoMapPadStatus), count, count, "", suffix,
                  int(kPadCaptureQuietSeconds));
    return std::max({listening_prompt_widest(), prompt_text_width(status) + names, prompt_text_width(pad_status) + names,
                     on_pad ? prompt_text_width(launcher_i18n_text(kAutoMapRelease)) : 0.0f});
}

void binding_table_rows(LauncherModel *m, const LauncherTheme &th, int p) {
    const TableMode mode = table_mode(m, p);
    launcher_binds_refresh(m);
    title(th, mode.title, p);
    ImGui::Spacing();
    const int count = launcher_model_active_button_count(m, p);
    const float name_w = widest_name(m, count, 70.0f);
    const bool two = mode.pad_column ? mode.pad_slots > 1 : mode.key_slots > 1;
    float column_w = two ? name_w + 118.0f + 6.0f + 118.0f + 16.0f : name_w + 160.0f + 16.0f;
    const BindsLayout layout =
        binds_layout(m->profile, count, ImGui::GetContentRegionAvail().x, column_w + cell_padding());
    // The console's own grid keeps its columns in a narrow window: its slots
    // narrow (their texts elided) instead.
    column_w = std::min(column_w, share_of_width(layout.columns));
    const float slots_w = std::max(two ? 86.0f : 40.0f, column_w - name_w - 16.0f);
    const float slot_w = two ? (slots_w - 6.0f) * 0.5f : slots_w;
    if (count > 0 && ImGui::BeginTable("binds", layout.columns, ImGuiTableFlags_SizingFixedFit)) {
        for (int c = 0; c < layout.columns; ++c)
            ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed, column_w);
        for (int k = 0; k < count; ++k) {
            const int button = binds_layout_button(layout, k);
            ImGui::TableNextColumn();
            ImGui::PushID(button);
            cell_name(m, th, button, name_w);
            if (mode.pad_column) {
                pad_cell(m, th, mode, p, button, slot_w);
            } else {
                key_cell(m, th, mode, p, button, slot_w);
            }
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    // The prompt's place beside the buttons, whichever auto map button shows.
    const float line_w = ImGui::GetContentRegionAvail().x;
    const float buttons_w = std::max(prompt_button_width(launcher_i18n_text("Auto Map All")),
                                     prompt_button_width(launcher_i18n_text("Cancel Auto Map"))) +
                            ImGui::GetStyle().ItemSpacing.x + prompt_button_width(launcher_i18n_text("Reset to Defaults"));
    automap_step(m, mode, layout, p, count);
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Reset to Defaults"))) {
        if (mode.host_kept) {
            launcher_model_reset_player_bindings(m, p);
            if (keys_from_file(m, mode)) launcher_binds_reset_player(m, p + 1);
        } else {
            launcher_binds_reset_player(m, p + 1);
        }
    }
    const bool running = automap_running(p);
    const bool profiles = !mode.pad_column && launcher_binds_kb_profiles_supported(m, p + 1) != 0;
    if (profiles) {
        draw_kb_profile_row(m, &th, p);
        draw_kb_load_file_button(m, p);
    }
    // Read after the cells: a capture armed in this frame shows its prompt.
    const int seconds = pad_capture_seconds(m);
    PromptText line{};
    if (running) {
        line = automap_status(m, th, layout, p, count, mode.pad_column, seconds);
    } else if ((m->capture_armed || m->hk_capture_armed || m->camera_capture_armed) && !m->capture_assist) {
        listening_prompt(seconds, line.text, sizeof line.text);
        line.color = &th.warn;
    }
    const bool beside =
        !profiles && capture_prompt_fits_beside(line_w, buttons_w, table_prompt_widest(m, count, mode.pad_column));
    capture_prompt_line(line.color ? *line.color : th.warn, line.color ? line.text : nullptr, beside);
    if (profiles) draw_kb_profile_notes(&th);
    capture_sight_keep();
}

// A page whose part in sight is this low (the smallest windows) packs the
// binding grid's rows closer, so that a cell being mapped, the auto map
// button and its prompt are in sight together.
const float kCompactSightBelowH = 300.0f;

bool compact_page() {
    ImVec2 min, max;
    return page_sight_rect(&min, &max) && max.y - min.y < kCompactSightBelowH;
}

void binding_table(LauncherModel *m, const LauncherTheme &th, int p) {
    const bool compact = compact_page();
    if (compact) {
        const ImGuiStyle &style = ImGui::GetStyle();
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(style.ItemSpacing.x, std::floor(style.ItemSpacing.y * 0.5f)));
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(style.FramePadding.x, std::floor(style.FramePadding.y * 0.5f)));
    }
    binding_table_rows(m, th, p);
    if (compact) ImGui::PopStyleVar(2);
}

}  // namespace

BindsLayout binds_layout(const LauncherSystemProfile *profile, int count, float available, float column_w) {
    BindsLayout layout{};
    layout.count = count;
    if (profile && profile->bind_grid_order && profile->bind_grid_columns > 0 && profile->bind_grid_rows > 0 &&
        profile->bind_grid_columns * profile->bind_grid_rows == count) {
        layout.order = profile->bind_grid_order;
        layout.columns = profile->bind_grid_columns;
        layout.rows = profile->bind_grid_rows;
        return layout;
    }
    layout.columns = std::clamp(column_w > 0.0f ? int(available / column_w) : 1, 1, 4);
    return layout;
}

int binds_layout_button(const BindsLayout &layout, int cell) {
    if (!layout.order) return cell;
    if (cell < 0 || cell >= layout.count) return 0;
    return layout.order[cell / layout.columns + (cell % layout.columns) * layout.rows];
}

void binding_also_bound(const char *text, const char *const *primary, const char *const *alternate,
                        const char *const *names, int count, int button, int slot, char *out, size_t size) {
    if (!out || size == 0) return;
    out[0] = '\0';
    if (!text || !text[0] || std::strcmp(text, kUnbound) == 0) return;
    std::string list;
    for (int b = 0; b < count; ++b) {
        const bool same_primary = (b != button || slot != 0) && primary[b] && std::strcmp(primary[b], text) == 0;
        const bool same_alternate = (b != button || slot != 1) && alternate[b] && std::strcmp(alternate[b], text) == 0;
        if (!same_primary && !same_alternate) continue;
        if (!list.empty()) list += ", ";
        list += names[b] ? names[b] : "?";
    }
    std::snprintf(out, size < 160 ? size : 160, "%s", list.c_str());
}

void draw_binding_tables(LauncherModel *m, const LauncherTheme *theme, int player) {
    if (!m) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const int p = std::clamp(player, 0, 7);
    // A capture armed from the pad that waited long enough ends before the
    // table shows it; an auto map run from the pad ends with it.
    if (pad_capture_seconds(m) == 0) automap_stop();
    if (begin_child_region("cfg_binds", ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY,
                           ImGuiWindowFlags_NavFlattened)) {
        if (profile_is(m, "ps2")) {
            ctl_text_wrapped(th.text_muted, launcher_i18n_text("Escape opens settings. While rebinding, Escape "
                                                               "cancels and Backspace clears the binding."));
        }
        if (profile_is(m, "psx")) {
            if (m->settings.source[p] == LAUNCHER_SRC_GAMEPAD && m->settings.gamepad_guid[p][0]) {
                psx_pad_grid(m, th, p);
            } else {
                psx_key_grid(m, th, p);
            }
        } else {
            binding_table(m, th, p);
        }
    }
    ImGui::EndChild();
}
