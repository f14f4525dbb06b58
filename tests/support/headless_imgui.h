// Dear ImGui without a window or OpenGL: a context with a built font atlas,
// one full-display window per frame, a scripted mouse and the launcher's
// keyboard navigation, for tests of what pages lay out and draw.
#ifndef PALVO_TEST_HEADLESS_IMGUI_H
#define PALVO_TEST_HEADLESS_IMGUI_H

#include <imgui.h>
#include <imgui_internal.h>

#include "ui/shell/kit/imgui_nav.h"

#include <functional>
#include <string>
#include <vector>

class HeadlessImGui {
public:
    explicit HeadlessImGui(ImVec2 display = ImVec2(1100, 880)) {
        ImGui::CreateContext();
        ImGuiIO &io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        // The launcher's key map: SDL scancodes.
        const int keys[][2] = {{ImGuiKey_Tab, 43},       {ImGuiKey_LeftArrow, 80}, {ImGuiKey_RightArrow, 79},
                               {ImGuiKey_UpArrow, 82},   {ImGuiKey_DownArrow, 81}, {ImGuiKey_PageUp, 75},
                               {ImGuiKey_PageDown, 78},  {ImGuiKey_Home, 74},      {ImGuiKey_End, 77},
                               {ImGuiKey_Insert, 73},    {ImGuiKey_Delete, 76},    {ImGuiKey_Backspace, 42},
                               {ImGuiKey_Space, 44},     {ImGuiKey_Enter, 40},     {ImGuiKey_Escape, 41},
                               {ImGuiKey_KeyPadEnter, 88}, {ImGuiKey_A, 4},        {ImGuiKey_C, 6},
                               {ImGuiKey_V, 25},         {ImGuiKey_X, 27},         {ImGuiKey_Y, 28},
                               {ImGuiKey_Z, 29}};
        for (const auto &k : keys) io.KeyMap[k[0]] = k[1];
        io.DisplaySize = display;
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char *pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~HeadlessImGui() { ImGui::DestroyContext(); }
    HeadlessImGui(const HeadlessImGui &) = delete;
    HeadlessImGui &operator=(const HeadlessImGui &) = delete;

    // One frame with the mouse at `mouse` (button 0 held when down), the
    // body drawn inside the window "test" at (0, 0) of the display's size;
    // without_window draws the body at the top level.
    void frame(const std::function<void()> &body, ImVec2 mouse = ImVec2(-1, -1), bool down = false,
               bool without_window = false) {
        ImGuiIO &io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        nav_new_frame();
        ImGui::NewFrame();
        nav_frame_started();
        if (without_window) {
            body();
        } else {
            in_window(body);
        }
        nav_end_frame();
        ImGui::Render();
    }

    // One frame laid out twice before it is shown, as the launcher's frame
    // loop lays out a page that appeared in it: the second pass has the
    // first one's input with nothing pressed anew.
    void frame_laid_out_twice(const std::function<void()> &body) {
        ImGuiIO &io = ImGui::GetIO();
        nav_new_frame();
        ImGui::NewFrame();
        nav_frame_started();
        in_window(body);
        ImGui::EndFrame();
        io.DeltaTime = 1e-4f;
        nav_new_pass();
        ImGui::NewFrame();
        nav_frame_started();
        in_window(body);
        nav_end_frame();
        ImGui::Render();
        io.DeltaTime = 1.0f / 60.0f;
    }

    // Hovers, presses and releases at p over three frames: a click as the
    // library's buttons see it. The body runs in every frame.
    void click(const std::function<void()> &body, ImVec2 p, bool without_window = false) {
        frame(body, p, false, without_window);
        frame(body, p, true, without_window);
        frame(body, p, false, without_window);
    }

    // The body inside the window "test" at (0, 0) of the display's size.
    static void in_window(const std::function<void()> &body) {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize);
        ImGui::Begin("test", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
        body();
        ImGui::End();
    }

    // Names of the windows drawn in the last frame that contain `part`.
    static std::vector<std::string> windows_named(const char *part) {
        std::vector<std::string> names;
        for (ImGuiWindow *w : GImGui->Windows) {
            if (w->Active && std::string(w->Name).find(part) != std::string::npos) names.push_back(w->Name);
        }
        return names;
    }
    static ImGuiWindow *window_named(const char *part) {
        for (ImGuiWindow *w : GImGui->Windows) {
            if (w->Active && std::string(w->Name).find(part) != std::string::npos) return w;
        }
        return nullptr;
    }
};

#endif
