// The controller pages drawn without a window in the launcher's font, over a
// model whose binding glue keeps its files in a scratch folder.
#ifndef PALVO_TEST_CONTROLLER_PAGE_H
#define PALVO_TEST_CONTROLLER_PAGE_H

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "binds_fixture.h"
#include "drawn_text.h"
#include "headless_imgui.h"
#include "model/model_capture.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/controller_binds.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/settings_panels.h"
#include "ui/shell/kit/launcher_pads.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/root/launcher_fonts.h"
#include "ui/shell/theme/launcher_theme.h"

inline constexpr char kGuidA[] = "030000005e0400008e02000010010000";
inline constexpr char kGuidB[] = "03000000de280000ff11000001000000";

inline SDL_Event key_down(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    if (code == SDL_SCANCODE_BACKSPACE) e.key.keysym.sym = SDLK_BACKSPACE;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) e.key.keysym.sym = SDLK_a + (code - SDL_SCANCODE_A);
    if (code == SDL_SCANCODE_F5) e.key.keysym.sym = SDLK_F5;
    if (code == SDL_SCANCODE_ESCAPE) e.key.keysym.sym = SDLK_ESCAPE;
    return e;
}

// The launcher's look: Lato at the theme's size and the theme's spacing, so
// widths are those of the real window.
class Page : public BindsTest {
  protected:
    void SetUp() override {
        BindsTest::SetUp();
        launcher_theme_for_game(&theme_, "nds");
        ImGuiIO &io = ImGui::GetIO();
        io.Fonts->Clear();
        io.Fonts->AddFontFromFileTTF(PALVO_RELEASE_DIR "/assets/fonts/LatoLatin-Regular.ttf", theme_.font_size);
        unsigned char *pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        shell_style_from_theme(&theme_, &ImGui::GetStyle());
        g_th = &theme_;
    }
    void TearDown() override {
        g_th = nullptr;
        g_pad_count = 0;
        launcher_model_cancel_capture(model_.get());
        s_automap_i = -1;
        BindsTest::TearDown();
    }

    // A body region as the root window gives the views, width wide.
    void frame(const std::function<void()> &page, ImVec2 mouse = ImVec2(-1, -1), bool down = false) {
        imgui_.frame(
            [&] {
                begin_container("body", ImVec2(0, 0), kChildNone, 0);
                page();
                ImGui::EndChild();
            },
            mouse, down);
    }
    void frames(const std::function<void()> &page, int n = 3) {
        for (int i = 0; i < n; ++i) frame(page);
    }
    // The frames a page is drawn in at first, then more until two in a row
    // draw the same texts in the same places: a region grows with its
    // content a frame late, and a binding grid takes the columns that the
    // width it is left holds.
    void settle(const std::function<void()> &page) {
        frames(page);
        std::string before;
        for (int i = 0; i < 20; ++i) {
            frame(page);
            std::string now;
            for (const DrawnGlyph &g : drawn_glyphs())
                now += g.c + std::to_string(int(g.centre.x)) + "," + std::to_string(int(g.centre.y)) + ";";
            if (now == before) return;
            before = now;
        }
    }
    void click(const std::function<void()> &page, ImVec2 at, int button = 0) {
        ImGuiIO &io = ImGui::GetIO();
        frame(page, at);
        io.MouseDown[button] = true;
        frame(page, at, button == 0);
        io.MouseDown[button] = false;
        frame(page, at);
    }
    std::function<void()> view(LauncherModel *m) {
        return [this, m] { draw_controller_config_view(m, &theme_); };
    }

    HeadlessImGui imgui_{ImVec2(1100, 880)};
    LauncherTheme theme_{};
};

#endif
