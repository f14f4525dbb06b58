// The still part of the window background (the flat look's gradients and
// glow, the scene's ground and glow): painted once into an off-screen
// picture and copied into each frame in place of the clear, rather than
// blended into every frame anew, which is the larger part of a frame's cost
// for a software renderer. It is painted again only when its size, its
// arguments or the theme change. Outside the frame loop (pages drawn without
// a window) it is off, and callers paint it themselves.
#ifndef LAUNCHER_BACKGROUND_LAYER_H
#define LAUNCHER_BACKGROUND_LAYER_H

#include <imgui.h>
#include <stdint.h>

// Paints the still part into a draw list over the rectangle; args are the
// ones given with the request.
using BackgroundPaint = void (*)(ImDrawList *list, ImVec2 pos, ImVec2 size, const float *args);

// During a frame: the still part painted by `paint` is wanted behind this
// frame. True when the frame loop will put it there; false when the caller
// must paint it into the frame itself. At most 4 arguments.
bool shell_background_layer(BackgroundPaint paint, ImVec2 pos, ImVec2 size, const float *args, int arg_count);

// For the frame loop.
void shell_background_layer_enable(bool enabled);
// Forgets the request of the previous frame.
void shell_background_layer_frame_begin(void);
// In place of the clear: puts this frame's layer into the window's frame,
// painting it first when it changed. False when no layer was asked for
// (the loop then clears as usual).
bool shell_background_layer_draw(const ImDrawData *frame, const float clear_rgba[4]);
// A fingerprint of the layer asked for this frame; 0 when none.
uint32_t shell_background_layer_key(void);
// Frees the off-screen picture while the GL context still exists.
void shell_background_layer_free(void);

#endif
