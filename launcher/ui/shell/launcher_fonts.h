// Fonts and style of the GUI, rebuilt whenever the UI scale changes or a new
// emoji sprite waits for the font atlas.
#ifndef LAUNCHER_FONTS_H
#define LAUNCHER_FONTS_H

#include <string>

struct LauncherTheme;

struct ShellFontPaths {
    std::string main;     // Latin text
    std::string japanese; // merged into the main font
    std::string symbols;  // merged, snapped to whole pixels
};

// Rebuilds the atlas at the scale, recreates the renderer's font texture and
// replaces the style with the theme's. Returns false when no font at all
// could be built.
bool shell_apply_scale(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths);

// The style the theme gives, on the library's dark preset.
void shell_style_from_theme(const LauncherTheme *theme, struct ImGuiStyle *style);

#endif
