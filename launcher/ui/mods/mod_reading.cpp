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

// The spacings asked for since the last line.
void space_out(ModReading &r) {
    for (; r.gaps > 0; --r.gaps) ImGui::Spacing();
}

// Ends the open stop. The spacings asked for before the next line go into
// it while it stays within the tallest stop (each lies a spacing below
// what the stop holds), else after it.
void close_stop(ModReading &r) {
    if (!r.open) return;
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    if (ImGui::GetItemRectMax().y + float(r.gaps) * spacing - r.top_screen <= r.limit) space_out(r);
    ImGui::EndGroup();
    r.open = false;
    if (!r.stops) return;
    const ImVec2 size = ImGui::GetItemRectSize();
    if (size.x > 0.0f && size.y > 0.0f) r.laid_out = true;
    ImGui::PushID(r.stop_text);
    ImGui::PushID(r.stop_at);
    // A text has no frame padding: its ring gets a label's spacing.
    nav_focusable_last_item("##reading", ImGui::GetStyle().ItemInnerSpacing.x);
    if (ImGui::IsItemFocused()) {
        r.focused = true;
        r.storage->SetInt(r.anchor_key, r.stop_text);
        r.storage->SetInt(r.anchor_key + 1, r.stop_at);
    }
    ImGui::PopID();
    ImGui::PopID();
}

// Before a line of text t whose first byte is at; holds_anchor: the place
// of the stop the focus was on lies on this line, which then begins that
// stop again, under its id.
void begin_line(ModReading &r, int t, int at, bool holds_anchor) {
    const float y = ImGui::GetCursorPosY() + float(r.gaps) * ImGui::GetStyle().ItemSpacing.y;
    if (r.open && (holds_anchor || y + ImGui::GetTextLineHeight() - r.top > r.limit)) close_stop(r);
    space_out(r);
    if (r.open) return;
    ImGui::BeginGroup();
    r.open = true;
    r.top = ImGui::GetCursorPosY();
    r.top_screen = ImGui::GetCursorScreenPos().y;
    r.stop_text = holds_anchor ? r.anchor_text : t;
    r.stop_at = holds_anchor ? r.anchor_at : at;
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
    r.storage = ImGui::GetStateStorage();
    r.anchor_key = ImGui::GetID("##reading_anchor");
    r.anchor_text = r.storage->GetInt(r.anchor_key, 0);
    r.anchor_at = r.storage->GetInt(r.anchor_key + 1, 0);
    r.stops = ImGui::GetScrollMaxY() > 0.0f || r.anchor_text > 0;
    return r;
}

void mod_reading_line(ModReading &r) {
    ++r.text;
    begin_line(r, r.text, 0, r.text == r.anchor_text);
}

void mod_reading_gap(ModReading &r) { ++r.gaps; }

void mod_reading_break(ModReading &r) {
    close_stop(r);
    space_out(r);
}

void mod_reading_end(ModReading &r) {
    mod_reading_break(r);
    // A pane the frame did not lay out (a region skipped) keeps the stop the
    // focus was on.
    if (r.laid_out && !r.focused) r.storage->SetInt(r.anchor_key, 0);
}

void mod_reading_after(ModReading &r, const JnxColor &color, const char *text) {
    if (!mod_fits_after_last_item(ImGui::CalcTextSize(text ? text : "").x)) {
        mod_reading_text(r, color, text);
        return;
    }
    // Numbered as the texts on lines of their own are, so that the texts
    // after it keep their numbers in every width.
    ++r.text;
    ImGui::SameLine();
    mod_text(color, text);
}

void mod_reading_text(ModReading &r, const JnxColor &color, const char *text) {
    if (!text) text = "";
    text_glyphs_note(text);
    const int t = ++r.text;
    const std::vector<Line> lines = wrapped_lines(text, std::max(1.0f, ImGui::GetContentRegionAvail().x));
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        const int at = int(lines[i].begin - text);
        const bool holds_anchor =
            t == r.anchor_text && r.anchor_at >= at && (last || r.anchor_at < int(lines[i + 1].begin - text));
        if (i > 0) push_no_gap();
        begin_line(r, t, at, holds_anchor);
        if (i > 0) ImGui::PopStyleVar();
        if (!last) push_no_gap();
        ImGui::TextUnformatted(lines[i].begin, lines[i].end);
        if (!last) ImGui::PopStyleVar();
    }
    ImGui::PopStyleColor();
}
