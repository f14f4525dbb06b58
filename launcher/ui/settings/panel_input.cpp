// The least of the input settings panel: its heading.
#include "core/launcher_i18n.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"

void panel_input_draw(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("INPUT")); }
