// The footer's row on the lobby browser: Host Lobby, Network Settings,
// Refresh and, at the right end, Join Direct (LAN / Direct IP) or Automatch
// (online); in a narrow window they sit in an "Actions" menu.
#ifndef LAUNCHER_FOOTER_NETPLAY_H
#define LAUNCHER_FOOTER_NETPLAY_H

#include <imgui.h>

struct LauncherModel;
struct LauncherTheme;

// p0 is the footer's origin, width its width and y the top of its buttons.
void footer_browser_row(LauncherModel *model, const LauncherTheme &theme, ImVec2 p0, float width, float y);

#endif
