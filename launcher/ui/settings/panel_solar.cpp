// The least of the light-sensor panel: its heading.
#include "core/launcher_i18n.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"

void panel_solar_draw(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("LIGHT SENSOR")); }
