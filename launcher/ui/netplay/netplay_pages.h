// The netplay views: lobby browser (3), lobby room (7), mode choice (8) and
// sign-in (9), and the lobby page's flag that its settings were synced.
#ifndef PALVO_NETPLAY_PAGES_H
#define PALVO_NETPLAY_PAGES_H

struct LauncherModel;
struct LauncherTheme;

extern bool g_lobby_settings_synced;
// The player dismissed the lobby's "Game ROM needed" prompt.
extern bool s_lobby_rom_dismissed;

void draw_netplay(LauncherModel *model, const LauncherTheme *theme);
void draw_lobby(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_mode_page(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_signin_page(LauncherModel *model, const LauncherTheme *theme);

// A 150-high card of the mode page with its title and text; true when
// clicked. The accent card lights up in the accent colour.
bool np_mode_card(const LauncherTheme *theme, const char *id, const char *title, const char *text, float width,
                  bool accent);

// The mode page's online card: its text and whether it can be chosen, for
// the service's sign-in state after `checking` seconds of checking a saved
// sign-in.
struct NetplayOnlineCard {
    const char *text;
    bool enabled;
};
NetplayOnlineCard np_online_card(const LauncherModel *model, double checking);

#endif
