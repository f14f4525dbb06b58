// "Mod files needed": the files the lobby's mods need that the local player
// has not selected yet, each with its file button.
#include <imgui.h>

#include <cstdio>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/netplay_text.h"
#include "ui/mods/mod_feature_resources.h"
#include "ui/netplay/lobby_dialogs.h"
#include "ui/netplay/lobby_mod_files.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// The signature of the list as the dialog last saw it. It outlives the dialog, so a list put off
// with Later does not bring it up again while unchanged.
std::string s_lobby_files_seen;
// Whether the dialog is wanted. It can be true before the popup shows, while another dialog is in
// the way.
bool s_lobby_files_open = false;

// This frame's list and its signature, kept between frames only to spare
// allocations.
std::vector<LobbyMissingFile> s_list;
std::string s_signature;

// Adds "package/feature/key;" for one file. The same three parts in the same order give the same
// text, so comparing two signatures compares two lists.
void append_signature_piece(std::string *signature, const LobbyMissingFile &f) {
    signature->append(f.package_id).append("/").append(f.feature_id).append("/").append(f.resource.key).append(";");
}

}  // namespace

void draw_lobby_mod_files_popup(LauncherModel *m, const LauncherTheme *theme,
                                const PalvoLauncherCNetplayCallbacks *np, bool is_host) {
    lobby_local_missing_files(m, np, &s_list);
    s_signature.clear();
    for (const LobbyMissingFile &f : s_list) append_signature_piece(&s_signature, f);
    if (s_signature != s_lobby_files_seen) {
        // Growth is judged by length: going from "a/b/c;" to "a/b/c;a/b/d;" is 6 to 12 characters
        // and opens the dialog, while selecting a file shortens the text and is merely remembered.
        if (s_signature.size() > s_lobby_files_seen.size()) s_lobby_files_open = true;
        s_lobby_files_seen = s_signature;
    }
    // With the last file selected the dialog goes away by itself: BeginPopupModal closes an open
    // popup whose flag is false.
    if (s_list.empty()) s_lobby_files_open = false;
    const char *title = "Mod files needed";
    // While the picker or another dialog is up, the flag stays set and the popup opens in a later
    // frame.
    if (s_lobby_files_open && !g_picker.open && lobby_no_dialog_open()) {
        ImGui::OpenPopup(title);
    }
    dialog_place();
    if (!ImGui::BeginPopupModal(title, &s_lobby_files_open, ImGuiWindowFlags_AlwaysAutoResize)) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    np_text_wrapped(th.text, launcher_i18n_text(is_host
        ? "Mods enabled for this lobby use files from your own copy of other games. Select them before you start "
          "the match."
        : "The host enabled mods that use files from your own copy of other games. Select them so the match can "
          "start."), 520.0f);
    for (const LobbyMissingFile &f : s_list) {
        // The entry's piece of the signature is its ID scope.
        char id[sizeof f.package_id + sizeof f.feature_id + sizeof f.resource.key + 4];
        // Cannot be cut: the buffer holds the three fields plus two slashes, a semicolon and the
        // terminator.
        std::snprintf(id, sizeof id, "%s/%s/%s;", f.package_id, f.feature_id, f.resource.key);
        ImGui::PushID(id);
        ImGui::Separator();
        ImGui::TextUnformatted(f.resource.label);
        ImGui::SameLine();
        char package[160];
        np_text_printf(package, sizeof package, "(%s)", f.package_title);
        np_peer_text(th.text_muted, package);
        if (f.resource.description[0]) np_text_wrapped(th.text_muted, f.resource.description, 520.0f);
        np_text(th.warn, f.resource.status[0] ? f.resource.status : launcher_i18n_text("Not selected"));
        char pick[96];
        // The part from ### on is the button's ID, so it stays the same when the label changes
        // from "Select file" to "Change file" or is translated.
        std::snprintf(pick, sizeof pick, "%s###pick_file",
                      launcher_i18n_text(f.resource.path[0] ? "Change file" : "Select file"));
        if (ImGui::Button(pick)) {
            // The resource passed here lives in s_list, which the next frame's call empties and
            // refills.
            pick_mod_feature_resource(m, f.package_id, f.feature_id, &f.resource, nullptr);
        }
        ImGui::PopID();
    }
    ImGui::Separator();
    ImGui::Spacing();
    // Later drops the wish but leaves the remembered signature, so the dialog returns only when
    // the list grows again.
    if (ImGui::Button(launcher_i18n_text("Later")) || nav_cancel_popup()) {
        s_lobby_files_open = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}
