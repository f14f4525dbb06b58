/*
 * Matches search text and draws the author, source, install and search widgets. Both match
 * functions end in mod_query_in, which lowers the two sides and looks for a substring. The author
 * line is a walk through the text: next_link finds the nearest linked name, the text before it is
 * drawn plain, and the walk goes on behind the name. The install button just opens a file picker;
 * the provider is called later in the picker's callback, which reports through the model, so model
 * and provider must still exist then.
 */
#include "ui/mods/mod_page_parts.h"

#include <imgui.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/mod_records.h"
#include "platform/launcher_open_url.h"
#include "ui/mods/mod_status.h"
#include "ui/mods/mod_widgets.h"
#include "ui/settings/ui_pick.h"
#include "ui/shell/launcher_panels.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

std::string lower(std::string text) {
    // The cast is needed because tolower is undefined for negative values, which bytes of UTF-8
    // text can be where char is signed.
    for (char &c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The earliest link name inside author at or after from; a tie goes to the
// earlier link of the table.
const PalvoLauncherCModAuthorLink *next_link(const char *author, size_t from, const PalvoLauncherCModAuthorLink *links,
                                             int count, size_t *at) {
    // With the author "Ana and Bo" and the links "Bo" and "Ana", a search from 0 gives Ana at 0
    // and one from 3 gives Bo at 8. *at is written only when a link is found.
    const PalvoLauncherCModAuthorLink *best = nullptr;
    // Looks at no more than eight entries, whatever count says.
    for (int i = 0; i < count && i < 8; ++i) {
        // An empty name would match at every position with length zero, and the walk in
        // draw_linkified_mod_author would stop advancing.
        if (!links[i].name[0] || !links[i].url[0]) continue;
        const char *hit = std::strstr(author + from, links[i].name);
        if (!hit) continue;
        const size_t pos = size_t(hit - author);
        if (!best || pos < *at) {
            best = &links[i];
            *at = pos;
        }
    }
    return best;
}

void same_line_tight() { ImGui::SameLine(0.0f, 0.0f); }

}  // namespace

bool mod_query_in(const char *query, const std::string &haystack) {
    if (!query || !query[0]) return true;
    return lower(haystack).find(lower(query)) != std::string::npos;
}

bool mod_text_matches(const char *query, const PalvoLauncherCModPackage &p) {
    // A query can match across a joint: the title "Blue Sky" followed by the id "pack1" is found
    // by "sky pack".
    return mod_query_in(query, std::string(p.title) + " " + p.id + " " + p.author + " " + p.description);
}

bool mod_author_has_links(const char *author, const PalvoLauncherCModAuthorLink *links, int count) {
    size_t at = 0;
    return author && author[0] && links && count >= 1 && next_link(author, 0, links, count, &at);
}

void draw_linkified_mod_author(const char *author, const PalvoLauncherCModAuthorLink *links, int count,
                               const LauncherTheme &th) {
    if (!author || !author[0]) return;
    mod_text(th.text_muted, launcher_i18n_text("by: "));
    same_line_tight();
    if (count < 1 || !links) {
        mod_text(th.text_muted, author);
        return;
    }
    const size_t length = std::strlen(author);
    size_t from = 0;
    // Counts how often each name was drawn. A second "Ana" gets the id 1 after the first one's 0,
    // so the two links do not share an ImGui id.
    std::map<std::string, int> shown;
    while (true) {
        size_t at = 0;
        const PalvoLauncherCModAuthorLink *link = next_link(author, from, links, count, &at);
        if (!link) {
            mod_text(th.text_muted, std::string(author + from).c_str());
            return;
        }
        if (at > from) {
            mod_text(th.text_muted, std::string(author + from, at - from).c_str());
            same_line_tight();
        }
        // Known by its name, the same name a second time by its turn.
        mod_push_id(link->name);
        ImGui::PushID(shown[link->name]++);
        if (mod_link("##author_link", link->name, link->url)) launcher_open_url(link->url);
        ImGui::PopID();
        ImGui::PopID();
        // Moves past the name, so an overlapping link that starts inside it is not drawn.
        from = at + std::strlen(link->name);
        // Must come before same_line_tight: a link that ends the text would otherwise pull the
        // next widget onto this line.
        if (from >= length) return;
        same_line_tight();
    }
}

void draw_mod_source_line(const char *label, const char *url, const LauncherTheme &th) {
    if (!url || !url[0]) return;
    mod_text(th.text_muted, launcher_i18n_text("Source: "));
    same_line_tight();
    if (mod_link("##source_link", label && label[0] ? label : launcher_i18n_text("Project page"), url))
        launcher_open_url(url);
}

bool draw_mod_install_button(LauncherModel *m) {
    const PalvoLauncherCModProvider *p = m->mod_provider;
    // False tells the caller that there is no button, so it does not continue on the same line.
    if (is_ps2_host(m) || !p || !p->install) return false;
    const char *extension = mod_package_extension(p);
    const std::string label = std::string(launcher_i18n_text("Install")) + " " + extension;
    if (mod_button("##install", label.c_str())) {
        ui_pick_file(m, launcher_i18n_text("Install Mod Package"), {std::string("*") + extension},
                     mod_package_description(p), [m, p](const char *path) {
                         // No path means nothing was picked, and the status line keeps its text.
                         if (!path) return;
                         if (p->install(p->user_data, path)) {
                             mod_set_status(m, launcher_i18n_text(
                                                   "Package installed. Changes apply when you press PLAY."));
                         } else {
                             mod_note_error(m);
                         }
                     });
    }
    // Says that the button was drawn, not that it was pressed or that an install succeeded.
    return true;
}

void draw_mod_search(LauncherModel *m, const char *hint) {
    ImGui::SetNextItemWidth(300.0f);
    // Edits the model's array in place. The page filters by it directly, so a change takes effect
    // without a separate apply step.
    ImGui::InputTextWithHint("##mod_search", launcher_i18n_text(hint), m->mods_search, sizeof m->mods_search);
}
