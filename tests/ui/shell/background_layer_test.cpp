// The background's still part copied from its off-screen picture gives the
// same pixels as painting it into the frame, for the flat look and for the
// scene once its camera has settled. Mesa's software OpenGL through SDL's
// offscreen driver, without an X server.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ui/shell/kit/launcher_background.h"
#include "ui/shell/kit/launcher_background_layer.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const int kWidth = 320, kHeight = 240;

class BackgroundLayer : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window_ = SDL_CreateWindow("layer", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        gl_ = SDL_GL_CreateContext(window_);
        ASSERT_NE(gl_, nullptr) << SDL_GetError();
        SDL_GL_MakeCurrent(window_, gl_);
    }
    void TearDown() override {
        g_th = nullptr;
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    // Frames drawn at the given time (seconds) in a fresh GUI context; the
    // pixels of the last one.
    std::vector<uint8_t> render(const char *console, bool layer, float time, int frames = 1) {
        LauncherTheme theme;
        launcher_theme_for_game(&theme, console);
        g_th = &theme;
        ImGui::CreateContext();
        ImGuiIO &io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWidth, kHeight);
        ImGui_ImplOpenGL3_Init("#version 330");
        shell_background_layer_enable(layer);
        const float clear[4] = {theme.background.r, theme.background.g, theme.background.b, 1.0f};
        for (int i = 0; i < frames; ++i) {
            io.DeltaTime = i == 0 ? time : 1e-6f;
            ImGui_ImplOpenGL3_NewFrame();
            shell_background_layer_frame_begin();
            ImGui::NewFrame();
            draw_crt_background(ImVec2(0, 0), io.DisplaySize);
            ImGui::Render();
            glViewport(0, 0, kWidth, kHeight);
            if (!shell_background_layer_draw(ImGui::GetDrawData(), clear)) {
                glClearColor(clear[0], clear[1], clear[2], clear[3]);
                glClear(GL_COLOR_BUFFER_BIT);
            }
            ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        }
        std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        layer_key_ = shell_background_layer_key();
        shell_background_layer_free();
        shell_background_layer_enable(false);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
        return pixels;
    }

    SDL_Window *window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    uint32_t layer_key_ = 0;
};

// The largest difference of any channel of any pixel: blending into the
// off-screen picture may round the last bit another way.
int largest_difference(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
    if (a.size() != b.size()) return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    return largest;
}

TEST_F(BackgroundLayer, CopiedFlatLookIsThePaintedOne) {
    const std::vector<uint8_t> painted = render("nds", false, 1.0f);
    EXPECT_EQ(layer_key_, 0u);
    const std::vector<uint8_t> copied = render("nds", true, 1.0f, 3);
    EXPECT_NE(layer_key_, 0u);
    EXPECT_LE(largest_difference(painted, copied), 1);
    // Scanlines stay over the pages, not in the copied layer.
    EXPECT_LE(largest_difference(render(nullptr, false, 1.0f), render(nullptr, true, 1.0f, 2)), 1);
}

TEST_F(BackgroundLayer, SceneGroundIsCopiedOnlyOnceTheCameraHasSettled) {
    const std::vector<uint8_t> painted = render("ps2", false, 8.0f);
    EXPECT_LE(largest_difference(painted, render("ps2", true, 8.0f)), 1);
    EXPECT_NE(layer_key_, 0u);
    render("ps2", true, 2.0f);
    EXPECT_EQ(layer_key_, 0u) << "the glow still moves with the descending camera";
}

}  // namespace
