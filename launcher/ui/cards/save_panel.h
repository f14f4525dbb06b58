// The SAVES panel of the dashboard: memory-card slots, battery save and the
// card manager button.
#ifndef PALVO_SAVE_PANEL_H
#define PALVO_SAVE_PANEL_H

#include <string>

struct LauncherModel;
struct LauncherTheme;

void panel_save_draw(LauncherModel *model, const LauncherTheme *theme);
// The game password and the battery save's line with Import and Clear; also
// drawn by the game panel.
void draw_save_row(LauncherModel *model, const LauncherTheme *theme);

// A slot's card as the panel names it: the file name of its path, or
// "Memory Card N" when the path is empty or ends in a separator.
std::string memcard_display_name(const char *path, int slot);

// Cells of the side-by-side layout: 300 wide, or the whole width when only
// one fits; columns between 1 and the cell count.
struct SaveGrid {
    float cell_width;
    int columns;
};
SaveGrid save_grid(float width, float gap, int cells);

#endif
