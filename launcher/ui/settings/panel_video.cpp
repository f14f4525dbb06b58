// The least of the display settings panel: its heading.
#include "core/launcher_i18n.h"
#include "ui/settings/eyebrow_tracked.h"
#include "ui/settings/settings_panels.h"

void panel_video_draw(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("DISPLAY")); }
