// theme_game.ini. Input: the file.
// - Only the sixteen colours can be set, each to whole 8-bit steps, and the
//   count of lines taken is at least the number of colours set.
// - Line ends do not matter: the file with CR LF line ends reads the same.
// - Lines in another section after it change nothing.
// - The colours read, written back as a file of their own, read back the same.
// - Loading the file gives what parsing its text gives.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "fuzz_files.h"
#include "ui/shell/theme/launcher_theme.h"

using fuzz_files::check;

namespace {

bool same(const LauncherThemeOverrides &a, const LauncherThemeOverrides &b) {
    return a.mask == b.mask && memcmp(a.colors, b.colors, sizeof a.colors) == 0;
}

int step(float channel) { return int(lroundf(channel * 255.0f)); }

std::string written(const LauncherThemeOverrides &o) {
    std::string text = "[colors]\n";
    for (int i = 0; i < LAUNCHER_THEME_COLOR_COUNT; ++i) {
        if (!(o.mask & (1u << i))) continue;
        const JnxColor &c = o.colors[i];
        char line[64];
        snprintf(line, sizeof line, "%s = #%02X%02X%02X%02X\n", launcher_theme_color_name(i), step(c.r), step(c.g),
                 step(c.b), step(c.a));
        text += line;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The loader reads the file as text up to its first NUL byte.
    const std::string text(reinterpret_cast<const char *>(data), strnlen(reinterpret_cast<const char *>(data), size));
    LauncherThemeOverrides first;
    const int count = launcher_theme_overrides_parse(text.c_str(), &first);
    check((first.mask >> LAUNCHER_THEME_COLOR_COUNT) == 0, "only the sixteen colours are set");
    check(count >= __builtin_popcount(first.mask), "every colour set was a line taken");
    for (int i = 0; i < LAUNCHER_THEME_COLOR_COUNT; ++i) {
        const float *ch = &first.colors[i].r;
        for (int k = 0; k < 4; ++k) {
            if (!(first.mask & (1u << i))) check(ch[k] == 0.0f, "a colour not set stays zero");
            check(ch[k] >= 0.0f && ch[k] <= 1.0f && fabsf(ch[k] * 255.0f - float(step(ch[k]))) < 1e-3f,
                  "a channel is a whole 8-bit step");
        }
    }

    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    LauncherThemeOverrides other;
    check(launcher_theme_overrides_parse(crlf.c_str(), &other) == count && same(first, other), "CR LF reads the same");
    check(launcher_theme_overrides_parse((text + "\n[other]\naccent = #000000\n").c_str(), &other) == count &&
              same(first, other),
          "another section changes nothing");

    const std::string back = written(first);
    check(launcher_theme_overrides_parse(back.c_str(), &other) == __builtin_popcount(first.mask) && same(first, other),
          "the colours read back");

    static const std::string path = fuzz_files::path("theme_game.ini");
    fuzz_files::write(path, data, size);
    check(launcher_theme_load_game_overrides(path.c_str()) == uint32_t(count), "the load counts as the parse");
    check(same(*launcher_theme_game_overrides(), first), "the load gives the parsed colours");
    return 0;
}
