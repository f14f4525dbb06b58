/*
 * Checks which palette a console key selects, some values of the finished themes, and how colour
 * overrides are parsed, loaded from a file and applied. The palette is told from the red channel
 * of the accent, and the override tests read a mask with one bit for each colour index. Loaded
 * overrides are shared by the whole process and change themes made afterwards. The test that loads
 * a file therefore ends by loading a missing one, which empties the record for tests that follow.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>

#include "ui/shell/theme/launcher_theme.h"

namespace {

enum Pal { DEF, PSX, PS2, N64, NDS, GB, GBC, GBA, NES, GEN, CDI };

// The accent's red channel differs in every palette except the two
// PlayStation ones, which differ in background_style.
Pal palette_of(const LauncherTheme &t) {
    // The comparisons are exact, so these literals must change together with the palettes. A red
    // value that matches none of them also comes back as DEF.
    const float r = t.accent.r;
    if (r == 0.604f) return DEF;
    if (r == 0.18f) return PSX;
    if (r == 0.26f) return PS2;
    if (r == 0.878f) return N64;
    if (r == 0.078f) return NDS;
    if (r == 0.545f) return GB;
    if (r == 0.859f) return GBC;
    if (r == 0.463f) return GBA;
    if (r == 0.898f) return NES;
    if (r == 0.09f) return GEN;
    if (r == 0.29f) return CDI;
    return DEF;
}

TEST(Theme, ConsoleKeysChooseTheirPalette) {
    // Only a lower-case "ps2" gives PS2; other spellings and longer keys starting that way give
    // PSX. CDI needs the whole key in any case, so "cdix" is DEF, while "gbx", "ndsx" and "nesx"
    // still match by their beginning. Null and empty keys give DEF.
    const struct {
        const char *key;
        Pal want;
    } cases[] = {
        {nullptr, DEF}, {"", DEF},      {"snes", DEF},  {"3do", DEF},  {"vb", DEF},    {"smsgg", DEF},
        {"ps2", PS2},   {"PS2", PSX},   {"Ps2", PSX},   {"ps2x", PSX}, {"psx", PSX},   {"PSX", PSX},
        {"cdi", CDI},   {"CDI", CDI},   {"cDi", CDI},   {"cdix", DEF}, {"cd", DEF},    {"gb", GB},
        {"GB", GB},     {"gbx", GB},    {"gba", GBA},   {"GBA", GBA},  {"gbc", GBC},   {"ge", GEN},
        {"genesis", GEN}, {"nds", NDS}, {"ndsx", NDS},  {"n64", N64},  {"N64", N64},   {"nd", DEF},
        {"nes", NES},   {"nesx", NES},
    };
    for (const auto &c : cases) {
        LauncherTheme t;
        launcher_theme_for_game(&t, c.key);
        EXPECT_EQ(palette_of(t), c.want) << (c.key ? c.key : "(null)");
    }
}

TEST(Theme, SharedValuesAndSwitches) {
    LauncherTheme t;
    launcher_theme_for_game(&t, "nds");
    EXPECT_FLOAT_EQ(t.background.r, 0.035f);
    EXPECT_FLOAT_EQ(t.accent_text.r, 0.02f);
    EXPECT_FLOAT_EQ(t.focus_ring.g, 0.882f);
    EXPECT_FLOAT_EQ(t.scanline_color.a, 0.18f);
    EXPECT_FLOAT_EQ(t.font_size, 18);
    EXPECT_FLOAT_EQ(t.focus_ring_width, 2.5f);
    EXPECT_EQ(t.background_style, 0);
    EXPECT_EQ(t.scanlines, 0);

    launcher_theme_for_game(&t, "ps2");
    EXPECT_EQ(t.background_style, 1);
    EXPECT_FLOAT_EQ(t.panel.a, 0.94f);
    launcher_theme_for_game(&t, "snes");
    EXPECT_EQ(t.scanlines, 1);
    launcher_theme_for_game(&t, "cdi");
    EXPECT_FLOAT_EQ(t.focus_ring.r, 0.941f);
    // Index 15 must mean the focus ring in both lookups. The second compares addresses, so it has
    // to point into the theme passed in, not at a copy.
    EXPECT_STREQ(launcher_theme_color_name(15), "focus_ring");
    EXPECT_EQ(launcher_theme_color_at(&t, 15), &t.focus_ring);
}

// The count is of accepted lines and the mask of colours set, so they differ when a colour is
// repeated: two background lines give count 2 but only bit 0.
struct ParseCase {
    const char *text;
    int count;
    uint32_t mask;
};

TEST(ThemeOverrides, ParsingRules) {
    const ParseCase cases[] = {
        {"[colors]\naccent = #FF000080\n", 1, 1u << 7},
        {"[colors] ; note\naccent = #FF0000\n", 0, 0},  // header too long: section off
        {"accent = #FF0000\n", 0, 0},                    // before any section
        {"[other]\naccent = #FF0000\n[colors]\ntext=#010203\n", 1, 1u << 11},
        {"[colors]\naccent = #FF0000 # red\n", 1, 1u << 7},
        {"[colors]\naccent = #FF0000#00\n", 0, 0},
        {"[colors]\naccent = #ff0000;c\r\n", 1, 1u << 7},
        {"[colors]\nAccent = #FF0000\naccent = FF0000\naccent = #FF00\n= #FF0000\naccent #FF0000\n", 0, 0},
        {"[colors]\n; comment\n\n  background=#000000  \nbackground=#FFFFFF\n", 2, 1u},
        {"[colorsX\nwarn=#000000\n", 1, 1u << 14},  // the eighth character is not examined
        {"", 0, 0},
    };
    for (const ParseCase &c : cases) {
        LauncherThemeOverrides o;
        EXPECT_EQ(launcher_theme_overrides_parse(c.text, &o), c.count) << c.text;
        EXPECT_EQ(o.mask, c.mask) << c.text;
    }
    LauncherThemeOverrides o;
    // Eight digits carry alpha last: 80 is 128, hence 128 / 255.
    launcher_theme_overrides_parse("[colors]\naccent = #FF000080\nbackground=#000000\nbackground=#FFFFFF\n", &o);
    EXPECT_FLOAT_EQ(o.colors[7].r, 1.0f);
    EXPECT_FLOAT_EQ(o.colors[7].g, 0.0f);
    EXPECT_FLOAT_EQ(o.colors[7].a, 128 / 255.0f);
    EXPECT_FLOAT_EQ(o.colors[0].g, 1.0f);  // the later value wins
    // Null text counts nothing, and it also clears the bits the parse before it left in the same
    // struct.
    EXPECT_EQ(launcher_theme_overrides_parse(nullptr, &o), 0);
    EXPECT_EQ(o.mask, 0u);
}

TEST(ThemeOverrides, MalformedLinesAreReportedOnStderr) {
    LauncherThemeOverrides o;
    testing::internal::CaptureStderr();
    launcher_theme_overrides_parse("[colors]\naccent = #FF0000#00\nnope = #000000\naccent #FF0000\n", &o);
    // The whole text is compared, so the third line, which has no equals sign, must be passed over
    // in silence.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "palvo-ui: theme_game.ini: skipped \"accent = #FF0000#00\"\n"
              "palvo-ui: theme_game.ini: skipped \"nope = #000000\"\n");
}

TEST(ThemeOverrides, LoadedFileRecolorsEveryLaterTheme) {
    // mkstemp writes the final name over the X's, so this has to be a writable array.
    char path[] = "/tmp/palvo-theme-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    FILE *f = fdopen(fd, "w");
    std::fputs("[colors]\naccent = #FF000080\n", f);
    // Closing flushes the text to disk before the load reads it, and closes fd as well.
    std::fclose(f);

    EXPECT_EQ(launcher_theme_load_game_overrides(path), 1u);
    EXPECT_EQ(launcher_theme_game_overrides_loaded(), 1);
    // Without the cast the list would mix two types and the loop would not compile.
    for (const char *key : {"nds", "psx", (const char *)nullptr}) {
        LauncherTheme t;
        launcher_theme_for_game(&t, key);
        EXPECT_FLOAT_EQ(t.accent.r, 1.0f);
        EXPECT_FLOAT_EQ(t.accent.a, 128 / 255.0f);
    }
    JnxColor colors[16] = {};
    EXPECT_EQ(launcher_theme_apply_game_overrides(colors), 1u << 7);
    EXPECT_FLOAT_EQ(colors[7].r, 1.0f);

    // A second load replaces the record; a missing file leaves it empty.
    EXPECT_EQ(launcher_theme_load_game_overrides("/nonexistent/theme_game.ini"), 0u);
    EXPECT_EQ(launcher_theme_game_overrides()->mask, 0u);
    LauncherTheme t;
    launcher_theme_for_game(&t, "nds");
    EXPECT_FLOAT_EQ(t.accent.r, 0.078f);
    unlink(path);
}

}  // namespace
