// The host's settings listener (palvo_launcher_set_settings_listener) as the
// run-window driver and the frame loop serve it. UI thread only.
#ifndef PALVO_LAUNCHER_SETTINGS_WATCH_H
#define PALVO_LAUNCHER_SETTINGS_WATCH_H

struct PalvoLauncherCSettings;

// A window starts with these settings: changes are counted from them.
void launcher_settings_watch_begin(const PalvoLauncherCSettings *start);
// Once per frame while no change is under way: tells the listener when the
// settings differ from those it was last told of.
void launcher_settings_watch_check(const PalvoLauncherCSettings *now);
// The window closed with these settings committed: the listener is told of
// what changed since its last call, and watching stops. Null: the window
// committed nothing, and watching just stops.
void launcher_settings_watch_end(const PalvoLauncherCSettings *committed);

#endif
