// The installed-packages page: the listed packages with a search, the
// selected package's texts, switch, versions, removal and options.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "ui/mods/mod_editor_parts.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_page_parts.h"
#include "ui/mods/mod_pages.h"
#include "ui/mods/mod_reading.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_visibility.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char kRemoveModal[] = "Remove mod package?";

bool feature_based(const PalvoLauncherCModProvider *p) {
    return p->feature_count && p->feature_get && p->feature_option_get && p->feature_enable && p->feature_set_option;
}

// Listed on this page: the provider lists it and no settings page shows it.
bool shown_here(const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package) {
    return launcher_mod_package_listed(p, package.id) && !launcher_settings_group(package.id);
}

void draw_list(LauncherModel *m, const PalvoLauncherCModProvider *p, bool features, const LauncherTheme &th) {
    const int count = p->package_count(p->user_data);
    if (count <= 0) {
        mod_text(th.text_muted, launcher_i18n_text("No matching packages."));
        return;
    }
    int first_kept = -1;
    bool selected_kept = false, drew = false;
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModPackage package;
        if (!mod_get_package(p, i, &package) || !shown_here(p, package)) continue;
        if (first_kept < 0) first_kept = i;
        if (i == m->selected_mod_package) selected_kept = true;
        if (!mod_text_matches(m->mods_search, package)) continue;
        drew = true;
        ImGui::PushID(i);
        std::string text = std::string(package.title) + "\n" + package.version;
        if (!features) text += std::string("  ") + launcher_i18n_text(package.enabled ? "[enabled]" : "[disabled]");
        char row[196];
        utf8_copy(row, sizeof row, text.c_str());
        if (mod_selectable("##package", row, i == m->selected_mod_package, ImVec2(0.0f, 52.0f)))
            m->selected_mod_package = i;
        if (package.attention) mod_text_wrapped(th.warn, package.status);
        ImGui::PopID();
    }
    if (!drew) mod_text(th.text_muted, launcher_i18n_text("No matching packages."));
    if (first_kept >= 0 && !selected_kept) m->selected_mod_package = first_kept;
}

// The switch, the versions and Remove share one row; each after the first
// goes on the same line while it fits there.
void next_in_row(bool *row, float width) {
    if (*row) mod_same_line_if_fits(width);
    *row = true;
}

void draw_versions(LauncherModel *m, const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package,
                   bool *row) {
    if (!p->package_version_count || !p->package_version_get || !p->package_select_version) return;
    const int count = p->package_version_count(p->user_data, package.id);
    if (count <= 1) return;
    const float width = std::min(170.0f, std::max(1.0f, ImGui::GetContentRegionAvail().x));
    next_in_row(row, width);
    ImGui::SetNextItemWidth(width);
    auto rows = [&] {
        for (int i = 0; i < count; ++i) {
            PalvoLauncherCModVersion version;
            if (!mod_get_version(p, package.id, i, &version)) continue;
            ImGui::PushID(i);
            if (mod_selectable("##version", version.version, version.current != 0) &&
                !p->package_select_version(p->user_data, package.id, version.version))
                mod_note_error(m);
            if (version.current) ImGui::SetItemDefaultFocus();
            ImGui::PopID();
        }
    };
    if (mod_begin_combo("##mod_version", package.version)) {
        rows();
        ImGui::EndCombo();
    } else {
        nav_step_choices(nav_step_last_item(), rows);
    }
    if (ImGui::IsItemHovered()) tooltip_for_item(launcher_i18n_text("Select an installed version (rollback)"));
}

void draw_remove(LauncherModel *m, const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package,
                 bool *row) {
    if (!package.removable) return;
    next_in_row(row, mod_button_width(launcher_i18n_text("Remove")));
    if (ImGui::Button(launcher_i18n_text("Remove"))) ImGui::OpenPopup(kRemoveModal);
    // Centred in the window whatever its size, also when it is resized while
    // the question is open; a question wider than the window wraps.
    dialog_place();
    const ImGuiViewport *vp = ImGui::GetMainViewport();
    if (!ImGui::BeginPopupModal(kRemoveModal, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
    char question[320];
    std::snprintf(question, sizeof question, launcher_i18n_text("Remove %s %s from this installation?"), package.title,
                  package.version);
    const float room = std::max(110.0f, vp->Size.x - 4.0f * ImGui::GetStyle().WindowPadding.x);
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::min(ImGui::CalcTextSize(question).x, room));
    ImGui::TextUnformatted(question);
    ImGui::PopTextWrapPos();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(110.0f, 0.0f)) || nav_cancel_popup()) ImGui::CloseCurrentPopup();
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Remove"), ImVec2(110.0f, 0.0f))) {
        if (p->remove && p->remove(p->user_data, package.id, package.version)) {
            if (m->selected_mod_package > 0) --m->selected_mod_package;
        } else {
            mod_note_error(m);
        }
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// The option's label, description and group searched together with the
// package's id and author.
bool option_matches(const char *query, const PalvoLauncherCModPackage &package, const PalvoLauncherCModOption &o) {
    PalvoLauncherCModPackage probe = package;
    utf8_copy(probe.title, sizeof probe.title, o.label);
    utf8_copy(probe.description, sizeof probe.description, (std::string(o.description) + " " + o.group).c_str());
    return mod_text_matches(query, probe);
}

bool draw_package_option(LauncherModel *m, const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package,
                         const PalvoLauncherCModOption &o, char *edit) {
    switch (o.kind) {
    case 0: return mod_bool_editor(&o, edit);
    case 1:
        return mod_choice_editor(
            &o, [&](int i, PalvoLauncherCModChoice *c) { return mod_get_package_choice(p, package.id, o.key, i, c); },
            edit);
    case 4: return draw_mod_binding_option(&o, edit);
    case 3: return draw_mod_text_option(m, package.id, nullptr, &o, edit);
    default: return draw_mod_integer_option(&o, edit, false);
    }
}

void draw_options(LauncherModel *m, const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package,
                  const LauncherTheme &th) {
    if (!p->package_option_get) return;
    std::string group;
    for (int i = 0; i < package.option_count; ++i) {
        PalvoLauncherCModOption o;
        if (!mod_get_package_option(p, package.id, i, &o)) continue;
        if (m->mods_search[0] && !option_matches(m->mods_search, package, o)) continue;
        if (group != o.group) {
            group = o.group;
            ImGui::Spacing();
            mod_text(th.accent, o.group[0] ? o.group : launcher_i18n_text("General"));
            mod_separator();
        }
        char edit[128];
        utf8_copy(edit, sizeof edit, o.value);
        mod_push_id(o.key);
        ImGui::BeginGroup();
        const bool changed = draw_package_option(m, p, package, o, edit);
        ImGui::EndGroup();
        mod_option_tooltip(&o);
        ImGui::PopID();
        if (!changed) continue;
        if (!p->package_set_option || !p->package_set_option(p->user_data, package.id, o.key, edit)) mod_note_error(m);
        mod_refresh_bios(m);
    }
}

void draw_details(LauncherModel *m, const PalvoLauncherCModProvider *p, bool features, const LauncherTheme &th) {
    PalvoLauncherCModPackage package;
    if (!mod_get_package(p, m->selected_mod_package, &package) || !shown_here(p, package)) {
        mod_text_wrapped(th.text_muted, launcher_i18n_text("Install or select a package to configure it."));
        return;
    }
    mod_push_id(package.id);
    ModReading reading = mod_reading_begin();
    mod_reading_text(reading, th.accent2, package.title);
    mod_reading_after(reading, th.text_muted, package.version);
    if (package.author[0]) {
        mod_reading_line(reading);
        draw_linkified_mod_author(package.author, package.author_links, package.author_link_count, th);
    }
    if (package.description[0]) mod_reading_text(reading, th.text, package.description);
    if (package.source_url[0]) {
        mod_reading_line(reading);
        draw_mod_source_line(package.source_label, package.source_url, th);
    }
    if (package.license[0]) {
        char line[160];
        std::snprintf(line, sizeof line, launcher_i18n_text("License: %s"), package.license);
        mod_reading_text(reading, th.text_muted, line);
    }
    ImGui::Spacing();
    mod_reading_break(reading);
    bool row = false;
    if (!features) {
        row = true;
        bool on = package.enabled != 0;
        if (ImGui::Checkbox(launcher_i18n_text("Enabled"), &on)) {
            if (!p->package_enable || !p->package_enable(p->user_data, package.id, on ? 1 : 0)) mod_note_error(m);
            mod_refresh_bios(m);
        }
    }
    draw_versions(m, p, package, &row);
    draw_remove(m, p, package, &row);
    mod_separator();
    if (!features && package.option_count >= 1) draw_options(m, p, package, th);
    ImGui::PopID();
}

}  // namespace

void draw_mod_packages(LauncherModel *m, const LauncherTheme *theme) {
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    if (!m || m->job_busy || !p || !p->package_count || !p->package_get) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const bool features = feature_based(p);
    if (draw_mod_install_button(m)) ImGui::SameLine();
    draw_mod_search(m, "Search mods and options...");
    if (m->mod_status[0]) {
        ImGui::SameLine();
        mod_text_wrapped(th.warn, m->mod_status);
    }
    ImGui::Spacing();
    nav_begin_joined_child("##mod_list", ImVec2(300.0f, 0.0f), true);
    draw_list(m, p, features, th);
    ImGui::EndChild();
    ImGui::SameLine();
    nav_begin_joined_child("##mod_detail", ImVec2(0.0f, 0.0f), true);
    draw_details(m, p, features, th);
    ImGui::EndChild();
}
