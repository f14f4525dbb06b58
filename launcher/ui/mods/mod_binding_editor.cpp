// The key and mouse binding editor of mod options. A click arms the frame
// loop's capture for one slot; the next key, mouse button or (when allowed)
// wheel step comes back in the capture's text.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "platform/launcher_platform.h"
#include "ui/mods/mod_binding_capture.h"
#include "ui/mods/mod_editor_parts.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_option_values.h"
#include "ui/mods/mod_widgets.h"
#include "ui/shell/kit/launcher_tooltip.h"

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

void disarm(ModBindingCapture &c) {
    c.owner_id = 0;
    c.binding_slot = 0;
    c.wheel_ok = false;
    c.capture_text.clear();
}

}  // namespace

ModBindingCapture s_mod_binding_capture;

void mod_binding_set_focus_probe(bool (*probe)(void)) { s_focus_probe = probe ? probe : window_has_keyboard; }

bool draw_mod_binding_option(const PalvoLauncherCModOption *o, char *out) {
    if (!o || !out) return false;
    ModBindingCapture &c = s_mod_binding_capture;
    const int frame = ImGui::GetFrameCount();
    // A capture ends when its editor is no longer drawn or the window lost
    // the keyboard.
    if (c.owner_id != 0 && (frame - c.last_frame > 1 || !s_focus_probe())) disarm(c);

    const int id = static_cast<int>(mod_widget_id("##binding"));
    std::string slots[3];
    mod_binding_split(o->value, slots);
    bool changed = false;
    if (c.owner_id == id) {
        c.last_frame = frame;
        if (!c.capture_text.empty()) {
            slots[c.binding_slot] = c.capture_text;
            disarm(c);
            changed = true;
        }
    }

    // The label stands in the column the other editors' labels use when
    // the row is wide enough for it, else above the slots; the slots and
    // Reset go on as many lines as the region needs, each line starting
    // where the first slot does.
    const float start_x = ImGui::GetCursorPosX();
    const bool column = ImGui::GetContentRegionAvail().x >= kColumnRow && ImGui::CalcTextSize(o->label).x <= kColumnLabel;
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
        if (mod_button("##slot", text.c_str(), ImVec2(slot_width, 0.0f))) {
            c.capture_text.clear();
            c.binding_slot = slot;
            c.owner_id = id;
            c.last_frame = frame;
            c.wheel_ok = o->allow_wheel != 0;
        }
        if (ImGui::IsItemHovered()) {
            tooltip_for_itemf(launcher_i18n_text("%s\nClick to rebind; right-click to clear. Escape cancels.%s"),
                              text.c_str(), o->allow_wheel ? launcher_i18n_text(" Wheel input is allowed.") : "");
            if (ImGui::IsMouseClicked(ImGuiMouseButton_Right) && !capturing) {
                slots[slot] = "none";
                changed = true;
            }
        }
        ImGui::PopID();
    }
    const char *reset = launcher_i18n_text("Reset");
    next_in_row(mod_button_width(reset));
    if (ImGui::SmallButton(reset)) {
        disarm(c);
        utf8_copy(out, 128, o->default_value);
        return true;
    }
    if (!changed) return false;
    utf8_copy(out, 128, mod_binding_join(slots).c_str());
    return true;
}
