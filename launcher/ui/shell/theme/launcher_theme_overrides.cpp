// The theme_game.ini colour overrides: parsing, loading and applying.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files/launcher_files.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Reads theme_game.ini and keeps its colours for the theme builder. Loading puts the file in a
// buffer, the parser splits it into trimmed lines, and each valid line of the colours section
// stores one colour and sets its bit in the mask. Applying copies just the colours whose bit is
// set. The single set kept here is replaced by every load and must be loaded before the theme is
// built to have an effect.
LauncherThemeOverrides g_game_overrides;
// Records that a load was attempted, not that it found a file or a colour.
int g_game_overrides_loaded = 0;

// The cast matters because isspace is undefined for negative values, which a plain char can hold
// for non-ASCII bytes. Carriage returns count as space, so CRLF files trim correctly.
bool space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes #RRGGBB, or #RRGGBBAA with alpha, and leaves *out alone on failure. The length is tested
// first, so an empty value is never read.
bool parse_hex_color(const char *v, size_t n, JnxColor *out) {
    if ((n != 7 && n != 9) || v[0] != '#') return false;
    int bytes[4] = {0, 0, 0, 255};
    // Length 7 gives three bytes and length 9 gives four. In "#9A5CFF" the first pair is 9 * 16 +
    // 10 = 154, stored as about 0.604.
    for (size_t i = 0; i < (n - 1) / 2; ++i) {
        const int hi = hex_digit(v[1 + 2 * i]), lo = hex_digit(v[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        bytes[i] = hi * 16 + lo;
    }
    *out = JnxColor{bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, n == 9 ? bytes[3] / 255.0f : 1.0f};
    return true;
}

int color_index(const char *key, size_t n) {
    for (int i = 0; i < LAUNCHER_THEME_COLOR_COUNT; ++i) {
        const char *name = launcher_theme_color_name(i);
        // Comparing lengths first keeps "accent" from matching "accent_dim" or "accent2".
        if (std::strlen(name) == n && std::memcmp(name, key, n) == 0) return i;
    }
    return -1;
}

void report(const char *line, size_t n) {
    std::fprintf(stderr, "palvo-ui: theme_game.ini: skipped \"%.*s\"\n", int(n), line);
}

// One trimmed, non-empty line of the colour section. Returns true when a
// colour was taken.
bool parse_color_line(const char *line, size_t n, LauncherThemeOverrides *out) {
    const char *eq = static_cast<const char *>(std::memchr(line, '=', n));
    // A line without '=' is dropped silently, unlike a bad key or colour, which is reported.
    if (!eq) return false;
    size_t key_begin = 0, key_end = size_t(eq - line);
    while (key_begin < key_end && space(line[key_begin])) ++key_begin;
    while (key_end > key_begin && space(line[key_end - 1])) --key_end;

    size_t v = size_t(eq - line) + 1;
    while (v < n && space(line[v])) ++v;
    size_t v_end = n;
    // Starts one past the value's first character so that the colour's own '#' isn't taken for a
    // comment. A ';' cuts anywhere, a '#' only after a space: "#FF8800 # warm" leaves "#FF8800".
    for (size_t i = v + 1; i < n; ++i) {
        if (line[i] == ';' || (line[i] == '#' && space(line[i - 1]))) {
            v_end = i;
            break;
        }
    }
    while (v_end > v && space(line[v_end - 1])) --v_end;

    const int index = color_index(line + key_begin, key_end - key_begin);
    JnxColor color{};
    if (index < 0 || !parse_hex_color(line + v, v_end - v, &color)) {
        report(line, n);
        return false;
    }
    out->colors[index] = color;
    // For accent, colour 7, this sets 0x80. If a key is repeated the last colour wins, though the
    // caller counts both lines.
    out->mask |= 1u << index;
    return true;
}

}  // namespace

// Clears *out before looking at the text, so null or empty text still yields an empty set.
int launcher_theme_overrides_parse(const char *text, LauncherThemeOverrides *out) {
    if (!out) return 0;
    *out = LauncherThemeOverrides{};
    if (!text || !*text) return 0;
    bool in_colors = false;
    int count = 0;
    const char *cursor = text;
    while (*cursor) {
        const char *end = std::strchr(cursor, '\n');
        const char *next = end ? end + 1 : cursor + std::strlen(cursor);
        // The last line may lack a newline; it then ends at the terminator.
        if (!end) end = next;
        const char *b = cursor;
        const char *e = end;
        while (b < e && space(*b)) ++b;
        while (e > b && space(e[-1])) --e;
        cursor = next;
        const size_t n = size_t(e - b);
        if (n == 0) continue;
        if (*b == '[') {
            // "[colors]" is 8 characters long, and testing that first keeps memcmp inside the
            // line. Other section headers switch colour reading off again.
            in_colors = n == 8 && std::memcmp(b + 1, "colors", 6) == 0;
            continue;
        }
        if (*b == ';' || !in_colors) continue;
        if (parse_color_line(b, n, out)) ++count;
    }
    return count;
}

// Returns the mask of overridden colours, not how many there are.
uint32_t launcher_theme_overrides_apply(const LauncherThemeOverrides *overrides, JnxColor *colors) {
    if (!overrides || !colors) return 0;
    for (int i = 0; i < LAUNCHER_THEME_COLOR_COUNT; ++i) {
        if (overrides->mask & (1u << i)) colors[i] = overrides->colors[i];
    }
    return overrides->mask;
}

// With a null path or an unreadable file the text stays null, and parsing it clears the overrides
// of an earlier load. The result counts accepted lines; it isn't a mask.
uint32_t launcher_theme_load_game_overrides(const char *path) {
    char *text = nullptr;
    if (path) {
        if (FILE *file = launcher_file_open_read(path)) {
            // One byte more than is read, for the terminator the parser relies on; text past 65536
            // bytes is ignored.
            text = static_cast<char *>(std::malloc(65537));
            if (text) {
                const size_t got = std::fread(text, 1, 65536, file);
                text[got] = '\0';
            }
            std::fclose(file);
        }
    }
    const int count = launcher_theme_overrides_parse(text, &g_game_overrides);
    std::free(text);
    g_game_overrides_loaded = 1;
    return uint32_t(count);
}

const LauncherThemeOverrides *launcher_theme_game_overrides(void) { return &g_game_overrides; }

int launcher_theme_game_overrides_loaded(void) { return g_game_overrides_loaded; }

uint32_t launcher_theme_apply_game_overrides(JnxColor *colors) {
    return launcher_theme_overrides_apply(&g_game_overrides, colors);
}
