// Gamepads: the connected pads kept open, listed once per frame for the UI.
// Instance ids are SDL2's plus one, so 0 can mean "no pad" everywhere.
#ifndef LAUNCHER_INPUT_H
#define LAUNCHER_INPUT_H

#include <stdint.h>

union SDL_Event;

struct LauncherGamepadInfo {
    uint32_t instance_id;
    char name[64];
    char guid[40];
    int gyro_valid;
    float gyro;  // third component of the gyro reading, radians per second
};

// Fills up to min(capacity, 8) rows; opens newly seen pads and closes pads no
// longer listed. Returns the number of rows filled.
int launcher_input_poll(LauncherGamepadInfo *rows, int capacity, uint8_t gyro_wanted);
// 1 when the pad is not open here, or no button is held and every axis lies
// within +-7999.
int launcher_input_gamepad_at_rest(uint32_t instance_id);
// Bit i set while button i (0..25) is held; 0 when the pad is not open here.
uint32_t launcher_input_gamepad_button_mask(uint32_t instance_id);
void launcher_input_shutdown(void);

// Brings an arriving event into the launcher's numbering: pad instance ids
// shifted by one, and key scancodes in the numbering the binding files use
// (SDL3's, which differs from SDL2's above 257).
void launcher_input_translate_event(SDL_Event *event);

// An SDL2 scancode in SDL3's numbering; keys SDL3 no longer has become 0.
int launcher_input_scancode_from_sdl2(int scancode);

#endif
