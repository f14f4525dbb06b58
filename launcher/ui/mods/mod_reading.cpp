#include "ui/mods/mod_reading.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ui/mods/mod_widgets.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_text_glyphs.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// The bytes of one UTF-8 character starting at s.
int char_bytes(const char *s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    return c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
}

struct Line {
    const char *begin, *end;
};

// The lines of text wrapped at width as the library wraps them: words that
// do not fit start a new line, a word wider than a line is cut, the blanks
// at a wrap are dropped and a line break ends a line.
std::vector<Line> wrapped_lines(const char *text, float width) {
    std::vector<Line> lines;
    const ImFont *font = ImGui::GetFont();
    const float scale = ImGui::GetFontSize() / font->FontSize;
    const char *end = text + std::strlen(text);
    for (const char *paragraph = text; paragraph <= end;) {
        const char *stop = std::find(paragraph, end, '\n');
        const char *s = paragraph;
        if (s == stop) lines.push_back({s, s});
        while (s < stop) {
            const char *eol = font->CalcWordWrapPositionA(scale, s, stop, width);
            if (eol <= s) eol = std::min(stop, s + char_bytes(s));
            lines.push_back({s, eol});
            s = eol;
            while (s < stop && blank(*s)) ++s;
        }
        if (stop == end) break;
        paragraph = stop + 1;
    }
    return lines;
}

void close_stop(ModReading &r) {
    if (!r.open) return;
    ImGui::EndGroup();
    r.open = false;
    if (!r.stops) return;
    ImGui::PushID(r.count);
    nav_focusable_last_item("##reading");
    ImGui::PopID();
}

// Lines of one text follow each other with no gap, as in a text drawn in
// one piece.
void push_no_gap() {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0.0f));
}

}  // namespace

ModReading mod_reading_begin(void) {
    ModReading r;
    // A stop brought into sight lies a spacing inside the pane's edge; the
    // pane shows what lies within its clip rectangle.
    ImDrawList *list = ImGui::GetWindowDrawList();
    const float shown = list->GetClipRectMax().y - list->GetClipRectMin().y;
    r.limit = std::max(ImGui::GetTextLineHeight(), shown - 2.0f * ImGui::GetStyle().ItemSpacing.y);
    r.stops = ImGui::GetScrollMaxY() > 0.0f;
    return r;
}

void mod_reading_line(ModReading &r) {
    const float y = ImGui::GetCursorPosY();
    if (r.open && y + ImGui::GetTextLineHeight() - r.top > r.limit) close_stop(r);
    if (r.open) return;
    ImGui::BeginGroup();
    r.open = true;
    r.top = y;
    ++r.count;
}

void mod_reading_break(ModReading &r) { close_stop(r); }

void mod_reading_after(ModReading &r, const JnxColor &color, const char *text) {
    if (!mod_fits_after_last_item(ImGui::CalcTextSize(text ? text : "").x)) {
        mod_reading_text(r, color, text);
        return;
    }
    ImGui::SameLine();
    mod_text(color, text);
}

void mod_reading_text(ModReading &r, const JnxColor &color, const char *text) {
    if (!text) text = "";
    text_glyphs_note(text);
    const std::vector<Line> lines = wrapped_lines(text, std::max(1.0f, ImGui::GetContentRegionAvail().x));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        if (i > 0) push_no_gap();
        mod_reading_line(r);
        if (i > 0) ImGui::PopStyleVar();
        if (!last) push_no_gap();
        ImGui::TextUnformatted(lines[i].begin, lines[i].end);
        if (!last) ImGui::PopStyleVar();
    }
    ImGui::PopStyleColor();
}
