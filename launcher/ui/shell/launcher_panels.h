// The panel registry: every panel id a system profile can list, where it
// belongs, its slot, its availability test and its draw function; and the
// dashboard composed from the profile's list.
#ifndef LAUNCHER_PANELS_H
#define LAUNCHER_PANELS_H

#include <stdint.h>

struct LauncherModel;
struct LauncherTheme;

// Where a panel belongs, and its place there.
enum LauncherPanelPlace { kPanelDashboard = 0, kPanelSettings = 1, kPanelOwnView = 2 };
enum LauncherPanelSlot { kSlotLeft = 0, kSlotRight = 1, kSlotAcross = 2 };

extern "C" {

struct LauncherPanel {
    const char *id;
    int32_t where;  // kPanelDashboard, kPanelSettings or kPanelOwnView
    int32_t slot;   // kSlotLeft, kSlotRight or kSlotAcross
    int (*available)(const LauncherModel *model);  // null: always available
    void (*draw)(LauncherModel *model, const LauncherTheme *theme);
};

// The registry's first row; the table ends with a row whose id is null.
const LauncherPanel *launcher_panels_all(void);
// The first row with the id; null for an unknown or null id.
const LauncherPanel *launcher_panel_find(const char *id);
// 0 for a null row, else 1 unless the row's test answers 0.
int launcher_panel_available(const LauncherPanel *panel, const LauncherModel *model);
}

extern const LauncherPanel kPanelRegistry[];

// The row of a panel shown on a page: the id must be in the page's list
// (null-terminated, may itself be null), known to the registry and
// available; else null.
const LauncherPanel *find_composed(const char *const *ids, const char *id, const LauncherModel *model);

// True when the model's console is the PlayStation 2, whose pages take their
// own look.
bool is_ps2_host(const LauncherModel *model);

// Dashboard layout, shared with the panels: the body's height when the
// dashboard was drawn, whether the game panel stands alone in the left
// column and may fill its height, and whether the save panel may fill the
// height left under the controller region.
extern float g_game_visible_h;
extern bool g_game_fill_h;
extern bool g_save_fill_h;

// The width at and above which the dashboard has two columns.
enum { kDashboardTwoColumnWidth = 820 };

// The body of view 0; width is the platform's logical window width.
void draw_dashboard(LauncherModel *model, const LauncherTheme *theme, int width);

#endif
