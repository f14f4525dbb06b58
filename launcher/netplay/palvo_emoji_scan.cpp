// Emoji clusters in UTF-8 text: a single emoji with its presentation
// selector, skin tone or tag sequence, a keycap, a flag of two regional
// indicators, or several of these joined by zero-width joiners. Every read
// stays inside the given length.
#include "netplay/palvo_emoji.h"

namespace {

// In order: the selector asking for emoji presentation, the zero-width joiner, the enclosing
// keycap mark, and the tag that ends a tag sequence.
const uint32_t kVs16 = 0xFE0F, kZwj = 0x200D, kKeycap = 0x20E3, kCancelTag = 0xE007F;

// Both ends are included. The tables must stay sorted and free of overlaps, because in() searches
// them by halving.
struct Range {
    uint32_t first, last;
};

// Emoji by themselves.
const Range kDefault[] = {
    {0x231A, 0x231B},   {0x23E9, 0x23EC},   {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},
    {0x2614, 0x2615},   {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
    {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},   {0x26D4, 0x26D4},
    {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},   {0x26FA, 0x26FA},   {0x26FD, 0x26FD},
    {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},
    {0x2753, 0x2755},   {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F201, 0x1F201}, {0x1F21A, 0x1F21A}, {0x1F22F, 0x1F22F},
    {0x1F232, 0x1F236}, {0x1F238, 0x1F23A}, {0x1F250, 0x1F251}, {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF},
    {0x1F7E0, 0x1F7EB}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
};

// Emoji only when a presentation selector follows.
const Range kWithSelector[] = {
    {0x00A9, 0x00A9},   {0x00AE, 0x00AE},   {0x203C, 0x203C},   {0x2049, 0x2049},   {0x2122, 0x2122},
    {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21A9, 0x21AA},   {0x2328, 0x2328},   {0x23CF, 0x23CF},
    {0x23ED, 0x23EF},   {0x23F1, 0x23F2},   {0x23F8, 0x23FA},   {0x24C2, 0x24C2},   {0x25AA, 0x25AB},
    {0x25B6, 0x25B6},   {0x25C0, 0x25C0},   {0x25FB, 0x25FC},   {0x2600, 0x2604},   {0x260E, 0x260E},
    {0x2611, 0x2611},   {0x2618, 0x2618},   {0x261D, 0x261D},   {0x2620, 0x2620},   {0x2622, 0x2623},
    {0x2626, 0x2626},   {0x262A, 0x262A},   {0x262E, 0x262F},   {0x2638, 0x263A},   {0x2640, 0x2640},
    {0x2642, 0x2642},   {0x265F, 0x2660},   {0x2663, 0x2663},   {0x2665, 0x2666},   {0x2668, 0x2668},
    {0x267B, 0x267B},   {0x267E, 0x267E},   {0x2692, 0x2692},   {0x2694, 0x2697},   {0x2699, 0x2699},
    {0x269B, 0x269C},   {0x26A0, 0x26A0},   {0x26A2, 0x26A7},   {0x26B0, 0x26B1},   {0x26C8, 0x26CD},
    {0x26CF, 0x26CF},   {0x26D1, 0x26D1},   {0x26D3, 0x26D3},   {0x26E9, 0x26E9},   {0x26EB, 0x26F1},
    {0x26F4, 0x26F4},   {0x26F7, 0x26F9},   {0x2702, 0x2704},   {0x2708, 0x2709},   {0x270C, 0x270D},
    {0x270F, 0x270F},   {0x2712, 0x2712},   {0x2714, 0x2714},   {0x2716, 0x2716},   {0x271D, 0x271D},
    {0x2721, 0x2721},   {0x2733, 0x2734},   {0x2744, 0x2744},   {0x2747, 0x2747},   {0x2763, 0x2764},
    {0x27A1, 0x27A1},   {0x2934, 0x2935},   {0x2B05, 0x2B07},   {0x3030, 0x3030},   {0x303D, 0x303D},
    {0x3297, 0x3297},   {0x3299, 0x3299},   {0x1F170, 0x1F171}, {0x1F17E, 0x1F17F}, {0x1F202, 0x1F202},
    {0x1F237, 0x1F237},
};

template <size_t N>
bool in(const Range (&table)[N], uint32_t c) {
    // The search keeps to the half-open span lo to hi, and an empty span means that no range holds
    // c.
    size_t lo = 0, hi = N;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (c < table[mid].first) {
            hi = mid;
        } else if (c > table[mid].last) {
            lo = mid + 1;
        } else {
            return true;
        }
    }
    return false;
}

// These also lie inside the 0x1F300 to 0x1F64F range of kDefault, so a skin tone standing alone
// counts as an emoji.
bool skin_tone(uint32_t c) { return c >= 0x1F3FB && c <= 0x1F3FF; }
// Twenty-six code points, one for each letter A to Z.
bool regional(uint32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
// Leaves out kCancelTag, so that the tag loop stops on it.
bool tag(uint32_t c) { return c >= 0xE0020 && c <= 0xE007E; }
bool keycap_base(uint32_t c) { return c == '#' || c == '*' || (c >= '0' && c <= '9'); }
bool continuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }

// One code point from s[0..n), n >= 1: a complete sequence gives its value
// (no overlong or surrogate checks); anything else U+FFFD and one byte.
size_t decode(const unsigned char *s, size_t n, uint32_t *out) {
    const unsigned char b = s[0];
    if (b < 0x80) {
        *out = b;
        return 1;
    }
    size_t len = 0;
    uint32_t c = 0;
    // The lead byte gives the length and the top bits of the value. F0 9F 98 80 starts with 0 and
    // takes in six bits from each further byte, giving 0x1F600.
    if ((b & 0xE0u) == 0xC0u) {
        len = 2;
        c = b & 0x1Fu;
    } else if ((b & 0xF0u) == 0xE0u) {
        len = 3;
        c = b & 0x0Fu;
    } else if ((b & 0xF8u) == 0xF0u) {
        len = 4;
        c = b & 0x07u;
    }
    // Covers a stray continuation byte, an impossible lead byte and a sequence cut off by the end
    // of the text. Taking one byte lets the scan pick up again at the next one.
    if (len == 0 || n < len) {
        *out = 0xFFFD;
        return 1;
    }
    for (size_t i = 1; i < len; ++i) {
        if (!continuation(s[i])) {
            *out = 0xFFFD;
            return 1;
        }
        c = (c << 6) | (s[i] & 0x3Fu);
    }
    *out = c;
    return len;
}

// The length of the element that starts at s, or 0.
size_t scan_element(const unsigned char *s, size_t n) {
    // Happens when a joiner is the last thing in the text; decode needs at least one byte.
    if (n == 0) return 0;
    uint32_t d = 0;
    const size_t e = decode(s, n, &d);
    uint32_t next = 0;
    if (regional(d)) {
        // A lone indicator is still an element. At most two are taken, so a run of four gives two
        // flags on successive scans.
        if (e == n) return e;
        const size_t k = decode(s + e, n - e, &next);
        return regional(next) ? e + k : e;
    }
    if (keycap_base(d)) {
        if (e == n) return 0;
        // The selector is optional: "1", U+FE0F, U+20E3 takes 1 + 3 + 3 = 7 bytes. Without the
        // keycap mark the digit or sign is ordinary text.
        size_t at = e + decode(s + e, n - e, &next);
        if (next == kVs16) {
            if (at == n) return 0;
            at += decode(s + at, n - at, &next);
        }
        return next == kKeycap ? at : 0;
    }
    if (in(kDefault, d)) {
        // result is the length accepted so far, while next and k describe the code point after it.
        // k is added only once that code point is known to belong.
        size_t result = e;
        if (result == n) return result;
        size_t k = decode(s + result, n - result, &next);
        if (next == kVs16) {
            result += k;
            if (result == n) return result;
            k = decode(s + result, n - result, &next);
        }
        if (skin_tone(next)) {
            // A skin tone that is itself the base does not take a second one.
            if (skin_tone(d)) return result;
            result += k;
            if (result == n) return result;
            k = decode(s + result, n - result, &next);
        }
        if (tag(next)) {
            // Tags count only when the cancel tag closes them. U+1F3F4 with five tags and the
            // cancel tag is 4 + 20 + 4 = 28 bytes; if the run breaks off, only the part before the
            // tags is returned.
            size_t at = result + k;
            while (at < n) {
                at += decode(s + at, n - at, &next);
                if (tag(next)) continue;
                return next == kCancelTag ? at : result;
            }
            return result;
        }
        return result;
    }
    if (in(kWithSelector, d)) {
        if (e == n) return 0;
        const size_t k = decode(s + e, n - e, &next);
        // Without the selector these characters stay text. A heart U+2764 with U+FE0F is an
        // element of 6 bytes.
        if (next != kVs16) return 0;
        size_t result = e + k;
        if (result == n) return result;
        const size_t t = decode(s + result, n - result, &next);
        // Here a skin tone is taken only after the selector.
        if (skin_tone(next)) result += t;
        return result;
    }
    return 0;
}

// How far a scan steps over a position that starts no element.
size_t step(const unsigned char *s, size_t n) {
    uint32_t ignored = 0;
    // At least 1, so the scan always moves forward, and a whole character is passed over at once
    // when it is well formed.
    return decode(s, n, &ignored);
}

}  // namespace

extern "C" int palvo_emoji_scan(const char *text, size_t length, size_t start, size_t *out_offset,
                                size_t *out_length) {
    if (!text || !out_offset || !out_length) return 0;
    const unsigned char *s = reinterpret_cast<const unsigned char *>(text);
    // A start at or past length skips the loop and finds nothing.
    for (size_t p = start; p < length;) {
        const size_t element = scan_element(s + p, length - p);
        if (element == 0) {
            p += step(s + p, length - p);
            continue;
        }
        size_t end = p + element;
        // A joiner is taken only together with an element after it, so a trailing joiner stays
        // outside the cluster. Three 4-byte emoji with two joiners make one cluster of 4 + 3 + 4 +
        // 3 + 4 = 18 bytes.
        while (end < length) {
            uint32_t c = 0;
            const size_t k = decode(s + end, length - end, &c);
            if (c != kZwj) break;
            const size_t joined = scan_element(s + end + k, length - end - k);
            if (joined == 0) break;
            end += k + joined;
        }
        *out_offset = p;
        *out_length = end - p;
        return 1;
    }
    return 0;
}
