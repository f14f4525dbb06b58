// The built-in palettes and the choice of palette by console key.
#include <cstddef>
#include <cstring>

#include "ui/shell/theme/launcher_theme.h"

// Turns a console key into a complete LauncherTheme. palette_for picks a constant palette from the
// key's first letters, and launcher_theme_for_game widens its thirteen colours to sixteen, lays
// the theme_game.ini overrides over them and copies the result into the theme's fields. The name
// table, the field table and the override mask share one colour numbering, so they have to change
// together. Overrides are read only while a theme is being built, so they must be loaded before
// that call. g_th starts out null and is not set by the functions here.
const LauncherTheme *g_th = nullptr;

namespace {

// The thirteen colours that differ between palettes, in field order from
// background to text_muted.
struct Palette {
    // Positions matter, since the values are copied by index: 7 is accent and 10 is accent2. An
    // initializer with too few entries still compiles and leaves the last colours as transparent
    // black.
    JnxColor colors[13];
    int32_t background_style;
    int32_t scanlines;
};

// Channels run from 0 to 1 and alpha defaults to opaque. For example, rgb(0.604f, 0.361f, 1.0f) is
// #9A5CFF, since 154 / 255 is about 0.604 and 92 / 255 about 0.361.
constexpr JnxColor rgb(float r, float g, float b, float a = 1.0f) { return JnxColor{r, g, b, a}; }

// Used for a null, empty or unrecognised key. Like kNes and kGenesis, it turns the scanline
// overlay on.
const Palette kDefault = {{rgb(0.039f, 0.051f, 0.086f), rgb(0.071f, 0.09f, 0.145f), rgb(0.078f, 0.102f, 0.157f),
                           rgb(0.125f, 0.165f, 0.243f), rgb(0.106f, 0.137f, 0.208f), rgb(0.145f, 0.188f, 0.278f),
                           rgb(0.169f, 0.208f, 0.314f), rgb(0.604f, 0.361f, 1.0f), rgb(0.431f, 0.247f, 0.812f),
                           rgb(1, 1, 1), rgb(0.604f, 0.361f, 1.0f), rgb(0.925f, 0.933f, 0.965f),
                           rgb(0.529f, 0.565f, 0.659f)},
                          0, 1};

const Palette kPsx = {{rgb(0.039f, 0.047f, 0.078f), rgb(0.063f, 0.078f, 0.122f), rgb(0.071f, 0.094f, 0.149f),
                       rgb(0.11f, 0.153f, 0.251f), rgb(0.086f, 0.114f, 0.18f), rgb(0.129f, 0.176f, 0.271f),
                       rgb(0.157f, 0.196f, 0.282f), rgb(0.18f, 0.49f, 1.0f), rgb(0.102f, 0.353f, 0.839f), rgb(1, 1, 1),
                       rgb(0.18f, 0.49f, 1.0f), rgb(0.91f, 0.925f, 0.961f), rgb(0.494f, 0.541f, 0.639f)},
                      0, 0};

// The one palette with background_style 1 and with alpha below 1: panels at 0.94 and 0.97 and the
// border at 0.72, so what lies behind them shows through a little.
const Palette kPs2 = {{rgb(0.012f, 0.028f, 0.075f), rgb(0.025f, 0.09f, 0.21f), rgb(0.025f, 0.055f, 0.115f, 0.94f),
                       rgb(0.04f, 0.09f, 0.18f, 0.97f), rgb(0.055f, 0.105f, 0.19f), rgb(0.08f, 0.16f, 0.29f),
                       rgb(0.16f, 0.3f, 0.49f, 0.72f), rgb(0.26f, 0.58f, 1.0f), rgb(0.12f, 0.32f, 0.7f), rgb(1, 1, 1),
                       rgb(0.18f, 0.49f, 1.0f), rgb(0.94f, 0.96f, 1.0f), rgb(0.66f, 0.76f, 0.9f)},
                      1, 0};

// Accent and accent2 are different hues here, red and blue, whereas kDefault and kPsx use one
// colour for both.
const Palette kN64 = {{rgb(0.075f, 0.078f, 0.086f), rgb(0.106f, 0.11f, 0.122f), rgb(0.098f, 0.102f, 0.114f),
                       rgb(0.145f, 0.153f, 0.169f), rgb(0.125f, 0.129f, 0.145f), rgb(0.176f, 0.184f, 0.204f),
                       rgb(0.204f, 0.212f, 0.235f), rgb(0.878f, 0.227f, 0.184f), rgb(0.686f, 0.145f, 0.114f),
                       rgb(1, 1, 1), rgb(0.204f, 0.451f, 0.878f), rgb(0.929f, 0.933f, 0.945f),
                       rgb(0.541f, 0.557f, 0.596f)},
                      0, 0};

const Palette kNds = {{rgb(0.035f, 0.043f, 0.055f), rgb(0.059f, 0.071f, 0.086f), rgb(0.075f, 0.086f, 0.102f),
                       rgb(0.114f, 0.133f, 0.157f), rgb(0.094f, 0.11f, 0.129f), rgb(0.133f, 0.165f, 0.192f),
                       rgb(0.204f, 0.235f, 0.267f), rgb(0.078f, 0.788f, 0.886f), rgb(0.047f, 0.553f, 0.667f),
                       rgb(0.02f, 0.043f, 0.055f), rgb(0.329f, 0.573f, 0.929f), rgb(0.925f, 0.941f, 0.957f),
                       rgb(0.557f, 0.596f, 0.639f)},
                      0, 0};

// The accent text repeats the background colour, because dark text reads better on this bright
// green accent than white would.
const Palette kGb = {{rgb(0.043f, 0.055f, 0.031f), rgb(0.071f, 0.09f, 0.051f), rgb(0.082f, 0.102f, 0.059f),
                      rgb(0.122f, 0.153f, 0.086f), rgb(0.098f, 0.125f, 0.071f), rgb(0.141f, 0.176f, 0.098f),
                      rgb(0.18f, 0.22f, 0.125f), rgb(0.545f, 0.675f, 0.059f), rgb(0.376f, 0.51f, 0.098f),
                      rgb(0.043f, 0.055f, 0.031f), rgb(0.604f, 0.361f, 1.0f), rgb(0.914f, 0.929f, 0.878f),
                      rgb(0.545f, 0.573f, 0.475f)},
                     0, 0};

const Palette kGbc = {{rgb(0.055f, 0.039f, 0.063f), rgb(0.09f, 0.063f, 0.102f), rgb(0.102f, 0.071f, 0.114f),
                       rgb(0.157f, 0.106f, 0.176f), rgb(0.129f, 0.09f, 0.145f), rgb(0.18f, 0.125f, 0.204f),
                       rgb(0.235f, 0.161f, 0.263f), rgb(0.859f, 0.239f, 0.616f), rgb(0.643f, 0.157f, 0.451f),
                       rgb(1, 1, 1), rgb(0.604f, 0.361f, 1.0f), rgb(0.937f, 0.918f, 0.945f),
                       rgb(0.596f, 0.541f, 0.62f)},
                      0, 0};

const Palette kGba = {{rgb(0.047f, 0.043f, 0.09f), rgb(0.082f, 0.075f, 0.145f), rgb(0.094f, 0.086f, 0.165f),
                       rgb(0.145f, 0.133f, 0.247f), rgb(0.118f, 0.11f, 0.2f), rgb(0.161f, 0.149f, 0.271f),
                       rgb(0.204f, 0.188f, 0.325f), rgb(0.463f, 0.427f, 0.945f), rgb(0.325f, 0.29f, 0.741f),
                       rgb(1, 1, 1), rgb(0.463f, 0.427f, 0.945f), rgb(0.922f, 0.918f, 0.957f),
                       rgb(0.525f, 0.51f, 0.647f)},
                      0, 0};

const Palette kNes = {{rgb(0.051f, 0.055f, 0.063f), rgb(0.086f, 0.094f, 0.106f), rgb(0.098f, 0.106f, 0.118f),
                       rgb(0.149f, 0.161f, 0.18f), rgb(0.125f, 0.137f, 0.153f), rgb(0.173f, 0.188f, 0.212f),
                       rgb(0.2f, 0.216f, 0.239f), rgb(0.898f, 0.196f, 0.153f), rgb(0.659f, 0.118f, 0.09f),
                       rgb(1, 1, 1), rgb(0.898f, 0.196f, 0.153f), rgb(0.925f, 0.925f, 0.933f),
                       rgb(0.541f, 0.557f, 0.588f)},
                      0, 1};

const Palette kGenesis = {{rgb(0.035f, 0.047f, 0.075f), rgb(0.059f, 0.082f, 0.129f), rgb(0.067f, 0.094f, 0.149f),
                           rgb(0.106f, 0.153f, 0.235f), rgb(0.082f, 0.114f, 0.176f), rgb(0.122f, 0.173f, 0.263f),
                           rgb(0.149f, 0.204f, 0.298f), rgb(0.09f, 0.635f, 0.902f), rgb(0.055f, 0.451f, 0.702f),
                           rgb(1, 1, 1), rgb(0.09f, 0.635f, 0.902f), rgb(0.914f, 0.929f, 0.961f),
                           rgb(0.498f, 0.545f, 0.643f)},
                          0, 1};

// Its accent2, colour 10, also serves as the focus ring, which launcher_theme_for_game picks by
// recognising this palette.
const Palette kCdi = {{rgb(0.025f, 0.043f, 0.059f), rgb(0.043f, 0.086f, 0.106f), rgb(0.055f, 0.098f, 0.122f),
                       rgb(0.075f, 0.149f, 0.176f), rgb(0.075f, 0.133f, 0.157f), rgb(0.102f, 0.192f, 0.22f),
                       rgb(0.153f, 0.267f, 0.298f), rgb(0.29f, 0.855f, 0.784f), rgb(0.161f, 0.647f, 0.592f),
                       rgb(0.02f, 0.082f, 0.086f), rgb(0.941f, 0.757f, 0.388f), rgb(0.937f, 0.957f, 0.949f),
                       rgb(0.58f, 0.694f, 0.706f)},
                      0, 0};

// These are the keys of theme_game.ini, compared exactly and with case. Order must follow
// kColorMembers, and no entry may be missing, because color_index passes each name to strlen.
const char *const kColorNames[LAUNCHER_THEME_COLOR_COUNT] = {
    "background", "background2", "panel", "panel_hovered", "control",   "control_hovered", "border", "accent",
    "accent_dim", "accent_text", "accent2", "text",        "text_muted", "good",           "warn",   "focus_ring"};

// Pointers to members map a colour number to its field without relying on how the struct is laid
// out: entry 7 reaches accent.
JnxColor LauncherTheme::*const kColorMembers[LAUNCHER_THEME_COLOR_COUNT] = {
    &LauncherTheme::background,      &LauncherTheme::background2, &LauncherTheme::panel,
    &LauncherTheme::panel_hovered,   &LauncherTheme::control,     &LauncherTheme::control_hovered,
    &LauncherTheme::border,          &LauncherTheme::accent,      &LauncherTheme::accent_dim,
    &LauncherTheme::accent_text,     &LauncherTheme::accent2,     &LauncherTheme::text,
    &LauncherTheme::text_muted,      &LauncherTheme::good,        &LauncherTheme::warn,
    &LauncherTheme::focus_ring};

// Clears the bit that separates lower from upper case in ASCII, so 'b' (0x62) becomes 'B' (0x42).
// It suits letters only: '6' (0x36) would turn into 0x16, which is why digits are compared
// directly.
char upper(char c) { return char(c & ~0x20); }

// Looks at no more than three characters except in the CD-i and PS2 tests, so longer keys with a
// known beginning still match. Characters beyond the end of a short key read as '\0', which
// matches no letter.
const Palette &palette_for(const char *key) {
    if (!key) return kDefault;
    const size_t n = std::strlen(key);
    const char c0 = n > 0 ? key[0] : '\0';
    const char c1 = n > 1 ? key[1] : '\0';
    const char c2 = n > 2 ? key[2] : '\0';
    // Every key starting with C ends here. "cdi" in either case gives kCdi; the length test sends
    // a longer key such as "cdi2" to the default.
    if (upper(c0) == 'C') {
        return (upper(c1) == 'D' && upper(c2) == 'I' && n == 3) ? kCdi : kDefault;
    }
    // Has to come before the prefix test below, which "ps2" would also pass and so receive kPsx.
    if (std::strcmp(key, "ps2") == 0) return kPs2;
    if ((c0 == 'p' || c0 == 'P') && upper(c1) == 'S') return kPsx;
    if (upper(c0) == 'G') {
        // The third letter decides between the Game Boy palettes: "gba" gives kGba, "gbc" gives
        // kGbc, and "gb", whose third character reads as '\0', gives kGb.
        if (upper(c1) == 'B') {
            if (upper(c2) == 'A') return kGba;
            if (upper(c2) == 'C') return kGbc;
            return kGb;
        }
        if (upper(c1) == 'E') return kGenesis;
        return kDefault;
    }
    if (upper(c0) == 'N') {
        if (upper(c1) == 'D' && upper(c2) == 'S') return kNds;
        if (c1 == '6' && c2 == '4') return kN64;
        if (upper(c1) == 'E' && upper(c2) == 'S') return kNes;
        return kDefault;
    }
    return kDefault;
}

}  // namespace

const char *launcher_theme_color_name(int index) {
    return index >= 0 && index < LAUNCHER_THEME_COLOR_COUNT ? kColorNames[index] : nullptr;
}

// The returned pointer leads into the caller's theme, so writing through it changes that theme,
// and it lasts only as long as the theme does. A null theme or an index outside 0 to 15 gives
// null.
JnxColor *launcher_theme_color_at(LauncherTheme *theme, int index) {
    if (!theme || index < 0 || index >= LAUNCHER_THEME_COLOR_COUNT) return nullptr;
    return &(theme->*kColorMembers[index]);
}

// Fills the caller's theme in place and returns the same pointer. Whatever the theme held before
// is wiped, so colours edited through launcher_theme_color_at are lost when it is built again.
LauncherTheme *launcher_theme_for_game(LauncherTheme *theme, const char *console_key) {
    if (!theme) return theme;
    const Palette &p = palette_for(console_key);
    *theme = LauncherTheme{};
    JnxColor colors[LAUNCHER_THEME_COLOR_COUNT];
    for (int i = 0; i < 13; ++i) colors[i] = p.colors[i];
    colors[13] = rgb(0.275f, 0.89f, 0.608f);                                      // good
    colors[14] = rgb(0.961f, 0.698f, 0.235f);                                     // warn
    // Compares addresses, not colours, which works because palette_for returns a reference to the
    // constant itself. A copy of the palette taken above would never match.
    colors[15] = &p == &kCdi ? kCdi.colors[10] : rgb(0.22f, 0.882f, 0.902f);  // focus_ring
    // Runs once all sixteen slots are filled, so good, warn and focus_ring can be overridden too.
    // The ring was copied earlier, so overriding accent2 alone doesn't move the CD-i ring. With no
    // overrides loaded the mask is 0 and nothing changes.
    launcher_theme_apply_game_overrides(colors);
    for (int i = 0; i < LAUNCHER_THEME_COLOR_COUNT; ++i) theme->*kColorMembers[i] = colors[i];
    // Lies outside the sixteen numbered colours, so theme_game.ini can't replace it.
    theme->scanline_color = rgb(0, 0, 0, 0.18f);
    // The metrics from here to focus_ring_width are the same for every console; only the colours
    // and the two background switches depend on the palette.
    theme->space_xs = 4;
    theme->space_sm = 8;
    theme->space_md = 16;
    theme->space_lg = 24;
    theme->radius_sm = 6;
    theme->radius_lg = 14;
    theme->row_height = 44;
    theme->font_size = 18;
    theme->control_height = 34;
    theme->font_size_small = 13;
    theme->focus_ring_width = 2.5f;
    theme->background_style = p.background_style;
    theme->scanlines = p.scanlines;
    return theme;
}
