// What the window backgrounds cost Mesa's software OpenGL per frame at the
// launcher's default size, painted into every frame against their still
// part copied from the background layer (painted once off screen); and, for
// the flat look, shown from a texture as one blended quad. Each case clears
// (or copies), draws and waits for the frame (glFinish); "clear only" is the
// floor. The fragments counter is how many pixels the frame shaded, which
// does not depend on how busy the machine is. Runs without an X server
// (SDL's offscreen video driver); LP_NUM_THREADS=0 for one thread.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/launcher_platform.h"
#include "ui/shell/kit/launcher_background.h"
#include "ui/shell/kit/launcher_background_layer.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const int kWidth = 1100, kHeight = 880;

struct GlContext {
    SDL_Window *window = nullptr;
    SDL_GLContext gl = nullptr;
    LauncherTheme flat{}, ps2{};

    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        gl = window ? SDL_GL_CreateContext(window) : nullptr;
        if (gl) SDL_GL_MakeCurrent(window, gl);
        ImGui::CreateContext();
        ImGuiIO &io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWidth, kHeight);
        io.DeltaTime = 1.0f / 60.0f;
        ImGui_ImplOpenGL3_Init("#version 330");
        launcher_theme_for_game(&flat, "nds");
        launcher_theme_for_game(&ps2, "ps2");
    }
};

GlContext &context() {
    static GlContext c;
    return c;
}

// The flat look computed on the processor, as draw_crt_background paints
// it: two gradients and the accent glow at the top.
LauncherTexture flat_texture(const LauncherTheme &t) {
    std::vector<uint8_t> rgba(size_t(kWidth) * kHeight * 4);
    float JnxColor::*channels[3] = {&JnxColor::r, &JnxColor::g, &JnxColor::b};
    for (int y = 0; y < kHeight; ++y) {
        const float split = 0.42f * kHeight;
        const float f = y < split ? y / split : (y - split) / (kHeight - split);
        const JnxColor &from = y < split ? t.background : t.background2;
        const JnxColor &to = y < split ? t.background2 : t.background;
        const float glow = y < 90 ? 0.1f * (1.0f - y / 90.0f) : 0.0f;
        for (int x = 0; x < kWidth; ++x) {
            uint8_t *p = &rgba[(size_t(y) * kWidth + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const float v = from.*channels[c] + (to.*channels[c] - from.*channels[c]) * f;
                p[c] = uint8_t(std::min(255.0f, (v * (1.0f - glow) + t.accent.*channels[c] * glow) * 255.0f + 0.5f));
            }
            p[3] = 255;
        }
    }
    return launcher_texture_from_rgba(rgba.data(), kWidth, kHeight);
}

// Frames of `draw` with the theme; with the layer, its still part is copied
// in place of the clear.
template <typename Draw>
void frames(benchmark::State &state, const LauncherTheme &theme, bool layer, Draw draw) {
    GlContext &c = context();
    if (!c.gl) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    g_th = &theme;
    shell_background_layer_enable(layer);
    ImGui::GetIO().DeltaTime = 10.0f;  // the scene's camera has settled
    const float clear[4] = {theme.background.r, theme.background.g, theme.background.b, 1.0f};
    GLuint query = 0;
    glGenQueries(1, &query);
    for (auto _ : state) {
        ImGui_ImplOpenGL3_NewFrame();
        shell_background_layer_frame_begin();
        ImGui::NewFrame();
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        draw();
        ImGui::Render();
        glBeginQuery(GL_SAMPLES_PASSED, query);
        glViewport(0, 0, kWidth, kHeight);
        if (!shell_background_layer_draw(ImGui::GetDrawData(), clear)) {
            glClearColor(clear[0], clear[1], clear[2], clear[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glEndQuery(GL_SAMPLES_PASSED);
        glFinish();
    }
    GLuint fragments = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &fragments);
    glDeleteQueries(1, &query);
    state.counters["fragments"] = double(fragments);
    shell_background_layer_free();
    shell_background_layer_enable(false);
    g_th = nullptr;
}

void background() { draw_crt_background(ImVec2(0, 0), ImVec2(kWidth, kHeight)); }

void BM_ClearOnly(benchmark::State &state) {
    frames(state, context().flat, false, [] {});
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMicrosecond);

void BM_FlatBackgroundPainted(benchmark::State &state) { frames(state, context().flat, false, background); }
BENCHMARK(BM_FlatBackgroundPainted)->Unit(benchmark::kMicrosecond);

void BM_FlatBackgroundTextureQuad(benchmark::State &state) {
    static const LauncherTexture texture = context().gl ? flat_texture(context().flat) : LauncherTexture{0, 0, 0};
    frames(state, context().flat, false, [] {
        ImGui::GetBackgroundDrawList()->AddImage(reinterpret_cast<ImTextureID>(uintptr_t(texture.id)), ImVec2(0, 0),
                                                 ImVec2(kWidth, kHeight));
    });
}
BENCHMARK(BM_FlatBackgroundTextureQuad)->Unit(benchmark::kMicrosecond);

void BM_FlatBackgroundCopied(benchmark::State &state) { frames(state, context().flat, true, background); }
BENCHMARK(BM_FlatBackgroundCopied)->Unit(benchmark::kMicrosecond);

void BM_Ps2ScenePainted(benchmark::State &state) { frames(state, context().ps2, false, background); }
BENCHMARK(BM_Ps2ScenePainted)->Unit(benchmark::kMicrosecond);

void BM_Ps2SceneGroundCopied(benchmark::State &state) { frames(state, context().ps2, true, background); }
BENCHMARK(BM_Ps2SceneGroundCopied)->Unit(benchmark::kMicrosecond);

}  // namespace
