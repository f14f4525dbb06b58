// Shader presets: GLSL files found at any depth under assets/shaders, offered
// by the DISPLAY panel's Shader row beside a file picked anywhere.
#ifndef PALVO_SHADER_PRESETS_H
#define PALVO_SHADER_PRESETS_H

#include <string>
#include <vector>

struct LauncherModel;
struct LauncherTheme;

struct ShaderPresetEntry {
    std::string label;
    std::string path;  // full path, "/" separators
};

extern std::vector<ShaderPresetEntry> g_shader_presets;

// The presets under root, sorted by label: ".glsl" and ".glslp" files in any
// letter case, skipping every file and folder whose name begins with "." or
// "_"; a folder that cannot be read ends the walk with what was found.
std::vector<ShaderPresetEntry> shader_presets_scan(const std::string &root);
// "crt/scanline-soft" -> "Crt Scanline Soft".
std::string shader_preset_label(const std::string &relative_without_extension);

// Rebuilds g_shader_presets from the assets folder's shaders.
void refresh_shader_presets(void);
// Whether the stored shader names the same file as the preset.
bool shader_path_matches(const std::string &preset_path, const char *stored);
// The path stored when the preset is chosen on this console.
std::string shader_preset_stored_path(const LauncherModel *model, const std::string &preset_path);

// The Shader row; nothing unless the game offers shaders.
void draw_shader_row(LauncherModel *model, const LauncherTheme *theme);

#endif
