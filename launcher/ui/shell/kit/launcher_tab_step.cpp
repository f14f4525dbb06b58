#include "ui/shell/kit/launcher_tab_step.h"

#include <imgui.h>

#include "ui/shell/kit/imgui_nav.h"

int tab_shoulder_step(void) {
    const int step = nav_shoulder_step();
    if (step == 0) return 0;
    // The library counts how long an input is held: 0 only in the pass that
    // first sees it down.
    const ImGuiNavInput input = step > 0 ? ImGuiNavInput_FocusNext : ImGuiNavInput_FocusPrev;
    return ImGui::GetIO().NavInputsDownDuration[input] == 0.0f ? step : 0;
}
