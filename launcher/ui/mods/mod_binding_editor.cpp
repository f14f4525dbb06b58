// The key and mouse binding editor of mod options. A click arms the frame
// loop's capture for one slot; the next key, mouse button or (when allowed)
// wheel step comes back in the capture's text.
#include <imgui.h>

#include <string>

#include "core/launcher_i18n.h"
#include "platform/launcher_platform.h"
#include "ui/mods/mod_editor_parts.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_option_values.h"
#include "ui/mods/mod_widgets.h"
#include "ui/shell/launcher_backend.h"
#include "ui/shell/utf8_cut.h"
#include "ui/shell/launcher_tooltip.h"

namespace {

bool window_has_keyboard() { return launcher_platform_has_keyboard() != 0; }

void disarm(ModBindingCapture &c) {
    c.owner_id = 0;
    c.binding_slot = 0;
    c.wheel_ok = false;
    c.capture_text.clear();
}

}  // namespace

bool (*g_mod_binding_focus)(void) = window_has_keyboard;

bool draw_mod_binding_option(const PalvoLauncherCModOption *o, char *out) {
    if (!o || !out) return false;
    ModBindingCapture &c = s_mod_binding_capture;
    const int frame = ImGui::GetFrameCount();
    // A capture ends when its editor is no longer drawn or the window lost
    // the keyboard.
    if (c.owner_id != 0 && (frame - c.last_frame > 1 || !g_mod_binding_focus())) disarm(c);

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

    const float start_x = ImGui::GetCursorPosX();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(o->label);
    ImGui::SameLine(0.0f, 0.0f);
    ImGui::SetCursorPosX(start_x + 260.0f);
    for (int slot = 0; slot < 3; ++slot) {
        ImGui::PushID(slot);
        if (slot > 0) ImGui::SameLine();
        const bool capturing = c.owner_id == id && c.binding_slot == slot;
        const std::string text =
            capturing ? launcher_i18n_text("Press...") : mod_binding_slot_text(slots[slot]);
        if (mod_button("##slot", text.c_str(), ImVec2(120.0f, 0.0f))) {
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
    // Reset goes under the slots when the row has no room left for it.
    const char *reset = launcher_i18n_text("Reset");
    const ImGuiStyle &style = ImGui::GetStyle();
    const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
    if (right - ImGui::GetItemRectMax().x - style.ItemSpacing.x >= ImGui::CalcTextSize(reset).x + 2.0f * style.FramePadding.x)
        ImGui::SameLine();
    if (ImGui::SmallButton(reset)) {
        disarm(c);
        utf8_copy(out, 128, o->default_value);
        return true;
    }
    if (!changed) return false;
    utf8_copy(out, 128, mod_binding_join(slots).c_str());
    return true;
}
