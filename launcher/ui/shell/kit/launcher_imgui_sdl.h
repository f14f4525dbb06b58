// The launcher's own SDL2 glue into Dear ImGui: events into ImGuiIO, display
// size, time, cursors and gamepad navigation. A press and a release inside
// one frame still count as a press, and nothing depends on the window having
// focus, so a hidden window driven by synthetic events works too.
#ifndef LAUNCHER_IMGUI_SDL_H
#define LAUNCHER_IMGUI_SDL_H

#include <string>

struct SDL_Window;
union SDL_Event;

bool launcher_imgui_sdl_init(SDL_Window *window);
void launcher_imgui_sdl_shutdown(void);
// Returns true when the event was one the GUI reads.
bool launcher_imgui_sdl_process_event(const SDL_Event *event);
// Before ImGui::NewFrame: display size from the window, delta time, input
// state gathered since the last frame, cursor shape and gamepad navigation
// (filled only while ImGuiConfigFlags_NavEnableGamepad is set).
void launcher_imgui_sdl_new_frame(void);
// Whether the SDL gamepad button was pressed on an open pad since the frame
// before (read after launcher_imgui_sdl_new_frame; only while gamepad
// navigation is on).
bool launcher_imgui_sdl_pad_pressed(int button);
// Whether the item just drawn was pressed in this frame by the pad's A
// button (not by the mouse or the keys).
bool launcher_imgui_sdl_last_item_pad_pressed(void);
// While set, key and pad presses not yet shown wait (held keys stay down).
void launcher_imgui_sdl_hold_presses(bool hold);
// While set, presses are shown but Enter, Space and the pad's A act on
// nothing (the navigation glue pauses them: a focus the player did not put
// there, a page that just opened); a press then is no press at rest.
void launcher_imgui_sdl_presses_pause(bool pause);
bool launcher_imgui_sdl_presses_paused(void);
// Whether key or pad presses wait to be shown, or presses would wait or act
// on nothing now.
bool launcher_imgui_sdl_presses_pending(void);

// Whether the pointer rests: it has not moved over the window since the glue
// started, nor since the keys or a pad last took the focus, and no mouse
// button went down since. A pointer that rests was not put where it is by
// the player (the window opened or changed size under it). False while the
// glue is not started.
bool launcher_imgui_sdl_pointer_rests(void);

// This build's ImGui keeps characters in 16 bits and refuses private-use
// ones, so a field cannot be given emoji beyond U+FFFF (nor the sprites that
// stand for them) as typed or pasted text. A field that shows them another
// way (the chat) holds the text instead while it is active: typed text and
// pasted text wait until the field takes them, and are dropped if it is not
// drawn active in the next frame.
void launcher_imgui_sdl_hold_text(void);
// The text held since the field last took it; empty when there is none.
std::string launcher_imgui_sdl_take_held_text(void);

#endif
