// Netplay dialogs that open themselves from their own model flags, and the
// footer's Host action that opens the hosting form.
#ifndef PALVO_NETPLAY_MODALS_H
#define PALVO_NETPLAY_MODALS_H

struct LauncherModel;
struct LauncherTheme;

void draw_netplay_player_modal(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_host_modal(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_automatch_modal(LauncherModel *model, const LauncherTheme *theme);
void draw_netplay_report_modal(LauncherModel *model, const LauncherTheme *theme);

// The Host Lobby form's error line (empty while the form is closed).
const char *np_host_create_error(void);

// Needs a game fit for netplay and a player name, connects when online,
// proposes "<name>'s Lobby" and opens "Host Lobby".
void footer_host_lobby(LauncherModel *model);

// The report reasons in the order of the dialog's list: id and label.
struct NetplayReportReason {
    const char *id;
    const char *label;
};
extern const NetplayReportReason kReasons[7];

#endif
