// The text editor of mod options and its file browser.
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/api/palvo_launcher_api.h"
#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_text_paths.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/ui_pick.h"

namespace {

// One text field edits at a time: while it owns this buffer, typing goes
// there; every other field shows its option's value from a buffer of its
// own, so that it never writes over the edit under way.
char s_text_edit[128];
// The id of the field that owns s_text_edit, or 0 for none: taken when a field is activated, given
// up when it is deactivated.
ImGuiID s_text_owner = 0;

// Stores a text value through the provider; a refusal goes to the status
// line, an acceptance may change the BIOS verdict.
void store_text(LauncherModel *m, const PalvoLauncherCModProvider *p, const std::string &package_id,
                const std::string &feature_id, const std::string &key, const char *value) {
    if (!launcher_mod_text_path_set(p, package_id.c_str(), feature_id.c_str(), key.c_str(), value)) {
        mod_note_error(m);
    } else {
        mod_refresh_bios(m);
    }
}

}  // namespace

// False means that no browse spec is registered for the option. True means that the picker was
// asked for, not that a path was chosen or stored.
bool tox_mod_text_browse(const PalvoLauncherCModProvider *p, const char *package_id, const char *feature_id,
                         const char *option_key, const char *title, LauncherModel *m, const char *pending,
                         const char *current) {
    PalvoLauncherCModTextPath spec;
    if (!palvo_launcher_get_mod_text_path_v1(p, package_id, feature_id, option_key, &spec)) return false;
    std::vector<std::string> patterns;
    for (int i = 0; i < spec.count; ++i) patterns.emplace_back(spec.patterns[i]);
    // The callback holds copies of the ids, so it does not depend on the caller's strings. A null
    // feature id becomes empty, which store_text passes on as a package option. The model and the
    // provider are captured as pointers and must still exist when the callback runs.
    const std::string package(package_id), feature(feature_id ? feature_id : ""), key(option_key);
    // The pending text is stored before the picker opens, so it is kept even if no file is chosen.
    if (pending) store_text(m, p, package, feature, key, pending);
    ui_pick_file_at(m, pending ? pending : current, title, std::move(patterns), spec.label,
                    [m, p, package, feature, key](const char *path) {
                        // A null or empty path stores nothing and the option keeps its value.
                        if (path && path[0]) store_text(m, p, package, feature, key, path);
                    });
    return true;
}

// True means that out, which needs room for 128 bytes, holds a new value for the caller to store.
// False means that nothing changed, or that the browse path has taken care of storing.
bool draw_mod_text_option(LauncherModel *m, const char *package_id, const char *feature_id,
                          const PalvoLauncherCModOption *o, char *out) {
    if (!o || !out) return false;
    mod_option_control(o->label);
    const float control_width = ImGui::CalcItemWidth();
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    // With a null out the call only tells whether a spec exists.
    const bool browse = palvo_launcher_get_mod_text_path_v1(p, package_id, feature_id, o->key, nullptr) != 0;
    const ImGuiID id = mod_widget_id("##text");
    char shown[sizeof s_text_edit];
    char *text = s_text_owner == id ? s_text_edit : shown;
    if (text == shown) utf8_copy(shown, sizeof shown, o->value);

    const ImGuiStyle &style = ImGui::GetStyle();
    const char *browse_label = launcher_i18n_text("Browse"), *clear_label = launcher_i18n_text("Clear");
    // Two labels, the padding on both sides of each, and the gap between the buttons: labels of 50
    // and 40 with padding 4 and spacing 8 make 50 + 40 + 16 + 8 = 114.
    const float buttons = ImGui::CalcTextSize(browse_label).x + ImGui::CalcTextSize(clear_label).x +
                          4.0f * style.FramePadding.x + style.ItemSpacing.x;
    const float available = ImGui::GetContentRegionAvail().x;
    bool buttons_beside = false;
    if (browse) {
        // The field must keep at least 96 beside the buttons. With buttons of 114 and spacing 8
        // that takes 218; at 300 the field gets 178, or control_width if that is less.
        buttons_beside = available >= 96.0f + buttons + style.ItemSpacing.x;
        const float width = buttons_beside ? std::min(available - style.ItemSpacing.x - buttons, control_width)
                                           : std::min(available, control_width);
        // ImGui gives zero and negative widths meanings of their own, so the width stays at 1 or
        // more.
        ImGui::SetNextItemWidth(std::max(1.0f, width));
    }
    bool result = false;
    ImGui::InputText("##text", text, sizeof s_text_edit);
    if (ImGui::IsItemActivated()) {
        s_text_owner = id;
        // The field was drawn from its own buffer in this frame; its text moves to the shared one,
        // which the next frame edits.
        if (text != s_text_edit) utf8_copy(s_text_edit, sizeof s_text_edit, text);
    }
    // The value is handed out once, when the edit ends, not at each key.
    if (ImGui::IsItemDeactivatedAfterEdit()) {
        utf8_copy(out, 128, text);
        result = true;
    }
    // Another field may have taken the buffer by now, and its ownership must not be cleared.
    if (ImGui::IsItemDeactivated() && s_text_owner == id) s_text_owner = 0;
    if (!browse) return result;

    if (buttons_beside) ImGui::SameLine();
    const float row_room = ImGui::GetContentRegionAvail().x;
    const bool browse_clicked = ImGui::Button(browse_label);
    // Clear goes beside Browse if both fit in the room measured before Browse was drawn, else
    // below it.
    if (row_room >= buttons) ImGui::SameLine();
    if (ImGui::Button(clear_label)) {
        out[0] = '\0';
        result = true;
    }
    if (!browse_clicked) return result;
    // A value that changed in this frame goes along as pending and is stored there, so the false
    // below keeps the caller from storing it a second time.
    tox_mod_text_browse(p, package_id, feature_id, o->key, o->label, m, result ? out : nullptr, o->value);
    return false;
}
