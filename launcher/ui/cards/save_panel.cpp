// The least of the SAVES panel: its heading.
#include "core/launcher_i18n.h"
#include "ui/cards/save_panel.h"
#include "ui/settings/eyebrow_tracked.h"

void panel_save_draw(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("SAVES")); }
