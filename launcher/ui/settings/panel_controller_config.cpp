// The controller configuration view (view 2) for the configured player:
// input source, deadzone and the console's pad profile buttons, the
// controller pak, mouse and motion options, the 3D camera keys of a running
// camera mod, the bindings, the Zapper and the host shortcuts. Every section
// is a bordered region as tall as its content.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

#include "bindings/binds_labels.h"
#include "bindings/launcher_binds.h"
#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_capture.h"
#include "model/model_pak_kinds.h"
#include "model/model_seats.h"
#include "ui/settings/assist_binding_editor.h"
#include "ui/settings/capture_cell.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/capture_prompt.h"
#include "ui/settings/capture_sight.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_pads.h"
#include "ui/shell/kit/launcher_tables.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Row n here, kPadDefaults[n] and the model's camera_text[n] describe the same action, so a change
// of order or number must be made in all of them and in the loop of camera_section.
const char *const kActionLabels[12] = {"Look up",  "Look down",       "Look left",       "Look right",
                                       "Roll left", "Roll right",     "Zoom in",         "Zoom out",
                                       "Sprites smaller", "Sprites larger", "Reset view", "Toggle Voxel 3D"};
const char *const kPadDefaults[12] = {"Right stick up", "Right stick down", "Right stick left", "Right stick right",
                                      "-", "-", "-", "-", "-", "-", "-", "-"};
const char *const kMouseRows[3] = {"Left click", "Right click", "Middle click"};

const LauncherTheme &theme_of(const LauncherTheme *theme) { return theme ? *theme : widget_theme(); }

// Accepts a missing profile or id and answers false, so callers can test one console after
// another.
bool profile_is(const LauncherModel *m, const char *id) {
    return m->profile && m->profile->id && std::strcmp(m->profile->id, id) == 0;
}

// A stored GUID is enough; the pad need not be connected. Saved profiles can therefore still be
// renamed or deleted while the pad is unplugged.
bool has_pad(const LauncherModel *m, int p) {
    return m->settings.source[p] == LAUNCHER_SRC_GAMEPAD && m->settings.gamepad_guid[p][0] != '\0';
}

// A bordered section as tall as its content; gamepad navigation moves
// through it as through the view.
bool begin_section(const char *id) {
    return begin_child_region(id, ImVec2(0.0f, 0.0f), kChildBorder | kChildAutoResizeY,
                              ImGuiWindowFlags_NavFlattened);
}

void text(const JnxColor &color, const char *t) { ctl_text(color, launcher_i18n_text(t)); }

// The rename dialog of a pad profile: a name field, Cancel and OK.
struct RenameDialog {
    const char *title;
    const char *prompt;
    const char *field;
    // The edited name lives here between frames, since ImGui writes into the caller's buffer. It
    // holds 63 bytes and the terminator.
    char buf[64];
    // Set by open_rename and handed to dialog_begin in each frame until Cancel, OK or Enter clears
    // it.
    bool open;
};

// Each console's dialog has its own state and field id, so a name typed in one cannot turn up in
// another.
RenameDialog s_rename = {"Rename Gamepad", "Display name for this gamepad:", "##rename_pad", "", false};
RenameDialog s_n64_rename = {"Rename Gamepad", "Display name for this gamepad:", "##n64_rename_pad", "", false};
RenameDialog s_snes_rename = {"Rename Controller", "Display name for this controller:", "##snes_rename_pad", "", false};
// ImGui time until which the "Input Profile Saved!" line is shown. The initial 0 means it is not
// shown.
double s_n64_saved_until = 0.0;

// Fills the field with the current name, cut to fit the buffer, or leaves it empty for null. The
// dialog itself appears when draw_rename runs later.
void open_rename(RenameDialog &d, const char *name) {
    std::snprintf(d.buf, sizeof d.buf, "%s", name ? name : "");
    d.open = true;
}

// Has to be called each frame while the dialog may be open. The callback receives the dialog's own
// buffer, which the next open_rename overwrites.
void draw_rename(RenameDialog &d, const std::function<void(const char *)> &rename) {
    if (!dialog_begin(d.title, d.open)) return;
    ImGui::TextUnformatted(launcher_i18n_text(d.prompt));
    // Focus is set in the frame the window appears. Doing it in each frame would hold the focus on
    // the field and keep the buttons out of reach.
    if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(320.0f);
    const bool enter = ImGui::InputText(d.field, d.buf, sizeof d.buf, ImGuiInputTextFlags_EnterReturnsTrue);
    // Read after the field, so it reflects what was typed in this frame, and kept constant so that
    // the disabled calls around OK stay paired.
    const bool named = d.buf[0] != '\0';
    bool close = false;
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(120.0f, 0.0f)) || nav_cancel_popup()) close = true;
    ImGui::SameLine();
    if (!named) ImGui::BeginDisabled();
    const bool ok = ImGui::Button(launcher_i18n_text("OK"), ImVec2(120.0f, 0.0f));
    if (!named) ImGui::EndDisabled();
    // Enter comes from the field and not from the greyed OK button, so the empty name has to be
    // refused here as well.
    if ((ok || enter) && named) {
        rename(d.buf);
        close = true;
    }
    if (close) {
        // The flag is cleared together with the popup; left set, it would ask for the dialog again
        // in the next frame.
        d.open = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// Label and tooltip are given untranslated, and the tooltip may be null. The actions are run
// inside profile_buttons, so what they capture needs to live only for that call.
struct ProfileButton {
    const char *label;
    const char *tooltip;
    std::function<void()> press;
};

// The console's pad profile buttons after the source combo, the last one
// 130 wide at the content edge when there is room.
void profile_buttons(const ProfileButton *buttons, int n, bool enabled) {
    if (!enabled) ImGui::BeginDisabled();
    for (int i = 0; i < n; ++i) {
        const char *label = launcher_i18n_text(buttons[i].label);
        const float fit = ImGui::CalcTextSize(label).x + 2.0f * ImGui::GetStyle().FramePadding.x;
        // Other buttons are as wide as their translated text with padding; the last gets at least
        // 130, and more when its text needs it.
        const float width = i == n - 1 ? std::max(130.0f, fit) : fit;
        // A narrow window moves the buttons that do not fit to the next line.
        ImGui::SameLine();
        if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
        if (i == n - 1) {
            const float room = ImGui::GetContentRegionAvail().x;
            // Pushes the last button to the right edge: with 300 left and a width of 130 it moves
            // 170.
            if (room > width) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + room - width);
        }
        if (ImGui::Button(label, ImVec2(width, 0.0f))) buttons[i].press();
        if (enabled && buttons[i].tooltip) settings_tooltip(buttons[i].tooltip);
    }
    if (!enabled) ImGui::EndDisabled();
}

void source_section(LauncherModel *m, const LauncherTheme &th, int p) {
    // The view replaced the page navigation was on when it was not drawn in
    // the pass before (its section may be, scrolled out of sight).
    static int s_drawn_frame = -2;
    // A gap in the frame numbers shows that the view was away: drawn in frame 10 and again in 11
    // it was there, in 13 it is new. The start value of -2 makes the first drawing count as new.
    const bool replaced = ImGui::GetFrameCount() != s_drawn_frame + 1;
    // Stored before the early return below, so a section that is scrolled out of sight still
    // counts as drawn.
    s_drawn_frame = ImGui::GetFrameCount();
    if (!begin_section("cfg_src")) {
        // ImGui asks for EndChild even when the child reported nothing to draw.
        ImGui::EndChild();
        return;
    }
    char title[96];
    std::snprintf(title, sizeof title, "%s %d", launcher_i18n_text("CONTROLLER - PLAYER"), p + 1);
    ctl_text(th.accent2, title);
    ImGui::Spacing();
    row_label("Input source", &th);
    ImGui::SetNextItemWidth(200.0f);
    if (ctl_begin_combo("##csrc", launcher_model_player_src_label(m, p))) {
        draw_source_selectables(m, p);
        ImGui::EndCombo();
    }
    // Navigation goes on from here on a view that replaced the page.
    if (replaced) nav_target_last_item();
    // The profile buttons act on a stored pad, so they are greyed when the seat has none.
    const bool enabled = has_pad(m, p);
    // The launcher_binds calls for profiles count players from 1, while the settings arrays count
    // from 0. Mixing the two would change the neighbour's profile.
    const int player = p + 1;
    if (profile_is(m, "snes")) {
        const ProfileButton buttons[3] = {
            {"Save Profile",
             "Store this controller's mapping, name and deadzone so it comes back next time it is selected",
             [m, player] { launcher_binds_save_snes_gamepad(m, player); }},
            {"Rename", nullptr, [m, p] { open_rename(s_snes_rename, m->pad_name[p]); }},
            {"Delete Profile", "Forget this controller's saved profile. The mapping in use is not changed.",
             [m, player] { launcher_binds_delete_snes_gamepad(m, player); }}};
        profile_buttons(buttons, 3, enabled);
        // Drawn outside the button's action, because the action runs for a single frame and the
        // dialog has to be drawn in the following ones too.
        draw_rename(s_snes_rename, [m, player](const char *name) { launcher_binds_rename_snes_gamepad(m, player, name); });
    } else if (profile_is(m, "n64")) {
        const ProfileButton buttons[3] = {
            {"Save Profile",
             "Store this controller's mapping, name and deadzone so it comes back next time it is selected",
             [m, player] {
                 launcher_binds_save_n64_gamepad(m, player);
                 // Gives the confirmation two and a half seconds from now. Saving again starts the
                 // time anew.
                 s_n64_saved_until = ImGui::GetTime() + 2.5;
             }},
            {"Rename Gamepad", nullptr, [m, p] { open_rename(s_n64_rename, m->pad_name[p]); }},
            {"Delete Gamepad", "Forget this controller's saved mapping, name and deadzone.",
             [m, player] { launcher_binds_delete_n64_gamepad(m, player); }}};
        profile_buttons(buttons, 3, enabled);
        draw_rename(s_n64_rename, [m, player](const char *name) { launcher_binds_rename_n64_gamepad(m, player, name); });
        const double left = s_n64_saved_until - ImGui::GetTime();
        if (left > 0.0) {
            text(th.accent2, "Input Profile Saved!");
            // Asks for a frame when the time is up, so the message goes away without waiting for
            // input.
            shell_frame_wake_after(left);
        }
    } else if (profile_is(m, "psx")) {
        const ProfileButton buttons[2] = {
            {"Rename Gamepad", nullptr, [m, p] { open_rename(s_rename, m->pad_name[p]); }},
            {"Delete Gamepad", nullptr, [m, player] { launcher_binds_delete_psx_gamepad(m, player); }}};
        profile_buttons(buttons, 2, enabled);
        draw_rename(s_rename, [m, player](const char *name) { launcher_binds_rename_psx_gamepad(m, player, name); });
    }
    row_label("Deadzone", &th);
    int deadzone = m->settings.deadzone[p];
    ImGui::SetNextItemWidth(240.0f);
    // The slider normally ends at 50 for finer control. A stored value above that, such as 70,
    // extends it to 100, as the clamp would otherwise pull the value down.
    if (nav_slider_int("##dz", &deadzone, 0, deadzone <= 50 ? 50 : 100, "%d%%", ImGuiSliderFlags_AlwaysClamp))
        launcher_model_set_deadzone(m, p, deadzone);
    ImGui::EndChild();
}

void pak_section(LauncherModel *m, const LauncherTheme &th, int p) {
    if (begin_section("cfg_pak")) {
        eyebrow_tracked(launcher_i18n_text("CONTROLLER PAK"));
        pak_kind_picker(m, p, ImGui::GetContentRegionAvail().x);
        // Kind 1 is the pak with contents to transfer. The picker runs first, so a change made
        // there is seen here in the same frame.
        if (launcher_model_n64_pak_kind(m, p) == 1) {
            ImGui::Dummy(ImVec2(0.0f, 8.0f));
            pak_body_transfer(m, &th, p);
        }
    }
    ImGui::EndChild();
}

// Returns null for an index outside the profile's buttons. The -1 that stands for "no button"
// takes this way too, and mouse_section turns the null into "None".
const char *button_label(const LauncherModel *m, int index) {
    const LauncherSystemProfile *prof = m->profile;
    if (!prof || index < 0 || index >= prof->pad_button_count) return nullptr;
    return prof->pad_buttons[index].label;
}

void mouse_section(LauncherModel *m, const LauncherTheme &th) {
    if (begin_section("cfg_mouse")) {
        eyebrow_tracked(launcher_i18n_text("MOUSE"));
        row_label("Sensitivity", &th);
        // Sliders here work on a copy and hand a change to the model's setter; the setting is not
        // written directly.
        float sensitivity = m->settings.mouse_sensitivity;
        ImGui::SetNextItemWidth(200.0f);
        if (nav_slider_float("##msens", &sensitivity, 0.01f, 0.5f, "%.2f", 0.01f))
            launcher_model_set_mouse_sensitivity(m, sensitivity);
        bool invert_x = m->settings.mouse_invert_x != 0, invert_y = m->settings.mouse_invert_y != 0;
        if (ImGui::Checkbox(launcher_i18n_text("Invert X"), &invert_x)) launcher_model_toggle_mouse_invert_x(m);
        ImGui::SameLine(0.0f, th.space_md);
        if (ImGui::Checkbox(launcher_i18n_text("Invert Y"), &invert_y)) launcher_model_toggle_mouse_invert_y(m);
        // Offers at most 24 of the profile's buttons. Without a profile the list holds "None"
        // alone.
        const int buttons = m->profile ? std::min(int(m->profile->pad_button_count), 24) : 0;
        for (int row = 0; row < 3; ++row) {
            ImGui::PushID(row);
            row_label(kMouseRows[row], &th);
            // A stored index that this profile does not have also gives null, so it reads as
            // "None" and cannot point past the table.
            const char *bound = button_label(m, m->settings.mouse_binds[row]);
            ImGui::SetNextItemWidth(200.0f);
            if (ImGui::BeginCombo("##mbtn", launcher_i18n_text(bound ? bound : "None"))) {
                if (ImGui::Selectable(launcher_i18n_text("None"), !bound)) launcher_model_set_mouse_bind(m, row, -1);
                if (!bound) ImGui::SetItemDefaultFocus();
                for (int b = 0; b < buttons; ++b) {
                    ImGui::PushID(b);
                    // The two pushed ids, the row and the button, keep entries with the same label
                    // apart.
                    if (ImGui::Selectable(launcher_i18n_text(button_label(m, b)), m->settings.mouse_binds[row] == b))
                        launcher_model_set_mouse_bind(m, row, b);
                    if (m->settings.mouse_binds[row] == b) ImGui::SetItemDefaultFocus();
                    ImGui::PopID();
                }
                ImGui::EndCombo();
            }
            ImGui::PopID();
        }
    }
    ImGui::EndChild();
}

// Finds the pad whose gyro the meter shows. The instance id is tried over the whole list first,
// because two pads of one model can share a GUID; the GUID is the fallback when no instance
// matches. The result points into g_pads, so it is not kept beyond the frame.
const LauncherGamepadInfo *player_one_pad(const LauncherModel *m) {
    if (m->settings.source[0] != LAUNCHER_SRC_GAMEPAD) return nullptr;
    for (int i = 0; i < g_pad_count; ++i) {
        // An instance of 0 or less counts as not known and matches nothing.
        if (m->pad_instance[0] > 0 && int(g_pads[i].instance_id) == m->pad_instance[0]) return &g_pads[i];
    }
    for (int i = 0; i < g_pad_count; ++i) {
        if (m->settings.gamepad_guid[0][0] && std::strcmp(g_pads[i].guid, m->settings.gamepad_guid[0]) == 0)
            return &g_pads[i];
    }
    return nullptr;
}

void gyro_meter(const LauncherTheme &th, float output, bool has_gyro) {
    const float w = std::min(ImGui::GetContentRegionAvail().x, 360.0f), h = 26.0f;
    const ImVec2 a = ImGui::GetCursorScreenPos(), b(a.x + w, a.y + h);
    // The meter is drawn by hand, so this button reserves its space and gives navigation an item
    // to stop on. nav_ring_last_item at the end refers to it.
    ImGui::InvisibleButton("##gyro_meter", ImVec2(w, h));
    ImDrawList *dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(a, b, theme_u32(th.control), th.radius_sm);
    dl->AddRect(a, b, theme_u32(th.border), th.radius_sm);
    const float cx = a.x + w * 0.5f;
    // Offsets from the centre as parts of the full width. Half the width stands for 1536, so the
    // marks at 0.2 and 0.4 lie at about 614 and 1229.
    const float ticks[5] = {0.0f, -0.2f, 0.2f, -0.4f, 0.4f};
    for (int i = 0; i < 5; ++i) {
        const float x = cx + ticks[i] * w;
        dl->AddLine(ImVec2(x, a.y + 7.0f), ImVec2(x, b.y - 7.0f), theme_u32(i == 0 ? th.text_muted : th.border),
                    i == 0 ? 2.0f : 1.0f);
    }
    // Scales the output to half the width: 768 on a meter 360 wide puts the needle 90 right of the
    // centre. The input is already limited to 1536, so the needle stays inside.
    const float needle = cx + (output / 1536.0f) * w * 0.5f;
    if (output != 0.0f) {
        // A negative output lies left of the centre, so the ends are sorted to give the bar a
        // proper left and right side.
        dl->AddRectFilled(ImVec2(std::min(cx, needle), a.y + 9.0f), ImVec2(std::max(cx, needle), b.y - 9.0f),
                          theme_u32(th.accent), 3.0f);
    }
    dl->AddLine(ImVec2(needle, a.y + 3.0f), ImVec2(needle, b.y - 3.0f), theme_u32(has_gyro ? th.good : th.warn), 3.0f);
    nav_ring_last_item();
}

void motion_section(LauncherModel *m, const LauncherTheme &th) {
    if (begin_section("cfg_motion")) {
        eyebrow_tracked(launcher_i18n_text("MOTION"));
        row_label("Gyro sensitivity", &th);
        float sensitivity = m->settings.gyro_sensitivity;
        ImGui::SetNextItemWidth(200.0f);
        if (nav_slider_float("##gyrosens", &sensitivity, 0.25f, 4.0f, "%.2fx", 0.05f))
            launcher_model_set_gyro_sensitivity(m, sensitivity);
        const LauncherGamepadInfo *pad = player_one_pad(m);
        const bool has_gyro = pad && pad->gyro_valid;
        // A reading that is not finite becomes 0 here, since std::clamp would let a NaN through to
        // the needle and the text.
        const float sensor = has_gyro && std::isfinite(pad->gyro) ? pad->gyro : 0.0f;
        // The sign is turned and the result limited: 1.5 rad/s at sensitivity 2 gives -384, and 6
        // rad/s at 2 reaches the limit of -1536.
        const float output = std::clamp(sensor * -128.0f * m->settings.gyro_sensitivity, -1536.0f, 1536.0f);
        if (!pad) {
            text(th.text_muted, "No gyro controller detected");
        } else if (!has_gyro) {
            text(th.text_muted, "Selected controller has no gyro sensor");
        } else {
            ctl_text(th.text, pad->name);
        }
        gyro_meter(th, output, has_gyro);
        // The needle moves without any key or mouse event, so frames are requested for as long as
        // a gyro is read.
        if (has_gyro) shell_frame_animate();
        char line[96];
        // The translated text serves as the format, so each translation must keep both
        // floating-point fields in this order; other fields would misread the arguments.
        std::snprintf(line, sizeof line, launcher_i18n_text("Output %+.0f / 1536   Sensor %+.2f rad/s"), double(output),
                      double(sensor));
        ImGui::TextUnformatted(line);
        ctl_text_wrapped(th.text_muted, launcher_i18n_text("A compatible controller motion sensor is used "
                                                           "automatically. Mouse drag remains available as a "
                                                           "fallback."));
    }
    ImGui::EndChild();
}

// Looks for an enabled feature that declares camera controls. A missing provider or one without
// the needed callbacks counts as no camera mod.
bool camera_mod_running(const LauncherModel *m) {
    const PalvoLauncherCModProvider *provider = m->mod_provider;
    if (!provider || !provider->feature_count || !provider->feature_get) return false;
    const int n = provider->feature_count(provider->user_data);
    for (int i = 0; i < n; ++i) {
        PalvoLauncherCModFeature feature;
        if (mod_get_feature(provider, i, &feature) && feature.enabled && feature.camera_controls) return true;
    }
    return false;
}

void camera_section(LauncherModel *m, const LauncherTheme &th) {
    if (begin_section("cfg_camera")) {
        launcher_binds_refresh_camera(m);
        eyebrow_tracked(launcher_i18n_text("3D CAMERA"));
        ctl_text_wrapped(th.text_muted, launcher_i18n_text("Active while the enabled Voxel mod is running. Right-stick "
                                                           "look is the gamepad default; keyboard actions use the "
                                                           "numpad."));
        if (table_begin("camera_binds", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
            ImGui::TableSetupColumn(launcher_i18n_text("Action"), ImGuiTableColumnFlags_WidthStretch, 1.2f);
            ImGui::TableSetupColumn(launcher_i18n_text("Keyboard"), ImGuiTableColumnFlags_WidthStretch, 1.0f);
            ImGui::TableSetupColumn(launcher_i18n_text("Gamepad default"), ImGuiTableColumnFlags_WidthStretch, 1.0f);
            table_headers_row_without_focus();
            for (int row = 0; row < 12; ++row) {
                ImGui::PushID(row);
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::AlignTextToFramePadding();
                ImGui::TextUnformatted(launcher_i18n_text(kActionLabels[row]));
                ImGui::TableNextColumn();
                // The armed flag and the row are tested together, because the index alone may
                // still name the row of an earlier capture.
                const bool waiting = m->camera_capture_armed && m->camera_capture_index == row;
                const char *shown = waiting ? launcher_i18n_text("[ press a key... ]") : m->camera_text[row];
                // The small negative width makes the cell fill its column. The action captures the
                // row by value, so it does not depend on the loop variable.
                capture_cell_asks(m, capture_cell_button(th, "##cam", shown, waiting, ImVec2(-FLT_MIN, 0.0f)),
                                  [m, row] { launcher_model_begin_camera_capture(m, row); });
                ImGui::TableNextColumn();
                text(th.text_muted, kPadDefaults[row]);
                ImGui::PopID();
            }
            ImGui::EndTable();
        }
        // The prompt keeps its place beside the reset where it fits.
        const char *reset = launcher_i18n_text("Reset Camera Bindings");
        const float line_w = ImGui::GetContentRegionAvail().x;
        if (ImGui::Button(reset)) launcher_binds_reset_camera(m);
        char prompt[128];
        capture_listening(m, prompt, sizeof prompt);
        // Called with or without a capture; null means there is nothing to say. The widest
        // possible prompt decides the place, so it does not move as the text changes.
        capture_prompt_line(th.warn, m->camera_capture_armed ? prompt : nullptr,
                            capture_prompt_fits_beside(line_w, prompt_button_width(reset), listening_prompt_widest()));
        capture_sight_keep();
    }
    ImGui::EndChild();
}

void zapper_section(LauncherModel *m, const LauncherTheme &th) {
    if (begin_section("cfg_zapper")) {
        text(th.accent, "ZAPPER (LIGHT GUN)");
        ImGui::Spacing();
        text(th.text_muted, "The mouse is the Zapper: move to aim, left-click to fire.");
        ImGui::Dummy(ImVec2(0.0f, 4.0f));
        bool mouse = m->zapper_mouse_on != 0, crosshair = m->zapper_crosshair_on != 0;
        // The model's toggles change the flags. The local copies exist because the checkbox needs
        // a bool to write to.
        if (ImGui::Checkbox(launcher_i18n_text("Mouse acts as the Zapper"), &mouse)) launcher_model_toggle_zapper_mouse(m);
        if (ImGui::Checkbox(launcher_i18n_text("Show crosshair (hides the OS cursor)"), &crosshair))
            launcher_model_toggle_zapper_crosshair(m);
    }
    ImGui::EndChild();
}

// Speeds are stored as whole numbers in which fast_forward_default stands for 1.0x. With a default
// of 100, a speed of 2.5 is stored as 250, after being held between the host's minimum and
// maximum.
void store_fast_forward(LauncherModel *m, float speed) {
    const float s = float(m->fast_forward_default);
    // A typed number may be infinite or not a number. It is dropped and the old speed stays, as
    // rounding it to an integer would have no defined result.
    if (!std::isfinite(speed)) return;
    const float lo = float(m->fast_forward_min) / s, hi = float(m->fast_forward_max) / s;
    m->settings.fast_forward_speed = int(std::lround(s * std::clamp(speed, lo, hi)));
}

// Slider, number field and presets edit the same setting. The default is used as a divisor, so it
// must not be 0; shortcuts_section calls this for values above 1.
void fast_forward_rows(LauncherModel *m, const LauncherTheme &th) {
    const float s = float(m->fast_forward_default);
    ImGui::Spacing();
    text(th.text_muted, "FAST FORWARD");
    ImGui::Separator();
    const float lo = float(m->fast_forward_min) / s, hi = float(m->fast_forward_max) / s;
    float speed = float(m->settings.fast_forward_speed) / s;
    ImGui::SetNextItemWidth(220.0f);
    if (nav_slider_float("##ff_slider", &speed, lo, hi, "%.1fx", 0.1f)) store_fast_forward(m, speed);
    settings_tooltip("Set fast-forward speed in 0.1 steps. Music and sound also speed up. Normal play remains at the "
                     "original speed.");
    ImGui::SameLine(0.0f, th.space_md);
    // Read again so that the field shows what the slider may have stored a moment ago, already
    // limited and rounded.
    speed = float(m->settings.fast_forward_speed) / s;
    ImGui::SetNextItemWidth(120.0f);
    if (ImGui::InputFloat(launcher_i18n_text("Speed"), &speed, 0.1f, 1.0f, "%.1f")) store_fast_forward(m, speed);
    settings_tooltip("Enter a target speed from 1.0x to 5.0x. Actual speed depends on your PC.");
    const char *const presets[4] = {"2x", "3x", "4x", "5x"};
    for (int n = 2; n <= 5; ++n) {
        if (n > 2) ImGui::SameLine();
        // n is both the speed and, less 2, the place in presets. With a default of 100 the "3x"
        // button stores 300.
        if (ImGui::Button(presets[n - 2])) m->settings.fast_forward_speed = int(std::lround(float(n) * s));
        settings_tooltip("Select this fast-forward speed preset.");
    }
    const char *modes[2] = {launcher_i18n_text("Hold"), launcher_i18n_text("Toggle")};
    // Stored values other than 1 are treated as Hold, which keeps the index inside the two labels.
    const int mode = m->settings.shortcut_mode == 1 ? 1 : 0;
    ImGui::SetNextItemWidth(160.0f);
    if (ImGui::BeginCombo(launcher_i18n_text("Shortcut mode"), modes[mode])) {
        for (int i = 0; i < 2; ++i) {
            if (ImGui::Selectable(modes[i], mode == i)) m->settings.shortcut_mode = i;
            if (mode == i) ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    settings_tooltip("Hold: fast-forward while pressed. Toggle: press once to start and again to stop.");
    ctl_text_wrapped(th.text_muted,
                     launcher_i18n_text("Target speed: 1.0x to 5.0x in 0.1 steps. Actual speed depends on hardware. "
                                        "Fast-forward Toggle always switches on/off independently."));
    ImGui::Spacing();
}

// The armed flag and index are shared with other captures, so capture_assist must mark this one as
// a shortcut's. Comparing capture_pad lets just one of the row's two cells show as waiting.
bool assist_waiting(const LauncherModel *m, int row, bool pad) {
    return m->capture_armed && m->capture_assist && m->capture_index == row && (m->capture_pad != 0) == pad;
}

// A shortcut's key or pad cell: pressed, its capture waits (one armed from
// the pad when the pad's A pressed it); the context key (pad X) on it
// clears its binding.
void shortcut_cell(LauncherModel *m, const LauncherTheme &th, const char *id, const char *shown, int row, bool pad) {
    const bool waiting = assist_waiting(m, row, pad);
    const char *armed = launcher_i18n_text(pad ? "[ button... ]" : "[ key... ]");
    // The waiting text replaces the binding while the cell listens. Row and column are captured by
    // value for the action that arms the capture.
    capture_cell_asks(m, capture_cell_button(th, id, waiting ? armed : shown, waiting, ImVec2(-FLT_MIN, 0.0f)),
                      [m, row, pad] { launcher_model_begin_assist_capture(m, row, pad); });
}

void shortcut_table(LauncherModel *m, const LauncherTheme &th) {
    // Asked once, because the column count, the headers, the cells and the hint below must agree
    // within a frame.
    const bool pad_column = assist_pad_column_available(m);
    if (table_begin("controller_assist_binds", pad_column ? 3 : 2,
                          ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
        ImGui::TableSetupColumn(launcher_i18n_text("Action"), ImGuiTableColumnFlags_WidthStretch, 1.1f);
        ImGui::TableSetupColumn(launcher_i18n_text("Keyboard"), ImGuiTableColumnFlags_WidthStretch, 1.0f);
        if (pad_column) ImGui::TableSetupColumn(launcher_i18n_text("Controller"), ImGuiTableColumnFlags_WidthStretch, 1.0f);
        table_headers_row_without_focus();
        const int rows = std::min(int(m->host_shortcut_count), 16);
        // Shows at most 16 shortcuts, whatever number the host gives.
        for (int row = 0; row < rows; ++row) {
            ImGui::PushID(row);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::AlignTextToFramePadding();
            ImGui::TextUnformatted(m->host_shortcut_labels[row] ? m->host_shortcut_labels[row] : "");
            ImGui::TableNextColumn();
            char shown[96];
            binds_key_label(m->settings.assist_keys[row], shown, sizeof shown);
            // The key cell must be drawn before the pad text is made, as both use the same buffer.
            shortcut_cell(m, th, "##key", shown, row, false);
            if (pad_column) {
                ImGui::TableNextColumn();
                assist_pad_text(m, m->settings.assist_pads[row], shown, sizeof shown);
                shortcut_cell(m, th, "##pad", shown, row, true);
            }
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    if (pad_column) {
        draw_assist_pad_chord_hint(m, &th);
    } else {
        // Tells the player how to get the column back: a chosen gamepad has to be connected,
        // otherwise one has to be chosen first.
        text(th.text_muted, m->settings.source[0] == LAUNCHER_SRC_GAMEPAD
                                ? "Controller shortcuts hidden: Player 1's gamepad is not connected."
                                : "Controller shortcuts hidden: set Player 1's input source to a gamepad.");
    }
}

void shortcuts_section(LauncherModel *m, const LauncherTheme &th) {
    if (begin_section("cfg_assist_binds")) {
        // Hosts with fixed shortcut keys get the shared editor in place of the rows and table
        // built here.
        if (m->host_shortcut_keys_fixed) {
            draw_assist_binding_editor(m, &th, "controller_shortcuts");
        } else {
            const bool assist = m->offers_assist_tools != 0;
            const char *title = launcher_i18n_text(assist ? "ASSIST SHORTCUTS" : "HOST SHORTCUTS");
            const char *note = launcher_i18n_text(assist ? "(global; requires Assist Tools)" : "(keyboard and controller)");
            const float line_w = ImGui::GetContentRegionAvail().x;
            ctl_text(th.accent2, title);
            ImGui::SameLine();
            ctl_text(th.text_muted, note);
            // The prompt keeps its place on the title's line where it fits.
            char prompt[128];
            capture_listening(m, prompt, sizeof prompt);
            // Measures title, spacing and note as they stand on the line, so the prompt joins them
            // only when there is room for its widest text.
            const float title_w = prompt_text_width(title) + ImGui::GetStyle().ItemSpacing.x + prompt_text_width(note);
            // The capture may belong to a binding table of the same view, so the prompt appears
            // here only for a shortcut.
            capture_prompt_line(th.warn, m->capture_armed && m->capture_assist ? prompt : nullptr,
                                capture_prompt_fits_beside(line_w, title_w, listening_prompt_widest()));
            // A default of 0 or 1 leaves no scale for steps of 0.1, and 0 would be a divisor of
            // zero, so the rows are left out.
            if (m->fast_forward_default > 1) fast_forward_rows(m, th);
            shortcut_table(m, th);
            capture_sight_keep();
        }
    }
    ImGui::EndChild();
}

}  // namespace

// Draws the sections from top to bottom, each with its own condition. Motion and camera belong to
// the first player, and the order matters because the returns further down end the view for some
// players and consoles.
void draw_controller_config_view(LauncherModel *m, const LauncherTheme *theme) {
    if (!m) return;
    const LauncherTheme &th = theme_of(theme);
    // The configured player comes from the model and indexes its per-player arrays, so it is
    // limited to the eight seats first.
    const int p = std::clamp(m->config_player, 0, 7);
    // Runs before source_section, whose rename button starts from this name, and asks just while
    // the name is empty.
    if (profile_is(m, "psx") && has_pad(m, p) && !m->pad_name[p][0]) launcher_binds_hydrate_psx_pad_names(m);
    source_section(m, th, p);
    if (p < launcher_model_pak_ports(m)) pak_section(m, th, p);
    // Mouse options go with the keyboard source, so changing the seat to a gamepad removes the
    // section.
    if (m->offers_mouse_seat && m->settings.source[p] == LAUNCHER_SRC_KEYBOARD) mouse_section(m, th);
    if (p == 0 && m->offers_gyro) motion_section(m, th);
    if (p == 0 && camera_mod_running(m)) camera_section(m, th);
    // Players after the first get bindings only where the host offers them.
    if (p > 0 && !m->extra_player_binds) return;
    // This return also skips the Zapper and shortcut sections, so a section meant for a PS2
    // gamepad must be placed above it.
    if (profile_is(m, "ps2") && m->settings.source[p] == LAUNCHER_SRC_GAMEPAD) return;
    draw_binding_tables(m, &th, p);
    if (m->offers_zapper) zapper_section(m, th);
    // The rows read the label array directly, so a count without the array shows no section.
    if (m->host_shortcut_count >= 1 && m->host_shortcut_labels) shortcuts_section(m, th);
}

void panel_controller_config_draw(LauncherModel *m, const LauncherTheme *theme) { draw_controller_config_view(m, theme); }
