// The least of the controller view's body: its heading.
#include "core/launcher_i18n.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"

void panel_controller_config_draw(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("CONTROLLER CONFIGURATION")); }
