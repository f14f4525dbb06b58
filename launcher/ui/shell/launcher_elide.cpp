// Eliding: the end of a path is what tells paths apart, so elide_left drops
// its start; a file name keeps its start and its extension; a title keeps
// its start.
#include <cstring>
#include <string>
#include <vector>

#include "ui/shell/launcher_widgets.h"
#include "ui/shell/utf8_cut.h"
#include "ui/shell/launcher_text_glyphs.h"

namespace {

const char kEllipsis[] = "\xE2\x80\xA6";  // U+2026

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Copies a text that fits whole (a null one as ""); true also when there is
// no output to fill, false when the text must be shortened.
bool copied_whole(const char **text, float max_width, char *out, size_t out_size) {
    if (!out || out_size == 0) return true;
    if (!*text) *text = "";
    text_glyphs_note(*text);
    if (ImGui::CalcTextSize(*text).x > max_width) return false;
    utf8_copy(out, out_size, *text);
    return true;
}

}  // namespace

void elide_left(const char *text, float max_width, char *out, size_t out_size) {
    if (copied_whole(&text, max_width, out, out_size)) return;
    const size_t length = std::strlen(text);
    char work[320];
    const size_t room = sizeof work - sizeof kEllipsis;  // bytes left for the text after "…"
    std::memcpy(work, kEllipsis, sizeof kEllipsis - 1);
    for (size_t k = 1; k < length; ++k) {
        if (continuation(text[k])) continue;
        const size_t n = utf8_fit(text + k, length - k, room);
        std::memcpy(work + sizeof kEllipsis - 1, text + k, n);
        work[sizeof kEllipsis - 1 + n] = '\0';
        if (ImGui::CalcTextSize(work).x <= max_width) {
            utf8_copy(out, out_size, work);
            return;
        }
    }
    utf8_copy(out, out_size, kEllipsis);
}

void elide_middle(const char *text, float max_width, char *out, size_t out_size) {
    if (copied_whole(&text, max_width, out, out_size)) return;
    const size_t length = std::strlen(text);
    std::vector<size_t> starts;  // byte offset of every character, then the end
    for (size_t i = 0; i < length; ++i)
        if (!continuation(text[i])) starts.push_back(i);
    const size_t chars = starts.size();
    starts.push_back(length);
    std::string candidate;
    // k characters kept, two thirds of them from the start; the width grows
    // with k, so the longest that fits is found by halving.
    auto form = [&](size_t k) {
        const size_t head = k - k / 3, tail = k / 3;
        candidate.assign(text, starts[head]);
        candidate += kEllipsis;
        candidate.append(text + starts[chars - tail], length - starts[chars - tail]);
        return candidate.size() < out_size && ImGui::CalcTextSize(candidate.c_str()).x <= max_width;
    };
    size_t lo = 0, hi = chars > 0 ? chars - 1 : 0;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (form(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    form(lo);
    utf8_copy(out, out_size, candidate.c_str());
}

std::string elide_right(const char *text, float max_width, const char *ellipsis) {
    std::string cut = text ? text : "";
    text_glyphs_note(cut.c_str());
    if (ImGui::CalcTextSize(cut.c_str()).x <= max_width) return cut;
    std::string candidate;
    while (!cut.empty()) {
        candidate = cut + ellipsis;
        if (ImGui::CalcTextSize(candidate.c_str()).x <= max_width) return candidate;
        size_t end = cut.size() - 1;
        while (end > 0 && continuation(cut[end])) --end;
        cut.resize(end);
    }
    return ellipsis;
}

std::string one_line_text(const char *text) {
    std::string out;
    for (const char *p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c < 0x20 || c == 0x7f) {
            out += "\xEF\xBF\xBD";
        } else {
            out += *p;
        }
    }
    text_glyphs_note(out.c_str());
    return out;
}
