#include "ui/shell/kit/launcher_imgui_sdl.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "ui/shell/kit/imgui_internal_186.h"
#include "ui/shell/kit/launcher_frame_pacing.h"

namespace {

SDL_Window *s_window = nullptr;
double s_time = 0.0;  // frame_pacer_now as the frame before began
char *s_clipboard = nullptr;
SDL_Cursor *s_cursors[ImGuiMouseCursor_COUNT] = {};
ImGuiMouseCursor s_last_cursor = ImGuiMouseCursor_COUNT;

// Current state and presses seen since the last frame, so a click or key tap
// shorter than a frame is still seen as held for one frame.
bool s_mouse_down[5] = {};
bool s_mouse_pressed[5] = {};
bool s_key_down[512] = {};
// Presses not yet shown to the GUI, in order: each down for a frame at
// least, one every other frame, so taps faster than the frames (a script's,
// or a press and release inside one frame) reach the GUI one by one and in
// order rather than as one held key or a move lost to the next.
// Each with the modifiers held as it went down: shown late, a Shift+Tab
// keeps its Shift though Shift went up since.
struct KeyPress {
    int code;
    Uint16 mod;
};
std::deque<KeyPress> s_key_presses;
Uint16 s_mod = 0;  // the modifiers held, as the last key event had them
bool s_key_pressed_before = false;
// The same for pad buttons.
std::deque<int> s_pad_presses;
bool s_pad_pressed_before = false;
// Set while the focus is looked for anew (a page replaced another): presses
// wait so that they act on the new page, not on where the old focus was.
bool s_hold_presses = false;
// Set while presses act on nothing (launcher_imgui_sdl_presses_pause).
bool s_presses_paused = false;
// The last position each axis reported in an event: a virtual pad's events
// (the UI script's) do not move the state SDL reads back.
int s_axis_event[SDL_CONTROLLER_AXIS_MAX] = {};
// The presses the current frame reads.
bool s_pad_pressed_frame[SDL_CONTROLLER_BUTTON_MAX] = {};
// Buttons whose press came here and that are not yet let go. A button held
// whose press went elsewhere (a binding capture took it) counts as up until
// it is let go: held on past the capture's end, it would press anew.
bool s_pad_press_seen[SDL_CONTROLLER_BUTTON_MAX] = {};

bool s_hold_text = false;
std::string s_held_text;

// The pointer on the screen (the window's origin plus the event's place), so
// that a window that changes size or place under a pointer that stays put
// does not count as a move. It rests where it was when the glue started, or
// when the keys or a pad last took the focus, until it leaves that place or
// a button goes down.
struct Pointer {
    bool running = false;  // the glue is started
    bool known = false;    // where it rests is known
    int rest_x = 0, rest_y = 0;
    int x = 0, y = 0;      // where the last event had it
    bool moved = false;
    bool seen = false;     // an event since the last frame
} s_pointer;

void pointer_seen(int x, int y) {
    if (s_window) {
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(s_window, &wx, &wy);
        x += wx;
        y += wy;
    }
    s_pointer.x = x;
    s_pointer.y = y;
    s_pointer.seen = true;
    if (!s_pointer.known) {
        s_pointer.known = true;
        s_pointer.rest_x = x;
        s_pointer.rest_y = y;
    }
    if (x != s_pointer.rest_x || y != s_pointer.rest_y) s_pointer.moved = true;
}

// The keys or a pad have the focus and the pointer gave no sign since the
// frame before: it rests where it is.
void pointer_rests_if_keys_lead() {
    const ImGuiContext *g = GImGui;
    const bool keys_lead = g && g->NavDisableMouseHover;
    if (keys_lead && !s_pointer.seen) {
        s_pointer.moved = false;
        s_pointer.rest_x = s_pointer.x;
        s_pointer.rest_y = s_pointer.y;
    }
    s_pointer.seen = false;
}

// Private-use code points in the range of the emoji sprites would show as
// sprites; from outside they become U+FFFD.
std::string incoming_text(const char *text) {
    std::string plain;
    while (text && *text) {
        unsigned int c = 0;
        const int n = ImTextCharFromUtf8(&c, text, nullptr);
        if (n <= 0) break;
        if (c >= 0xE000 && c < 0xE000 + 1024)
            plain += "\xEF\xBF\xBD";
        else
            plain.append(text, size_t(n));
        text += n;
    }
    return plain;
}

const char *get_clipboard(void *) {
    if (s_clipboard) SDL_free(s_clipboard);
    s_clipboard = SDL_GetClipboardText();
    if (!s_hold_text || !s_clipboard) return s_clipboard;
    s_held_text += incoming_text(s_clipboard);
    return "";
}

void set_clipboard(void *, const char *text) { SDL_SetClipboardText(text); }

int mouse_index(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

void add_text(const char *text) {
    if (s_hold_text)
        s_held_text += incoming_text(text);
    else
        ImGui::GetIO().AddInputCharactersUTF8(incoming_text(text).c_str());
}

void update_modifiers(Uint16 mod) {
    ImGuiIO &io = ImGui::GetIO();
    io.KeyShift = (mod & KMOD_SHIFT) != 0;
    io.KeyCtrl = (mod & KMOD_CTRL) != 0;
    io.KeyAlt = (mod & KMOD_ALT) != 0;
    io.KeySuper = (mod & KMOD_GUI) != 0;
}

// The cursor is set only when its shape changes: every change is a round
// trip to the display server.
void update_cursor() {
    ImGuiIO &io = ImGui::GetIO();
    if (io.ConfigFlags & ImGuiConfigFlags_NoMouseCursorChange) return;
    const ImGuiMouseCursor cursor = io.MouseDrawCursor ? ImGuiMouseCursor_None : ImGui::GetMouseCursor();
    if (cursor == s_last_cursor) return;
    s_last_cursor = cursor;
    if (cursor == ImGuiMouseCursor_None) {
        SDL_ShowCursor(SDL_FALSE);
        return;
    }
    SDL_Cursor *c = s_cursors[cursor] ? s_cursors[cursor] : s_cursors[ImGuiMouseCursor_Arrow];
    if (c) SDL_SetCursor(c);
    SDL_ShowCursor(SDL_TRUE);
}

// A button held down counts as up while a press of it waits to be shown, as
// a key does: shown late, the press would come as a second press after the
// button, held through the wait, was released.
void nav_button(SDL_GameController *pad, ImGuiNavInput input, SDL_GameControllerButton button) {
    ImGuiIO &io = ImGui::GetIO();
    const bool waiting = std::find(s_pad_presses.begin(), s_pad_presses.end(), int(button)) != s_pad_presses.end();
    if (SDL_GameControllerGetButton(pad, button) && !waiting && s_pad_press_seen[button]) io.NavInputs[input] = 1.0f;
}

// A button no open pad holds is let go.
void forget_released_buttons() {
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        if (!s_pad_press_seen[b]) continue;
        bool held = false;
        for (int i = 0; i < SDL_NumJoysticks() && !held; ++i) {
            SDL_GameController *pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            held = pad && SDL_GameControllerGetButton(pad, SDL_GameControllerButton(b));
        }
        s_pad_press_seen[b] = held;
    }
}

void nav_axis(SDL_GameController *pad, ImGuiNavInput input, SDL_GameControllerAxis axis, int v0, int v1) {
    ImGuiIO &io = ImGui::GetIO();
    int raw = SDL_GameControllerGetAxis(pad, axis);
    if (std::abs(s_axis_event[axis]) > std::abs(raw)) raw = s_axis_event[axis];
    float v = float(raw - v0) / float(v1 - v0);
    if (v > 1.0f) v = 1.0f;
    if (v > 0.0f && io.NavInputs[input] < v) io.NavInputs[input] = v;
}

const struct {
    ImGuiNavInput input;
    SDL_GameControllerButton button;
} kNavButtons[] = {
    {ImGuiNavInput_Activate, SDL_CONTROLLER_BUTTON_A},           {ImGuiNavInput_Cancel, SDL_CONTROLLER_BUTTON_B},
    {ImGuiNavInput_Menu, SDL_CONTROLLER_BUTTON_X},               {ImGuiNavInput_Input, SDL_CONTROLLER_BUTTON_Y},
    {ImGuiNavInput_DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT},   {ImGuiNavInput_DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
    {ImGuiNavInput_DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP},       {ImGuiNavInput_DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {ImGuiNavInput_FocusPrev, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {ImGuiNavInput_FocusNext, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {ImGuiNavInput_TweakSlow, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {ImGuiNavInput_TweakFast, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
};

// Reads every pad the launcher has open; opens none itself.
void update_gamepads() {
    ImGuiIO &io = ImGui::GetIO();
    io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
    bool pressed[SDL_CONTROLLER_BUTTON_MAX];
    std::memset(pressed, 0, sizeof pressed);
    if (!s_pad_presses.empty() && !s_pad_pressed_before && !s_hold_presses) {
        pressed[s_pad_presses.front()] = true;
        s_pad_presses.pop_front();
        s_pad_pressed_before = true;
    } else {
        s_pad_pressed_before = false;
    }
    std::memset(s_pad_pressed_frame, 0, sizeof s_pad_pressed_frame);
    forget_released_buttons();
    if (!(io.ConfigFlags & ImGuiConfigFlags_NavEnableGamepad)) return;
    const int dead = 8000;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        SDL_GameController *pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (!pad) continue;
        io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
        for (const auto &n : kNavButtons) nav_button(pad, n.input, n.button);
        nav_axis(pad, ImGuiNavInput_LStickLeft, SDL_CONTROLLER_AXIS_LEFTX, -dead, -32768);
        nav_axis(pad, ImGuiNavInput_LStickRight, SDL_CONTROLLER_AXIS_LEFTX, dead, 32767);
        nav_axis(pad, ImGuiNavInput_LStickUp, SDL_CONTROLLER_AXIS_LEFTY, -dead, -32768);
        nav_axis(pad, ImGuiNavInput_LStickDown, SDL_CONTROLLER_AXIS_LEFTY, dead, 32767);
    }
    if (!(io.BackendFlags & ImGuiBackendFlags_HasGamepad)) return;
    std::memcpy(s_pad_pressed_frame, pressed, sizeof pressed);
    for (const auto &n : kNavButtons) {
        if (pressed[n.button]) io.NavInputs[n.input] = 1.0f;
    }
}

}  // namespace

bool launcher_imgui_sdl_init(SDL_Window *window) {
    ImGuiIO &io = ImGui::GetIO();
    s_window = window;
    s_time = 0.0;
    s_last_cursor = ImGuiMouseCursor_COUNT;
    std::memset(s_mouse_down, 0, sizeof s_mouse_down);
    std::memset(s_mouse_pressed, 0, sizeof s_mouse_pressed);
    std::memset(s_key_down, 0, sizeof s_key_down);
    s_key_presses.clear();
    s_mod = 0;
    s_key_pressed_before = false;
    s_pad_presses.clear();
    s_pad_pressed_before = false;
    s_hold_presses = false;
    s_presses_paused = false;
    std::memset(s_axis_event, 0, sizeof s_axis_event);
    std::memset(s_pad_pressed_frame, 0, sizeof s_pad_pressed_frame);
    std::memset(s_pad_press_seen, 0, sizeof s_pad_press_seen);
    s_pointer = Pointer();
    s_pointer.running = true;
    if (window) {
        SDL_GetGlobalMouseState(&s_pointer.rest_x, &s_pointer.rest_y);
        s_pointer.x = s_pointer.rest_x;
        s_pointer.y = s_pointer.rest_y;
        s_pointer.known = true;
    }
    io.BackendPlatformName = "palvo_sdl2";
    io.BackendFlags |= ImGuiBackendFlags_HasMouseCursors;

    const struct {
        ImGuiKey key;
        SDL_Scancode code;
    } keys[] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},       {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
        {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT}, {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
        {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN}, {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},
        {ImGuiKey_End, SDL_SCANCODE_END},       {ImGuiKey_Insert, SDL_SCANCODE_INSERT},
        {ImGuiKey_Delete, SDL_SCANCODE_DELETE}, {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Space, SDL_SCANCODE_SPACE},   {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
        {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE}, {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
        {ImGuiKey_A, SDL_SCANCODE_A},           {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},           {ImGuiKey_X, SDL_SCANCODE_X},
        {ImGuiKey_Y, SDL_SCANCODE_Y},           {ImGuiKey_Z, SDL_SCANCODE_Z},
    };
    for (const auto &k : keys) io.KeyMap[k.key] = k.code;

    io.GetClipboardTextFn = get_clipboard;
    io.SetClipboardTextFn = set_clipboard;
    io.ClipboardUserData = nullptr;

    s_cursors[ImGuiMouseCursor_Arrow] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    s_cursors[ImGuiMouseCursor_TextInput] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    s_cursors[ImGuiMouseCursor_ResizeAll] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL);
    s_cursors[ImGuiMouseCursor_ResizeNS] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENS);
    s_cursors[ImGuiMouseCursor_ResizeEW] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEWE);
    s_cursors[ImGuiMouseCursor_ResizeNESW] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENESW);
    s_cursors[ImGuiMouseCursor_ResizeNWSE] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZENWSE);
    s_cursors[ImGuiMouseCursor_Hand] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    s_cursors[ImGuiMouseCursor_NotAllowed] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NO);
    return true;
}

void launcher_imgui_sdl_shutdown(void) {
    if (s_clipboard) SDL_free(s_clipboard);
    s_clipboard = nullptr;
    for (SDL_Cursor *&c : s_cursors) {
        if (c) SDL_FreeCursor(c);
        c = nullptr;
    }
    s_window = nullptr;
    s_pointer = Pointer();
    ImGuiIO &io = ImGui::GetIO();
    io.BackendPlatformName = nullptr;
    io.GetClipboardTextFn = nullptr;
    io.SetClipboardTextFn = nullptr;
}

bool launcher_imgui_sdl_process_event(const SDL_Event *event) {
    ImGuiIO &io = ImGui::GetIO();
    switch (event->type) {
    case SDL_MOUSEMOTION:
        io.MousePos = ImVec2(float(event->motion.x), float(event->motion.y));
        pointer_seen(event->motion.x, event->motion.y);
        return true;
    case SDL_MOUSEWHEEL: {
        const float flip = event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        io.MouseWheelH += float(event->wheel.x) * flip;
        io.MouseWheel += float(event->wheel.y) * flip;
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int i = mouse_index(event->button.button);
        if (i < 0) return true;
        io.MousePos = ImVec2(float(event->button.x), float(event->button.y));
        const bool down = event->type == SDL_MOUSEBUTTONDOWN;
        s_mouse_down[i] = down;
        pointer_seen(event->button.x, event->button.y);
        if (down) {
            s_mouse_pressed[i] = true;
            s_pointer.moved = true;
        }
        return true;
    }
    case SDL_TEXTINPUT:
        add_text(event->text.text);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int code = event->key.keysym.scancode;
        if (code >= 0 && code < 512) {
            const bool down = event->type == SDL_KEYDOWN;
            s_key_down[code] = down;
            if (down && !event->key.repeat) s_key_presses.push_back({code, event->key.keysym.mod});
        }
        s_mod = event->key.keysym.mod;
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
        if (event->cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
            s_pad_presses.push_back(event->cbutton.button);
            s_pad_press_seen[event->cbutton.button] = true;
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (event->caxis.axis < SDL_CONTROLLER_AXIS_MAX) s_axis_event[event->caxis.axis] = event->caxis.value;
        return true;
    case SDL_WINDOWEVENT:
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) io.AddFocusEvent(true);
        if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // What is released in another window never comes back here as a
            // release; held keys would keep the window drawing.
            std::memset(s_key_down, 0, sizeof s_key_down);
            std::memset(s_mouse_down, 0, sizeof s_mouse_down);
            io.AddFocusEvent(false);
        }
        if (event->window.event == SDL_WINDOWEVENT_LEAVE) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        return true;
    default: return false;
    }
}

bool launcher_imgui_sdl_pad_pressed(int button) {
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX && s_pad_pressed_frame[button];
}

bool launcher_imgui_sdl_last_item_pad_pressed(void) {
    // The library's navigation presses an item with the pad's A (or the
    // keys) and keeps it active for that frame, marked as pressed by it.
    const ImGuiContext &g = *GImGui;
    return s_pad_pressed_frame[SDL_CONTROLLER_BUTTON_A] && g.LastItemData.ID != 0 && g.ActiveId == g.LastItemData.ID &&
           g.ActiveIdSource == ImGuiInputSource_Nav;
}

void launcher_imgui_sdl_hold_presses(bool hold) { s_hold_presses = hold; }

void launcher_imgui_sdl_presses_pause(bool pause) { s_presses_paused = pause; }

bool launcher_imgui_sdl_presses_paused(void) { return s_presses_paused; }

bool launcher_imgui_sdl_pointer_rests(void) { return s_pointer.running && !s_pointer.moved; }

bool launcher_imgui_sdl_presses_pending(void) {
    return s_hold_presses || s_presses_paused || !s_key_presses.empty() || !s_pad_presses.empty();
}

void launcher_imgui_sdl_hold_text(void) { s_hold_text = true; }

std::string launcher_imgui_sdl_take_held_text(void) {
    std::string text;
    text.swap(s_held_text);
    return text;
}

void launcher_imgui_sdl_new_frame(void) {
    ImGuiIO &io = ImGui::GetIO();
    if (!s_hold_text) s_held_text.clear();
    s_hold_text = false;
    int w = 0, h = 0, dw = 0, dh = 0;
    if (s_window) {
        SDL_GetWindowSize(s_window, &w, &h);
        if (SDL_GetWindowFlags(s_window) & SDL_WINDOW_MINIMIZED) w = h = 0;
        SDL_GL_GetDrawableSize(s_window, &dw, &dh);
    }
    io.DisplaySize = ImVec2(float(w), float(h));
    if (w > 0 && h > 0) io.DisplayFramebufferScale = ImVec2(float(dw) / float(w), float(dh) / float(h));

    const double now = frame_pacer_now();
    io.DeltaTime = s_time > 0.0 && now > s_time ? float(now - s_time) : 1.0f / 60.0f;
    s_time = now;

    pointer_rests_if_keys_lead();
    for (int i = 0; i < 5; ++i) {
        io.MouseDown[i] = s_mouse_down[i] || s_mouse_pressed[i];
        s_mouse_pressed[i] = false;
    }
    // A press the frame before needs its frame of effect first: the
    // library moves the focus one frame after a key goes down.
    int press = -1;
    Uint16 mod = s_mod;
    if (!s_key_presses.empty() && !s_key_pressed_before && !s_hold_presses &&
        !io.KeysDown[s_key_presses.front().code]) {
        press = s_key_presses.front().code;
        mod = s_key_presses.front().mod;
        s_key_presses.pop_front();
    }
    s_key_pressed_before = press >= 0;
    update_modifiers(mod);
    for (int i = 0; i < 512; ++i) {
        const bool waiting = std::any_of(s_key_presses.begin(), s_key_presses.end(),
                                         [i](const KeyPress &p) { return p.code == i; });
        io.KeysDown[i] = i == press || (s_key_down[i] && !waiting);
    }
    update_cursor();
    update_gamepads();
}
