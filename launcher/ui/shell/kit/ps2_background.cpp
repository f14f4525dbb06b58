// The scene is projected by hand onto the draw list: an orbiting camera high
// above a field of columns, faces painted farthest first. Nothing is
// allocated per frame.
#include "ui/shell/kit/ps2_background.h"

#include <algorithm>
#include <cmath>

namespace ps2_background_detail {

// Paints an animated scene from a time and a rectangle: columns seen from above, turning
// translucent cubes, drifting lights and darkened edges. The column field comes from fixed hashes,
// is built once and is shared by every call; the camera and the rest are computed anew from t.
// draw_ps2_startup_background collects the faces, gives each a depth, sorts them and paints in
// that order, since no depth buffer decides what covers what. Lights and edges go on last. The
// ground can also be drawn apart, with its glow placed by ps2_background_glow_center.
uint32_t hash32(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

namespace {

// A grid cell with its pseudo-random sort key; the cells with the lowest keys become columns.
struct Cell {
    uint32_t index;
    float key;
};

// Maps the low 16 bits to 0 to 1, both ends included; the higher bits are ignored.
float unit16(uint32_t v) { return float(v & 0xFFFFu) / 65535.0f; }

// Picks kColumnCount cells of the grid by sorting all of them on a hashed key, so the choice looks
// random yet is the same on every run.
struct Field {
    Column rows[kColumnCount];
    Field() {
        Cell cells[kCellCount];
        for (uint32_t i = 0; i < kCellCount; ++i) {
            uint32_t v = i * 0x7D7B7073u + 0x767F4D91u;
            v ^= v >> 15;
            v *= 0x846CA68Bu;
            v ^= v >> 16;
            cells[i] = {i, unit16(v)};
        }
        std::sort(cells, cells + kCellCount, [](const Cell &a, const Cell &b) {
            // Keys have only 65536 values and can tie; the index settles a tie, so the order does
            // not depend on how the sort treats equals.
            return a.key != b.key ? a.key < b.key : a.index < b.index;
        });
        for (int n = 0; n < kColumnCount; ++n) {
            const uint32_t i = cells[n].index;
            Column &c = rows[n];
            // Twelve cells to a row, centred on x = 0. Cell 30 is column 6 of row 2, which gives x
            // = 1.125 and z = -4.3.
            c.x = (float(i % 12) - 5.5f) * 2.25f;
            c.z = (float(i / 12) - 4.5f) * 1.72f;
            // Narrower than the grid's pitch of 2.25 by 1.72, so neighbouring columns stay 0.67
            // apart in x and 0.36 in z and never cut into each other.
            c.width = 1.58f;
            c.depth = 1.36f;
            c.seed = i * 47u + 809u;
            // Heights run from 3.3 to 11.9.
            c.height = 3.3f + 8.6f * unit16(hash32(c.seed));
        }
    }
};

}  // namespace

const Column *columns() {
    static const Field field;  // built once, thread-safe
    return field.rows;
}

}  // namespace ps2_background_detail

namespace {

using namespace ps2_background_detail;

struct Vec3 {
    float x, y, z;
};

// For a shaded wall p[0] and p[1] are the ground edge and p[2] and p[3] the top edge;
// fade_to_ground relies on that order. The depth is filled in only once the list is complete.
struct Face {
    Vec3 p[4];
    ImU32 color;
    float depth;
    int column;  // field position for a roof, -1 otherwise
    bool shaded;  // side walls fade towards the ground
};

const ImU32 kGround = IM_COL32(22, 22, 24, 255);

ImU32 rgb(float r, float g, float b, int a = 255) {
    auto c = [](float v) { return int(std::clamp(v, 0.0f, 255.0f)); };
    return IM_COL32(c(r), c(g), c(b), a);
}

// Looks at the point (0, 2.6, 0) from 1.65 out on the ground plane and d above that point. Both d
// and l must match, l being the length of that line, or depth and project no longer agree.
struct Camera {
    float sin_t, cos_t;  // orbit angle
    float d, l;          // descent height and distance to the target
    float x, z;          // position on the ground plane
    ImVec2 origin;
    float w, h;

    // Distance along the line of sight, not straight to the point; the target itself has depth l.
    float depth(const Vec3 &p) const {
        return l - (1.65f / l) * (p.x * sin_t + p.z * cos_t) - (d / l) * (p.y - 2.6f);
    }
    ImVec2 project(const Vec3 &p) const {
        // The floor of 2 keeps points beside or behind the camera from dividing by zero or
        // flipping over. The scale follows the height alone, so a wider area shows more at the
        // sides instead of a larger scene.
        const float k = 0.92f * h / std::max(2.0f, depth(p));
        const float across = p.x * cos_t - p.z * sin_t;
        const float up = (p.y - 2.6f) * (1.65f / l) - (p.x * sin_t + p.z * cos_t) * (d / l);
        return ImVec2(origin.x + 0.5f * w + across * k, origin.y + 0.5f * h - up * k);
    }
};

Camera make_camera(ImVec2 pos, ImVec2 size, float t) {
    Camera c;
    // The orbit is a slow swing between -0.01 and 0.06 radians, not a full turn.
    const float theta = 0.025f + 0.035f * std::sin(0.045f * t);
    const float f = std::clamp(t / 6.0f, 0.0f, 1.0f);
    c.sin_t = std::sin(theta);
    c.cos_t = std::cos(theta);
    // Eases d from 31 to 30 over the first six seconds, with no jump in speed at either end; at t
    // = 3 it is 30.5. From then on only the swing moves the camera.
    c.d = 31.0f - f * f * (3.0f - 2.0f * f);
    // 2.7225 is 1.65 squared, the ground distance also used for x and z; change them together.
    c.l = std::sqrt(c.d * c.d + 2.7225f);
    c.x = 1.65f * c.sin_t;
    c.z = 1.65f * c.cos_t;
    c.origin = pos;
    c.w = size.x;
    c.h = size.y;
    return c;
}

struct FaceList {
    Face faces[kMaxFaces];
    int count = 0;
    void add(const Vec3 (&p)[4], ImU32 color, int column, bool shaded) {
        // A full list drops further faces instead of writing past its end. A column adds at most
        // three faces and the cubes add 48, so kMaxFaces has to grow with either.
        if (count >= kMaxFaces) return;
        Face &f = faces[count++];
        for (int i = 0; i < 4; ++i) f.p[i] = p[i];
        f.color = color;
        f.column = column;
        f.shaded = shaded;
    }
};

void add_column_faces(FaceList &list, const Camera &cam) {
    const Column *field = columns();
    for (int n = 0; n < kColumnCount; ++n) {
        const Column &c = field[n];
        const float x0 = c.x - c.width / 2, x1 = c.x + c.width / 2;
        const float z0 = c.z - c.depth / 2, z1 = c.z + c.depth / 2;
        const float h = c.height;
        const float r = std::sqrt(c.x * c.x + c.z * c.z);
        // A random brightness of 0.66 to 1.05 per column, dimmed with distance from the centre:
        // unchanged up to 7, down to 0.62 of it from 16 on. At 11.5 the factor is 0.81.
        const float b = (0.66f + 0.39f * float(hash32(c.seed + 5) & 0xFFFFu) / 65535.0f) *
                        (1.0f - 0.38f * std::clamp((r - 7.0f) / 9.0f, 0.0f, 1.0f));
        const float near = std::max(0.0f, 1.0f - r / 14.0f);
        const ImU32 dark = rgb(48 * b, 53 * b, 65 * b + 14 * near);
        const ImU32 light = rgb(69 * b, 74 * b, 87 * b + 15 * near);
        const ImU32 roof = rgb(174 * b, 180 * b, 195 * b);
        // Only walls turned to the camera are added. When the camera lies within the column's
        // extent on an axis, neither wall of that axis can be seen and none is added.
        if (cam.x > x1) {
            list.add({{x1, 0, z0}, {x1, 0, z1}, {x1, h, z1}, {x1, h, z0}}, dark, -1, true);
        } else if (x0 > cam.x) {
            list.add({{x0, 0, z1}, {x0, 0, z0}, {x0, h, z0}, {x0, h, z1}}, light, -1, true);
        }
        if (cam.z > z1) {
            list.add({{x1, 0, z1}, {x0, 0, z1}, {x0, h, z1}, {x1, h, z1}}, light, -1, true);
        } else if (z0 > cam.z) {
            list.add({{x0, 0, z0}, {x1, 0, z0}, {x1, h, z0}, {x0, h, z0}}, dark, -1, true);
        }
        // The camera is far above the tallest column, so the roof is always seen. Passing n marks
        // the face for paint_roof_details.
        list.add({{x0, h, z0}, {x1, h, z0}, {x1, h, z1}, {x0, h, z1}}, roof, n, false);
    }
}

void add_cube_faces(FaceList &list, const Camera &cam, float t) {
    static const Vec3 kCentres[4] = {{-8.5f, 11.0f, -4.7f}, {7.6f, 11.3f, -4.0f}, {7.8f, 11.4f, 6.3f},
                                     {-1.0f, 12.1f, -0.3f}};
    // Corner numbers are bits: 4 for p, 2 for q, 1 for r, set on the positive side. Row f here is
    // the face whose normal is kNormals[f], so both tables must keep the same order.
    static const int kQuads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    static const Vec3 kNormals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    const Vec3 camera = {cam.x, cam.d + 2.6f, cam.z};
    for (int j = 0; j < 4; ++j) {
        Vec3 centre = kCentres[j];
        centre.y += 0.25f * std::sin(1.6f * float(j) + 0.5f * t);
        const float hj = 1.4f * float(j);
        const float c = 0.3f * hj + 0.11f * t;
        const float cos_c = std::cos(c), sin_c = std::sin(c);
        // Each cube is a larger shell around a smaller core; the two turn at different rates.
        for (int layer = 0; layer < 2; ++layer) {
            const bool shell = layer == 0;
            const float half = shell ? 1.37f : 0.86f;
            const float a = (shell ? 0.29f : 0.21f) * t + hj;
            const float b = (shell ? 0.2f : -0.17f) * t + hj;
            const float cos_a = std::cos(a), sin_a = std::sin(a), cos_b = std::cos(b), sin_b = std::sin(b);
            // Local (p, q, r) turned about r by b, about q by a and about p by c.
            auto turn = [&](Vec3 v) {
                const float p1 = v.x * cos_b + v.y * sin_b, q1 = v.y * cos_b - v.x * sin_b;
                const float p2 = p1 * cos_a - v.z * sin_a, r2 = v.z * cos_a + p1 * sin_a;
                return Vec3{r2 * cos_c - q1 * sin_c, r2 * sin_c + q1 * cos_c, p2};
            };
            Vec3 corners[8];
            for (int i = 0; i < 8; ++i) {
                const Vec3 local = {(i & 4) ? half : -half, (i & 2) ? half : -half, (i & 1) ? half : -half};
                const Vec3 v = turn(local);
                corners[i] = {centre.x + v.x, centre.y + v.y, centre.z + v.z};
            }
            for (int f = 0; f < 6; ++f) {
                const Vec3 n = turn(kNormals[f]);
                // Light from above, leaning to -x and +z; faces turned away from it get none.
                const float l = std::max(0.0f, n.x * -0.31f + n.y * 0.93f + n.z * 0.17f);
                const float facing =
                    (camera.x - centre.x) * n.x + (camera.y - centre.y) * n.y + (camera.z - centre.z) * n.z;
                // Faces turned away are kept, at about half the opacity, because they show through
                // the translucent front ones.
                const int alpha = facing > 0 ? (shell ? 63 : 104) : (shell ? 31 : 56);
                const Vec3 quad[4] = {corners[kQuads[f][0]], corners[kQuads[f][1]], corners[kQuads[f][2]],
                                      corners[kQuads[f][3]]};
                list.add(quad, rgb(61 + 62 * l, 71 + 62 * l, 97 + 71 * l, alpha), -1, false);
            }
        }
    }
}

// Emits the quad so that it is wound the same way on screen whatever its
// orientation; returns the index of its first vertex in the draw list.
int paint_quad(ImDrawList *dl, const Camera &cam, const Vec3 (&p)[4], ImU32 color, ImVec2 (&s)[4]) {
    for (int i = 0; i < 4; ++i) s[i] = cam.project(p[i]);
    const float cross = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[1].y - s[0].y) * (s[2].x - s[0].x);
    const int first = dl->VtxBuffer.Size;
    // ImGui lays its anti-aliased fringe on the outside only for clockwise shapes, so a negative
    // cross product reverses the order. The points in s stay in the order of p, which
    // fade_to_ground needs.
    if (cross < 0) {
        dl->AddQuadFilled(s[0], s[3], s[2], s[1], color);
    } else {
        dl->AddQuadFilled(s[0], s[1], s[2], s[3], color);
    }
    return first;
}

// Blends a wall's vertices from the ground colour at its foot to the face colour at its top. It
// recolours everything from `first` to the end of the buffer, so it must run before anything else
// is drawn.
void fade_to_ground(ImDrawList *dl, int first, const ImVec2 (&s)[4], ImU32 face) {
    const ImVec2 a((s[0].x + s[1].x) * 0.5f, (s[0].y + s[1].y) * 0.5f);
    const ImVec2 b((s[2].x + s[3].x) * 0.5f, (s[2].y + s[3].y) * 0.5f);
    const ImVec2 ab(b.x - a.x, b.y - a.y);
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    auto channel = [](ImU32 c, int shift) { return float((c >> shift) & 0xFFu); };
    for (int i = first; i < dl->VtxBuffer.Size; ++i) {
        ImDrawVert &v = dl->VtxBuffer[i];
        float m = 1.0f;
        // A wall whose foot and top fall on the same spot has no direction to fade along and keeps
        // its face colour.
        if (len2 > 0.001f) {
            const float u = ((v.pos.x - a.x) * ab.x + (v.pos.y - a.y) * ab.y) / len2;
            m = u < 0 ? 0.0f : (u > 1 ? 1.0f : u * u * (3.0f - 2.0f * u));
        }
        const ImU32 mixed = rgb(channel(kGround, 0) + (channel(face, 0) - channel(kGround, 0)) * m,
                                channel(kGround, 8) + (channel(face, 8) - channel(kGround, 8)) * m,
                                channel(kGround, 16) + (channel(face, 16) - channel(kGround, 16)) * m, 0);
        // Each vertex keeps its own alpha: the outer fringe vertices are transparent, and
        // overwriting that would harden the edges.
        v.col = (v.col & IM_COL32_A_MASK) | (mixed & ~IM_COL32_A_MASK);
    }
}

void paint_flat(ImDrawList *dl, const Camera &cam, float y, float xa, float za, float xb, float zb, ImU32 color) {
    const Vec3 quad[4] = {{xa, y, za}, {xb, y, za}, {xb, y, zb}, {xa, y, zb}};
    ImVec2 s[4];
    paint_quad(dl, cam, quad, color, s);
}

// The specks are a few pixels across and nearly transparent, and the shadows
// lie inside their roof's edges: an anti-aliased fringe adds nothing one can
// see to them, while its thin triangles, for over two thousand quads a
// frame, cost a software renderer more than the rest of the scene together.
void paint_roof_details(ImDrawList *dl, const Camera &cam, int index) {
    const ImDrawListFlags flags = dl->Flags;
    dl->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    const Column *field = columns();
    const Column &c = field[index];
    const float x0 = c.x - c.width / 2, x1 = c.x + c.width / 2;
    const float z0 = c.z - c.depth / 2, z1 = c.z + c.depth / 2;
    for (uint32_t k = 0; k < 24; ++k) {
        // Seeding from the column keeps each speck in place from frame to frame.
        const uint32_t st = c.seed + 173u * k;
        auto u = [st](uint32_t n) { return float(hash32(st + n) & 0xFFFFu) / 65535.0f; };
        // A speck starts at most 0.92 across the roof and is at most 0.05 long, so it ends by 0.97
        // and stays on the roof.
        const float xa = x0 + (0.04f + 0.88f * u(1)) * c.width;
        const float za = z0 + (0.04f + 0.88f * u(2)) * c.depth;
        const float xb = xa + (0.018f + 0.032f * u(3)) * c.width;
        const float zb = za + (0.018f + 0.032f * u(4)) * c.depth;
        paint_flat(dl, cam, c.height, xa, za, xb, zb, (k & 1) ? IM_COL32(235, 237, 244, 18) : IM_COL32(9, 12, 20, 22));
    }
    int shadows = 0;
    // Stops at four shadows, taken in field order and not by nearness.
    for (int n = 0; n < kColumnCount && shadows < 4; ++n) {
        const Column &o = field[n];
        if (n == index || !(o.height > c.height)) continue;
        const float delta = o.height - c.height;
        // A taller column's top is shifted by the height difference, away from the light the cubes
        // use, and cut to this roof. A column 4 higher shifts by 1.24 in x and -0.68 in z.
        const float sx0 = std::max(x0, o.x - o.width / 2 + 0.31f * delta);
        const float sx1 = std::min(x1, o.x + o.width / 2 + 0.31f * delta);
        const float sz0 = std::max(z0, o.z - o.depth / 2 - 0.17f * delta);
        const float sz1 = std::min(z1, o.z + o.depth / 2 - 0.17f * delta);
        if (sx0 >= sx1 || sz0 >= sz1) continue;
        paint_flat(dl, cam, c.height, sx0, sz0, sx1, sz1, IM_COL32(8, 12, 25, 92));
        ++shadows;
    }
    // The faces painted next on this list need the anti-aliasing back.
    dl->Flags = flags;
}

void paint_lights(ImDrawList *dl, const Camera &cam, float t) {
    for (int k = 0; k < 7; ++k) {
        // The phase step of 0.897 is about a seventh of a turn, so the lights start evenly spread;
        // the outer ones circle a little faster and drift out of step.
        const float g = (0.033f * float(k) + 0.4f) * t + 0.897f * float(k);
        const float rho = 0.38f * float(k) + 4.0f;
        const ImVec2 p = cam.project({rho * std::cos(g), 10.3f + 1.5f * std::sin(1.3f * g), rho * std::sin(g)});
        const bool warm = k == 1 || k == 5;
        dl->AddCircleFilled(p, 7.0f, warm ? IM_COL32(188, 80, 66, 10) : IM_COL32(123, 157, 230, 12), 12);
        dl->AddCircleFilled(p, 3.2f, warm ? IM_COL32(220, 108, 87, 35) : IM_COL32(161, 190, 244, 45), 10);
        dl->AddCircleFilled(p, 1.3f, IM_COL32(225, 228, 242, 130), 8);
    }
}

void paint_vignette(ImDrawList *dl, ImVec2 pos, ImVec2 size) {
    const ImU32 edge = IM_COL32(0, 0, 0, 155), clear = IM_COL32(0, 0, 0, 0);
    const float x = pos.x, y = pos.y, w = size.x, h = size.y;
    // Corner colours go clockwise from the top left. The side bands overlap the top and bottom
    // ones, so the corners come out darkest.
    dl->AddRectFilledMultiColor(ImVec2(x, y), ImVec2(x + 0.18f * w, y + h), edge, clear, clear, edge);
    dl->AddRectFilledMultiColor(ImVec2(x + w - 0.18f * w, y), ImVec2(x + w, y + h), clear, edge, edge, clear);
    dl->AddRectFilledMultiColor(ImVec2(x, y), ImVec2(x + w, y + 0.16f * h), edge, edge, clear, clear);
    dl->AddRectFilledMultiColor(ImVec2(x, y + h - 0.16f * h), ImVec2(x + w, y + h), clear, clear, edge, edge);
}

}  // namespace

// Uses the same camera and point as draw_ps2_startup_background, so a ground drawn apart lines up
// with the scene.
ImVec2 ps2_background_glow_center(ImVec2 pos, ImVec2 size, float t) {
    if (!std::isfinite(t)) t = 0.0f;
    return make_camera(pos, size, t).project({0.0f, 4.0f, 0.0f});
}

// The glow's point lies on the axis the camera swings around, so only the descent moves it on
// screen; once that ends at six seconds the ground stays the same for a fixed area.
bool ps2_background_ground_still(float t) { return std::isfinite(t) && t >= 6.0f; }

void draw_ps2_ground(ImDrawList *dl, ImVec2 pos, ImVec2 size, ImVec2 glow) {
    if (!dl || size.x <= 0.0f || size.y <= 0.0f) return;
    dl->AddRectFilled(pos, ImVec2(pos.x + size.x, pos.y + size.y), kGround);
    // Eight faint discs, from 0.376 down to 0.152 of the height in radius, add up towards the
    // middle. No clip rectangle is set here.
    for (int n = 8; n >= 1; --n) dl->AddCircleFilled(glow, (0.032f * float(n) + 0.12f) * size.y, IM_COL32(29, 45, 102, 5), 32);
}

void draw_ps2_startup_background(ImDrawList *dl, ImVec2 pos, ImVec2 size, float t, bool with_ground) {
    if (!dl || size.x <= 0.0f || size.y <= 0.0f) return;
    // A NaN time would reach the depths and break the ordering the sort below requires.
    if (!std::isfinite(t)) t = 0.0f;
    const Camera cam = make_camera(pos, size, t);
    const ImVec2 end(pos.x + size.x, pos.y + size.y);
    dl->PushClipRect(pos, end, true);
    if (with_ground) draw_ps2_ground(dl, pos, size, cam.project({0.0f, 4.0f, 0.0f}));

    FaceList list;
    add_column_faces(list, cam);
    add_cube_faces(list, cam, t);
    for (int i = 0; i < list.count; ++i) {
        Face &f = list.faces[i];
        // The mean of the four corners stands for the whole face.
        f.depth = (cam.depth(f.p[0]) + cam.depth(f.p[1]) + cam.depth(f.p[2]) + cam.depth(f.p[3])) * 0.25f;
    }
    std::sort(list.faces, list.faces + list.count, [](const Face &a, const Face &b) { return a.depth > b.depth; });

    for (int i = 0; i < list.count; ++i) {
        const Face &f = list.faces[i];
        ImVec2 s[4];
        const int first = paint_quad(dl, cam, f.p, f.color, s);
        if (f.shaded) fade_to_ground(dl, first, s, f.color);
        // Painted right after its own roof, so that nearer faces painted later still cover the
        // specks and shadows.
        if (f.column >= 0) paint_roof_details(dl, cam, f.column);
    }
    paint_lights(dl, cam, t);
    paint_vignette(dl, pos, size);
    dl->PopClipRect();
}
