// One frame of each window background at the launcher's default size: the
// animated scene projects, sorts and paints its faces every frame, the flat
// look is four gradients and, with the default palette, 294 scanlines.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "ui/shell/kit/launcher_background.h"
#include "ui/shell/kit/ps2_background.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

struct Context {
    Context() {
        ImGui::CreateContext();
        ImGuiIO &io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1100, 880);
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char *pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~Context() { ImGui::DestroyContext(); }
};

void BM_Ps2Scene(benchmark::State &state) {
    Context context;
    ImDrawList list(ImGui::GetDrawListSharedData());
    float t = 0.0f;
    for (auto _ : state) {
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        draw_ps2_startup_background(&list, ImVec2(0, 0), ImVec2(1100, 880), t);
        t += 1.0f / 60.0f;
        benchmark::DoNotOptimize(list.VtxBuffer.Data);
    }
    state.counters["vertices"] = float(list.VtxBuffer.Size);
}
BENCHMARK(BM_Ps2Scene);

void BM_FlatBackground(benchmark::State &state) {
    Context context;
    LauncherTheme theme;
    launcher_theme_for_game(&theme, nullptr);  // the default palette draws scanlines
    g_th = &theme;
    for (auto _ : state) {
        ImGui::NewFrame();
        draw_crt_background(ImVec2(0, 0), ImVec2(1100, 880));
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData());
    }
    g_th = nullptr;
}
BENCHMARK(BM_FlatBackground);

}  // namespace
