// Presses on a focus the player did not put there act on nothing: for a
// while after the glue hands the focus to another control by itself, and
// after a page or a dialog opens, Enter, Space and the pad's A (and Y, which
// starts a field's edit) reach no control. The times are the player's, the
// wall clock's, summed from the frames' DeltaTime (imgui_nav.h, rule 22).
#include <algorithm>
#include <vector>

#include <SDL.h>

#include "ui/shell/kit/imgui_nav_glue.h"
#include "ui/shell/kit/launcher_frame_pacing.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"

namespace {

// A press after a hand-over the player did not ask for: long enough for
// the eye to find the ring where the focus went, short of a second press
// meant for the new place.
const float kAfterHandOver = 0.5f;
// A page or dialog a press opened, from its first frame shown: the gap
// between the two presses of a double tap is shorter.
const float kAfterOpening = 0.25f;
// A page or dialog that comes this soon after a press came of that press
// (a service answers in a frame or two).
const float kPressOpens = 0.5f;

// The keys and pad inputs that press the focused control.
const int kKeys[] = {ImGuiKey_Enter, ImGuiKey_KeyPadEnter, ImGuiKey_Space};
const ImGuiNavInput kPad[] = {ImGuiNavInput_Activate, ImGuiNavInput_Input};

struct Presses {
    const ImGuiContext *context = nullptr;
    float pause = 0.0f;        // seconds left in which presses act on nothing
    float since_press = 1e9f;  // seconds since the player last pressed anything
    // As the frame before read them, and whether the glue took them: a
    // press taken stays away from the library until it is let go.
    bool key_down[IM_ARRAYSIZE(kKeys)] = {}, key_taken[IM_ARRAYSIZE(kKeys)] = {};
    bool pad_down[IM_ARRAYSIZE(kPad)] = {}, pad_taken[IM_ARRAYSIZE(kPad)] = {};
    // The windows of their own (dialogs, the card manager) shown as the
    // frame before ended, and whether any window was shown yet.
    std::vector<ImGuiID> shown;
    bool started = false;
} s_presses;

Presses &state() {
    const ImGuiContext *g = GImGui;
    if (s_presses.context != g) {
        s_presses = Presses{};
        s_presses.context = g;
    }
    return s_presses;
}

// One press input: down now in io, taken (kept down from the library) while
// held once a press of it came during a pause.
bool take_while_held(bool down, bool pausing, bool *was_down, bool *taken) {
    const bool pressed = down && !*was_down;
    *was_down = down;
    if (!down) *taken = false;
    else if (pressed && pausing) *taken = true;
    return *taken && down;
}

// Whether the player pressed anything in this frame: a key, a pad button, a
// mouse button.
bool pressed_anything(const ImGuiIO &io) {
    for (int i = 0; i < IM_ARRAYSIZE(io.KeysDownDuration); ++i)
        if (io.KeysDownDuration[i] == 0.0f) return true;
    for (int i = 0; i < ImGuiNavInput_InternalStart_; ++i)
        if (io.NavInputsDownDuration[i] == 0.0f) return true;
    for (bool clicked : io.MouseClicked)
        if (clicked) return true;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (launcher_imgui_sdl_pad_pressed(b)) return true;
    return false;
}

// A window of its own, not a region, a tooltip or a list (nor the library's
// fallback window, which shows whenever something draws outside a window): a
// modal dialog, or a window beside the launcher's (the card manager).
bool own_window(const ImGuiWindow *w) {
    if (w->RootWindow != w || !w->Active || w->Hidden || w->IsFallbackWindow) return false;
    if (w->Flags & (ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_ChildMenu)) return false;
    return !(w->Flags & ImGuiWindowFlags_Popup) || (w->Flags & ImGuiWindowFlags_Modal);
}

}  // namespace

void nav_presses_new_frame(bool typed, bool settling) {
    Presses &p = state();
    ImGuiIO &io = ImGui::GetIO();
    // Text the player typed into a field of the new place shows the
    // player at work there: what follows is theirs, the Enter that takes
    // the text first. While the new place's focus settles, presses wait
    // (the platform glue holds them) and the pause waits with them: a press
    // made before the focus showed where it settled is none.
    if (typed) p.pause = 0.0f;
    else if (!settling) p.pause = std::max(0.0f, p.pause - io.DeltaTime);
    p.since_press += io.DeltaTime;
    const bool pausing = p.pause > 0.0f;
    bool took = false;
    for (int k = 0; k < IM_ARRAYSIZE(kKeys); ++k) {
        const int index = io.KeyMap[kKeys[k]];
        if (index < 0 || index >= IM_ARRAYSIZE(io.KeysDown)) continue;
        if (take_while_held(io.KeysDown[index], pausing, &p.key_down[k], &p.key_taken[k])) {
            io.KeysDown[index] = false;
            took = true;
        }
    }
    for (int n = 0; n < IM_ARRAYSIZE(kPad); ++n) {
        if (take_while_held(io.NavInputs[kPad[n]] > 0.0f, pausing, &p.pad_down[n], &p.pad_taken[n])) {
            io.NavInputs[kPad[n]] = 0.0f;
            took = true;
        }
    }
    // The ring shows where the focus is, as for any press.
    if (took && pausing && GImGui->NavId != 0) {
        GImGui->NavDisableHighlight = false;
        GImGui->NavDisableMouseHover = true;
    }
}

void nav_presses_frame_ended(bool handed_over, bool looked_for_anew) {
    Presses &p = state();
    const ImGuiContext &g = *GImGui;
    if (pressed_anything(g.IO)) p.since_press = 0.0f;
    const float opened = p.since_press <= kPressOpens ? kAfterOpening : kAfterHandOver;
    float pause = 0.0f;
    if (handed_over) pause = kAfterHandOver;
    if (looked_for_anew) pause = std::max(pause, opened);
    // A window of its own that came: from the frame it first shows, not the
    // one it measures itself in, hidden.
    std::vector<ImGuiID> shown;
    bool coming = false;
    for (const ImGuiWindow *w : g.Windows) {
        if (own_window(w)) {
            shown.push_back(w->ID);
            if (p.started && std::find(p.shown.begin(), p.shown.end(), w->ID) == p.shown.end())
                pause = std::max(pause, opened);
        } else if (p.started && w->RootWindow == w && w->Active && w->Hidden && (w->Flags & ImGuiWindowFlags_Modal)) {
            coming = true;
        }
    }
    if (coming) pause = std::max(pause, opened);
    p.started = p.started || !shown.empty();
    p.shown.swap(shown);
    p.pause = std::max(p.pause, pause);
    launcher_imgui_sdl_presses_pause(p.pause > 0.0f);
    // Presses take effect again then: a frame shows it (a window at rest
    // would draw none).
    if (p.pause > 0.0f) shell_frame_wake_after(p.pause);
}
