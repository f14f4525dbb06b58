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
#include <initializer_list>
#include <string>

#include "bindings/binds_labels.h"
#include "bindings/launcher_binds.h"
#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "model/model_seats.h"
#include "platform/launcher_input.h"
#include "ui/settings/capture_cell.h"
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
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// The PlayStation buttons in map-all order, laid out as 8 rows of 3.
const int kPsxGamepadBindOrder[24] = {0, 1, 2, 3, 16, 17, 18, 19, 6, 5, 7, 4,
                                      20, 21, 22, 23, 8, 9, 10, 11, 14, 15, 12, 13};

// Between the slot buttons of a cell, and after a cell's last one.
const float kSlotGap = 6.0f;
const float kColumnMargin = 16.0f;

const char kUnbound[] = "(unbound)";
const char kMapAllSuffix[] = " \xE2\x80\x94 Map All";
// A run names only the ways out of the input that started it: the keys'
// Escape and Backspace; the pad's B and X in a key run; in a pad run, where
// each of them is an input to map, only its seconds.
const char kAutoMapStatus[] = "Auto Map %d/%d - press %s%s (Esc stops, Backspace unbinds)";
const char kAutoMapPadStatus[] = "Auto Map %d/%d - press %s%s (%d s left)";
const char kAutoMapPadKeysStatus[] = "Auto Map %d/%d - press %s (%d s left, B stops, X unbinds)";
const char kAutoMapRelease[] = "Auto Map - release the controller to continue";
const char kOnTheController[] = " on the controller";

int s_automap_player = -1;
// The run was started with the pad: each of its captures ends by itself,
// and the run with it.
bool s_automap_by_pad = false;
// A run was under way when its button was last drawn.
bool s_automap_shown = false;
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
    return capture_cell_button(th, id, shown, waiting, ImVec2(width, 0.0f), text_color);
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
        std::snprintf(line, sizeof line, launcher_i18n_text("Map %s to %s (%d s left, B cancels, X unbinds)%s"), key,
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

// The widest of the texts a slot button may show, as ctl_button needs it:
// the slot is never narrower, so its text reads whole.
float slot_text_width(std::initializer_list<const char *> texts, float widest = 0.0f) {
    for (const char *text : texts) widest = std::max(widest, ctl_button_fit_width(text));
    return widest;
}

// A grid fitted to the width left: the columns it takes, at most `most`,
// and which button each of its cells shows.
struct Grid {
    BindsCell cell;
    BindsFit fit;
    BindsLayout layout;
};

Grid fit_grid(const BindsCell &cell, const int *order, int count, int most) {
    Grid grid{cell, {}, {}};
    grid.fit = binds_fit(cell, most, ImGui::GetContentRegionAvail().x, cell_padding());
    grid.layout = binds_layout(order, count, grid.fit.columns);
    return grid;
}

bool begin_grid(const char *id, const Grid &grid) {
    if (!table_begin(id, grid.layout.columns, ImGuiTableFlags_SizingFixedFit)) return false;
    for (int c = 0; c < grid.layout.columns; ++c)
        ImGui::TableSetupColumn(nullptr, ImGuiTableColumnFlags_WidthFixed, grid.fit.column_w);
    return true;
}

// The next cell of the grid and the button it shows; -1 for one left empty.
int next_cell(const Grid &grid, int cell) {
    ImGui::TableNextColumn();
    return binds_layout_button(grid.layout, cell);
}

int grid_cells(const Grid &grid) { return grid.layout.rows * grid.layout.columns; }

// A PlayStation pad cell's text: what a capture waiting on it asks for,
// else its binding.
const char *psx_pad_text(const LauncherModel *m, int p, int button, bool waiting) {
    if (waiting)
        return launcher_i18n_text(m->map_all_release_wait ? "[ release button... ]" : "[ press a button... ]");
    return or_unbound(m->bind_pad_text[p][button]);
}

void psx_pad_grid(LauncherModel *m, const LauncherTheme &th, int p) {
    title(th, "GAMEPAD BINDINGS - PLAYER %d", p);
    ImGui::Spacing();
    float text_w = slot_text_width({launcher_i18n_text("[ release button... ]"),
                                    launcher_i18n_text("[ press a button... ]"), launcher_i18n_text(kUnbound)});
    for (int b = 0; b < 24; ++b) text_w = slot_text_width({psx_pad_text(m, p, b, false)}, text_w);
    const Grid grid = fit_grid({widest_name(m, 24, 90.0f), 1, 140.0f, text_w}, kPsxGamepadBindOrder, 24, 3);
    if (begin_grid("psx_pad_binds", grid)) {
        for (int k = 0; k < grid_cells(grid); ++k) {
            const int button = next_cell(grid, k);
            if (button < 0) continue;
            ImGui::PushID(button);
            cell_name(m, th, button, grid.cell.name_w);
            const bool waiting = pad_waiting(m, button, m->capture_secondary);
            capture_cell_asks(m, slot_button(th, "##pad", psx_pad_text(m, p, button, waiting), waiting, grid.fit.slot_w),
                              [m, p, button] {
                                  launcher_model_cancel_capture(m);
                                  launcher_model_begin_pad_capture(m, button);
                                  wait_for_release(m, p);
                              });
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

const char *psx_key_bound(const LauncherModel *m, int p, int button, int slot) {
    return slot == 0 ? m->bind_key_text[p][button] : m->bind_key_alt_text[p][button];
}

bool is_bound(const char *text) { return text[0] && std::strcmp(text, kUnbound) != 0; }

// A PlayStation key slot's text: "[ press... ]" while a capture waits on
// it, else its key; an unbound alternate shows "-".
const char *psx_key_text(const LauncherModel *m, int p, int button, int slot, bool waiting) {
    const char *bound = psx_key_bound(m, p, button, slot);
    if (waiting) return launcher_i18n_text("[ press... ]");
    return slot == 0 ? or_unbound(bound) : (is_bound(bound) ? bound : "-");
}

void psx_key_slot(LauncherModel *m, const LauncherTheme &th, int p, int button, int slot, float width) {
    const char *bound = psx_key_bound(m, p, button, slot);
    const bool bound_here = is_bound(bound);
    const bool waiting = key_waiting(m, button, slot);
    const char *primary[24], *alternate[24], *names[24];
    for (int b = 0; b < 24; ++b) {
        primary[b] = m->bind_key_text[p][b];
        alternate[b] = m->bind_key_alt_text[p][b];
        names[b] = launcher_i18n_text(button_name(m, b));
    }
    char also[160] = "";
    if (bound_here) binding_also_bound(bound, primary, alternate, names, 24, button, slot, also, sizeof also);
    const JnxColor *color = also[0] ? &th.warn : (slot == 1 && !bound_here ? &th.text_muted : nullptr);
    capture_cell_asks(m,
                      slot_button(th, slot == 0 ? "##key0" : "##key1", psx_key_text(m, p, button, slot, waiting),
                                  waiting, width, color),
                      [m, button, slot] {
                          launcher_model_cancel_capture(m);
                          launcher_model_begin_capture_slot(m, button, slot);
                      });
    if (bound_here && !m->capture_armed && ImGui::IsItemHovered() && ImGui::IsMouseReleased(ImGuiMouseButton_Right))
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
                      which, bound_here ? bound : launcher_i18n_text(kUnbound));
    }
    ctl_tooltip(tip);
}

// The title, and the grid's hint beside it, or under it where the line
// has no room for it whole.
void psx_key_title(const LauncherTheme &th, int p) {
    title(th, "KEYBOARD BINDINGS - PLAYER %d", p);
    const char *hint = launcher_i18n_text("  (click to rebind, right-click to clear; yellow = bound more than once)");
    ImGui::SameLine(0.0f, 0.0f);
    if (ImGui::CalcTextSize(hint).x <= ImGui::GetContentRegionAvail().x) {
        ctl_text(th.text_muted, hint);
    } else {
        ImGui::NewLine();
        ctl_text_wrapped(th.text_muted, hint + std::strspn(hint, " "));
    }
}

void psx_key_grid(LauncherModel *m, const LauncherTheme &th, int p) {
    psx_key_title(th, p);
    ImGui::Spacing();
    float text_w = slot_text_width({launcher_i18n_text("[ press... ]"), launcher_i18n_text(kUnbound)});
    for (int b = 0; b < 24; ++b)
        text_w = slot_text_width({psx_key_text(m, p, b, 0, false), psx_key_text(m, p, b, 1, false)}, text_w);
    const Grid grid = fit_grid({widest_name(m, 24, 90.0f), 2, 112.0f, text_w}, kPsxGamepadBindOrder, 24, 3);
    if (begin_grid("psx_key_binds", grid)) {
        for (int k = 0; k < grid_cells(grid); ++k) {
            const int button = next_cell(grid, k);
            if (button < 0) continue;
            ImGui::PushID(button);
            cell_name(m, th, button, grid.cell.name_w);
            psx_key_slot(m, th, p, button, 0, grid.fit.slot_w);
            ImGui::SameLine(0.0f, kSlotGap);
            psx_key_slot(m, th, p, button, 1, grid.fit.slot_w);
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

// The text of a table's slot: what a capture waiting on it asks for, else
// its key or pad input.
struct SlotText {
    char text[48];
};

SlotText table_slot_text(const LauncherModel *m, const TableMode &mode, int p, int button, int slot, bool waiting) {
    SlotText shown{};
    const char *text = nullptr;
    if (mode.pad_column) {
        if (waiting) {
            text = launcher_i18n_text("[ press a button... ]");
        } else if (mode.host_kept) {
            settings_pad_label(m->settings.pad_binds[p][button], shown.text, sizeof shown.text);
            text = or_unbound(shown.text);
        } else {
            text = or_unbound(slot == 0 ? m->bind_pad_text[p][button] : m->bind_pad_alt_text[p][button]);
        }
    } else if (waiting) {
        const bool click = mode.key_slots == 1 && m->capture_mouse_buttons;
        text = launcher_i18n_text(click ? "Press key or click" : "[ press a key... ]");
    } else if (mode.key_slots == 1 && mode.host_kept && !keys_from_file(m, mode)) {
        binds_key_label(m->settings.key_binds[p][button], shown.text, sizeof shown.text);
        return shown;
    } else {
        text = or_unbound(slot == 0 ? m->bind_key_text[p][button] : m->bind_key_alt_text[p][button]);
    }
    if (text != shown.text) std::snprintf(shown.text, sizeof shown.text, "%s", text);
    return shown;
}

int table_slots(const TableMode &mode) { return mode.pad_column ? mode.pad_slots : std::min(mode.key_slots, 2); }

// The widest text any slot of the table's rows may show, a waiting
// capture's included, so that arming one moves nothing.
float table_text_width(const LauncherModel *m, const TableMode &mode, int p, int count) {
    float widest = slot_text_width({launcher_i18n_text(kUnbound)});
    for (int b = 0; b < count; ++b) {
        for (int slot = 0; slot < table_slots(mode); ++slot) {
            widest = slot_text_width({table_slot_text(m, mode, p, b, slot, false).text,
                                      table_slot_text(m, mode, p, b, slot, true).text},
                                     widest);
        }
    }
    return widest;
}

void key_cell(LauncherModel *m, const LauncherTheme &th, const TableMode &mode, int p, int button, float slot_w) {
    for (int slot = 0; slot < table_slots(mode); ++slot) {
        if (slot == 1) ImGui::SameLine(0.0f, kSlotGap);
        const bool waiting = key_waiting(m, button, slot);
        capture_cell_asks(m,
                          slot_button(th, slot == 0 ? "##key0" : "##key1",
                                      table_slot_text(m, mode, p, button, slot, waiting).text, waiting, slot_w),
                          [m, &mode, button, slot] {
                              if (mode.key_slots > 1) launcher_model_begin_capture_slot(m, button, slot);
                              else launcher_model_begin_capture(m, button);
                          });
    }
}

void pad_cell(LauncherModel *m, const LauncherTheme &th, const TableMode &mode, int p, int button, float slot_w) {
    for (int slot = 0; slot < mode.pad_slots; ++slot) {
        if (slot == 1) ImGui::SameLine(0.0f, kSlotGap);
        const bool waiting = pad_waiting(m, button, slot);
        capture_cell_asks(m,
                          slot_button(th, slot == 0 ? "##pad0" : "##pad1",
                                      table_slot_text(m, mode, p, button, slot, waiting).text, waiting, slot_w),
                          [m, button, slot] {
                              launcher_model_begin_pad_capture(m, button);
                              if (m->capture_armed) m->capture_secondary = slot;
                          });
        if (mode.pad_slots > 1) {
            char tip[96];
            std::snprintf(tip, sizeof tip, launcher_i18n_text("%s binding. Both inputs can be used independently."),
                          launcher_i18n_text(slot == 0 ? "Primary" : "Alternate"));
            ctl_tooltip(tip);
        }
    }
}

bool automap_running(int p) { return s_automap_i >= 0 && s_automap_player == p; }

void automap_stop() {
    s_automap_i = -1;
    s_automap_player = -1;
    s_automap_by_pad = false;
}

// Arms the run's next row when no capture waits; the run ends after its
// last row. A pad row waits for the pinned pad to come to rest first.
void automap_arm_next(LauncherModel *m, const TableMode &mode, const BindsLayout &layout, int p, int count) {
    if (!automap_running(p) || m->capture_armed) return;
    if (s_automap_i >= count) {
        automap_stop();
        return;
    }
    const int target = binds_layout_entry(layout, s_automap_i);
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

// One step of auto map: arms the next row's capture when none waits. Its
// button keeps one id whether it starts or cancels the run, so the focus
// stays on it from the press that starts the run to past its end.
void automap_step(LauncherModel *m, const TableMode &mode, const BindsLayout &layout, int p, int count) {
    if (automap_running(p) && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), true)) {
        automap_stop();
    } else {
        automap_arm_next(m, mode, layout, p, count);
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
            // Its first row at once: no frame shows a row before it.
            automap_arm_next(m, mode, layout, p, count);
        }
    }
    // In the frame a run ends, however it ended (its last button, Escape or
    // pad B in the capture filter, a quiet pad), the button is brought into
    // sight once more.
    if (running || s_automap_shown) capture_sight_focus();
    s_automap_shown = automap_running(p);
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
    const int shown = s_automap_i > 0 ? binds_layout_entry(layout, s_automap_i - 1) : 0;
    const char *name = launcher_i18n_text(button_name(m, shown));
    const char *suffix = on_pad ? launcher_i18n_text(kOnTheController) : "";
    const int left = seconds > 0 ? seconds : int(kPadCaptureQuietSeconds);
    if (s_automap_by_pad && on_pad) {
        std::snprintf(line.text, sizeof line.text, launcher_i18n_text(kAutoMapPadStatus), s_automap_i, count, name,
                      suffix, left);
    } else if (s_automap_by_pad) {
        std::snprintf(line.text, sizeof line.text, launcher_i18n_text(kAutoMapPadKeysStatus), s_automap_i, count,
                      name, left);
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
    if (on_pad) {
        std::snprintf(pad_status, sizeof pad_status, launcher_i18n_text(kAutoMapPadStatus), count, count, "", suffix,
                      int(kPadCaptureQuietSeconds));
    } else {
        std::snprintf(pad_status, sizeof pad_status, launcher_i18n_text(kAutoMapPadKeysStatus), count, count, "",
                      int(kPadCaptureQuietSeconds));
    }
    return std::max({listening_prompt_widest(), prompt_text_width(status) + names, prompt_text_width(pad_status) + names,
                     on_pad ? prompt_text_width(launcher_i18n_text(kAutoMapRelease)) : 0.0f});
}

void binding_table_rows(LauncherModel *m, const LauncherTheme &th, int p) {
    const TableMode mode = table_mode(m, p);
    launcher_binds_refresh(m);
    title(th, mode.title, p);
    ImGui::Spacing();
    const int count = launcher_model_active_button_count(m, p);
    const int slots = table_slots(mode);
    const BindsCell cell{widest_name(m, count, 70.0f), slots, slots > 1 ? 118.0f : 160.0f,
                         table_text_width(m, mode, p, count)};
    int most = 0;
    const int *order = binds_profile_order(m->profile, count, &most);
    if (!order) most = binds_look_columns(cell, ImGui::GetContentRegionAvail().x, cell_padding());
    const Grid grid = fit_grid(cell, order, count, most);
    const BindsLayout &layout = grid.layout;
    if (count > 0 && begin_grid("binds", grid)) {
        for (int k = 0; k < grid_cells(grid); ++k) {
            const int button = next_cell(grid, k);
            if (button < 0) continue;
            ImGui::PushID(button);
            cell_name(m, th, button, cell.name_w);
            if (mode.pad_column) {
                pad_cell(m, th, mode, p, button, grid.fit.slot_w);
            } else {
                key_cell(m, th, mode, p, button, grid.fit.slot_w);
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
    } else if (m->capture_armed && !m->capture_assist) {
        listening_prompt(seconds, m->capture_pad != 0, line.text, sizeof line.text);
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

BindsLayout binds_layout(const int *order, int count, int columns) {
    BindsLayout layout{};
    layout.order = order;
    layout.count = std::max(0, count);
    layout.columns = std::max(1, columns);
    layout.rows = (layout.count + layout.columns - 1) / layout.columns;
    return layout;
}

const int *binds_profile_order(const LauncherSystemProfile *profile, int count, int *columns) {
    if (profile && profile->bind_grid_order && profile->bind_grid_columns > 0 && profile->bind_grid_rows > 0 &&
        profile->bind_grid_columns * profile->bind_grid_rows == count) {
        *columns = profile->bind_grid_columns;
        return profile->bind_grid_order;
    }
    return nullptr;
}

int binds_layout_button(const BindsLayout &layout, int cell) {
    if (cell < 0 || cell >= layout.rows * layout.columns) return -1;
    const int at = layout.order ? (cell % layout.columns) * layout.rows + cell / layout.columns : cell;
    return at < layout.count ? binds_layout_entry(layout, at) : -1;
}

int binds_layout_entry(const BindsLayout &layout, int position) {
    if (position < 0 || position >= layout.count) return -1;
    return layout.order ? layout.order[position] : position;
}

int binds_look_columns(const BindsCell &cell, float available, float cell_padding) {
    const int slots = std::max(1, cell.slots);
    const float look = cell.name_w + float(slots) * std::max(cell.look_slot_w, cell.text_slot_w) +
                       float(slots - 1) * kSlotGap + kColumnMargin + cell_padding;
    return std::clamp(int(available / look), 1, 4);
}

BindsFit binds_fit(const BindsCell &cell, int most, float available, float cell_padding) {
    const int slots = std::max(1, cell.slots);
    const float names = cell.name_w + float(slots - 1) * kSlotGap;
    const float texts = float(slots) * cell.text_slot_w;
    // A column short of room keeps no more than a slot gap after its cells.
    const float least = names + texts + kSlotGap + cell_padding;
    BindsFit fit{};
    fit.columns = std::max(1, most);
    while (fit.columns > 1 && float(fit.columns) * least > available) --fit.columns;
    const float share = available / float(fit.columns) - cell_padding;
    fit.slot_w = std::clamp((share - names - kColumnMargin) / float(slots), cell.text_slot_w,
                            std::max(cell.look_slot_w, cell.text_slot_w));
    fit.column_w = std::max(std::min(names + float(slots) * fit.slot_w + kColumnMargin, share),
                            names + texts + kSlotGap);
    return fit;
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
