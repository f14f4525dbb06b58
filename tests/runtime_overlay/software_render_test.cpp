// The software renderer: the example's frames against golden images, the
// panel and backdrop where the layout puts them, the font, blending and the
// toast.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "overlay_fixture.h"
#include "runtime_canvas.h"
#include "runtime_font5x7.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// Colour without alpha, so frames, PNG pixels and theme colours can be compared directly. Tests
// that care about the alpha byte read Frame::word instead.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb &o) const { return !(*this == o); }
};

// Lets the test library print both colours when a comparison fails.
std::ostream &operator<<(std::ostream &os, const Rgb &c) { return os << c.r << "," << c.g << "," << c.b; }

// The cast cuts off the fraction and does not round: 0.5 * 255 = 127.5 becomes 127. Expected
// colours depend on this matching the renderer.
Rgb rgb_of(const JnxColor &c) { return Rgb{int(c.r * 255), int(c.g * 255), int(c.b * 255)}; }

// Takes a pointer to a theme member, so a test names the colour and not its numbers. The key "nds"
// is the console_key that FakeRuntime::desc sets, so both sides use the same theme.
Rgb nds(JnxColor LauncherTheme::*field) {
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "nds");
    return rgb_of(theme.*field);
}

// Integer blend that rounds down, one channel at a time. For example, 0 over 125 at alpha 238
// gives 125 * 17 / 255 = 8.
Rgb blend(Rgb src, Rgb dst, int alpha) {
    auto mix = [alpha](int s, int d) { return (s * alpha + d * (255 - alpha)) / 255; };
    return Rgb{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b)};
}

struct Image {
    int w = 0, h = 0;
    // stb_image allocates the pixels, so its own function has to free them.
    std::unique_ptr<unsigned char, void (*)(void *)> px{nullptr, stbi_image_free};
    Rgb at(int x, int y) const {
        const unsigned char *p = px.get() + (size_t(y) * w + x) * 4;
        return Rgb{p[0], p[1], p[2]};
    }
};

// Asking for 4 channels makes each pixel four bytes whatever the file holds, which Image::at
// relies on. If loading fails, px is null, so callers must test it before reading.
Image load_png(const std::string &path) {
    Image image;
    int channels = 0;
    image.px.reset(stbi_load(path.c_str(), &image.w, &image.h, &channels, 4));
    return image;
}

// Starts a program without a shell and waits for it. args[0] must be a path, as execv does not
// search PATH. The result is the exit code, 127 if the program could not be started, or -1 if it
// did not exit normally.
int run(const std::vector<std::string> &args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> argv;
        for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // _exit skips the exit handlers and buffered output that the child copied from the test
        // process.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string temp_dir() {
    // mkdtemp replaces the X's in place, so the pattern must be a writable string. It then holds
    // the real name.
    std::string pattern = testing::TempDir() + "overlay-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// A frame of 32-bit words, white unless given.
struct Frame {
    int w, h;
    std::vector<uint32_t> px;
    Frame(int w, int h, uint32_t c = 0xFFFFFFFFu) : w(w), h(h), px(size_t(w) * h, c) {}
    Rgb at(int x, int y) const {
        uint32_t p = px[size_t(y) * w + x];
        return Rgb{int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
    }
    uint32_t word(int x, int y) const { return px[size_t(y) * w + x]; }
    // The stride is given in bytes, four for each pixel.
    void render(PalvoRuntimeUi *ui) { palvo_runtime_ui_render_argb8888(ui, px.data(), w, h, w * 4); }
};

// A menu with count identical rows in section "S", together with the runtime and the item table it
// points to. Keeping all three in one object gives them the same lifetime.
struct Menu {
    FakeRuntime rt;
    std::vector<PalvoRuntimeUiItem> items;
    PalvoRuntimeUi *ui = nullptr;
    explicit Menu(int count, uint32_t layout_flags = 0) {
        // All items are added before data() is taken, because a vector that grows moves its
        // elements and would leave the description with a stale pointer.
        for (int i = 0; i < count; ++i) items.push_back(toggle("t", "S", "Row"));
        PalvoRuntimeUiDesc desc = rt.desc(items.data(), items.size());
        desc.layout_flags = layout_flags;
        ui = palvo_runtime_ui_create(&desc);
    }
    // The destructor body runs before the members are destroyed, so rt can still take the closing
    // notice from an open menu.
    ~Menu() { palvo_runtime_ui_destroy(ui); }
};

}  // namespace

// Runs the snapshot program as a separate process for each size and compares its PNG with the
// stored one byte by byte, alpha included. A single differing byte fails the test. A failed ASSERT
// returns at once, which leaves the output in the temporary directory.
TEST(SoftwareRender, StandardMenuMatchesTheGoldenImages) {
    std::string dir = temp_dir();
    ASSERT_FALSE(dir.empty());
    const int sizes[][2] = {{640, 480}, {1920, 1080}, {3840, 2160}};
    for (const auto &size : sizes) {
        std::string name = "overlay_menu_" + std::to_string(size[0]) + "x" + std::to_string(size[1]) + ".png";
        std::string out = dir + "/" + name;
        ASSERT_EQ(run({OVERLAY_SNAPSHOT, out, std::to_string(size[0]), std::to_string(size[1])}), 0);
        Image got = load_png(out), want = load_png(std::string(OVERLAY_GOLDEN_DIR) + "/" + name);
        ASSERT_TRUE(got.px && want.px) << name;
        ASSERT_EQ(got.w, want.w);
        ASSERT_EQ(got.h, want.h);
        // The first mismatch is kept as a pixel index, i / 4, because each pixel has four bytes.
        // The message turns it back into x and y by the width.
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < size_t(got.w) * got.h * 4; ++i)
            if (got.px.get()[i] != want.px.get()[i] && differing++ == 0) first = i / 4;
        EXPECT_EQ(differing, 0u) << name << ": first at x " << first % got.w << ", y " << first / got.w;
        std::remove(out.c_str());
    }
    // rmdir removes only an empty directory, so each image is deleted inside the loop first.
    rmdir(dir.c_str());
}

TEST(SoftwareRender, PanelAndBackdropSitWhereTheLayoutPutsThem) {
    // The unit is the height over 224 lines; the panel is 244 units wide,
    // centred, 6 units from the top and bottom, outlined one unit thick.
    struct LayoutCase {
        int w, h, unit, panel_x, panel_w;
    };
    // For 640 x 480 the unit is 480 / 224 = 2 rounded down, the panel 244 * 2 = 488 wide, and its
    // left edge (640 - 488) / 2 = 76. The same steps give units 4 and 9 for the larger frames.
    const LayoutCase cases[] = {{640, 480, 2, 76, 488}, {1920, 1080, 4, 472, 976}, {3840, 2160, 9, 822, 2196}};
    const Rgb dimmed{125, 125, 125};  // white at the default backdrop alpha of 130
    const Rgb outline = nds(&LauncherTheme::accent2);
    for (const LayoutCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Menu menu(1);
        palvo_runtime_ui_open(menu.ui);
        Frame f(c.w, c.h);
        f.render(menu.ui);
        const int u = c.unit, left = c.panel_x, right = c.panel_x + c.panel_w - 1;
        // The panel's first and last rows: at unit 2 in 480 lines these are 12 and 467. The checks
        // below read the pixels on both sides of each edge, so a shift by one pixel fails.
        const int top = 6 * u, bottom = c.h - 6 * u - 1, mid_y = c.h / 2, mid_x = left + 107 * u;
        EXPECT_EQ(f.at(left - 1, mid_y), dimmed);
        EXPECT_EQ(f.at(left, mid_y), outline);
        EXPECT_EQ(f.at(left + u - 1, mid_y), outline);
        EXPECT_EQ(f.at(right - u + 1, mid_y), outline);
        EXPECT_EQ(f.at(right, mid_y), outline);
        EXPECT_EQ(f.at(right + 1, mid_y), dimmed);
        EXPECT_EQ(f.at(mid_x, top - 1), dimmed);
        EXPECT_EQ(f.at(mid_x, top), outline);
        EXPECT_EQ(f.at(mid_x, bottom), outline);
        EXPECT_EQ(f.at(mid_x, bottom + 1), dimmed);
        // The panel is slightly transparent and is drawn over the dimmed frame, so the expected
        // colour blends with the dimmed grey and not with white.
        EXPECT_EQ(f.at(mid_x, 200 * u), blend(nds(&LauncherTheme::panel), dimmed, 238));
        EXPECT_EQ(f.at(mid_x, top + 24 * u), nds(&LauncherTheme::border));  // the header rule
        EXPECT_EQ(f.word(0, 0) >> 24, 0xFFu);
    }
}

// The dim is limited to the range 0 to 1: 7 acts like 1, and NaN acts like 0. Even full dim leaves
// 0x23 = 35 of white's 255, so the frame stays visible behind the menu. The input words have alpha
// 0 and the expected ones 0xFF, because drawing makes each pixel opaque even with no dim.
TEST(SoftwareRender, BackdropFollowsTheDim) {
    // 256 x 192 is below 224 lines: unit 1, the panel 244 wide from x 6.
    struct DimCase {
        float dim;
        uint32_t expected;  // the corner pixel of a frame of 0x00FFFFFF
    };
    const DimCase cases[] = {{0.5882353f, 0xFF7D7D7Du}, {1.0f, 0xFF232323u}, {0.0f, 0xFFFFFFFFu},
                             {NAN, 0xFFFFFFFFu},         {7.0f, 0xFF232323u}};
    for (const DimCase &c : cases) {
        Menu menu(1);
        palvo_runtime_ui_set_backdrop(menu.ui, c.dim, 1.0f);
        palvo_runtime_ui_open(menu.ui);
        Frame f(256, 192, 0x00FFFFFFu);
        f.render(menu.ui);
        EXPECT_EQ(f.word(5, 5), c.expected) << c.dim;
        EXPECT_EQ(f.at(6, 6), nds(&LauncherTheme::accent2));
        // The panel's right edge: 6 + 244 - 1 = 249.
        EXPECT_EQ(f.at(249, 6), nds(&LauncherTheme::accent2));
    }
}

TEST(SoftwareRender, FramesItCannotAddressStayUntouched) {
    Menu menu(1);
    palvo_runtime_ui_open(menu.ui);
    Frame f(8, 8, 0x01020304u);
    struct Bad {
        uint32_t *px;
        int32_t w, h, stride;
    };
    // Each case breaks one rule: a stride of 31 is below 8 * 4 = 32, then zero width, negative
    // height, a null buffer, and each side one above the maximum. The wide case has a huge stride
    // so that only its width can be refused.
    const Bad cases[] = {{f.px.data(), 8, 8, 31},  {f.px.data(), 0, 8, 32}, {f.px.data(), 8, -1, 32},
                         {nullptr, 8, 8, 32},      {f.px.data(), PALVO_FRAME_MAX_SIDE + 1, 1, INT32_MAX},
                         {f.px.data(), 1, PALVO_FRAME_MAX_SIDE + 1, 4}};
    for (const Bad &c : cases) palvo_runtime_ui_render_argb8888(menu.ui, c.px, c.w, c.h, c.stride);
    EXPECT_EQ(f.px, std::vector<uint32_t>(64, 0x01020304u));
    // Pointer input for a frame too wide to draw still returns 1 while the menu is open.
    EXPECT_EQ(palvo_runtime_ui_handle_pointer(menu.ui, PALVO_FRAME_MAX_SIDE + 1, 480, 5, 5, 1), 1);
}

TEST(SoftwareRender, FontFollowsItsRules) {
    // Packs a drawing as a glyph is stored: five bits per row, the top row lowest, and the
    // leftmost column in the highest bit of its row. The lowest five bits of 'A' are 01110, its
    // top row ".###.".
    auto rows = [](const char *const art[7]) {
        uint64_t bits = 0;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (art[r][c] == '#') bits |= uint64_t(1) << (5 * r + 4 - c);
        return bits;
    };
    const char *const bang[7] = {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."};
    const char *const question[7] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};
    EXPECT_EQ(runtime_glyph('A'), 0x4631FC62Eu);
    EXPECT_EQ(runtime_glyph('!'), rows(bang));
    EXPECT_EQ(runtime_glyph('?'), rows(question));
    EXPECT_EQ(runtime_glyph(' '), 0u);
    // A full row is 31. The dash lies in row 3, so it is shifted by 5 * 3 = 15, and the underscore
    // in row 6 by 30.
    EXPECT_EQ(runtime_glyph('-'), uint64_t(31) << 15);
    EXPECT_EQ(runtime_glyph('_'), uint64_t(31) << 30);
    for (char c = 'a'; c <= 'z'; ++c) EXPECT_EQ(runtime_glyph(c), runtime_glyph(c - 'a' + 'A')) << c;
    // Characters without a glyph of their own are drawn as a question mark, so they stay visible.
    for (unsigned char c : {'"', '$', '&', '*', ';', '@', '\\', '^', '`', '{', '~', '\t', '\x7f'})
        EXPECT_EQ(runtime_glyph(c), rows(question)) << int(c);
    for (int c = 33; c < 96; ++c) EXPECT_NE(runtime_glyph(c), 0u) << c;
}

TEST(SoftwareRender, TextSkipsBytesFromUtf8AndStopsAtItsLimit) {
    // Draws white text at scale 1 from x 1 on a black frame and returns all the pixels, so two
    // texts can be compared as pictures. The last argument is the x that no glyph may pass.
    auto draw = [](const char *text, int right) {
        Frame f(40, 9, 0);
        ArgbFrame frame{reinterpret_cast<uint8_t *>(f.px.data()), f.w, f.h, f.w * 4};
        canvas_text(runtime_argb_canvas(&frame), 1, 1, 1, 0xFFFFFF, text, strlen(text), right);
        return f.px;
    };
    // The two bytes of the accented letter draw nothing and take no room, so z follows a directly.
    EXPECT_EQ(draw("a\xC3\xA9z", 40), draw("AZ", 40));
    EXPECT_NE(draw("AZ", 40), draw("A", 40));
    EXPECT_EQ(draw("AZ", 12), draw("AZ", 40));  // the second glyph ends at 1 + 6 + 5
    // One pixel less and the second glyph is left out as a whole, not cut at the edge.
    EXPECT_EQ(draw("AZ", 11), draw("A", 40));
}

TEST(SoftwareRender, BlendingMatchesTheRuleForEveryAlpha) {
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int alpha = 0; alpha < 255; ++alpha) {
        // The counts lie on and around multiples of four, so rows with leftover pixels are covered
        // as well as an even four.
        for (int count : {1, 3, 4, 5, 9}) {
            std::vector<uint8_t> row(size_t(count) * 4 + 3);  // an odd start: rows need no alignment
            for (uint8_t &b : row) b = uint8_t(random());
            // The whole buffer is compared, so the three bytes before the row must also stay as
            // they were.
            std::vector<uint8_t> expected = row;
            const uint32_t rgb = uint32_t(random()) & 0xFFFFFF;
            for (int i = 0; i < count; ++i) {
                uint8_t *p = expected.data() + 3 + 4 * i;
                // Colour bytes lie in memory from the lowest byte of rgb upwards, followed by
                // alpha, which is set to 255 whatever it was.
                for (int c = 0; c < 3; ++c) p[c] = uint8_t(((rgb >> (8 * c) & 0xFF) * alpha + p[c] * (255 - alpha)) / 255);
                p[3] = 255;
            }
            runtime_blend_row(row.data() + 3, count, rgb, alpha);
            ASSERT_EQ(row, expected) << "alpha " << alpha << ", " << count << " pixels";
        }
    }
}

// Eleven rows end at 76 + 11 * 30 = 406, and a twelfth would pass 412. After 25 steps down row 25
// is selected and shown last, so the list starts at row 25 - 10 = 15.
TEST(SoftwareRender, SelectionBelowTheVisibleRowsScrollsTheList) {
    // 640 x 480: unit 2, rows 30 apart from y 76, eleven fit above y 412.
    Menu menu(30);
    palvo_runtime_ui_open_section(menu.ui, "S");
    for (int i = 0; i < 25; ++i) palvo_runtime_ui_handle_input(menu.ui, kDown, 1, 0);
    Frame f(640, 480);
    f.render(menu.ui);
    const Rgb bar = nds(&LauncherTheme::control_hovered);
    EXPECT_EQ(f.at(100, 76 + 10 * 30 - 3), bar);  // the last visible row
    EXPECT_NE(f.at(100, 76 + 9 * 30 - 3), bar);
    // A press and release on y 82, inside the first visible row, must select the scrolled row and
    // not row 0. Drawing and pointer input therefore have to agree on the scroll position.
    palvo_runtime_ui_handle_pointer(menu.ui, 640, 480, 320, 82, 1);
    palvo_runtime_ui_handle_pointer(menu.ui, 640, 480, 320, 82, 0);
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(menu.ui), 15u);  // the first visible row
}

// A pending confirmation lasts 180 drawn frames of the open menu. The 300 frames drawn while
// closed use up none of it, so after 179 more the second call still confirms. That clears the
// item, the next call asks again, and 180 frames later the question has expired.
TEST(SoftwareRender, StatusCountsOnlyInFramesOfTheOpenMenu) {
    Menu menu(1);
    const PalvoRuntimeUiItem *item = &menu.items[0];
    EXPECT_EQ(palvo_runtime_ui_confirm(menu.ui, item, "Sure?"), 0);
    Frame f(64, 48);
    for (int i = 0; i < 300; ++i) f.render(menu.ui);  // closed: no countdown
    palvo_runtime_ui_open(menu.ui);
    for (int i = 0; i < 179; ++i) f.render(menu.ui);
    EXPECT_EQ(palvo_runtime_ui_confirm(menu.ui, item, "Sure?"), 1);
    EXPECT_EQ(palvo_runtime_ui_confirm(menu.ui, item, "Sure?"), 0);
    for (int i = 0; i < 180; ++i) f.render(menu.ui);
    EXPECT_EQ(palvo_runtime_ui_confirm(menu.ui, item, "Sure?"), 0);
}

TEST(SoftwareRender, ToastShowsATitleAndAtMostSevenBodyLines) {
    // 640 x 480, unit 2: eight lines of 18 and 12 of padding from y 8; the
    // widest line, "Title", makes the box 76 wide from x 282.
    Menu menu(1);
    // Nine lines are given, but the height checked below allows the title and seven of them: 8 + 8
    // * 18 + 12 = 164, so y 163 is the last row of the box.
    palvo_runtime_ui_set_toast(menu.ui, "Title", "1\n2\n3\n4\n5\n6\n7\n8\n9");
    Frame f(640, 480);
    f.render(menu.ui);
    const Rgb accent2 = nds(&LauncherTheme::accent2), white{255, 255, 255};
    EXPECT_EQ(f.at(282, 100), accent2);
    // The menu is closed, so there is no backdrop and the frame beside the toast stays white. The
    // panel colour below is blended with white for the same reason.
    EXPECT_EQ(f.at(281, 100), white);
    EXPECT_EQ(f.at(300, 163), accent2);
    EXPECT_EQ(f.at(300, 164), white);
    EXPECT_EQ(f.at(357, 100), accent2);
    EXPECT_EQ(f.at(300, 100), blend(nds(&LauncherTheme::panel), white, 230));

    palvo_runtime_ui_set_toast(menu.ui, "", "one\n");  // the empty rest after a break ends the list
    Frame g(640, 480);
    g.render(menu.ui);
    // An empty title takes no line, which leaves one: 8 + 18 + 12 = 38, so the box ends at y 37.
    EXPECT_EQ(g.at(300, 8 + 9 * 2 + 6 * 2 - 1), accent2);
    EXPECT_EQ(g.at(300, 8 + 9 * 2 + 6 * 2), white);
}
