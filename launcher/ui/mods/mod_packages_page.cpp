// The installed-packages page: the listed packages with a search, the
// selected package's texts, switch, versions, removal and options.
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
#include "ui/mods/mod_editor_parts.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/mods/mod_page_parts.h"
#include "ui/mods/mod_pages.h"
#include "ui/mods/mod_reading.h"
#include "ui/mods/mod_selection.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_visibility.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_dialogs.h"
#include "ui/shell/kit/launcher_list_select.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// ImGui finds a popup by this text together with the ids pushed at the time, so OpenPopup and
// BeginPopupModal in draw_remove must use the same string in the same id scope.
const char kRemoveModal[] = "Remove mod package?";

// All five feature slots must be filled. With one of them missing, this page treats the packages
// as plain ones and draws their Enabled box, their [enabled] mark and their options itself.
bool feature_based(const PalvoLauncherCModProvider *p) {
    return p->feature_count && p->feature_get && p->feature_option_get && p->feature_enable && p->feature_set_option;
}

// Listed on this page: the provider lists it and no settings page shows it.
bool shown_here(const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package) {
    return launcher_mod_package_listed(p, package.id) && !launcher_settings_group(package.id);
}

// index counts in the provider's order, as selected_mod_package does, and not in the vector
// holding the row: when a search leaves packages 2 and 5, rows[1].index is 5.
struct ListedPackage {
    int index;
    PalvoLauncherCModPackage package;
};

// The packages listed here; those the search also matches are the rows.
// keys: every package's id in the provider's order, its key.
struct PackageRows {
    std::vector<ListedPackage> rows;
    // A package that could not be read keeps an empty key, so that the keys after it stay at their
    // provider index.
    std::vector<std::string> keys;
    // Taken before the search is applied; -1 when no package is listed here.
    int first_listed = -1;
    // Also true when the search hides the selected package, which lets the page keep the selection
    // during a search.
    bool selected_listed = false;
};

// The selected index follows its package first (mod_selection.h).
PackageRows package_rows(LauncherModel *m, const PalvoLauncherCModProvider *p, int count) {
    PackageRows found;
    std::vector<ListedPackage> listed;
    // A negative count would become a huge size once cast, so it counts as zero; the loop below
    // then does not run either.
    found.keys.resize(count > 0 ? size_t(count) : 0);
    for (int i = 0; i < count; ++i) {
        ListedPackage row{i, {}};
        if (!mod_get_package(p, i, &row.package)) continue;
        // Stored before the shown_here test: packages shown elsewhere need their key too, or the
        // keys would no longer line up with the provider's indices.
        found.keys[size_t(i)] = row.package.id;
        if (shown_here(p, row.package)) listed.push_back(row);
    }
    // This gets a pointer to the selection and may move it, so it has to run before the loop below
    // compares rows with the selected index.
    mod_selection_follow(&m->selected_mod_package, found.keys);
    for (const ListedPackage &row : listed) {
        if (found.first_listed < 0) found.first_listed = row.index;
        if (row.index == m->selected_mod_package) found.selected_listed = true;
        if (mod_text_matches(m->mods_search, row.package)) found.rows.push_back(row);
    }
    return found;
}

void draw_list(LauncherModel *m, const std::vector<ListedPackage> &rows, bool features, const LauncherTheme &th) {
    for (const ListedPackage &row : rows) {
        const PalvoLauncherCModPackage &package = row.package;
        mod_push_id(package.id);
        // The line break gives each row two lines, the title above the version, which the fixed
        // row height of 52 has to hold.
        std::string text = std::string(package.title) + "\n" + package.version;
        if (!features) text += std::string("  ") + launcher_i18n_text(package.enabled ? "[enabled]" : "[disabled]");
        char label[196];
        utf8_copy(label, sizeof label, text.c_str());
        if (mod_selectable("##package", label, row.index == m->selected_mod_package, ImVec2(0.0f, 52.0f)))
            m->selected_mod_package = row.index;
        // Selects on focus as well as on a click, so that moving through the list by keys or pad
        // changes the details too.
        list_select_on_focus(&m->selected_mod_package, row.index);
        if (package.attention) mod_text_wrapped(th.warn, package.status);
        ImGui::PopID();
    }
    if (rows.empty()) mod_text(th.text_muted, launcher_i18n_text("No matching packages."));
}

// The switch, the versions and Remove share one row; each after the first
// goes on the same line while it fits there.
void next_in_row(bool *row, float width) {
    if (*row) mod_same_line_if_fits(width);
    *row = true;
}

// Draws nothing when a version slot is missing or when there is just one version, since there
// would be nothing to choose. In those cases *row stays as it was, and the next control takes this
// place.
void draw_versions(LauncherModel *m, const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package,
                   bool *row) {
    if (!p->package_version_count || !p->package_version_get || !p->package_select_version) return;
    const int count = p->package_version_count(p->user_data, package.id);
    if (count <= 1) return;
    // Measured while the cursor still stands on a fresh line, so this is the room of the whole
    // pane and not what is left beside the checkbox. A pane with 120 free gives 120, one with 400
    // gives 170. The lower bound of 1 matters because ImGui reads a negative item width as a
    // distance from the right edge.
    const float width = std::min(170.0f, std::max(1.0f, ImGui::GetContentRegionAvail().x));
    next_in_row(row, width);
    ImGui::SetNextItemWidth(width);
    if (mod_begin_combo("##mod_version", package.version)) {
        for (int i = 0; i < count; ++i) {
            PalvoLauncherCModVersion version;
            if (!mod_get_version(p, package.id, i, &version)) continue;
            mod_push_id(version.version);
            // The selectable is tested first, so the provider is asked to switch only on the frame
            // of the click; a zero answer is reported as an error.
            if (mod_selectable("##version", version.version, version.current != 0) &&
                !p->package_select_version(p->user_data, package.id, version.version))
                mod_note_error(m);
            // Refers to the item just submitted, so it must directly follow the selectable; the
            // opened combo then starts at the current version.
            if (version.current) ImGui::SetItemDefaultFocus();
            ImGui::PopID();
        }
        ImGui::EndCombo();
    }
    if (ImGui::IsItemHovered()) tooltip_for_item(launcher_i18n_text("Select an installed version (rollback)"));
}

// Draws the button and, while it is open, the question it leads to. The modal part has to run each
// frame, not just on the frame of the click, because ImGui keeps a popup open only as long as it
// is submitted.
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
    // The translated text is the format string, so each translation must keep both %s, the title
    // first and the version second. Text longer than the buffer is cut.
    std::snprintf(question, sizeof question, launcher_i18n_text("Remove %s %s from this installation?"), package.title,
                  package.version);
    // With a window 1280 wide and a padding of 8 this leaves 1248; a very narrow window still gets
    // 110, the width of one button.
    const float room = std::max(110.0f, vp->Size.x - 4.0f * ImGui::GetStyle().WindowPadding.x);
    // The wrap position counts from the window's left edge, hence the added cursor position. A
    // question narrower than the room wraps at its own width, which keeps it on one line and gives
    // the auto-sized popup a width to settle on.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + std::min(ImGui::CalcTextSize(question).x, room));
    ImGui::TextUnformatted(question);
    ImGui::PopTextWrapPos();
    if (ImGui::Button(launcher_i18n_text("Cancel"), ImVec2(110.0f, 0.0f)) || nav_cancel_popup()) ImGui::CloseCurrentPopup();
    ImGui::SameLine();
    if (ImGui::Button(launcher_i18n_text("Remove"), ImVec2(110.0f, 0.0f))) {
        // A missing remove slot is handled like a refusal: the selection stays and the error is
        // noted.
        if (p->remove && p->remove(p->user_data, package.id, package.version)) {
            // Steps to the package before the removed one: removing 3 selects 2, and removing 0
            // leaves 0.
            if (m->selected_mod_package > 0) --m->selected_mod_package;
        } else {
            mod_note_error(m);
        }
        // Closes after a refusal as well. The rest of the frame goes on drawing from the copy of
        // the package that PackageRows holds.
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

// The option's label, description and group searched together with the
// package's id and author.
bool option_matches(const char *query, const PalvoLauncherCModPackage &package, const PalvoLauncherCModOption &o) {
    // Works on a copy whose title and description are replaced by the option's texts, so that
    // mod_text_matches can be reused. Id and author stay in it: a query found in either keeps
    // every option of the package visible. Option texts longer than the package's fields are cut,
    // and the cut part is not searched.
    PalvoLauncherCModPackage probe = package;
    utf8_copy(probe.title, sizeof probe.title, o.label);
    utf8_copy(probe.description, sizeof probe.description, (std::string(o.description) + " " + o.group).c_str());
    return mod_text_matches(query, probe);
}

// Chooses the editor by the option's kind; a kind without a case of its own gets the integer
// editor. True means that edit now holds a new value, which draw_options hands to the provider.
bool draw_package_option(LauncherModel *m, const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package,
                         const PalvoLauncherCModOption &o, char *edit) {
    switch (o.kind) {
    case 0: return mod_bool_editor(&o, edit);
    case 1:
        return mod_choice_editor(
            &o, [&](int i, PalvoLauncherCModChoice *c) { return mod_get_package_choice(p, package.id, o.key, i, c); },
            edit);
    case 4: return draw_mod_binding_option(m, &o, edit);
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
        // Compared with the previous option drawn, after the search has dropped others, so no
        // heading stands without an option below it. Options are not sorted here: groups in the
        // order A, A, B, A give three headings, A, B and A again.
        if (group != o.group) {
            group = o.group;
            ImGui::Spacing();
            mod_text(th.accent, o.group[0] ? o.group : launcher_i18n_text("General"));
            mod_separator();
        }
        char edit[128];
        // The editors work on this copy; o.value keeps what the provider reported.
        utf8_copy(edit, sizeof edit, o.value);
        mod_push_id(o.key);
        // The group turns an editor made of several widgets into one item, which is what the
        // tooltip call after EndGroup then refers to.
        ImGui::BeginGroup();
        const bool changed = draw_package_option(m, p, package, o, edit);
        ImGui::EndGroup();
        mod_option_tooltip(&o);
        ImGui::PopID();
        if (!changed) continue;
        // A missing setter counts as a failure too. The BIOS refresh below runs whether or not the
        // value was accepted.
        if (!p->package_set_option || !p->package_set_option(p->user_data, package.id, o.key, edit)) mod_note_error(m);
        mod_refresh_bios(m);
    }
}

// The details of a package the list shows. Its texts are laid out wrapped
// at the pane's width and can be read whole by keys and pads
// (mod_reading.h); the links and controls among them break the runs of
// text.
void draw_details(LauncherModel *m, const PalvoLauncherCModProvider *p, const PalvoLauncherCModPackage &package,
                  bool features, const LauncherTheme &th) {
    ModReading reading = mod_reading_begin();
    mod_reading_text(reading, th.accent2, package.title);
    // Goes beside the title when it fits there, otherwise onto a line of its own; it is numbered
    // as a text either way.
    mod_reading_after(reading, th.text_muted, package.version);
    if (mod_author_has_links(package.author, package.author_links, package.author_link_count)) {
        // Links take the focus themselves, so the run of text is closed before them. An author
        // line without links stays part of the run and is announced with mod_reading_line instead,
        // which numbers it and opens the group it is drawn in.
        mod_reading_break(reading);
        draw_linkified_mod_author(package.author, package.author_links, package.author_link_count, th);
    } else if (package.author[0]) {
        mod_reading_line(reading);
        draw_linkified_mod_author(package.author, package.author_links, package.author_link_count, th);
    }
    if (package.description[0]) mod_reading_text(reading, th.text, package.description);
    if (package.source_url[0]) {
        mod_reading_break(reading);
        draw_mod_source_line(package.source_label, package.source_url, th);
    }
    if (package.license[0]) {
        char line[160];
        std::snprintf(line, sizeof line, launcher_i18n_text("License: %s"), package.license);
        mod_reading_text(reading, th.text_muted, line);
    }
    // Closes the group that may still be open and stores the reading position, so it must come
    // before the controls; otherwise they would land inside the text's group.
    mod_reading_end(reading);
    ImGui::Spacing();
    // Becomes true with the first control drawn. When the provider is feature based there is no
    // Enabled box, so the version combo or else the Remove button starts the line.
    bool row = false;
    if (!features) {
        row = true;
        // A local copy for the checkbox. The package is read from the provider again each frame,
        // so after a refused change the box shows the provider's state again.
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
}

}  // namespace

// Reads the packages anew each frame, settles the selection, draws the list and only then looks up
// the row for the details, so a click or a focus change in the list reaches the details in the
// same frame. Draws nothing while a job is busy or when the provider cannot count and return
// packages.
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
    const int count = p->package_count(p->user_data);
    const PackageRows found = package_rows(m, p, count);
    // The provider indices of the visible rows, in the form list_shown_selection takes them.
    std::vector<int> shown;
    for (const ListedPackage &row : found.rows) shown.push_back(row.index);
    // A reference into the model, so the search for the chosen row below sees what draw_list has
    // just selected.
    int &selected = m->selected_mod_package;
    const int show = list_shown_selection(selected, shown.data(), shown.size());
    // When no row is proposed, a selection that is listed but hidden by the search is left alone.
    // Otherwise it moves to the first listed package: with 0, 3 and 4 listed, 1 selected and no
    // row matching, it becomes 0.
    if (show >= 0) selected = show;
    else if (found.first_listed >= 0 && !found.selected_listed) selected = found.first_listed;

    nav_begin_joined_child("##mod_list", ImVec2(300.0f, 0.0f), true);
    draw_list(m, found.rows, features, th);
    ImGui::EndChild();
    ImGui::SameLine();
    // The row the list shows selected, which the focus on a row selects.
    const ListedPackage *chosen = nullptr;
    // Stays null when the search hides the selected package; the right pane then shows the hint.
    // The pointer leads into found.rows, which must not change until the details are drawn.
    for (const ListedPackage &row : found.rows)
        if (row.index == selected) chosen = &row;
    // Each package's details are a region of their own, under the package's
    // id: like every region the frame before did not show, it opens at its
    // top.
    if (chosen) mod_push_id(chosen->package.id);
    nav_begin_joined_child("##mod_detail", ImVec2(0.0f, 0.0f), true);
    if (chosen) {
        list_pane_begin(&m->selected_mod_package);
        draw_details(m, p, chosen->package, features, th);
    } else {
        mod_text_wrapped(th.text_muted, launcher_i18n_text("Install or select a package to configure it."));
    }
    ImGui::EndChild();
    // Tests chosen, as the push did, and not the selection, which a removal in the details may
    // have changed in between.
    if (chosen) ImGui::PopID();
    // Runs last so that it sees selections made by the list and by a removal. The keys are those
    // read at the start of this frame, the same numbering the selected index uses.
    mod_selection_keep(&m->selected_mod_package, found.keys);
}
