// The least of the netplay dialogs: none of them opens yet.
#include "ui/netplay/netplay_modals.h"

void draw_netplay_player_modal(LauncherModel *, const LauncherTheme *) {}
void draw_netplay_host_modal(LauncherModel *, const LauncherTheme *) {}
void draw_netplay_automatch_modal(LauncherModel *, const LauncherTheme *) {}
void draw_netplay_report_modal(LauncherModel *, const LauncherTheme *) {}
