// The features page: every listed feature by category with a search, the
// selected feature's details and options, "Disable all", and the Quick
// Mods list of the SAVES panel.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "model/model_gates.h"
#include "ui/mods/mod_feature_resources.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_page_parts.h"
#include "ui/mods/mod_pages.h"
#include "ui/mods/mod_reading.h"
#include "ui/mods/mod_selection.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_visibility.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_list_select.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// A feature record with its index in the provider's own numbering. Filtering and sorting move the
// items, but the index goes with them, and it is what selected_mod_feature holds.
struct ModFeatureListItem {
    int index;
    PalvoLauncherCModFeature feature;
};

const char kExperimentalHelp[] =
    "Works, but has not been validated on this game. Expect rough edges, and turn it off if something looks wrong.";
const char kDeveloperHelp[] =
    "A work-in-progress instrument rather than a player feature. Released builds do not include it -- you are "
    "seeing it because this is a local build.";

// The slots the features page cannot do without. set_quick, last_error and the validation slots
// are optional and are tested where they are used.
bool has_feature_slots(const PalvoLauncherCModProvider *p) {
    return p && p->feature_count && p->feature_get && p->feature_option_get && p->feature_enable &&
           p->feature_set_option;
}

// What a feature is known by: its package and its own id.
std::string feature_key(const PalvoLauncherCModFeature &f) { return std::string(f.package_id) + '\n' + f.id; }

// Features of such packages are left out of the page and of Quick Mods, and "Disable all" does not
// touch them.
bool on_settings_pages(const char *package_id) { return launcher_settings_group(package_id) != nullptr; }

// Listed here: the provider lists it and no settings page shows it.
bool shown_here(const PalvoLauncherCModProvider *p, const PalvoLauncherCModFeature &f) {
    return launcher_mod_feature_listed(p, &f) && !on_settings_pages(f.package_id);
}

const char *package_name(const PalvoLauncherCModFeature &f) {
    return f.package_title[0] ? f.package_title : f.package_id;
}

// To be asked before stage_color, stage_name and stage_help: those three take whatever is not
// experimental for developer, so an ordinary stage would get the developer text.
bool staged(int stage) { return stage == PALVO_MOD_STAGE_EXPERIMENTAL || stage == PALVO_MOD_STAGE_DEVELOPER; }

// Experimental features in the warn colour, developer ones in accent2.
const JnxColor &stage_color(int stage, const LauncherTheme &th) {
    return stage == PALVO_MOD_STAGE_EXPERIMENTAL ? th.warn : th.accent2;
}
const char *stage_name(int stage) { return stage == PALVO_MOD_STAGE_EXPERIMENTAL ? "EXPERIMENTAL" : "DEVELOPER"; }
const char *stage_help(int stage) {
    return stage == PALVO_MOD_STAGE_EXPERIMENTAL ? kExperimentalHelp : kDeveloperHelp;
}

void stage_tag(int stage, const LauncherTheme &th) {
    // Returning before SameLine leaves the layout of an unstaged row as it was; draw_list_row
    // continues the line itself.
    if (!staged(stage)) return;
    ImGui::SameLine();
    mod_text(stage_color(stage, th), launcher_i18n_text(stage == PALVO_MOD_STAGE_EXPERIMENTAL ? "EXP" : "DEV"));
    if (ImGui::IsItemHovered()) {
        tooltip_for_itemf("%s\n%s", launcher_i18n_text(stage_name(stage)), launcher_i18n_text(stage_help(stage)));
    }
}

// Switches every enabled feature off, or none: a refusal switches the ones
// already done back on.
void disable_all(LauncherModel *m) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    if (!p->feature_count || !p->feature_get || !p->feature_enable) return;
    const int count = p->feature_count(p->user_data);
    // All records are read before the first switch, so a record that cannot be read ends the run
    // with nothing changed. The vector keeps its size from here on, because switched holds
    // pointers into it.
    std::vector<PalvoLauncherCModFeature> all(count > 0 ? size_t(count) : 0);
    for (size_t i = 0; i < all.size(); ++i) {
        if (!mod_get_feature(p, int(i), &all[i])) {
            mod_note_error(m);
            return;
        }
    }
    std::vector<const PalvoLauncherCModFeature *> switched;
    for (const PalvoLauncherCModFeature &f : all) {
        // Features already off are passed over, so that undoing a refused run turns on only what
        // this run turned off.
        if (on_settings_pages(f.package_id) || launcher_mod_feature_concealed(p, &f) || !f.enabled) continue;
        if (p->feature_enable(p->user_data, f.package_id, f.id, 0)) {
            switched.push_back(&f);
            continue;
        }
        char kept[256] = {};
        // The error text is copied before the undo below, since those calls to the provider may
        // replace it. Example: A and B are switched off and C is refused; B and then A go back on,
        // and the status shows why C was refused.
        const char *error = p->last_error ? p->last_error(p->user_data) : nullptr;
        utf8_copy(kept, sizeof kept, error);
        for (auto it = switched.rbegin(); it != switched.rend(); ++it)
            p->feature_enable(p->user_data, (*it)->package_id, (*it)->id, 1);
        if (kept[0]) {
            mod_set_status(m, kept);
        } else {
            // Reached when the provider gave no text of its own for the refusal.
            mod_note_error(m);
        }
        return;
    }
    mod_refresh_bios(m);
    mod_set_status(m, launcher_i18n_text("All mod features disabled. Changes apply on PLAY."));
}

void draw_list_row(LauncherModel *m, const PalvoLauncherCModFeature &f, int index, const LauncherTheme &th) {
    // Two ids are pushed because a feature's id is told apart only together with its package, as
    // in feature_key; the checkbox and the row have the same fixed labels in each row.
    mod_push_id(f.package_id);
    mod_push_id(f.id);
    // A local copy: the page reads the records again on the next frame, so a refused switch shows
    // its old state without being set back here.
    bool on = f.enabled != 0;
    if (ImGui::Checkbox("##enabled", &on)) change_mod_feature(m, &f, on);
    // Asked after the checkbox and again after the row, because it concerns the item just drawn;
    // keyboard focus on either one selects the feature.
    list_select_on_focus(&m->selected_mod_feature, index);
    if (ImGui::IsItemHovered()) {
        // Provider texts go in as arguments and not as the format, so a percent sign in a title or
        // description is shown as it is.
        tooltip_for_itemf("%s %s\n%s%s%s", launcher_i18n_text(f.enabled ? "Disable" : "Enable"), f.title,
                          f.description, f.status[0] ? "\n" : "", f.status);
    }
    if (f.attention) {
        ImGui::SameLine();
        mod_text(th.warn, "!");
        if (f.status[0] && ImGui::IsItemHovered()) tooltip_for_item(f.status);
    }
    stage_tag(f.stage, th);
    ImGui::SameLine();
    // Title "Widescreen" of package "Display" with version "1.2" gives the lines "Widescreen" and
    // "Display  1.2"; without a version the two spaces are left out as well.
    const std::string text =
        std::string(f.title) + "\n" + package_name(f) + (f.version[0] ? "  " : "") + f.version;
    if (mod_selectable("##row", text.c_str(), m->selected_mod_feature == index, ImVec2(0.0f, 44.0f)))
        m->selected_mod_feature = index;
    list_select_on_focus(&m->selected_mod_feature, index);
    ImGui::PopID();
    ImGui::PopID();
}

// Needs rows sorted by category, because a header covers one run of neighbours with the same
// category. With the categories "", "", "Video" the first pass covers rows 0 and 1 and the second
// row 2; an unsorted list would repeat headers under the same id. listed is the count before the
// search and only chooses the text for an empty list.
void draw_list(LauncherModel *m, const std::vector<ModFeatureListItem> &rows, int listed, const LauncherTheme &th) {
    const bool searching = m->mods_search[0] != '\0';
    for (size_t i = 0; i < rows.size();) {
        const char *category = rows[i].feature.category;
        size_t end = i;
        while (end < rows.size() && std::strcmp(rows[end].feature.category, category) == 0) ++end;
        mod_push_id(category[0] ? category : "##general");
        // Set on each frame of a search, so that a collapsed category cannot hide a match.
        if (searching) ImGui::SetNextItemOpen(true);
        const bool open = mod_collapsing_header("##category", category[0] ? category : launcher_i18n_text("General"),
                                                ImGuiTreeNodeFlags_DefaultOpen);
        list_item_on_focus(&m->selected_mod_feature);
        if (open) {
            for (size_t k = i; k < end; ++k) draw_list_row(m, rows[k].feature, rows[k].index, th);
        }
        ImGui::PopID();
        i = end;
    }
    if (rows.empty())
        mod_text(th.text_muted, launcher_i18n_text(listed > 0 ? "No matching features." : "No mod features installed."));
}

void draw_camera_controls(LauncherModel *m, const PalvoLauncherCModFeature &f, ModReading &reading,
                          const LauncherTheme &th) {
    // The separator and the button are not reading text, so the run is broken before each of them;
    // the same holds for the other widgets in draw_details.
    mod_reading_break(reading);
    mod_separator();
    ImGui::Spacing();
    mod_reading_text(reading, th.accent, launcher_i18n_text("3D camera controls"));
    if (f.enabled) {
        mod_reading_text(reading, th.text,
                         launcher_i18n_text("This mod adds live camera input. Review the current right-stick "
                                            "and keyboard bindings before playing."));
        mod_reading_break(reading);
        if (ImGui::Button(launcher_i18n_text("Review Camera Bindings"))) launcher_model_open_config(m, 0);
    } else {
        mod_reading_text(reading, th.text,
                         launcher_i18n_text("Enable this feature to expose its camera bindings on the Controller page."));
    }
    mod_reading_gap(reading);
}

void draw_options(LauncherModel *m, const PalvoLauncherCModFeature &f, const LauncherTheme &th) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    ImGui::Spacing();
    mod_separator();
    std::string group;
    for (int i = 0; i < f.option_count; ++i) {
        PalvoLauncherCModOption o;
        if (!mod_get_feature_option(p, f.package_id, f.id, i, &o)) continue;
        // A heading is drawn where the group differs from that of the option before, so the
        // provider has to deliver a group's options side by side: the order A, A, B, A draws A's
        // heading twice.
        if (group != o.group) {
            group = o.group;
            ImGui::Spacing();
            mod_text(th.accent, o.group[0] ? o.group : launcher_i18n_text("Configuration"));
            mod_separator();
        }
        draw_mod_feature_option(m, &f, &o);
    }
}

void draw_validation(const PalvoLauncherCModProvider *p, const PalvoLauncherCModFeature &f, ModReading &reading,
                     const LauncherTheme &th) {
    // Validation is optional for a provider, and without issues not even the heading is drawn.
    if (!p->validation_count || !p->validation_get) return;
    const int count = p->validation_count(p->user_data, f.package_id, f.id);
    if (count <= 0) return;
    mod_reading_gap(reading);
    mod_reading_text(reading, th.accent, launcher_i18n_text("Validation"));
    mod_reading_break(reading);
    mod_separator();
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModIssue issue;
        if (!mod_get_validation(p, f.package_id, f.id, i, &issue)) continue;
        mod_reading_text(reading, issue.severity == 2 ? th.warn : th.text_muted, issue.message);
        char line[512];
        if (issue.subject[0]) {
            std::snprintf(line, sizeof line, launcher_i18n_text("Resource: %s"), issue.subject);
            mod_reading_text(reading, th.text_muted, line);
        }
        if (issue.involved_second[0]) {
            // With "a" and "b" involved the names read "a / b"; with an empty first name only "b"
            // is left, without the slash.
            std::snprintf(line, sizeof line, launcher_i18n_text("Also involved: %s%s%s"), issue.involved_first,
                          issue.involved_first[0] ? " / " : "", issue.involved_second);
            mod_reading_text(reading, th.text_muted, line);
        }
    }
}

// The details of the selected feature. Its texts are laid out wrapped at the
// pane's width and can be read whole by keys and pads (mod_reading.h); the
// editors and buttons among them break the runs of text.
void draw_details(LauncherModel *m, const PalvoLauncherCModFeature &f, const LauncherTheme &th) {
    // Not tested for null here: draw_mod_features returns early without a provider that has the
    // feature slots.
    const PalvoLauncherCModProvider *p = m->mod_provider;
    mod_push_id(f.package_id);
    mod_push_id(f.id);
    ModReading reading = mod_reading_begin();
    mod_reading_text(reading, th.accent2, f.title);
    if (m->offers_quick_mods && p->set_quick) {
        mod_reading_break(reading);
        bool quick = f.quick != 0;
        // The right side runs only when the box was clicked, so set_quick is called once per click
        // and an error is noted only when it refuses.
        if (ImGui::Checkbox(launcher_i18n_text("Show in Quick Mods"), &quick) &&
            !p->set_quick(p->user_data, f.package_id, f.id, quick ? 1 : 0))
            mod_note_error(m);
    }
    if (staged(f.stage)) mod_reading_after(reading, stage_color(f.stage, th), launcher_i18n_text(stage_name(f.stage)));
    if (f.category[0]) mod_reading_after(reading, th.text_muted, f.category);
    const std::string from = std::string(launcher_i18n_text("From")) + " " + package_name(f) +
                             (f.version[0] ? " " : "") + f.version;
    mod_reading_text(reading, th.text_muted, from.c_str());
    // An author with links is drawn as widgets and breaks the text run; a plain name takes a line
    // within the run instead.
    if (mod_author_has_links(f.author, f.author_links, f.author_link_count)) {
        mod_reading_break(reading);
        draw_linkified_mod_author(f.author, f.author_links, f.author_link_count, th);
    } else if (f.author[0]) {
        mod_reading_line(reading);
        draw_linkified_mod_author(f.author, f.author_links, f.author_link_count, th);
    }
    if (f.source_url[0]) {
        mod_reading_break(reading);
        draw_mod_source_line(f.source_label, f.source_url, th);
    }
    if (staged(f.stage)) {
        mod_reading_text(reading, stage_color(f.stage, th), launcher_i18n_text(stage_help(f.stage)));
        mod_reading_gap(reading);
    }
    if (f.description[0]) {
        mod_reading_text(reading, th.text, f.description);
        mod_reading_gap(reading);
    }
    if (f.camera_controls) draw_camera_controls(m, f, reading, th);
    if (f.option_count > 0) {
        mod_reading_break(reading);
        draw_options(m, f, th);
    }
    if (mod_feature_has_files(m, &f)) {
        mod_reading_break(reading);
        draw_mod_feature_files(m, &f, th);
    }
    if (f.status[0]) {
        mod_reading_gap(reading);
        mod_reading_text(reading, f.attention ? th.warn : th.text_muted, f.status);
    }
    draw_validation(p, f, reading, th);
    // The reading ends while the feature's two ids are still pushed, as they were when it began.
    mod_reading_end(reading);
    ImGui::PopID();
    ImGui::PopID();
}

}  // namespace

// Category comes first because draw_list needs equal categories side by side. Package and feature
// id settle equal titles, so the order does not depend on the provider's. The comparison is by
// bytes: "Zoom" stands before "audio", and an empty category before the others.
bool mod_feature_less(const PalvoLauncherCModFeature &a, const PalvoLauncherCModFeature &b) {
    if (int c = std::strcmp(a.category, b.category)) return c < 0;
    if (int c = std::strcmp(a.title, b.title)) return c < 0;
    if (int c = std::strcmp(a.package_id, b.package_id)) return c < 0;
    return std::strcmp(a.id, b.id) < 0;
}

// The text the search looks through. The fields are joined with spaces so that the end of one and
// the start of the next do not form a word, and the stage word is added untranslated, whatever
// language the page is shown in.
std::string mod_feature_haystack(const PalvoLauncherCModFeature &f) {
    std::string text = std::string(f.title) + " " + f.id + " " + f.category + " " + f.author + " " + f.description +
                       " " + f.package_title + " " + f.package_id + " " + f.status;
    if (f.stage == PALVO_MOD_STAGE_EXPERIMENTAL) text += " EXPERIMENTAL";
    if (f.stage == PALVO_MOD_STAGE_DEVELOPER) text += " DEVELOPER";
    return text;
}

void draw_mod_features(LauncherModel *m, const LauncherTheme *theme) {
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    // Nothing is drawn while a job runs, so no feature can be switched from this page in that
    // time.
    if (!m || m->job_busy || !has_feature_slots(p)) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    const bool ps2 = is_ps2_host(m);
    const int count = p->feature_count(p->user_data);

    if (draw_mod_install_button(m)) ImGui::SameLine();
    // Comes before the records are read below, so the list drawn in this same frame already shows
    // the features switched off.
    if (ImGui::Button(launcher_i18n_text("Disable all"))) disable_all(m);
    if (ImGui::IsItemHovered()) {
        tooltip_for_item(launcher_i18n_text(ps2 ? "Disable every mod feature" : "Disable every installed mod feature"));
    }
    ImGui::SameLine();
    draw_mod_search(m, ps2 ? "Search mods..." : "Search features, groups, packages...");
    if (m->mod_status[0]) mod_text_wrapped(th.warn, m->mod_status);
    ImGui::Spacing();

    std::vector<ModFeatureListItem> all;
    // One key for each provider index. A record that cannot be read leaves its key empty instead
    // of shortening the list, so keys[i] keeps belonging to feature i.
    std::vector<std::string> keys(count > 0 ? size_t(count) : 0);
    for (int i = 0; i < count; ++i) {
        ModFeatureListItem row;
        row.index = i;
        if (!mod_get_feature(p, i, &row.feature)) continue;
        keys[size_t(i)] = feature_key(row.feature);
        all.push_back(row);
    }
    int &selected = m->selected_mod_feature;
    // Runs before anything reads the selection, since it may move the index to fit this frame's
    // keys; mod_selection_keep closes the frame with the same keys.
    mod_selection_follow(&selected, keys);
    // With 5 features an index of 7 becomes 4; with none it becomes 0.
    if (selected >= count) selected = count > 0 ? count - 1 : 0;
    std::vector<ModFeatureListItem> rows;
    int listed = 0, first_listed = -1;
    bool selected_listed = false;
    for (const ModFeatureListItem &row : all) {
        const int i = row.index;
        if (!shown_here(p, row.feature)) continue;
        // Counted before the search test, so that a search without matches can be told from a page
        // without features, and a selected feature that is merely hidden by the search still
        // counts as listed.
        ++listed;
        if (first_listed < 0) first_listed = i;
        if (i == selected) selected_listed = true;
        if (m->mods_search[0] && !mod_query_in(m->mods_search, mod_feature_haystack(row.feature))) continue;
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const ModFeatureListItem &a, const ModFeatureListItem &b) {
        return mod_feature_less(a.feature, b.feature);
    });
    std::vector<int> shown_rows;
    for (const ModFeatureListItem &row : rows) shown_rows.push_back(row.index);
    // The choice is made from the rows in the order they are drawn. When it gives none, the
    // selection moves only if the selected feature is not listed at all; one hidden by the search
    // stays selected. first_listed is the first in the provider's order, not in the sorted one.
    const int show = list_shown_selection(selected, shown_rows.data(), shown_rows.size());
    if (show >= 0) selected = show;
    else if (!selected_listed && listed > 0) selected = first_listed;

    nav_begin_joined_child("##mod_feature_list", ImVec2(330.0f, 0.0f), true);
    // May change both the selection, through the reference held above, and a feature's state,
    // which is why the details are looked up only after it.
    draw_list(m, rows, listed, th);
    ImGui::EndChild();
    ImGui::SameLine();
    // The row the list shows selected, which the focus on a row selects; a
    // feature the search hides is not shown. It is read again: its switch in
    // the list may have changed it.
    bool chosen = false;
    PalvoLauncherCModFeature f;
    for (const ModFeatureListItem &row : rows)
        if (row.index == selected) chosen = mod_get_feature(p, row.index, &f) && shown_here(p, f);
    // Each feature's details are a region of their own, under the feature's
    // id: like every region the frame before did not show, it opens at its
    // top.
    if (chosen) {
        mod_push_id(f.package_id);
        mod_push_id(f.id);
    }
    nav_begin_joined_child("##mod_feature_detail", ImVec2(0.0f, 0.0f), true);
    if (chosen) {
        list_pane_begin(&m->selected_mod_feature);
        draw_details(m, f, th);
    } else {
        mod_text_wrapped(th.text_muted, launcher_i18n_text("Install or select a feature to configure it."));
    }
    ImGui::EndChild();
    if (chosen) {
        ImGui::PopID();
        ImGui::PopID();
    }
    // Kept last, so that a selection made in the list or the details during this frame is the one
    // remembered.
    mod_selection_keep(&m->selected_mod_feature, keys);
}

void draw_quick_mods(LauncherModel *m, const LauncherTheme *theme) {
    // Drawn before the provider is tested, so the heading stands even when there is no list to
    // show under it.
    eyebrow_tracked(launcher_i18n_text("Quick Mods"));
    const PalvoLauncherCModProvider *p = m ? m->mod_provider : nullptr;
    // Asks for fewer slots than the features page, because this list only switches features and
    // shows no options.
    if (!p || !p->feature_count || !p->feature_get || !p->feature_enable) return;
    const LauncherTheme &th = theme ? *theme : widget_theme();
    std::vector<PalvoLauncherCModFeature> quick;
    const int count = p->feature_count(p->user_data);
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCModFeature f;
        // The record is read first, as the other two tests look at what it filled in.
        if (mod_get_feature(p, i, &f) && f.quick && shown_here(p, f)) quick.push_back(f);
    }
    std::stable_sort(quick.begin(), quick.end(), mod_feature_less);
    // The same gate that change_mod_feature applies, so the list is greyed out whenever a switch
    // would be turned down for that reason.
    ImGui::BeginDisabled(!launcher_model_can_open_mods(m));
    nav_begin_joined_child("##quick_mod_list", ImVec2(0.0f, 0.0f), false);
    for (const PalvoLauncherCModFeature &f : quick) {
        mod_push_id(f.package_id);
        mod_push_id(f.id);
        bool on = f.enabled != 0;
        bool changed = ImGui::Checkbox("##enabled", &on);
        bool hovered = ImGui::IsItemHovered();
        ImGui::SameLine();
        mod_text_wrapped(th.text, f.title);
        hovered = hovered || ImGui::IsItemHovered();
        // The title is plain text and not part of the checkbox, so a click on it is turned into a
        // toggle by hand. The two do not overlap, so one click cannot toggle twice.
        if (ImGui::IsItemClicked(ImGuiMouseButton_Left)) {
            on = !on;
            changed = true;
        }
        if (changed) change_mod_feature(m, &f, on);
        // A feature that needs attention explains itself with its own status; the others show the
        // page's last status message, and an empty text gives no tooltip.
        const char *tip = f.attention ? f.status : m->mod_status;
        if (hovered && tip[0]) tooltip_for_item(tip);
        ImGui::PopID();
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::EndDisabled();
}
