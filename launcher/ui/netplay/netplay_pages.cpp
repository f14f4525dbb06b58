// The least of the lobby room: its heading.
#include "ui/netplay/netplay_pages.h"

#include "core/launcher_i18n.h"
#include "ui/settings/eyebrow_tracked.h"

bool g_lobby_settings_synced = false;

void draw_lobby(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("LOBBY")); }
