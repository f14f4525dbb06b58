// The two small buttons over a PlayStation game's art: download the cover,
// and make icon files for the game from the cover or from its save's icon on
// a memory card; and the notice line that reports what they did.
#ifndef LAUNCHER_CORNER_TOOLS_H
#define LAUNCHER_CORNER_TOOLS_H

#include <stdint.h>

#include <imgui.h>

struct LauncherModel;
struct LauncherTheme;

// The notice line of the tools, shown until g_cover_line_until on the GUI
// clock.
extern char g_cover_line[200];
extern double g_cover_line_until;

// Takes a finished cover download's result (a saved cover becomes the box
// art), before the art of the frame is drawn.
void corner_tools_poll(LauncherModel *model);
// Draws the notice over the bottom of the last item (the art), then the
// buttons in the art's top right corner from panel_start, a panel w wide;
// the cursor is where it was afterwards.
void draw_corner_tools(LauncherModel *model, const LauncherTheme &theme, ImVec2 panel_start, float w);

// Writes launcher-icon.ico (16, 32, 48 and 256 pixels) and launcher-icon.png
// (256) into the game's folder from RGBA pixels, and says in the notice line
// whether the ICO was saved.
void icon_write(LauncherModel *model, const uint8_t *rgba, int w, int h, bool nearest);

#endif
