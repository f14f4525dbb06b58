// The launcher's look in a headless frame: Lato at the theme's size and the
// style the shell makes from the theme, so the sizes a page lays out are
// those of the real window. Call after the context is made (HeadlessImGui).
#ifndef PALVO_TEST_LAUNCHER_LOOK_H
#define PALVO_TEST_LAUNCHER_LOOK_H

#include <imgui.h>

#include "ui/shell/root/launcher_fonts.h"
#include "ui/shell/theme/launcher_theme.h"

inline void use_launcher_look(LauncherTheme *theme, const char *font_file, const char *console_key = "nds") {
    launcher_theme_for_game(theme, console_key);
    ImGuiIO &io = ImGui::GetIO();
    io.Fonts->Clear();
    io.Fonts->AddFontFromFileTTF(font_file, theme->font_size);
    unsigned char *pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    shell_style_from_theme(theme, &ImGui::GetStyle());
}

#endif
