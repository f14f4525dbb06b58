// The key and mouse binding editor of mod options. A slot pressed arms the
// model's capture for it, the one every capture follows: the next key,
// mouse button or (when allowed) wheel step comes back as the slot's text,
// and the prompt under the slots says what ends it.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/model_capture.h"
#include "platform/launcher_platform.h"
#include "ui/mods/mod_binding_capture.h"
#include "ui/mods/mod_editor_parts.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_option_values.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/capture_cell.h"
#include "ui/settings/capture_prompt.h"
#include "ui/settings/capture_sight.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

bool window_has_keyboard() { return launcher_platform_has_keyboard() != 0; }

bool (*s_focus_probe)(void) = window_has_keyboard;

// The slots' width; where they start beside the label, in a row at least
// kColumnRow wide for a label at most kColumnLabel wide (as the labels of
// the other editors, mod_option_control).
constexpr float kSlotWidth = 120.0f;
constexpr float kLabelColumn = 260.0f;
constexpr float kColumnRow = 490.0f;
constexpr float kColumnLabel = 240.0f;

void disarm(LauncherModel *m, ModBindingCapture &c) {
    if (c.owner_id != 0) launcher_model_cancel_mod_capture(m);
    c = ModBindingCapture{};
}

void arm(LauncherModel *m, ModBindingCapture &c, int id, int slot, bool wheel) {
    launcher_model_begin_mod_capture(m, wheel ? 1 : 0);
    c.owner_id = id;
    c.binding_slot = slot;
    c.last_frame = ImGui::GetFrameCount();
}

// The binding text this editor's capture ended with, into its slot; true
// then. A capture that ended with nothing leaves the editor.
bool take(LauncherModel *m, ModBindingCapture &c, int id, std::string slots[3]) {
    if (c.owner_id != id) return false;
    char text[sizeof m->mod_capture_result];
    if (launcher_model_take_mod_captured(m, text, int(sizeof text))) {
        slots[c.binding_slot] = text;
        c = ModBindingCapture{};
        return true;
    }
    if (!m->mod_capture_armed) c = ModBindingCapture{};
    return false;
}

}  // namespace

ModBindingCapture s_mod_binding_capture;

void mod_binding_set_focus_probe(bool (*probe)(void)) { s_focus_probe = probe ? probe : window_has_keyboard; }

bool draw_mod_binding_option(LauncherModel *m, const PalvoLauncherCModOption *o, char *out) {
    if (!m || !o || !out) return false;
    ModBindingCapture &c = s_mod_binding_capture;
    const LauncherTheme &th = widget_theme();
    const int frame = ImGui::GetFrameCount();
    // A capture ends when its editor is no longer drawn or the window lost
    // the keyboard.
    if (c.owner_id != 0 && (frame - c.last_frame > 1 || !s_focus_probe())) disarm(m, c);

    const int id = static_cast<int>(mod_widget_id("##binding"));
    std::string slots[3];
    mod_binding_split(o->value, slots);
    bool changed = take(m, c, id, slots);
    if (c.owner_id == id) c.last_frame = frame;

    // The label stands in the column the other editors' labels use when
    // the row is wide enough for it, else above the slots; the slots and
    // Reset go on as many lines as the region needs, each line starting
    // where the first slot does.
    const float start_x = ImGui::GetCursorPosX(), start_screen_x = ImGui::GetCursorScreenPos().x;
    const float line_w = ImGui::GetContentRegionAvail().x;
    const bool column = line_w >= kColumnRow && ImGui::CalcTextSize(o->label).x <= kColumnLabel;
    ImGui::AlignTextToFramePadding();
    if (column) {
        ImGui::TextUnformatted(o->label);
        ImGui::SameLine(0.0f, 0.0f);
        ImGui::SetCursorPosX(start_x + kLabelColumn);
    } else {
        ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(o->label);
        ImGui::PopTextWrapPos();
    }
    const float slots_x = ImGui::GetCursorPosX();
    auto next_in_row = [slots_x](float width) {
        if (mod_fits_after_last_item(width)) {
            ImGui::SameLine();
        } else {
            ImGui::SetCursorPosX(slots_x);
        }
    };
    const float slot_width = std::max(1.0f, std::min(kSlotWidth, ImGui::GetContentRegionAvail().x));
    for (int slot = 0; slot < 3; ++slot) {
        ImGui::PushID(slot);
        if (slot > 0) next_in_row(slot_width);
        const bool capturing = c.owner_id == id && c.binding_slot == slot;
        const std::string text =
            capturing ? launcher_i18n_text("Press...") : mod_binding_slot_text(slots[slot]);
        const bool pressed = capture_cell_button(th, "##slot", text.c_str(), capturing, ImVec2(slot_width, 0.0f));
        if (ImGui::IsItemHovered()) {
            tooltip_for_itemf(launcher_i18n_text("%s\nClick to rebind; right-click to clear. Escape cancels.%s"),
                              text.c_str(), o->allow_wheel ? launcher_i18n_text(" Wheel input is allowed.") : "");
            if (ImGui::IsMouseClicked(ImGuiMouseButton_Right) && !capturing) {
                slots[slot] = "none";
                changed = true;
            }
        }
        capture_cell_asks(m, pressed, [&] { arm(m, c, id, slot, o->allow_wheel != 0); });
        // The context key unbinds the slot at once.
        changed = take(m, c, id, slots) || changed;
        ImGui::PopID();
    }
    const char *reset = launcher_i18n_text("Reset");
    next_in_row(mod_button_width(reset));
    const bool reset_pressed = small_button(reset);

    // What ends the capture, beside the slots where the line has room for
    // its longest text, else under them; its place kept while none waits.
    char prompt[128];
    const bool waiting = c.owner_id == id && m->mod_capture_armed;
    if (waiting) capture_listening(m, prompt, sizeof prompt);
    const float row_w = ImGui::GetItemRectMax().x - start_screen_x;
    capture_prompt_line(th.warn, waiting ? prompt : nullptr,
                        capture_prompt_fits_beside(line_w, row_w, listening_prompt_widest()));
    capture_sight_keep();

    if (reset_pressed) {
        disarm(m, c);
        utf8_copy(out, 128, o->default_value);
        return true;
    }
    if (!changed) return false;
    utf8_copy(out, 128, mod_binding_join(slots).c_str());
    return true;
}
