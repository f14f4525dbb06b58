// Fonts and style of the GUI, rebuilt whenever the UI scale changes or a new
// emoji sprite waits for the font atlas.
#ifndef LAUNCHER_FONTS_H
#define LAUNCHER_FONTS_H

#include <string>

struct LauncherTheme;
struct ImFontAtlas;

struct ShellFontPaths {
    std::string main;     // Latin text
    std::string japanese; // merged into the main font, with only the glyphs shown
    std::string symbols;  // merged, snapped to whole pixels
};

// The font files under the assets folder (asset()): Lato, or the DejaVu Sans
// copied beside it, for text and symbols, and the merge font of Chinese,
// Japanese and Korean glyphs.
ShellFontPaths shell_font_paths(void);

// Rebuilds the atlas at the scale, recreates the renderer's font texture
// (once the renderer has made one) and replaces the style with the theme's.
// Returns false when no font at all could be built. An atlas prepared for
// this very scale and these paths is used as it stands the first time.
bool shell_apply_scale(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths);

// Building the atlas is the slowest step before the first frame: it starts on
// a worker thread while the window opens, at the scale the window is likely
// to have, and the frame loop takes it over when it fits (waiting for it
// then). Nothing is prepared while emoji sprites wait for the atlas.
void shell_fonts_prepare(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths);
// Prepares again when glyphs were noted (launcher_text_glyphs.h) since the
// atlas being prepared was started: the texts of the game chosen at start.
void shell_fonts_prepare_if_glyphs_changed(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths);
// The prepared atlas, when it was made for this theme's font size, scale and
// paths; the caller creates the GUI context with it and hands it back with
// shell_fonts_release after the context is gone. Null otherwise (a prepared
// atlas that does not fit is dropped).
ImFontAtlas *shell_fonts_take_prepared(const LauncherTheme *theme, float ui_scale, const ShellFontPaths &paths);
// Once the renderer holds the font texture: frees the atlas's own copy of
// its pixels and the font files it was built from, which only a rebuild
// would read again, and every rebuild loads them anew. Call it between
// frames, after the renderer's first new frame made its device objects.
void shell_fonts_drop_build_data(void);
// Drops an atlas prepared and never taken, or frees the one taken.
void shell_fonts_release(void);

// The style the theme gives, on the library's dark preset.
void shell_style_from_theme(const LauncherTheme *theme, struct ImGuiStyle *style);

#endif
