#include "ui/netplay/lobby_mod_files.h"

#include <imgui.h>

#include <cstring>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "netplay/netplay_text.h"
#include "ui/mods/mod_feature_resources.h"
#include "ui/mods/mod_records.h"
#include "ui/netplay/lobby_dialogs.h"
#include "ui/netplay/netplay_widgets.h"
#include "ui/settings/builtin_picker.h"
#include "ui/shell/launcher_theme.h"
#include "ui/shell/launcher_widgets.h"
#include "ui/shell/imgui_nav.h"

namespace {

std::string s_lobby_files_seen;
bool s_lobby_files_open = false;

bool has_resources(const PalvoLauncherCModProvider *p) { return p && p->resource_count && p->resource_get; }

std::vector<std::string> split(const char *text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char *c = text ? text : ""; ; ++c) {
        if (*c == separator || *c == '\0') {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
            if (*c == '\0') break;
        } else {
            piece += *c;
        }
    }
    return pieces;
}

std::string signature_piece(const LobbyMissingFile &f) {
    return f.package_id + "/" + f.feature_id + "/" + f.resource.key + ";";
}

}  // namespace

std::vector<LobbyMissingFile> lobby_local_missing_files(const LauncherModel *m,
                                                        const PalvoLauncherCNetplayCallbacks *np) {
    std::vector<LobbyMissingFile> list;
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!has_resources(p) || !np || !np->plan_count || !np->plan_get) return list;
    const int plans = np->plan_count(np->user_data);
    for (int i = 0; i < plans; ++i) {
        PalvoLauncherCNetplayPlanEntry entry;
        std::memset(&entry, 0, sizeof entry);
        if (!np->plan_get(np->user_data, i, &entry)) continue;
        np_seal(&entry);
        if (!entry.installed || !entry.needed_files[0]) continue;
        for (const std::string &feature : split(entry.needed_files, ',')) {
            const int n = p->resource_count(p->user_data, entry.id, feature.c_str());
            for (int r = 0; r < n; ++r) {
                LobbyMissingFile f;
                if (!mod_get_resource(p, entry.id, feature.c_str(), r, &f.resource)) continue;
                if (!f.resource.required || f.resource.valid) continue;
                bool seen = false;
                for (const LobbyMissingFile &e : list) seen = seen || std::strcmp(e.resource.label, f.resource.label) == 0;
                if (seen) continue;
                f.package_id = entry.id;
                f.feature_id = feature;
                f.package_title = entry.title;
                list.push_back(f);
            }
        }
    }
    return list;
}

std::string lobby_files_labels(const LauncherModel *m, const char *needed) {
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    std::vector<std::string> labels;
    for (const std::string &piece : split(needed, ';')) {
        const size_t slash = piece.find('/');
        if (slash == std::string::npos) continue;
        const std::string package = piece.substr(0, slash), feature = piece.substr(slash + 1);
        std::vector<std::string> found;
        if (has_resources(p)) {
            const int n = p->resource_count(p->user_data, package.c_str(), feature.c_str());
            for (int r = 0; r < n; ++r) {
                PalvoLauncherCModResource res;
                if (mod_get_resource(p, package.c_str(), feature.c_str(), r, &res) && res.required) {
                    found.push_back(res.label);
                }
            }
        }
        if (found.empty()) found.push_back(feature);
        for (const std::string &label : found) {
            bool seen = false;
            for (const std::string &l : labels) seen = seen || l == label;
            if (!seen) labels.push_back(label);
        }
    }
    std::string joined;
    for (const std::string &l : labels) joined += (joined.empty() ? "" : ", ") + l;
    return joined;
}

void draw_lobby_mod_files_popup(LauncherModel *m, const LauncherTheme *theme,
                                const PalvoLauncherCNetplayCallbacks *np, bool is_host) {
    const std::vector<LobbyMissingFile> list = lobby_local_missing_files(m, np);
    std::string signature;
    for (const LobbyMissingFile &f : list) signature += signature_piece(f);
    if (signature != s_lobby_files_seen) {
        if (signature.size() > s_lobby_files_seen.size()) s_lobby_files_open = true;
        s_lobby_files_seen = signature;
    }
    if (list.empty()) s_lobby_files_open = false;
    const char *title = "Mod files needed";
    if (s_lobby_files_open && !g_picker.open && lobby_no_dialog_open()) {
        ImGui::OpenPopup(title);
    }
    if (!ImGui::BeginPopupModal(title, &s_lobby_files_open, ImGuiWindowFlags_AlwaysAutoResize)) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    np_text_wrapped(th.text, launcher_i18n_text(is_host
        ? "Mods enabled for this lobby use files from your own copy of other games. Select them before you start "
          "the match."
        : "The host enabled mods that use files from your own copy of other games. Select them so the match can "
          "start."), 520.0f);
    for (const LobbyMissingFile &f : list) {
        ImGui::PushID(signature_piece(f).c_str());
        ImGui::Separator();
        ImGui::TextUnformatted(f.resource.label);
        ImGui::SameLine();
        char package[160];
        np_text_printf(package, sizeof package, "(%s)", f.package_title.c_str());
        np_text(th.text_muted, package);
        if (f.resource.description[0]) np_text_wrapped(th.text_muted, f.resource.description, 520.0f);
        np_text(th.warn, f.resource.status[0] ? f.resource.status : launcher_i18n_text("Not selected"));
        if (ImGui::Button(launcher_i18n_text(f.resource.path[0] ? "Change file" : "Select file"))) {
            pick_mod_feature_resource(m, f.package_id.c_str(), f.feature_id.c_str(), &f.resource, nullptr);
        }
        ImGui::PopID();
    }
    ImGui::Separator();
    ImGui::Spacing();
    if (ImGui::Button(launcher_i18n_text("Later")) || nav_cancel_popup()) {
        s_lobby_files_open = false;
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}
