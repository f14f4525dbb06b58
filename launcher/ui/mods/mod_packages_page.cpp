// The least of the installed-packages page: its heading.
#include "core/launcher_i18n.h"
#include "ui/mods/mod_pages.h"
#include "ui/settings/eyebrow_tracked.h"

void draw_mod_packages(LauncherModel *, const LauncherTheme *) {
    eyebrow_tracked(launcher_i18n_text("INSTALLED PACKAGES"));
}
