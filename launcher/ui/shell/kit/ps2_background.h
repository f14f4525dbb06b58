// The animated PlayStation 2 style scene: lit columns seen from above,
// floating translucent cubes and drifting lights.
#ifndef LAUNCHER_PS2_BACKGROUND_H
#define LAUNCHER_PS2_BACKGROUND_H

#include <stdint.h>

#include <imgui.h>

namespace ps2_background_detail {

struct Column {
    float x, z;          // centre
    float width, depth;  // along x and z
    float height;
    uint32_t seed;
};

enum { kColumnCount = 90, kCellCount = 120, kMaxFaces = 320 };

// The lowbias32 integer hash.
uint32_t hash32(uint32_t v);
// The column field: built on the first call, the same in every run.
const Column *columns();

}  // namespace ps2_background_detail

// Draws one frame of the scene at time t (seconds) into the rectangle from
// position to position + size. Without the ground, the ground and its glow
// are left out: the caller put them in place (draw_ps2_ground).
void draw_ps2_startup_background(ImDrawList *draw_list, ImVec2 position, ImVec2 size, float t,
                                 bool with_ground = true);

// The still part of the scene: the ground and the glow over it. The glow
// follows the camera's descent in the first seconds and stands still from
// then on.
ImVec2 ps2_background_glow_center(ImVec2 position, ImVec2 size, float t);
bool ps2_background_ground_still(float t);
void draw_ps2_ground(ImDrawList *draw_list, ImVec2 position, ImVec2 size, ImVec2 glow_center);

#endif
