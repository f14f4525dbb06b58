// What listing the pads costs each frame, with one to eight of SDL's virtual
// pads plugged in and kept open by the launcher.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/launcher_input.h"

namespace {

void BM_PollPads(benchmark::State &state) {
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const int pads = int(state.range(0));
    for (int i = 0; i < pads; ++i)
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                  SDL_CONTROLLER_BUTTON_MAX, 0);
    LauncherGamepadInfo rows[8];
    for (auto _ : state) benchmark::DoNotOptimize(launcher_input_poll(rows, 8, 0));
    launcher_input_shutdown();
    for (int i = pads - 1; i >= 0; --i) SDL_JoystickDetachVirtual(i);
    SDL_Quit();
}
BENCHMARK(BM_PollPads)->Arg(1)->Arg(8);

}  // namespace
