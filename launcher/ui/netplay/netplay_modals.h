// Netplay dialogs that open themselves from their own model flags.
#ifndef PALVO_NETPLAY_MODALS_H
#define PALVO_NETPLAY_MODALS_H

struct LauncherModel;
struct LauncherTheme;

void draw_netplay_player_modal(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_host_modal(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_automatch_modal(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_report_modal(LauncherModel *model, const LauncherTheme *theme);

#endif
