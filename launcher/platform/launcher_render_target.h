// An off-screen picture: drawn into once, then copied into the window's
// frame as often as needed, which costs the software renderer far less than
// drawing the same thing again. UI thread only, with the window's OpenGL
// context current.
#ifndef LAUNCHER_RENDER_TARGET_H
#define LAUNCHER_RENDER_TARGET_H

#include <stdint.h>

struct LauncherRenderTarget {
    uint32_t framebuffer;  // 0: none
    uint32_t texture;
    int width, height;     // pixels
};

// Makes the target the given size, creating it when needed; 1 when it can
// be drawn into, 0 when the driver refused it (it is then freed).
int launcher_render_target_ensure(LauncherRenderTarget *target, int width, int height);
// Sends drawing to the target, or to the window with null.
void launcher_render_target_bind(const LauncherRenderTarget *target);
// Copies the whole target into the window's frame, pixel for pixel, from its
// lower-left corner.
void launcher_render_target_copy_to_window(const LauncherRenderTarget *target);
void launcher_render_target_free(LauncherRenderTarget *target);

#endif
