// The reference for the window benchmark: a minimal SDL2 + Dear ImGui
// program (Debian's own SDL2 and OpenGL 3 backends) that opens a window of
// the launcher's size with a GL 3.3 core context and draws one ImGui window,
// paced at 60 frames a second like the launcher: it waits for events until
// each frame is due, and redraws every frame (BENCH_MODE=busy: as fast as it
// can).
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <GL/gl.h>

#include "bench_clock.h"

namespace {

// Waits for events until the next frame of a 60 Hz grid is due (a busy run
// does not wait); false once the program was asked to quit.
bool wait_paced(double *due_ms, bool busy) {
    const double period = 1000.0 / 60.0;
    double now = BenchClock::now_ms();
    if (busy || *due_ms <= 0.0) {  // the first frame comes at once
        *due_ms = now;
    } else {
        if (now - *due_ms > period) *due_ms = now;
        *due_ms += period;
    }
    SDL_Event e;
    for (;;) {
        now = BenchClock::now_ms();
        if (now >= *due_ms) break;
        if (SDL_WaitEventTimeout(&e, int(*due_ms - now) + 1)) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_QUIT) return false;
        }
    }
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (e.type == SDL_QUIT) return false;
    }
    return true;
}

}  // namespace

int main(int, char **) {
    const int frames = bench_mode() == "idle" ? -1 : bench_frames();
    const bool busy = bench_mode() == "busy";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window *window = SDL_CreateWindow("Minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1100, 880,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return 1;
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    SDL_GL_MakeCurrent(window, gl);
    SDL_GL_SetSwapInterval(1);

    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, gl);
    ImGui_ImplOpenGL3_Init("#version 330");

    BenchClock clock;
    double due_ms = 0.0;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!wait_paced(&due_ms, busy)) break;
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        ImGui::Begin("Hello");
        ImGui::Text("Frame %d", frame);
        ImGui::End();
        ImGui::Render();
        glViewport(0, 0, 1100, 880);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        clock.before_swap(width, height);
        SDL_GL_SwapWindow(window);
        clock.presented();
        if (frames < 0) bench_announce_ready();
    }
    clock.report("minimal");

    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
