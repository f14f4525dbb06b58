// The least of the netplay views: their headings.
#include "ui/netplay/netplay_pages.h"

#include "core/launcher_i18n.h"
#include "ui/settings/eyebrow_tracked.h"

bool g_lobby_settings_synced = false;

void draw_netplay(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("LOBBIES")); }
void draw_lobby(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("LOBBY")); }
void draw_netplay_mode_page(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("NETPLAY")); }
void draw_netplay_signin_page(LauncherModel *, const LauncherTheme *) { eyebrow_tracked(launcher_i18n_text("SIGN IN")); }
