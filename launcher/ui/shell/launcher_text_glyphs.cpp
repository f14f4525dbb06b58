#include "ui/shell/launcher_text_glyphs.h"

#include <set>

namespace {

std::set<uint32_t> s_noted;
uint32_t s_version = 0;

// The blocks of the fallback font the launcher draws from: Hangul Jamo, the
// CJK radicals, punctuation, kana and ideographs, Hangul syllables, the
// compatibility ideographs and forms, and the full-width forms.
const uint32_t kBlocks[][2] = {{0x1100, 0x11FF}, {0x2E80, 0x9FFF}, {0xA960, 0xA97F}, {0xAC00, 0xD7AF},
                               {0xF900, 0xFAFF}, {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}};

// The next code point of s, advancing it; 0xFFFD for a malformed sequence.
uint32_t next_codepoint(const unsigned char *&s) {
    const unsigned char c = *s++;
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : (c >= 0xE0 ? 2 : (c >= 0xC0 ? 1 : -1));
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0; --extra) {
        if ((*s & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (*s++ & 0x3F);
    }
    return cp;
}

}  // namespace

bool text_glyph_from_fallback(uint32_t codepoint) {
    for (const auto &block : kBlocks) {
        if (codepoint >= block[0] && codepoint <= block[1]) return true;
    }
    return false;
}

void text_glyphs_note(const char *text) {
    if (!text) return;
    for (const unsigned char *s = reinterpret_cast<const unsigned char *>(text); *s;) {
        if (*s < 0x80) {
            ++s;
            continue;
        }
        const uint32_t cp = next_codepoint(s);
        if (!text_glyph_from_fallback(cp) || s_noted.size() >= size_t(kTextGlyphsMax)) continue;
        if (s_noted.insert(cp).second) ++s_version;
    }
}

uint32_t text_glyphs_version(void) { return s_version; }

std::vector<ImWchar> text_glyph_ranges(void) {
    std::vector<ImWchar> ranges;
    for (auto it = s_noted.begin(); it != s_noted.end();) {
        const uint32_t first = *it;
        uint32_t last = first;
        for (++it; it != s_noted.end() && *it == last + 1; ++it) last = *it;
        ranges.push_back(ImWchar(first));
        ranges.push_back(ImWchar(last));
    }
    ranges.push_back(0);
    return ranges;
}

void text_glyphs_reset(void) {
    s_noted.clear();
    s_version = 0;
}
