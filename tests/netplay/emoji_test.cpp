// Emoji clusters found in text, sprites made once per emoji, texts from peers
// made safe for display, and the bitmaps of the flag sheet and of the
// system's colour emoji font.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "netplay/emoji_display.h"
#include "netplay/palvo_emoji.h"
#include "test_files.h"

namespace {

// The texts are spelt as bytes because offsets and lengths in these tests count bytes: kGrin,
// kTone and kThumb take 4, while kVs16, kZwj, kHeart, kFinger and kKeycap take 3.
const std::string kGrin = "\xF0\x9F\x98\x80";          // U+1F600
const std::string kVs16 = "\xEF\xB8\x8F";              // U+FE0F
const std::string kZwj = "\xE2\x80\x8D";               // U+200D
const std::string kTone = "\xF0\x9F\x8F\xBB";          // U+1F3FB
const std::string kHeart = "\xE2\x9D\xA4";             // U+2764
const std::string kFinger = "\xE2\x98\x9D";            // U+261D
const std::string kThumb = "\xF0\x9F\x91\x8D";         // U+1F44D
// U+1F468, U+1F469 and U+1F467, 4 bytes each.
const std::string kMan = "\xF0\x9F\x91\xA8", kWoman = "\xF0\x9F\x91\xA9", kGirl = "\xF0\x9F\x91\xA7";
const std::string kKeycap = "\xE2\x83\xA3";            // U+20E3
const std::string kBlackFlag = "\xF0\x9F\x8F\xB4";     // U+1F3F4
const std::string kCancelTag = "\xF3\xA0\x81\xBF";     // U+E007F

// Encodes the tag character as four UTF-8 bytes. For example 'g' (0x67) becomes U+E0067, the bytes
// F3 A0 81 A7.
std::string tag(char c) {  // U+E0000 + c
    const unsigned cp = 0xE0000u + unsigned(c);
    return {char(0xF0 | (cp >> 18)), char(0x80 | ((cp >> 12) & 0x3F)), char(0x80 | ((cp >> 6) & 0x3F)),
            char(0x80 | (cp & 0x3F))};
}

// Regional indicator for a letter from 'A' to 'Z'. Only the last byte changes: 'A' gives A6 and
// 'Z' gives BF, the highest continuation byte, so the other three can stay fixed.
std::string indicator(char letter) { return {'\xF0', '\x9F', '\x87', char(0xA6 + (letter - 'A'))}; }

// The first cluster at or after start as "offset+length", or "none".
std::string first(const std::string &text, size_t start = 0) {
    size_t offset = 0, length = 0;
    if (!palvo_emoji_scan(text.data(), text.size(), start, &offset, &length)) return "none";
    return std::to_string(offset) + "+" + std::to_string(length);
}

// The scan takes the longest valid cluster and falls back to a shorter one when the rest does not
// fit. A joiner with nothing joinable after it is left out, and a character that needs a selector
// counts only with one, so in finger plus tone the finger's 3 bytes are skipped and the tone is
// found at 3.
TEST(EmojiScan, FindsTheClustersOfTheTable) {
    // The flag and five tags take 4 + 5 * 4 = 24 bytes, and the cancel tag makes 28. Without the
    // cancel tag only the flag's own 4 bytes count.
    const std::string england = kBlackFlag + tag('g') + tag('b') + tag('e') + tag('n') + tag('g');
    struct Case {
        const char *what;
        std::string text;
        // Expected answer in the form of first(). The family, for example, is three emoji of 4
        // bytes and two joiners of 3, so "0+18".
        std::string want;
    } cases[] = {
        {"emoji", kGrin, "0+4"},
        {"with selector", kGrin + kVs16, "0+7"},
        {"second selector not taken", kGrin + kVs16 + kVs16, "0+7"},
        {"selector-only emoji alone", kHeart, "none"},
        {"selector-only emoji with selector", kHeart + kVs16, "0+6"},
        {"selector and tone", kFinger + kVs16 + kTone, "0+10"},
        {"tone without selector is its own", kFinger + kTone, "3+4"},
        {"tone then selector", kThumb + kTone + kVs16, "0+8"},
        {"selector then tone", kThumb + kVs16 + kTone, "0+11"},
        {"two tones", kTone + kTone, "0+4"},
        {"tag sequence", england + kCancelTag, "0+28"},
        {"tags without cancel", england, "0+4"},
        {"keycap with selector", "1" + kVs16 + kKeycap, "0+7"},
        {"keycap", "1" + kKeycap, "0+4"},
        {"digit and selector", "1" + kVs16, "none"},
        {"hash keycap", "#" + kKeycap, "0+4"},
        {"star keycap", "*" + kVs16 + kKeycap, "0+7"},
        {"flag", indicator('D') + indicator('E'), "0+8"},
        {"lone indicator", indicator('D') + "A", "0+4"},
        {"family", kMan + kZwj + kWoman + kZwj + kGirl, "0+18"},
        {"heart without selector breaks the join", kMan + kZwj + kHeart + kZwj + kMan, "0+4"},
        {"heart with selector joins", kMan + kZwj + kHeart + kVs16 + kZwj + kMan, "0+20"},
        {"trailing joiner", kMan + kZwj, "0+4"},
        {"joiner then text", kMan + kZwj + "a", "0+4"},
        {"broken sequence skipped", "\xF0\x9F\x98" + kGrin, "3+4"},
        {"plain text", "hello", "none"},
        {"text around", "ab " + kGrin + " cd", "3+4"},
    };
    for (const Case &c : cases) EXPECT_EQ(first(c.text), c.want) << c.what;

    EXPECT_EQ(first(kTone + kTone, 4), "4+4") << "the second tone";
    // Starting after the first pair gives the second one whole, so four indicators in a row read
    // as two flags.
    EXPECT_EQ(first(indicator('D') + indicator('E') + indicator('F') + indicator('R'), 8), "8+8");
    // Offset 1 is a continuation byte, which cannot start a character, so the scan moves on to the
    // emoji at 4.
    EXPECT_EQ(first(kGrin + "\xF0\x9F\x98\x81", 1), "4+4") << "from inside an emoji";

    // Values no call here would produce, so that the checks at the end can show that a failed scan
    // leaves both outputs alone.
    size_t offset = 7, length = 7;
    EXPECT_EQ(palvo_emoji_scan(nullptr, 4, 0, &offset, &length), 0);
    EXPECT_EQ(palvo_emoji_scan(kGrin.data(), 4, 0, nullptr, &length), 0);
    EXPECT_EQ(palvo_emoji_scan(kGrin.data(), 3, 0, &offset, &length), 0) << "a cut emoji is none";
    EXPECT_EQ(offset, 7u);
    EXPECT_EQ(length, 7u);
}

// The texts end just where the scanner would want more: inside a character, after a digit and
// selector, after a joiner, after a tag, and inside a selector. No result is checked; the reads
// themselves are the test.
TEST(EmojiScan, ReadsNothingPastTheGivenLength) {
    // Exactly sized heap copies, without terminators: the sanitizer build
    // reports any read past them.
    for (const std::string &text : {std::string("\xF0\x9F"), std::string("1") + kVs16, kMan + kZwj,
                                    kBlackFlag + tag('g'), std::string("\xE2\x80"), kThumb + "\xEF\xB8"}) {
        std::unique_ptr<char[]> raw(new char[text.size()]);
        std::memcpy(raw.get(), text.data(), text.size());
        size_t offset = 0, length = 0;
        palvo_emoji_scan(raw.get(), text.size(), 0, &offset, &length);
        std::string shown(64, '\0');
        // emoji_display takes no length, so it gets a copy with a terminator; the text still ends
        // in the middle of a sequence.
        std::string terminated(raw.get(), text.size());
        emoji_display(terminated.c_str(), &shown[0], shown.size());
    }
}

// The sprites live in globals shared by the process, so they are cleared both before and after
// each test. The render counter is not cleared, which is why renders() subtracts the value noted
// in SetUp.
class EmojiDisplay : public ::testing::Test {
  protected:
    void SetUp() override {
        reset();
        renders_before_ = emoji_render_count();
    }
    void TearDown() override { reset(); }
    // A size of 0 keeps emoji as text, so a test that wants sprites must set g_emoji_px itself.
    // The list and the lookup are cleared together because the lookup would otherwise outlive the
    // sprites it leads to.
    static void reset() {
        g_emoji_sprites.clear();
        g_emoji_lookup.clear();
        g_emoji_px = 0;
        g_emoji_sprite_bytes = 0;
        g_emoji_atlas_dirty = false;
    }
    // Renders made by this test.
    long renders() const { return emoji_render_count() - renders_before_; }
    long renders_before_ = 0;
    // The capacity includes the terminator. The buffer starts full of 'x', so a missing terminator
    // is noticed, and the returned pointer must stand on that terminator because it gives the
    // length.
    static std::string shown(const std::string &text, size_t capacity = 640) {
        std::vector<char> out(capacity, 'x');
        char *end = emoji_display(text.c_str(), out.data(), capacity);
        EXPECT_EQ(*end, '\0');
        return std::string(out.data(), size_t(end - out.data()));
    }
    // The character that stands for the sprite at this index: a private-use code point counted
    // from kEmojiSpriteBase and written as three UTF-8 bytes, which fits code points from U+0800
    // to U+FFFF.
    static std::string sprite(int index) {
        const unsigned cp = kEmojiSpriteBase + unsigned(index);
        return {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
    }
};

// Sprite characters in a peer's text would show sprites the peer never typed, so U+E005 and U+E3FF
// are replaced while U+E400, just past the range, stays. Malformed input gives one U+FFFD per
// byte: F0 8E 80 85 would decode to U+E005 in an overlong spelling, and becomes four of them.
TEST_F(EmojiDisplay, PeerTextIsMadeSafe) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char *what;
        std::string text;
        std::string want;
    } cases[] = {
        {"plain", "GG %s %n ##id", "GG %s %n ##id"},
        {"sprite range", "a\xEE\x80\x85z", "a" + fffd + "z"},
        {"last sprite", "\xEE\x8F\xBF", fffd},
        {"past the sprite range", "\xEE\x90\x80", "\xEE\x90\x80"},
        {"overlong sprite code point", "\xF0\x8E\x80\x85", fffd + fffd + fffd + fffd},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"cut sequence at the end", "ok\xF0\x9F\x98", "ok" + fffd + fffd + fffd},
        {"stray continuation", "\x80" "a", fffd + "a"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"emoji stays text without a size", kGrin, kGrin},
    };
    for (const Case &c : cases) EXPECT_EQ(shown(c.text), c.want) << c.what;
    EXPECT_EQ(shown("abcdef", 4), "abc") << "cut at capacity - 1";
    // Capacity 4 leaves 3 bytes of text. The two bytes of the accented letter would end at 4, so
    // the whole letter is dropped.
    EXPECT_EQ(shown("ab\xC3\xA9", 4), "ab") << "never half a character";
    EXPECT_TRUE(g_emoji_sprites.empty());
}

// Showing a text, restoring it and showing it again must give the same result. The broken bytes
// sit next to joiners and emoji, where a restore that changed them could let neighbours join into
// another cluster.
TEST_F(EmojiDisplay, MalformedBytesBesideAClusterShowTheSameAfterARestore) {
    if (!palvo_emoji_backend_available()) GTEST_SKIP() << "no colour emoji font";
    g_emoji_px = 20;
    const std::string clap = "\xF0\x9F\x91\x8F", girl = "\xF0\x9F\x91\xA7", zwj = "\xE2\x80\x8D";
    // F0 8F B8 8F carries the value U+FE0F in four bytes instead of three. It must count as
    // malformed, not as the selector.
    const std::string overlong_vs16 = "\xF0\x8F\xB8\x8F", keycap = "\xE2\x83\xA3";
    const std::string cases[] = {
        // A keycap whose selector is spelt overlong, joined to an emoji.
        "2" + overlong_vs16 + keycap + zwj + clap,
        zwj + clap + "\x80 x",
        "\x80\x8D\xF0" + zwj + girl + " x",
        clap + "\xF0\x9F" + zwj + girl,
    };
    for (const std::string &text : cases) {
        const std::string first = shown(text);
        // Both emoji used here start with these three bytes, so finding none of them means that no
        // emoji was left as text.
        EXPECT_EQ(first.find("\xF0\x9F\x91"), std::string::npos) << "every emoji became a sprite";
        char restored[1024];
        emoji_restore(first.c_str(), restored);
        EXPECT_EQ(shown(restored), first);
    }
}

// The first display renders the emoji as sprite 0; the other 999 must find it by its text. Sprites
// reach the screen through the atlas, so a new one has to mark it dirty.
TEST_F(EmojiDisplay, EachEmojiIsRenderedOnce) {
    if (!palvo_emoji_backend_available()) GTEST_SKIP() << "no colour emoji font";
    g_emoji_px = 20;
    const std::string line = "hi " + kGrin + " there";
    const std::string want = "hi " + sprite(0) + " there";
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(shown(line), want);
    EXPECT_EQ(renders(), 1);
    EXPECT_EQ(g_emoji_sprites.size(), 1u);
    EXPECT_TRUE(g_emoji_atlas_dirty);
    const EmojiSprite &s = g_emoji_sprites[0];
    EXPECT_TRUE(s.ready);
    EXPECT_EQ(s.height, 20);
    // Four bytes for each pixel, with no padding between rows.
    EXPECT_EQ(s.pixels.size(), size_t(s.width) * size_t(s.height) * 4);

    // The text sent back carries the emoji as typed; other private-use
    // code points pass unchanged.
    char restored[1024];
    emoji_restore((want + "\xEE\x80\x09\xEE\x90\x80").c_str(), restored);
    EXPECT_EQ(std::string(restored), line + "\xEE\x80\x09\xEE\x90\x80");

    const std::string lone = "\xEE\x80\x85";
    emoji_restore(lone.c_str(), restored);
    EXPECT_EQ(std::string(restored), lone) << "a sprite that does not exist stays";

    // A new size renders the sprite again at that size.
    g_emoji_atlas_dirty = false;
    // The flag was cleared just before, so it can only be set again by the resize. The sprite
    // keeps index 0, which keeps characters already placed in shown texts valid.
    emoji_sprites_resize(32);
    EXPECT_EQ(g_emoji_sprites[0].height, 32);
    EXPECT_EQ(renders(), 2);
    EXPECT_TRUE(g_emoji_atlas_dirty);
}

// No size is passed to emoji_restore; the buffers in these tests have 1,024 bytes and it must stop
// at 1,023 plus the terminator. In the second case 1,021 + 4 = 1,025 bytes do not fit, so the
// emoji is left out whole rather than cut after two bytes.
TEST_F(EmojiDisplay, RestoreStaysWithinItsBuffer) {
    char out[1024];
    const std::string ascii(1023, 'a');
    emoji_restore(ascii.c_str(), out);
    EXPECT_EQ(std::strlen(out), 1023u);
    emoji_restore((std::string(1021, 'a') + kGrin).c_str(), out);
    EXPECT_EQ(std::strlen(out), 1021u) << "a unit that does not fit ends the copy";
}

// A flag sheet of w x h whose cells (row, column) listed in `filled` are
// opaque, in a colour of their own.
std::string write_sheet(const testfs::TempDir &dir, int w, int h, std::vector<std::pair<int, int>> filled) {
    // All zero, so cells that are not filled stay fully transparent, which is how the loader tells
    // that a flag is absent.
    std::vector<unsigned char> rgba(size_t(w) * size_t(h) * 4, 0);
    const int cw = w / 26, ch = h / 26;
    for (const auto &cell : filled) {
        for (int y = 0; y < ch; ++y) {
            for (int x = 0; x < cw; ++x) {
                // Row and column count whole cells. In a 520 x 390 sheet a cell is 20 x 15, so
                // cell (3, 4) starts at x = 80, y = 45.
                unsigned char *p = &rgba[(size_t(cell.first * ch + y) * size_t(w) + size_t(cell.second * cw + x)) * 4];
                p[0] = 200;
                // The halves differ in green, while red is 200 all over the cell; the red value is
                // what the tests look for after scaling.
                p[1] = x < cw / 2 ? 20 : 220;
                p[2] = 40;
                p[3] = 255;
            }
        }
    }
    const std::string path = dir.file("flags-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
    return path;
}

// The first letter chooses the row and the second the column, both from 0, so "DE" is cell (3, 4)
// and "ED" is another, empty cell. Both sides of the sheet must divide by 26, which 389 does not.
TEST(FlagSheet, LoadsCellsAndScalesThem) {
    testfs::TempDir dir;
    EXPECT_EQ(palvo_emoji_flags_load(write_sheet(dir, 520, 389, {}).c_str()), 0) << "not a grid of 26";
    EXPECT_EQ(palvo_emoji_flags_load(dir.file("missing.png").c_str()), 0);
    ASSERT_EQ(palvo_emoji_flags_load(write_sheet(dir, 520, 390, {{3, 4}}).c_str()), 1);  // "DE"
    EXPECT_EQ(palvo_emoji_flags_available(), 1);
    EXPECT_EQ(palvo_emoji_flags_has('D', 'E'), 1);
    EXPECT_EQ(palvo_emoji_flags_has('d', 'e'), 1);
    EXPECT_EQ(palvo_emoji_flags_has('E', 'D'), 0) << "a transparent cell has no flag";
    EXPECT_EQ(palvo_emoji_flags_has('D', '1'), 0);

    PalvoEmojiBitmap bmp{0, 0, nullptr};
    // Height 15 is the cell's own size. At 30 the width follows the cell's shape: 20 * 30 / 15 =
    // 40.
    ASSERT_EQ(palvo_emoji_flags_render('d', 'e', 15, &bmp), 1);
    EXPECT_EQ(bmp.width, 20);
    EXPECT_EQ(bmp.height, 15);
    EXPECT_EQ(bmp.pixels[3], 255);
    EXPECT_EQ(bmp.pixels[0], 200);
    palvo_emoji_free(&bmp);
    // Freeing also clears the pointer, so the same struct can be filled again by the next render.
    EXPECT_EQ(bmp.pixels, nullptr);
    ASSERT_EQ(palvo_emoji_flags_render('D', 'E', 30, &bmp), 1);
    EXPECT_EQ(bmp.width, 40);
    EXPECT_EQ(bmp.height, 30);
    palvo_emoji_free(&bmp);

    // A flag pair the sheet holds is drawn from it.
    const std::string de = indicator('D') + indicator('E');
    ASSERT_EQ(palvo_emoji_render(de.data(), int(de.size()), 30, &bmp), 1);
    EXPECT_EQ(bmp.width, 40);
    EXPECT_EQ(bmp.pixels[0], 200);
    palvo_emoji_free(&bmp);

    char a = 0, b = 0;
    EXPECT_EQ(palvo_emoji_flags_code(de.data(), 8, &a, &b), 1);
    EXPECT_EQ(std::string({a, b}), "DE");
    // The code is read only from a text that is exactly two indicators; with a selector behind
    // them it is refused.
    const std::string with_selector = de + kVs16;
    EXPECT_EQ(palvo_emoji_flags_code(with_selector.data(), int(with_selector.size()), &a, &b), 0);

    // The width divides by 26 but 51 does not. The check that follows needs the sheet loaded
    // earlier in this test.
    EXPECT_EQ(palvo_emoji_flags_load(write_sheet(dir, 52, 51, {}).c_str()), 0);
    EXPECT_EQ(palvo_emoji_flags_has('D', 'E'), 1) << "a refused sheet leaves the loaded one";
}

// Whether any opaque pixel is clearly coloured, far from grey.
bool saturated(const PalvoEmojiBitmap &b) {
    for (int i = 0; i < b.width * b.height; ++i) {
        const uint8_t *p = b.pixels + i * 4;
        // The gap between the strongest and weakest channel is 0 for grey. A pixel of 200, 20, 40
        // has a gap of 180, well over the limit of 60.
        const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
        if (p[3] > 200 && hi - lo > 60) return true;
    }
    return false;
}

// Percentage of nearly opaque pixels, rounded down. The bitmap must not be empty, since its area
// is the divisor.
int opaque_share(const PalvoEmojiBitmap &b) {
    int n = 0;
    for (int i = 0; i < b.width * b.height; ++i) n += b.pixels[i * 4 + 3] > 200;
    return n * 100 / (b.width * b.height);
}

TEST(ColourEmojiFont, DrawsClustersAsOneColourGlyph) {
    if (!palvo_emoji_backend_available()) GTEST_SKIP() << "no colour emoji font";
    EXPECT_STREQ(palvo_emoji_backend_name(), "freetype");
    // The font draws families as grey silhouettes on a tile; the others in colour.
    const std::string family = kMan + kZwj + kWoman + kZwj + kGirl;
    const std::string medium = "\xF0\x9F\x8F\xBD";
    for (const std::string &text : {kGrin, family, kThumb + medium, indicator('J') + indicator('P')}) {
        PalvoEmojiBitmap bmp{0, 0, nullptr};
        // Calls the font renderer directly. palvo_emoji_render would look in a loaded flag sheet
        // first, and the sheet of an earlier test may still be loaded in this process.
        ASSERT_EQ(palvo_emoji_render_freetype(text.data(), int(text.size()), 24, &bmp), 1);
        EXPECT_EQ(bmp.height, 24);
        EXPECT_LE(bmp.width, 32) << "one glyph, not one per code point";
        // Colour cannot prove the family was drawn, so its tile must cover more than 60 percent of
        // the bitmap instead.
        if (text == family) {
            EXPECT_GT(opaque_share(bmp), 60);
        } else {
            EXPECT_TRUE(saturated(bmp));
        }
        palvo_emoji_free(&bmp);
    }
    PalvoEmojiBitmap bmp{0, 0, nullptr};
    const std::string unassigned = "\xF0\x9F\xAB\xBF";  // U+1FAFF
    EXPECT_EQ(palvo_emoji_render(unassigned.data(), 4, 24, &bmp), 0) << "a missing glyph leaves the text";
    // Heights of 0 and 2000 are both refused. A refused render leaves the pixels null, so there is
    // nothing to free afterwards.
    EXPECT_EQ(palvo_emoji_render(kGrin.data(), 4, 0, &bmp), 0);
    EXPECT_EQ(palvo_emoji_render(kGrin.data(), 4, 2000, &bmp), 0);
    EXPECT_EQ(bmp.pixels, nullptr);
}

}  // namespace
