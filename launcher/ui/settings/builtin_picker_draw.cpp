// Draws the built-in browser for one frame; every change goes through the
// operations of builtin_picker.cpp.
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/launcher_i18n.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const float kListHeight = 300.0f;
// About three rows: the list stays a list however small the window.
const float kListMinHeight = 96.0f;
const float kGap = 6.0f;
const float kActionHeight = 34.0f;

ImVec4 color(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

// The height of what draw_builtin_rom_picker_contents lays out under the
// list, from the line after it to the bottom of the buttons.
float height_below_list(void) {
    const ImGuiStyle &style = ImGui::GetStyle();
    float h = style.ItemSpacing.y;
    if (g_picker.kind != PICK_FOLDER) h += ImGui::GetFrameHeight() + style.ItemSpacing.y;
    if (g_picker.message[0]) {
        const float wrap = ImGui::GetContentRegionAvail().x;
        h += ImGui::CalcTextSize(launcher_i18n_text(g_picker.message), nullptr, false, wrap).y + style.ItemSpacing.y;
    }
    return h + kGap + style.ItemSpacing.y + kActionHeight;
}

// In its own popup the browser is as tall as the window allows (the library
// keeps an auto-fitted popup that far inside the window): the list gives up
// what the rest needs.
float list_height(bool in_popup) {
    if (!in_popup) return kListHeight;
    const ImGuiStyle &style = ImGui::GetStyle();
    const float room = ImGui::GetMainViewport()->Size.y - 2.0f * style.DisplaySafeAreaPadding.y;
    const float rest = ImGui::GetCursorPosY() + height_below_list() + style.WindowPadding.y;
    return std::clamp(std::floor(room - rest), kListMinHeight, kListHeight);
}

void draw_listing(bool in_popup, bool typing_folder) {
    std::vector<PickerEntry> entries;
    builtin_picker_refresh(&entries, typing_folder);
    begin_child_region("##builtin_picker_entries", ImVec2(0, list_height(in_popup)), kChildBorder, 0);
    // A folder just entered shows from its top, its first entry focused.
    const bool focus_first = g_picker.focus_list;
    g_picker.focus_list = false;
    if (focus_first && entries.empty()) g_picker.focus_up = true;
    if (focus_first) ImGui::SetScrollY(0.0f);
    const char *folder = launcher_i18n_text("[Folder] ");
    const float folder_w = ImGui::CalcTextSize(folder).x;
    char shown[1024];
    for (const PickerEntry &entry : entries) {
        // A name is shown on one line and fitted to the row; it never becomes
        // part of the widget's identifier, whatever it holds.
        const std::string file = one_line_text(std::filesystem::path(entry.path).filename().c_str());
        const float room = ImGui::GetContentRegionAvail().x - (entry.is_dir ? folder_w : 0.0f);
        elide_middle(file.c_str(), room, shown, sizeof shown);
        const bool selected = !entry.is_dir && entry.path == g_picker.name;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        ImGui::PushID(entry.path.c_str());
        const bool chosen = ImGui::Selectable("##entry", selected, ImGuiSelectableFlags_AllowDoubleClick);
        ImGui::PopID();
        if (&entry == &entries.front()) {
            nav_default_focus_last_item();
            if (focus_first) move_focus_to_last_item();
        }
        ImDrawList *draw = ImGui::GetWindowDrawList();
        const ImU32 text = ImGui::GetColorU32(ImGuiCol_Text);
        if (entry.is_dir) draw->AddText(at, text, folder);
        draw->AddText(ImVec2(at.x + (entry.is_dir ? folder_w : 0.0f), at.y), text, shown);
        if (chosen) {
            builtin_picker_choose(entry);
            break;  // the folder may have changed under the list
        }
    }
    ImGui::EndChild();
}

// A text field not being edited shows its text on one line, shortened from
// the left to the field: a path's end is the part that tells it apart.
void show_idle_field_fitted(const char *text) {
    if (ImGui::IsItemActive()) return;
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const float room = max.x - min.x - 2.0f * style.FramePadding.x;
    const std::string line = one_line_text(text);
    if (line == text && ImGui::CalcTextSize(text).x <= room) return;
    char shown[1024];
    elide_left(line.c_str(), room, shown, sizeof shown);
    // The field drawn again over the library's, with the fitted text.
    ImDrawList *draw = ImGui::GetWindowDrawList();
    const ImGuiCol fill = ImGui::IsItemHovered() ? ImGuiCol_FrameBgHovered : ImGuiCol_FrameBg;
    draw->AddRectFilled(min, max, ImGui::GetColorU32(fill), style.FrameRounding);
    if (style.FrameBorderSize > 0.0f) {
        draw->AddRect(min, max, ImGui::GetColorU32(ImGuiCol_Border), style.FrameRounding, 0, style.FrameBorderSize);
    }
    draw->AddText(ImVec2(min.x + style.FramePadding.x, min.y + style.FramePadding.y), ImGui::GetColorU32(ImGuiCol_Text),
                  shown);
}

}  // namespace

void draw_builtin_rom_picker_contents(LauncherModel *, const LauncherTheme *theme, bool in_popup) {
    if (!g_picker.open) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    // Wrapped: the popup may be narrower than the window it was made for.
    text_wrapped_colored(th.accent, g_picker.title);
    text_wrapped_colored(th.text_muted,
                         launcher_i18n_text("Built-in browser (no desktop file-picker service required)"));
    if (!g_picker.filter.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, color(th.text_muted));
        ImGui::TextWrapped(launcher_i18n_text("Showing: %s"), g_picker.filter.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::Dummy(ImVec2(0, kGap));

    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(launcher_i18n_text("Folder"));
    ImGui::SameLine();
    ImGui::SetNextItemWidth(std::min(500.0f, ImGui::GetContentRegionAvail().x));
    if (ImGui::InputText("##builtin_picker_directory", g_picker.dir, sizeof g_picker.dir,
                         ImGuiInputTextFlags_EnterReturnsTrue)) {
        builtin_picker_enter_dir();
    }
    if (ImGui::IsItemEdited()) builtin_picker_dir_edited();
    const bool typing_folder = ImGui::IsItemActive();
    show_idle_field_fitted(g_picker.dir);
    if (ImGui::Button(launcher_i18n_text("Up"), ImVec2(82, 30))) builtin_picker_up();
    // The focus the browser takes as it opens, and whenever the window looks
    // for it anew: the list's first entry, else Up.
    nav_default_focus_last_item();
    if (g_picker.focus_up) {
        move_focus_to_last_item();
        g_picker.focus_up = false;
    }
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Home"), ImVec2(82, 30))) builtin_picker_home();

    draw_listing(in_popup, typing_folder);

    bool entered_name = false;
    if (g_picker.kind != PICK_FOLDER) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(launcher_i18n_text(g_picker.kind == PICK_SAVE_FILE ? "Save as" : "File"));
        ImGui::SameLine();
        if (g_picker.focus_name) {
            ImGui::SetKeyboardFocusHere();
            g_picker.focus_name = false;
        }
        ImGui::SetNextItemWidth(-FLT_MIN);
        // Enter takes the name as the action button does.
        entered_name = ImGui::InputText("##builtin_picker_selected", g_picker.name, sizeof g_picker.name,
                                        ImGuiInputTextFlags_EnterReturnsTrue);
        if (ImGui::IsItemEdited()) builtin_picker_name_edited();
        show_idle_field_fitted(g_picker.name);
    }
    if (g_picker.message[0]) text_wrapped_colored(th.warn, launcher_i18n_text(g_picker.message));
    ImGui::Dummy(ImVec2(0, kGap));

    bool finished = false;
    const bool acted = ImGui::Button(launcher_i18n_text(builtin_picker_action_label()), ImVec2(180, kActionHeight));
    if (acted || entered_name) finished = builtin_picker_act();
    ImGui::SameLine();
    if (!finished &&
        (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(110, kActionHeight)) || nav_cancel_popup())) {
        builtin_picker_finish(nullptr);
        finished = true;
    }
    if (finished && in_popup) ImGui::CloseCurrentPopup();
}
