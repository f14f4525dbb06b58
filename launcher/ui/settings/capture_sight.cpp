#include "ui/settings/capture_sight.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>

#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_page_sight.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// A stretch of the page, top to bottom in screen coordinates.
struct Span {
    float top = 0.0f, bottom = 0.0f;
    bool set = false;
};

// What the region drew in this pass (a frame laid out again counts anew).
struct Seen {
    int pass = -1;
    Span cell, focus, prompt;
    JnxColor color{};
    char text[256] = "";
};
Seen s_seen;

Seen &seen_now() {
    if (s_seen.pass != ImGui::GetFrameCount()) {
        s_seen = Seen{};
        s_seen.pass = ImGui::GetFrameCount();
    }
    return s_seen;
}

Span last_item() { return {ImGui::GetItemRectMin().y, ImGui::GetItemRectMax().y, true}; }

Span joined(const Span &a, const Span &b) {
    if (!a.set) return b;
    if (!b.set) return a;
    return {std::min(a.top, b.top), std::max(a.bottom, b.bottom), true};
}

bool show(const Span &s) { return page_scroll_to_show(s.top, s.bottom, ImGui::GetStyle().ItemSpacing.y); }

// The pinned prompt's bar runs across the region; its text wraps inside it.
float bar_left() {
    return ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMin().x - ImGui::GetStyle().FramePadding.x;
}
float bar_right() {
    return ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x + ImGui::GetStyle().FramePadding.x;
}
float bar_wrap_width() { return std::max(1.0f, bar_right() - bar_left() - 2.0f * ImGui::GetStyle().FramePadding.x); }

float pinned_height(const char *text) {
    return ImGui::CalcTextSize(text, nullptr, false, bar_wrap_width()).y + 2.0f * ImGui::GetStyle().FramePadding.y;
}

// Room for the pinned prompt beside the span, below it or above it.
Span with_pinned(Span s, bool below, const char *text) {
    if (below) {
        s.bottom += pinned_height(text);
    } else {
        s.top -= pinned_height(text);
    }
    return s;
}

// The prompt as a bar across the region at the edge of its part in sight,
// over the region's content, unless its own place came into sight.
void pin(const JnxColor &color, const char *text, const Span &place, bool below) {
    ImVec2 seen_min, seen_max;
    if (!page_sight_rect(&seen_min, &seen_max)) return;
    ImDrawList *dl = ImGui::GetWindowDrawList();
    const float top = std::max(seen_min.y, dl->GetClipRectMin().y), bottom = std::min(seen_max.y, dl->GetClipRectMax().y);
    if (place.top >= top && place.bottom <= bottom) return;
    const LauncherTheme &th = widget_theme();
    const ImGuiStyle &style = ImGui::GetStyle();
    const float x0 = bar_left(), x1 = bar_right(), height = pinned_height(text);
    const float y0 = below ? bottom - height : top, y1 = y0 + height;
    dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), ImGui::GetColorU32(settings_color(th.background)));
    dl->AddRectFilled(ImVec2(x0, y0), ImVec2(x1, y1), ImGui::GetColorU32(settings_color(th.panel)));
    const float edge = below ? y0 : y1;
    dl->AddLine(ImVec2(x0, edge), ImVec2(x1, edge), ImGui::GetColorU32(settings_color(th.border)));
    dl->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(x0 + style.FramePadding.x, y0 + style.FramePadding.y),
                ImGui::GetColorU32(settings_color(color)), text, nullptr, bar_wrap_width());
}

}  // namespace

void capture_sight_cell(void) { seen_now().cell = last_item(); }

void capture_sight_focus(void) { seen_now().focus = last_item(); }

void capture_sight_prompt(const JnxColor &color, const char *text) {
    Seen &seen = seen_now();
    seen.prompt = text ? last_item() : Span{};
    seen.color = color;
    std::snprintf(seen.text, sizeof seen.text, "%s", text ? text : "");
}

void capture_sight_keep(void) {
    Seen &seen = seen_now();
    const Span cell = seen.cell, focus = seen.focus, prompt = seen.prompt;
    seen.cell = seen.focus = seen.prompt = Span{};
    const Span kept = joined(cell, focus);
    if (!kept.set) return;
    // The page scrolls for the cell, not for the focus: the focus stays on
    // the control that started the capture (out of sight, where it must) and
    // comes back into sight once no capture waits.
    nav_focus_waits();
    if (!prompt.set) {
        show(kept);
        return;
    }
    // Pinned, the prompt goes to the side away from the button, else to its
    // place's side.
    const bool below = cell.set && focus.set ? focus.top < cell.top : prompt.top >= kept.top;
    // The cell first, then the button, then the prompt in its own place.
    if (show(joined(kept, prompt))) return;
    if (cell.set && focus.set && show(with_pinned(kept, below, seen.text))) {
        pin(seen.color, seen.text, prompt, below);
        return;
    }
    if (cell.set && focus.set && show(joined(cell, prompt))) return;
    const Span first = cell.set ? cell : focus;
    if (!show(with_pinned(first, below, seen.text))) show({first.top, first.top, true});
    pin(seen.color, seen.text, prompt, below);
}
