#include "ui/mods/mod_widgets.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/imgui_state.h"
#include "ui/shell/kit/launcher_text_glyphs.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

ImVec4 vec(const JnxColor &c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Draws text at pos inside clip (min x, min y, max x, max y) on the current
// window, as it stands.
void draw_text_at(ImVec2 pos, const char *text, const ImVec4 &clip, ImU32 color) {
    if (!text || !text[0]) return;
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), pos, color, text, nullptr, 0.0f,
                                        &clip);
}

// The rectangle of the item just submitted, as a clip rectangle.
ImVec4 item_rect() {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    return ImVec4(min.x, min.y, max.x, max.y);
}

ImVec2 text_size(const char *text) { return ImGui::CalcTextSize(text ? text : "", nullptr, false); }

// Each line of text shortened with an ellipsis to fit the width.
std::string elide_lines(const char *text, float width) {
    text_glyphs_note(text);
    std::string out;
    const char *line = text ? text : "";
    for (;;) {
        const char *end = std::strchr(line, '\n');
        const std::string one = end ? std::string(line, end) : std::string(line);
        out += ImGui::CalcTextSize(one.c_str()).x <= width ? one : elide_right(one.c_str(), width, "\xE2\x80\xA6");
        if (!end) return out;
        out += '\n';
        line = end + 1;
    }
}

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Each line of text broken at spaces to fit the width, a word wider than
// the width broken between characters: a version such as "1.0.0" stays on
// one line, which the library's wrap would break at its dots.
std::string wrapped_at_spaces(const char *text, float width) {
    auto fits = [width](const std::string &line) { return ImGui::CalcTextSize(line.c_str()).x <= width; };
    std::string out, line;
    const char *p = text;
    for (;;) {
        const char *word = p;
        while (*word == ' ') ++word;
        const char *end = word;
        while (*end && *end != ' ' && *end != '\n') ++end;
        if (end > word) {
            const std::string joined = line + std::string(line.empty() ? word : p, end);
            if (fits(joined)) {
                line = joined;
            } else {
                if (!line.empty()) out += line + "\n";
                line.assign(word, end);
                // A word wider than the row goes over more lines.
                while (!fits(line)) {
                    size_t first = 1;
                    while (first < line.size() && continuation_byte(line[first])) ++first;
                    size_t cut = line.size();
                    while (cut > first && !fits(line.substr(0, cut))) {
                        --cut;
                        while (cut > first && continuation_byte(line[cut])) --cut;
                    }
                    out += line.substr(0, cut) + "\n";
                    line.erase(0, cut);
                }
            }
        }
        p = end;
        if (*p == ' ') continue;
        out += line;
        line.clear();
        if (!*p) return out;
        out += '\n';
        ++p;
    }
}

}  // namespace

void mod_push_id(const char *text) { push_id_of_bytes(text); }

ImGuiID mod_widget_id(const char *label) { return id_in_current_scope(label); }

bool mod_collapsing_header(const char *id, const char *text, ImGuiTreeNodeFlags flags) {
    ImGui::PushID(id);
    const bool open = ImGui::CollapsingHeader("##header", flags);
    ImGui::PopID();
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec4 rect = item_rect();
    const ImVec2 pos(rect.x + ImGui::GetFontSize() + style.FramePadding.x * 3.0f, rect.y + style.FramePadding.y);
    draw_text_at(pos, text, rect, ImGui::GetColorU32(ImGuiCol_Text));
    return open;
}

bool mod_selectable(const char *id, const char *text, bool selected, ImVec2 size) {
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    // The text is broken to the width the row shows (it may reach under the
    // list's scroll bar), and a row of a set height grows when its text
    // needs more, so that what a row says reads whole at any width.
    const float row_w = size.x > 0.0f ? size.x : ImGui::GetContentRegionAvail().x;
    const float width = std::max(1.0f, std::min(pos.x + row_w, window_shown_right()) - pos.x);
    text_glyphs_note(text);
    const std::string lines = wrapped_at_spaces(text ? text : "", width);
    const float text_h = text_size(lines.c_str()).y;
    if (size.y <= 0.0f) {
        size.y = text_h;
    } else {
        size.y = std::max(size.y, text_h + ImGui::GetStyle().ItemSpacing.y);
    }
    // A row taller than its text shows the text in its middle; the row
    // stands at the line's top, level with a check box before it, not
    // lowered to the box's text.
    const ImVec2 at(pos.x, pos.y + std::max(0.0f, (size.y - text_h) * 0.5f));
    line_text_at_cursor();
    const bool clicked = ImGui::Selectable(id, selected, 0, size);
    draw_text_at(at, lines.c_str(), item_rect(), ImGui::GetColorU32(ImGuiCol_Text));
    return clicked;
}

bool mod_button(const char *id, const char *text, ImVec2 size) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 fit = text_size(text);
    if (size.x <= 0.0f) size.x = fit.x + style.FramePadding.x * 2.0f;
    if (size.y <= 0.0f) size.y = fit.y + style.FramePadding.y * 2.0f;
    const bool clicked = ImGui::Button(id, size);
    const ImVec4 rect = item_rect();
    const ImVec2 pos(rect.x + std::max(style.FramePadding.x, (rect.z - rect.x - fit.x) * 0.5f),
                     rect.y + (rect.w - rect.y - fit.y) * 0.5f);
    const ImVec4 clip(rect.x + style.FramePadding.x, rect.y, rect.z - style.FramePadding.x, rect.w);
    draw_text_at(pos, text, clip, ImGui::GetColorU32(ImGuiCol_Text));
    return clicked;
}

bool mod_checkbox(const char *id, const char *text, bool *value) {
    bool changed = ImGui::Checkbox(id, value);
    if (text && text[0]) {
        ImGui::SameLine(0.0f, ImGui::GetStyle().ItemInnerSpacing.x);
        ImGui::AlignTextToFramePadding();
        // A long label goes on over more lines beside the box; a window that
        // grows to its content has room for it on one.
        const bool wrap = !window_grows_to_content();
        if (wrap) ImGui::PushTextWrapPos(0.0f);
        ImGui::TextUnformatted(text);
        if (wrap) ImGui::PopTextWrapPos();
        // A disabled text never reports a click.
        if (ImGui::IsItemClicked(ImGuiMouseButton_Left)) {
            *value = !*value;
            changed = true;
        }
    }
    return changed;
}

bool mod_begin_combo(const char *id, const char *preview) {
    const ImGuiStyle &style = ImGui::GetStyle();
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const float width = ImGui::CalcItemWidth();
    const float height = ImGui::GetFrameHeight();
    ImDrawList *box_list = ImGui::GetWindowDrawList();
    const bool open = ImGui::BeginCombo(id, "", 0);
    if (preview && preview[0]) {
        // A preview too long for the box shows an ellipsis where it is cut.
        char shown[256];
        elide_middle(preview, std::max(0.0f, width - height - 2.0f * style.FramePadding.x), shown, sizeof shown);
        const ImVec4 clip(pos.x + style.FramePadding.x, pos.y, pos.x + width - height, pos.y + height);
        box_list->AddText(ImGui::GetFont(), ImGui::GetFontSize(),
                          ImVec2(pos.x + style.FramePadding.x, pos.y + style.FramePadding.y),
                          ImGui::GetColorU32(ImGuiCol_Text), shown, nullptr, 0.0f, &clip);
    }
    return open;
}

void mod_text(const JnxColor &color, const char *text) {
    ImGui::PushStyleColor(ImGuiCol_Text, vec(color));
    text_glyphs_note(text);
    // A window that grows to its content has room for any line.
    const bool grows = window_grows_to_content();
    ImGui::TextUnformatted(grows ? (text ? text : "") : elide_lines(text, ImGui::GetContentRegionAvail().x).c_str());
    ImGui::PopStyleColor();
}

void mod_text_wrapped(const JnxColor &color, const char *text) {
    ImGui::PushStyleColor(ImGuiCol_Text, vec(color));
    ImGui::PushTextWrapPos(0.0f);
    text_glyphs_note(text);
    ImGui::TextUnformatted(text ? text : "");
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

float mod_row_right(void) { return ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x; }

float mod_button_width(const char *text) {
    return text_size(text).x + ImGui::GetStyle().FramePadding.x * 2.0f;
}

bool mod_fits_after_last_item(float width) {
    return ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + width <= mod_row_right() + 0.5f;
}

void mod_same_line_if_fits(float width) {
    if (mod_fits_after_last_item(width)) ImGui::SameLine();
}

void mod_separator(void) {
    ImDrawList *list = ImGui::GetWindowDrawList();
    const float y = ImGui::GetCursorScreenPos().y;
    list->AddLine(ImVec2(list->GetClipRectMin().x, y), ImVec2(list->GetClipRectMax().x, y),
                  ImGui::GetColorU32(ImGuiCol_Separator));
    ImGui::Dummy(ImVec2(0.0f, 0.0f));
}

bool mod_link(const char *id, const char *text, const char *target) {
    const JnxColor &accent = widget_theme().accent;
    mod_text(accent, text);
    if (nav_focusable_last_item(id)) return true;
    const bool hovered = ImGui::IsItemHovered();
    if (!hovered) return false;
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    ImGui::GetWindowDrawList()->AddLine(ImVec2(min.x, max.y - 1.0f), ImVec2(max.x, max.y - 1.0f),
                                        theme_u32(accent), 1.0f);
    ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    if (target && target[0]) tooltip_for_item(target);
    // Hovered also counts the keys' focus; a click must be on the link.
    return ImGui::IsMouseClicked(ImGuiMouseButton_Left) && ImGui::IsMouseHoveringRect(min, max);
}
