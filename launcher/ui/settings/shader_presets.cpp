/*
 * Finds shader presets under the asset folder and draws the settings row that chooses one, browses
 * for a file, opens the folder or clears the choice. A scan fills g_shader_presets; match_stored
 * then marks, index for index, which presets name the stored path, and the row and its combo read
 * those marks. A refresh of the list must therefore be followed by match_stored, as rescan does. A
 * chosen preset goes through shader_preset_stored_path into the model, and the next drawn frame
 * matches again if the path changed.
 */
#include "ui/settings/shader_presets.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <imgui.h>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_options.h"
#include "platform/launcher_open_url.h"
#include "ui/mods/mod_folder_url.h"
#include "ui/settings/settings_rows.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/launcher_assets.h"
#include "ui/shell/kit/launcher_tooltip.h"

namespace fs = std::filesystem;

std::vector<ShaderPresetEntry> g_shader_presets;

namespace {

const fs::path &preset_root() {
    // Resolved once, on first use, and kept for the rest of the run.
    static const fs::path root = fs::path(asset("assets/shaders"));
    return root;
}

bool preset_extension(const fs::path &file) {
    std::string ext = file.extension().string();
    for (char &c : ext) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return ext == ".glsl" || ext == ".glslp";
}

// Expects a path relative to the preset folder; with a full path, a dotted folder above the root
// would hide the presets below it.
bool hidden_component(const fs::path &relative) {
    for (const fs::path &part : relative) {
        const std::string name = part.string();
        if (!name.empty() && (name[0] == '.' || name[0] == '_')) return true;
    }
    return false;
}

// Compares the files themselves, not the spelling, so a relative path or a link matches its
// target. A missing file sets the error code and counts as different.
bool same_file(const fs::path &a, const fs::path &b) {
    std::error_code ec;
    const bool same = fs::equivalent(a, b, ec);
    return !ec && same;
}

// The preset folder is walked, and the stored path compared with every
// preset, when the row comes into view, when the combo opens and when the
// stored path changes, not on every frame the row is drawn.
struct PresetMatches {
    // Starts at -2 so that the "drawn last frame" test, which compares with row_frame + 1, fails
    // on the first draw and forces a scan.
    int row_frame = -2;         // GUI frame the row was last drawn in
    bool combo_open = false;
    std::string stored;         // the stored path the matches are for
    std::vector<char> matches;  // per preset: it names the stored file
};
PresetMatches s_presets;

void match_stored(const char *stored) {
    s_presets.stored = stored;
    s_presets.matches.assign(g_shader_presets.size(), 0);
    for (size_t i = 0; i < g_shader_presets.size(); ++i)
        s_presets.matches[i] = shader_path_matches(g_shader_presets[i].path, stored) ? 1 : 0;
}

void rescan(const char *stored) {
    // The list must be refreshed first, because the marks are sized and indexed by it.
    refresh_shader_presets();
    match_stored(stored);
}

const ShaderPresetEntry *matching_preset() {
    // Both sizes are checked because refresh_shader_presets can replace the list without renewing
    // the marks.
    for (size_t i = 0; i < s_presets.matches.size() && i < g_shader_presets.size(); ++i) {
        if (s_presets.matches[i]) return &g_shader_presets[i];
    }
    return nullptr;
}

// One entry of the open combo; the label is drawn as text, so a name holding
// "##" or a format sign shows as it is. The list opens on the selected one
// that can be chosen.
bool preset_selectable(const char *label, bool selected, const char *tooltip, bool choosable = true) {
    // The id is the same for each entry, so callers must wrap the call in their own PushID.
    const bool clicked = ImGui::Selectable("##preset", selected, 0, ImVec2(0.0f, ImGui::GetTextLineHeight()));
    if (selected && choosable) ImGui::SetItemDefaultFocus();
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    const ImVec4 clip(min.x, min.y, max.x, max.y);
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), min,
                                        ImGui::GetColorU32(ImGuiCol_Text), label, nullptr, 0.0f, &clip);
    if (tooltip && ImGui::IsItemHovered()) tooltip_for_item(tooltip);
    return clicked;
}

void draw_preset_combo(LauncherModel *m, float width, const char *current) {
    const char *stored = m->settings.shader;
    ImGui::SetNextItemWidth(width);
    const float popup_max = std::max(width, ImGui::GetMainViewport()->WorkSize.x * 0.6f);
    // The popup is at least as wide as the combo and at most 60% of the work area, about twelve
    // lines high: a 400 px combo in a 1280 px area may grow to 768 px.
    ImGui::SetNextWindowSizeConstraints(ImVec2(width, 0.0f), ImVec2(popup_max, ImGui::GetTextLineHeightWithSpacing() * 12.0f));
    if (!ImGui::BeginCombo("##shader_preset", current)) {
        s_presets.combo_open = false;
        if (stored[0] && ImGui::IsItemHovered()) tooltip_for_item(stored);
        return;
    }
    // Scans on the first open frame only; files added while the list is open show up at the next
    // opening.
    if (!s_presets.combo_open) rescan(stored);
    s_presets.combo_open = true;
    ImGui::PushID("none");
    if (preset_selectable(launcher_i18n_text("None"), !stored[0], nullptr)) launcher_model_clear_shader_path(m);
    ImGui::PopID();
    bool matched = false;
    for (size_t i = 0; i < g_shader_presets.size(); ++i) {
        const ShaderPresetEntry &preset = g_shader_presets[i];
        const bool selected = i < s_presets.matches.size() && s_presets.matches[i] != 0;
        matched = matched || selected;
        ImGui::PushID(int(i));
        if (preset_selectable(preset.label.c_str(), selected, preset.path.c_str())) {
            launcher_model_set_shader_path(m, shader_preset_stored_path(m, preset.path).c_str());
        }
        ImGui::PopID();
    }
    // A stored path that matches no preset appears as a selected but disabled entry, so the list
    // still shows that something is set.
    if (stored[0] && !matched) {
        ImGui::BeginDisabled();
        ImGui::PushID("custom");
        preset_selectable(launcher_i18n_text("Custom"), true, nullptr, false);
        ImGui::PopID();
        ImGui::EndDisabled();
    }
    ImGui::EndCombo();
}

}  // namespace

// Separators become spaces and the first letter after a space is raised: "crt/crt-geom_fast" gives
// "Crt Crt Geom Fast". A leading digit uses up the start of the word, so "2xbr" stays as it is.
std::string shader_preset_label(const std::string &relative) {
    std::string label = relative;
    for (char &c : label) {
        if (c == '-' || c == '/' || c == '_') c = ' ';
    }
    bool run_start = true;
    for (char &c : label) {
        if (c == ' ') {
            run_start = true;
            continue;
        }
        if (run_start && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        run_start = false;
    }
    return label;
}

std::vector<ShaderPresetEntry> shader_presets_scan(const std::string &root_text) {
    std::vector<ShaderPresetEntry> presets;
    const fs::path root(root_text);
    std::error_code ec;
    if (!fs::exists(root, ec) || ec) return presets;
    fs::recursive_directory_iterator it(root, ec), end;
    // Steps with the error code so that a folder that cannot be read ends the walk without
    // throwing; presets found up to then are kept.
    for (; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry &entry = *it;
        const std::string name = entry.path().filename().string();
        if (!name.empty() && (name[0] == '.' || name[0] == '_')) {
            // Keeps the walk out of a hidden folder; skipping the entry alone would still descend
            // into it.
            it.disable_recursion_pending();
            continue;
        }
        std::error_code type_ec;
        fs::file_status status = entry.symlink_status(type_ec);
        if (type_ec || status.type() == fs::file_type::symlink || status.type() == fs::file_type::unknown) {
            // Links are resolved here, so a link to a preset file is listed. A link to a folder is
            // not a regular file, and the iterator does not follow it by default.
            status = entry.status(type_ec);
        }
        if (type_ec || status.type() != fs::file_type::regular) continue;
        if (!preset_extension(entry.path())) continue;
        const fs::path relative = entry.path().lexically_relative(root);
        if (relative.empty() || hidden_component(relative)) continue;
        fs::path stem = relative;
        // Drops the last extension for the label only, so "geom.glsl" and "geom.glslp" in one
        // folder share a label and are told apart by the path in the tooltip.
        stem.replace_extension();
        presets.push_back({shader_preset_label(stem.generic_string()), entry.path().generic_string()});
    }
    std::sort(presets.begin(), presets.end(), [](const ShaderPresetEntry &a, const ShaderPresetEntry &b) {
        return std::strcmp(a.label.c_str(), b.label.c_str()) < 0;
    });
    return presets;
}

void refresh_shader_presets(void) { g_shader_presets = shader_presets_scan(preset_root().string()); }

bool shader_path_matches(const std::string &preset_path, const char *stored) {
    if (!stored || !stored[0]) return false;
    if (same_file(stored, preset_path)) return true;
    // The stored path is tried as written first, then resolved through the asset lookup, which
    // covers both forms that shader_preset_stored_path produces.
    return same_file(asset(stored), preset_path);
}

std::string shader_preset_stored_path(const LauncherModel *m, const std::string &preset_path) {
    std::error_code ec;
    // This console name is compared exactly. Its presets are stored from "assets/shaders" down,
    // such as "assets/shaders/crt/geom.glslp"; for others the path is relative to the working
    // directory.
    if (m && m->console_name && std::strcmp(m->console_name, "SUPER NINTENDO") == 0) {
        const fs::path relative = fs::relative(preset_path, preset_root(), ec);
        if (!ec && !relative.empty()) return (fs::path("assets/shaders") / relative).generic_string();
        return preset_path;
    }
    const fs::path relative = fs::relative(preset_path, fs::current_path(ec), ec);
    // With no relative path to be had, as between two Windows drives, the preset's path is stored
    // unchanged.
    if (ec || relative.empty()) return preset_path;
    return relative.generic_string();
}

void draw_shader_row(LauncherModel *m, const LauncherTheme *theme) {
    if (!m || !m->offers_shaders) return;
    const LauncherTheme &th = *theme;
    row_label("Shader", &th);
    const char *stored = m->settings.shader;
    const int frame = ImGui::GetFrameCount();
    // Drawn in frame 41 and again in 42, the row keeps its list; after a gap, say until frame 50,
    // it scans again.
    if (frame != s_presets.row_frame + 1) {
        rescan(stored);
    } else if (s_presets.stored != stored) {
        match_stored(stored);
    }
    s_presets.row_frame = frame;
    const char *current = launcher_i18n_text("None");
    std::string label;
    if (stored[0]) {
        const ShaderPresetEntry *preset = matching_preset();
        label = preset ? preset->label : launcher_i18n_text("Custom");
        current = label.c_str();
    }
    // Leaves space for the three buttons and their gaps: with 600 px available and a gap of 8, the
    // combo gets 600 - 214 - 24 = 362 px. It does not go below 120.
    const float room = ImGui::GetContentRegionAvail().x - 78.0f - 72.0f - 64.0f - 3.0f * th.space_sm;
    draw_preset_combo(m, std::max(room, 120.0f), current);

    ImGui::SameLine(0.0f, th.space_sm);
    ImGui::PushID("shader");
    if (ImGui::Button(launcher_i18n_text("Browse"), ImVec2(78.0f, 30.0f))) {
        ui_pick_file_at(m, stored, launcher_i18n_text("Select GLSL shader"), {"*.glsl", "*.glslp"},
                        launcher_i18n_text("GLSL shader (.glsl .glslp)"), [m](const char *path) {
                            // A browsed file is passed on as the picker gives it, without the
                            // conversion used for presets; a null path leaves the setting alone.
                            if (path) launcher_model_set_shader_path(m, path);
                        });
    }
    ImGui::SameLine(0.0f, th.space_sm);
    if (ImGui::Button(launcher_i18n_text("Folder"), ImVec2(72.0f, 30.0f))) {
        std::error_code ec;
        // Creates the folder first so that there is something to open on a setup without presets.
        fs::create_directories(preset_root(), ec);
        std::string url, error;
        if (launcher_directory_url(preset_root().c_str(), &url, &error)) launcher_open_url(url.c_str());
    }
    settings_tooltip("Open assets/shaders to add presets.");
    ImGui::SameLine(0.0f, th.space_sm);
    ImGui::BeginDisabled(!stored[0]);
    if (ImGui::Button(launcher_i18n_text("Clear"), ImVec2(64.0f, 30.0f))) launcher_model_clear_shader_path(m);
    ImGui::EndDisabled();
    ImGui::PopID();
}
