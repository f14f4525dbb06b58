// Textures fitted into boxes: box art with its placeholder, and plain
// pictures, optionally centred.
#include <stdint.h>

#include <algorithm>

#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

ImTextureID texture_id(const LauncherTexture &t) { return reinterpret_cast<ImTextureID>(uintptr_t(t.id)); }

// Guards the divisions by width and height below as well as the missing texture.
bool usable(const LauncherTexture &t) { return t.id != 0 && t.width > 0 && t.height > 0; }

void boxart_placeholder(ImVec2 p, float w, float h) {
    const LauncherTheme &th = widget_theme();
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const ImVec2 q(p.x + w, p.y + h);
    dl->AddRectFilled(p, q, theme_u32(th.panel_hovered), 6.0f);
    dl->AddRect(p, q, theme_u32(th.border), 6.0f, 0, 1.0f);
    // Every part of the emblem is a fraction of the box's width, while the height only centres it:
    // a box 100 wide gets a body of 52 by about 54.
    const float s = 0.52f * w, t = 1.04f * s;
    const float mx = p.x + w / 2.0f, my = p.y + h / 2.0f;
    const float left = mx - s / 2.0f, top = my - t / 2.0f, right = mx + s / 2.0f, bottom = my + t / 2.0f;
    dl->AddRectFilled(ImVec2(left, top), ImVec2(right, bottom), theme_u32(th.accent_dim), 0.1f * s);
    for (int i = 0; i < 3; ++i) {
        // The bars start at 0.2, 0.44 and 0.68 of the body's width and are 0.12 wide, so the last
        // ends at 0.8 and the row is symmetric.
        const float x = left + (0.2f + 0.24f * float(i)) * s;
        dl->AddRectFilled(ImVec2(x, top - 0.05f * t), ImVec2(x + 0.12f * s, top + 0.1f * t), theme_u32(th.accent),
                          0.03f * s);
    }
    dl->AddRectFilled(ImVec2(left + 0.16f * s, top + 0.3f * t), ImVec2(right - 0.16f * s, bottom - 0.16f * t),
                      theme_u32(th.panel), 0.04f * s);
}

}  // namespace

ImVec2 hero_boxart_size(const LauncherTexture &t, float max_height, float max_width) {
    // Without a picture the box still has a portrait shape, 144 by 200 for a height of 200, so the
    // layout keeps its place for the art.
    if (!usable(t)) return ImVec2(std::min(max_width, 0.72f * max_height), max_height);
    // Fills the height first and falls back to the width if that is too wide: a 400x200 picture in
    // a height of 300 and a width of 450 would be 600 wide, so it becomes 450x225.
    ImVec2 size(max_height * float(t.width) / float(t.height), max_height);
    if (size.x > max_width) size = ImVec2(max_width, max_width * float(t.height) / float(t.width));
    return size;
}

void hero_boxart_centered(const LauncherTexture &t, float max_height, float max_width) {
    const ImVec2 size = hero_boxart_size(t, max_height, max_width);
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (max_width - size.x) / 2.0f);
    const ImVec2 p = ImGui::GetCursorScreenPos();
    if (usable(t)) {
        const ImVec2 q(p.x + size.x, p.y + size.y);
        ImDrawList *dl = ImGui::GetWindowDrawList();
        dl->AddImageRounded(texture_id(t), p, q, ImVec2(0, 0), ImVec2(1, 1), IM_COL32_WHITE, 4.0f);
        dl->AddRect(p, q, theme_u32(widget_theme().border), 4.0f, 0, 1.0f);
    } else {
        boxart_placeholder(p, size.x, size.y);
    }
    // Painting into the draw list does not move the cursor; this reserves the space for what
    // follows.
    ImGui::Dummy(size);
}

ImVec2 image_fit_size(const LauncherTexture &t, float max_width, float max_height) {
    if (!usable(t)) return ImVec2(0, 0);
    // The smaller scale fits both sides, and it may enlarge: 100x50 in a box of 300x100 gets
    // min(3, 2) = 2, so 200x100.
    const float scale = std::min(max_width / float(t.width), max_height / float(t.height));
    return ImVec2(float(t.width) * scale, float(t.height) * scale);
}

void image_fit(const LauncherTexture &t, float max_width, float max_height) {
    if (!usable(t)) {
        // Takes up the whole box, although image_fit_size gives zero here. image_fit_centered
        // counts on it when it centres by max_width.
        ImGui::Dummy(ImVec2(max_width, max_height));
        return;
    }
    ImGui::Image(texture_id(t), image_fit_size(t, max_width, max_height));
}

void image_fit_centered(const LauncherTexture &t, float max_width, float max_height, float available_width) {
    float fitted = max_width;
    if (t.id != 0 && t.width > 0 && t.height >= 1) fitted = image_fit_size(t, max_width, max_height).x;
    const float offset = (available_width - fitted) / 2.0f;
    // Something wider than the available width stays at the left edge instead of starting outside
    // it.
    if (offset > 0.0f) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + offset);
    image_fit(t, max_width, max_height);
}
