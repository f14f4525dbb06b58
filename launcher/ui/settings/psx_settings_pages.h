// The PlayStation settings pages: cards that combine the launcher's own rows
// with the host's runtime settings, published as the mod features of the
// package "psx.runtime.settings", and whole enhancement packages.
#ifndef PALVO_PSX_SETTINGS_PAGES_H
#define PALVO_PSX_SETTINGS_PAGES_H

#include <string>
#include <vector>

#include "core/api/palvo_mod_provider.h"

struct LauncherModel;
struct LauncherTheme;

// Page 0 "general", 1 "display", 2 "pgxp".
void draw_psx_settings_page(LauncherModel *model, const LauncherTheme *theme, int page);
void psx_settings_card(LauncherModel *model, const LauncherTheme *theme, const char *card);

// Counts (and with draw, draws) the runtime options of the page's feature
// that belong to the card, or to the extra heading when card is null.
int psx_runtime_rows(LauncherModel *model, const char *page, const char *card, const char *heading, bool draw);
// The option-group headings of a page's options, once each, in order.
std::vector<std::string> psx_page_headings(const LauncherModel *model, const char *page);
// One collapsible group per feature of the package.
void psx_package_group(LauncherModel *model, const char *package_id);

// The first provider feature with the package and feature ids.
bool psx_feature(const LauncherModel *model, const char *package_id, const char *feature_id,
                 PalvoLauncherCModFeature *out);
bool psx_has_pgxp_page(const LauncherModel *model);

// Which card a runtime option shows on; "Picture" options show on none.
const char *psx_option_card(const char *feature_id, const char *key, bool has_pgxp_feature);

#endif
