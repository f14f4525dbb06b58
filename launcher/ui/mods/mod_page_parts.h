// Pieces the features and packages pages share.
#ifndef PALVO_MOD_PAGE_PARTS_H
#define PALVO_MOD_PAGE_PARTS_H

#include <string>

#include "core/api/palvo_mod_provider.h"

struct LauncherModel;
struct LauncherTheme;

// The search matches: an empty query matches; otherwise the query must
// occur in the package's title, id, author and description (joined by
// spaces), ASCII letters compared without case.
bool mod_text_matches(const char *query, const PalvoLauncherCModPackage &package);
// The same substring test over any haystack.
bool mod_query_in(const char *query, const std::string &haystack);

// Whether the author line draws a link (keys and pads reach it).
bool mod_author_has_links(const char *author, const PalvoLauncherCModAuthorLink *links, int count);
// "by: " and the author text, the links' names inside it drawn as links.
void draw_linkified_mod_author(const char *author, const PalvoLauncherCModAuthorLink *links, int count,
                               const LauncherTheme &theme);
// "Source: " and a link to url showing label ("Project page" when empty);
// nothing when url is empty.
void draw_mod_source_line(const char *label, const char *url, const LauncherTheme &theme);

// "Install <extension>" (not on a PS2 host, and only with the install
// slot): picks a package file and hands it to the provider. Returns
// whether the button was drawn.
bool draw_mod_install_button(LauncherModel *model);

// The search field on the model's search text.
void draw_mod_search(LauncherModel *model, const char *hint);

#endif
