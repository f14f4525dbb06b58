// The shared widgets without a window: geometry, clicks and what they draw.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "headless_imgui.h"
#include "core/utf8_cut.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"
#include "ui/shell/theme/launcher_theme.h"
#include "utf8_check.h"

namespace {

// Gives each test a window without a display and the "nds" theme. g_th is a global pointer to the
// fixture's own theme, so it is set before the first frame and cleared in TearDown, before theme_
// is destroyed.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        launcher_theme_for_game(&theme_, "nds");
        g_th = &theme_;
    }
    void TearDown() override { g_th = nullptr; }

    // Draw-list vertices of the test window in the last frame.
    static const ImVector<ImDrawVert> &vertices() { return HeadlessImGui::window_named("test")->DrawList->VtxBuffer; }

    HeadlessImGui gui_;
    LauncherTheme theme_;
};

// With a gap of 4, three columns in 500 are (500 - 2 x 4) / 3 = 164 wide, which holds a widest
// label of 130 but not one of 200. The last two cases get one column for other reasons: a limit of
// one column, and a single tab.
TEST(TabRowsLayout, FallsBackFromAllColumnsToTwoThenOne) {
    struct Case {
        int count;
        float widest, available;
        int max_columns;
        int columns;
        float width;
    } cases[] = {
        {4, 100, 500, 4, 4, 122},  // (500 - 3 x 4) / 4
        {4, 130, 500, 4, 2, 248},  // four too narrow: two of (500 - 4) / 2
        {4, 300, 500, 4, 1, 500},  // two too narrow: one of the full width
        {3, 130, 500, 3, 3, 164},
        {3, 200, 500, 3, 2, 248},  // from three straight to two
        {8, 50, 500, 1, 1, 500},
        {1, 50, 500, 4, 1, 500},
    };
    for (const Case &c : cases) {
        const TabRowsLayout l = tox_tab_rows_layout(c.count, c.widest, c.available, 4.0f, c.max_columns);
        EXPECT_EQ(l.columns, c.columns) << c.count << " tabs, widest " << c.widest;
        EXPECT_FLOAT_EQ(l.tab_width, c.width) << c.count << " tabs, widest " << c.widest;
    }
}

TEST_F(Widgets, TabRowsWrapAndAClickLandsOnTheTabItsRowAndColumnPlaceThere) {
    const char *labels[] = {"One", "Two", "Three", "Four"};
    float widest = 0;
    // Text can only be measured inside a frame, when a font is current. The 32 is added to the
    // width of the longest label.
    gui_.frame([&] { widest = ImGui::CalcTextSize("Three").x + 32.0f; });
    // Room for two tabs a row but not four: rows of two, 4 apart.
    const float available = 2.0f * widest + 4.0f + 10.0f;
    // This comes to widest + 5, so two columns hold the longest label with a little to spare.
    const float w = (available - 4.0f) / 2.0f;
    ImVec2 start, after;
    int result = -1;
    auto draw = [&] {
        start = ImGui::GetCursorScreenPos();
        result = tox_tab_rows("tabs", 4, 0, labels, nullptr, available, dash_tabs_look(&theme_), 4, 0);
        after = ImGui::GetCursorScreenPos();
    };
    // This frame fills in start, from which the click position on the next line is worked out
    // before the click is drawn.
    gui_.frame(draw);
    // The point is the middle of the second column and of the second row: one row of 34, a gap of
    // 4, then half a row. Row 1, column 1 with two columns is index 1 x 2 + 1 = 3.
    gui_.click(draw, ImVec2(start.x + w + 4.0f + w / 2.0f, start.y + 34.0f + 4.0f + 17.0f));
    EXPECT_EQ(result, 3);
    EXPECT_FLOAT_EQ(after.y, start.y + 34.0f + 4.0f + 34.0f + ImGui::GetStyle().ItemSpacing.y);

    // Too narrow for two: one tab a row, each the full width.
    auto narrow = [&] {
        start = ImGui::GetCursorScreenPos();
        result = tox_tab_rows("tabs", 4, 0, labels, nullptr, widest - 1.0f, dash_tabs_look(&theme_), 4, 0);
    };
    // The tab is widest - 1 wide, so this point lies 2 inside its right edge and would miss a
    // narrower tab. Rows repeat every 38, which puts 2 x 38 + 17 in the middle of the third row,
    // index 2.
    gui_.click(narrow, ImVec2(start.x + widest - 3.0f, start.y + 2.0f * 38.0f + 17.0f));
    EXPECT_EQ(result, 2);
}

// A step moves to the tab beside the selection and focuses it; at the first
// and the last tab a step stays there and leaves the focus alone.
TEST_F(Widgets, TabRowsClampTheSelectionAndStepToTheEndsWithFocus) {
    const char *labels[12] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    const ToxPlayerTabsLook look = dash_tabs_look(&theme_);
    int got[6] = {};
    ImVec2 before, after;
    // Rebuilds the id a tab has inside the widget: row name, then index, then "##tab". It must run
    // in the same window as the row, since ids are seeded by the window, and must change if the
    // widget's own id path does.
    auto tab_id = [](const char *row, int index) {
        ImGui::PushID(row);
        ImGui::PushID(index);
        const ImGuiID id = ImGui::GetID("##tab");
        ImGui::PopID();
        ImGui::PopID();
        return id;
    };
    ImGuiID third_tab = 0, second_tab = 0;
    gui_.frame([] {});  // the window's own first focus is given as it appears
    // Selections out of range are pulled in first: -3 becomes 0, and 20 becomes 7 because the
    // limit of eight columns also limits the twelve tabs. Selection 1 with a step of +1 gives 2.
    gui_.frame([&] {
        before = ImGui::GetCursorScreenPos();
        got[0] = tox_tab_rows("none", 0, 5, labels, nullptr, 800, look, 4, 0);
        after = ImGui::GetCursorScreenPos();
        got[1] = tox_tab_rows("low", 4, -3, labels, nullptr, 800, look, 4, 0);
        got[2] = tox_tab_rows("high", 12, 20, labels, nullptr, 800, look, 8, 0);
        got[3] = tox_tab_rows("mid", 4, 1, labels, nullptr, 800, look, 4, +1);
        third_tab = tab_id("mid", 2);
        second_tab = tab_id("mid", 1);
    });
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(after.y, before.y) << "no tabs draw nothing";
    EXPECT_EQ(got[1], 0);
    EXPECT_EQ(got[2], 7) << "only eight tabs are used";
    EXPECT_EQ(got[3], 2);
    // The row that was stepped is drawn again with its new selection, while the other two are
    // asked to go past their ends. If either of them took the focus, NavId would no longer be the
    // third tab.
    gui_.frame([&] {
        tox_tab_rows("mid", 4, 2, labels, nullptr, 800, look, 4, 0);
        got[4] = tox_tab_rows("first", 4, 0, labels, nullptr, 800, look, 4, -1);
        got[5] = tox_tab_rows("last", 4, 3, labels, nullptr, 800, look, 4, +1);
    });
    EXPECT_EQ(GImGui->NavId, third_tab) << "the tab stepped to has the focus";
    EXPECT_EQ(got[4], 0) << "the first stays";
    EXPECT_EQ(got[5], 3) << "the last stays";
    gui_.frame([&] { tox_tab_rows("mid", 4, 2, labels, nullptr, 800, look, 4, 0); });
    EXPECT_EQ(GImGui->NavId, third_tab) << "and steps that stayed took it nowhere";
    gui_.frame([&] { tox_tab_rows("mid", 4, 2, labels, nullptr, 800, look, 4, -1); });
    EXPECT_EQ(GImGui->NavId, second_tab);
}

TEST_F(Widgets, PlayButtonClicksOnlyWhileEnabledAndGlowsOnlyThen) {
    ImVec2 a, b;
    bool clicked = false;
    // Returns a drawing function for one state of the button. enabled is captured by value because
    // the parameter is gone by the time the frame calls the inner function; the results are
    // written through references.
    auto play = [&](bool enabled) {
        return [&, enabled] {
            ImGui::SetCursorScreenPos(ImVec2(300, 300));
            clicked = neon_cta("##play", "PLAY", ImVec2(210, 46), enabled, true);
            a = ImGui::GetItemRectMin();
            b = ImGui::GetItemRectMax();
        };
    };
    // Largest alpha of what was drawn more than `margin` units outside the
    // button (the focus ring reaches 5 out, the glow 13).
    auto outside_alpha = [&](float margin) {
        // -1 means that no vertex lies in the band at all, which is different from something drawn
        // with alpha 0. The band ends 20 units out, so that the rest of the window is not counted.
        int alpha = -1;
        for (const ImDrawVert &v : vertices()) {
            if (v.pos.x > a.x - margin && v.pos.x < b.x + margin && v.pos.y > a.y - margin && v.pos.y < b.y + margin)
                continue;
            if (v.pos.x < a.x - 20 || v.pos.x > b.x + 20 || v.pos.y < a.y - 20 || v.pos.y > b.y + 20) continue;
            alpha = std::max(alpha, int(v.col >> IM_COL32_A_SHIFT));
        }
        return alpha;
    };

    gui_.click(play(false), ImVec2(400, 320));
    EXPECT_FALSE(clicked);
    EXPECT_EQ(outside_alpha(2), -1) << "a disabled button has no glow and no focus ring";
    // The keys' focus on it (the pointer's click left it there): its ring.
    ASSERT_NE(GImGui->NavId, 0u);
    // The click gave the button the focus but no ring, as the check above shows; this makes the
    // ring visible for the next frame.
    nav_show_ring();
    gui_.frame(play(false), ImVec2(400, 320));
    EXPECT_GT(outside_alpha(2), 0) << "a disabled button with the keys' focus shows its ring";

    gui_.click(play(true), ImVec2(400, 320));
    EXPECT_TRUE(clicked);
    // The pointer is moved off the button to get its resting glow. A margin of 6 lies beyond the
    // focus ring's 5, so only the glow is compared in the two frames.
    gui_.frame(play(true), ImVec2(10, 10));
    const int resting = outside_alpha(6);
    gui_.frame(play(true), ImVec2(400, 320));
    const int hovered = outside_alpha(6);
    EXPECT_GT(resting, 0);
    EXPECT_GT(hovered, resting) << "the glow brightens under the pointer";
}

TEST_F(Widgets, DisabledCornerButtonCannotBeClickedAndDimsItsGlyph) {
    // Starts as true, so that a false afterwards can only come from the button's answer.
    bool clicked = true;
    auto corner = [&] {
        ImGui::SetCursorScreenPos(ImVec2(100, 100));
        clicked = corner_button("##dl", false, kCornerGlyphDownload, &theme_);
    };
    gui_.click(corner, ImVec2(115, 115));
    EXPECT_FALSE(clicked);
    // The muted text colour at 0.45 is the mark of the disabled glyph; one vertex with it is
    // enough.
    const ImU32 dimmed = theme_u32(theme_.text_muted, 0.45f);
    bool found = false;
    for (const ImDrawVert &v : vertices()) found = found || v.col == dimmed;
    EXPECT_TRUE(found);
}

TEST_F(Widgets, CrossMarkTakesTheGivenColourOrWarn) {
    // Draws one mark and tells whether the warn and the good colour occur among its vertices, in
    // that order. Both are looked for, so a mark that used the two together would fail as well.
    auto cross_colours = [&](const JnxColor *colour) {
        bool warn = false, good = false;
        gui_.frame([&] { state_mark(false, &theme_, colour); });
        for (const ImDrawVert &v : vertices()) {
            warn = warn || v.col == theme_u32(theme_.warn);
            good = good || v.col == theme_u32(theme_.good);
        }
        return std::make_pair(warn, good);
    };
    EXPECT_EQ(cross_colours(nullptr), std::make_pair(true, false));
    EXPECT_EQ(cross_colours(&theme_.good), std::make_pair(false, true));
}

TEST_F(Widgets, BoxArtFitsTheBoxAndCentresItsPlaceholder) {
    // The box is 300 high and 250 wide. The 200 x 100 picture can grow by 250 / 200 = 1.25 before
    // it meets the width, giving 250 x 125. The placeholder is 0.72 x 300 = 216 wide, so it starts
    // (250 - 216) / 2 = 17 to the right.
    const LauncherTexture wide = {7, 200, 100}, none = {0, 0, 0};
    ImVec2 start, min, max;
    auto boxart = [&](const LauncherTexture &t) {
        gui_.frame([&] {
            start = ImGui::GetCursorScreenPos();
            hero_boxart_centered(t, 300, 250);
            min = ImGui::GetItemRectMin();
            max = ImGui::GetItemRectMax();
        });
    };
    boxart(wide);
    EXPECT_FLOAT_EQ(max.x - min.x, 250);
    EXPECT_FLOAT_EQ(max.y - min.y, 125);
    EXPECT_FLOAT_EQ(min.x, start.x);
    boxart(none);
    EXPECT_FLOAT_EQ(max.x - min.x, 0.72f * 300);
    EXPECT_FLOAT_EQ(max.y - min.y, 300);
    EXPECT_FLOAT_EQ(min.x, start.x + (250 - 0.72f * 300) / 2);
}

TEST_F(Widgets, ImagesKeepTheirAspectAndMissingOnesReserveTheBoxCentred) {
    // A 64 x 32 picture in a 100 x 100 box is scaled by 100 / 64 to 100 x 50, and the offset is
    // half of the width left over: (300 - 100) / 2 = 100. The upright picture becomes 50 x 100 and
    // starts at 125.
    struct Case {
        LauncherTexture texture;
        float max_w, max_h, available;
        float x_offset, w, h;
    } cases[] = {
        {{3, 64, 32}, 100, 100, 100, 0, 100, 50},
        {{3, 64, 32}, 100, 100, 300, 100, 100, 50},
        {{3, 32, 64}, 100, 100, 300, 125, 50, 100},
        {{0, 64, 32}, 100, 50, 500, 200, 100, 50},  // no texture: an empty item of the maximum size
    };
    for (const Case &c : cases) {
        ImVec2 start, min, max;
        gui_.frame([&] {
            start = ImGui::GetCursorScreenPos();
            image_fit_centered(c.texture, c.max_w, c.max_h, c.available);
            min = ImGui::GetItemRectMin();
            max = ImGui::GetItemRectMax();
        });
        EXPECT_FLOAT_EQ(min.x - start.x, c.x_offset) << c.texture.width << "x" << c.texture.height;
        EXPECT_FLOAT_EQ(max.x - min.x, c.w);
        EXPECT_FLOAT_EQ(max.y - min.y, c.h);
    }
}

TEST_F(Widgets, ElideLeftKeepsWholeCharactersAndTheEndOfTheText) {
    const std::string ellipsis = "\xE2\x80\xA6";
    // Characters of one, two, three and four bytes are mixed, so a cut at a wrong byte soon gives
    // invalid UTF-8. The text has 61 bytes and fits the 64 of out with its terminator.
    const std::string text = "/home/spieler/Spiele/\xC3\x84rger \xE2\x86\x92 \xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4"
                             "\xE3\x83\xAB/\xF0\x9F\x8E\xAE quorvel.nds";
    gui_.frame([&] {
        char out[64];
        const float full = ImGui::CalcTextSize(text.c_str()).x;
        elide_left(text.c_str(), full, out, sizeof out);
        EXPECT_EQ(std::string(out), text) << "a text that fits is kept";
        elide_left(text.c_str(), 1.0f, out, sizeof out);
        EXPECT_EQ(std::string(out), ellipsis) << "narrower than the ellipsis";
        for (float width = 2.0f; width < full; width += 3.0f) {
            char buf[128];
            elide_left(text.c_str(), width, buf, sizeof buf);
            const std::string got = buf;
            ASSERT_TRUE(valid_utf8(got)) << width;
            ASSERT_EQ(got.compare(0, ellipsis.size(), ellipsis), 0) << width;
            const std::string rest = got.substr(ellipsis.size());
            // What follows the ellipsis must be exactly the end of the original, byte for byte.
            ASSERT_EQ(text.compare(text.size() - rest.size(), rest.size(), rest), 0) << width << ": " << got;
            // A bare ellipsis is given even where it is wider than the row, so the width is only
            // held to when some text was kept.
            if (!rest.empty()) {
                ASSERT_LE(ImGui::CalcTextSize(buf).x, width) << got;
            }
        }
        // Room for eight bytes and the terminator. The ellipsis takes three, so the buffer and not
        // the width decides where many of these texts are cut.
        char tiny[9];
        for (float width = 2.0f; width < full; width += 7.0f) {
            elide_left(text.c_str(), width, tiny, sizeof tiny);
            ASSERT_TRUE(valid_utf8(tiny)) << width << ": a short buffer cuts whole characters";
        }
    });
}

TEST_F(Widgets, ElideRightKeepsWholeCharactersAndTheStartOfTheText) {
    const std::string text = "\xC3\x84rger \xE2\x86\x92 \xE3\x83\x95\xE3\x82\xA1 \xF0\x9F\x8E\xAE Quorvel.srm";
    gui_.frame([&] {
        const float full = ImGui::CalcTextSize(text.c_str()).x;
        EXPECT_EQ(elide_right(text.c_str(), full, "..."), text) << "a text that fits is kept";
        EXPECT_EQ(elide_right(text.c_str(), 1.0f, "\xE2\x80\xA6"), "\xE2\x80\xA6") << "nothing fits";
        EXPECT_EQ(elide_right(nullptr, 10.0f, "..."), "");
        // An ellipsis of three ASCII characters and one of a single three-byte character are both
        // tried; strlen gives the bytes to take off in either case.
        for (const char *ellipsis : {"...", "\xE2\x80\xA6"}) {
            for (float width = 2.0f; width < full; width += 2.0f) {
                const std::string got = elide_right(text.c_str(), width, ellipsis);
                ASSERT_TRUE(valid_utf8(got)) << width;
                const std::string start = got.substr(0, got.size() - std::strlen(ellipsis));
                ASSERT_EQ(got.compare(start.size(), std::string::npos, ellipsis), 0) << width << ": " << got;
                ASSERT_EQ(text.compare(0, start.size(), start), 0) << width << ": " << got;
                if (!start.empty()) {
                    ASSERT_LE(ImGui::CalcTextSize(got.c_str()).x, width) << got;
                }
            }
        }
    });
}

TEST_F(Widgets, ElideMiddleKeepsTheStartAndTheExtension) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string text = "Quorvel DS \xE2\x80\x94 \xC3\x84rger der Helden (Europe) (En,Fr,De) (Rev 1) [b].nds";
    gui_.frame([&] {
        const float full = ImGui::CalcTextSize(text.c_str()).x;
        char out[256];
        elide_middle(text.c_str(), full, out, sizeof out);
        EXPECT_EQ(std::string(out), text) << "a text that fits is kept";
        size_t kept_before = 0;
        // From 40 up the result must always fit, so unlike in the other two tests the width is
        // checked without a condition.
        for (float width = 40.0f; width < full; width += 5.0f) {
            elide_middle(text.c_str(), width, out, sizeof out);
            const std::string got = out;
            ASSERT_TRUE(valid_utf8(got)) << width;
            ASSERT_LE(ImGui::CalcTextSize(out).x, width) << got;
            // The text has a long dash but no ellipsis of its own, so the one found here is the
            // one put in at the cut.
            const size_t cut = got.find(ellipsis);
            ASSERT_NE(cut, std::string::npos) << got;
            const std::string head = got.substr(0, cut), tail = got.substr(cut + ellipsis.size());
            EXPECT_EQ(text.compare(0, head.size(), head), 0) << got;
            EXPECT_EQ(text.compare(text.size() - tail.size(), tail.size(), tail), 0) << got;
            // The length in bytes may stay the same from one width to the next but must not
            // shrink, or a name would jump while its row is being widened.
            EXPECT_GE(got.size(), kept_before) << "a wider row keeps at least as much";
            kept_before = got.size();
        }
        elide_middle(text.c_str(), 200.0f, out, sizeof out);
        EXPECT_NE(std::string(out).find(".nds"), std::string::npos) << out;
        char tiny[12];
        elide_middle(text.c_str(), 200.0f, tiny, sizeof tiny);
        EXPECT_TRUE(valid_utf8(tiny)) << "a short buffer still gets whole characters";
    });
}

TEST(OneLineText, ControlCharactersShowAsReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    // Each control character becomes one replacement character, so the three in a row give three.
    // In the next line bytes above 0x7f, the # and the %s come through as they are.
    EXPECT_EQ(one_line_text("line\nfeed\r\t\x7f.nds"), "line" + r + "feed" + r + r + r + ".nds");
    EXPECT_EQ(one_line_text("\xC3\x84rger #1 %s.nds"), "\xC3\x84rger #1 %s.nds");
    EXPECT_EQ(one_line_text(nullptr), "");
}

TEST(Utf8Cut, CopiesCutAtWholeCharacters) {
    // The size counts the terminator, so "abc" needs 4 and gets only "ab" with 3. The literals are
    // split before the b because it is a hex digit and would otherwise be read as part of the
    // escape.
    struct Case {
        const char *text;
        size_t size;
        const char *expected;
    } cases[] = {
        {"abc", 4, "abc"},
        {"abc", 3, "ab"},
        {"a\xC3\xB1" "b", 3, "a"},             // ñ does not fit whole
        {"a\xC3\xB1" "b", 4, "a\xC3\xB1"},
        {"\xE2\x80\xA6x", 3, ""},              // … needs three bytes and the terminator
        {"\xF0\x9F\x8E\xAE!", 5, "\xF0\x9F\x8E\xAE"},
        {nullptr, 4, ""},
    };
    for (const Case &c : cases) {
        char out[16];
        // Filled with X's so that a terminator the copy failed to write is not hidden by a zero
        // already there.
        std::memset(out, 'X', sizeof out);
        utf8_copy(out, c.size, c.text);
        EXPECT_STREQ(out, c.expected) << (c.text ? c.text : "(null)") << " into " << c.size;
    }
    // A fixed field without its terminator is read no further than it goes.
    const char field[4] = {'a', 'b', 'c', 'd'};
    char out[4];
    utf8_copy(out, sizeof out, field);
    EXPECT_STREQ(out, "abc");
}

TEST_F(Widgets, ChildRegionFollowsItsContentHeightWithinLimits) {
    float height = 0, limited_h = 0, limited_w = 0;
    auto draw = [&] {
        if (begin_child_region("fit", ImVec2(0, 0), kChildBorder | kChildAutoResizeY, 0)) {
            for (int i = 0; i < 5; ++i) ImGui::TextUnformatted("line");
        }
        // EndChild is called whatever the begin call returned, as ImGui requires. The child is
        // then the last item, and its size can be read from the item rectangle.
        ImGui::EndChild();
        height = ImGui::GetItemRectSize().y;
        // Equal minimum and maximum widths fix the width at 200, while the height may follow the
        // content only up to 40. The five lines need more than that.
        set_next_child_size_limits(ImVec2(200, 0), ImVec2(200, 40));
        if (begin_child_region("capped", ImVec2(0, 0), kChildAutoResizeY, 0)) {
            for (int i = 0; i < 5; ++i) ImGui::TextUnformatted("line");
        }
        ImGui::EndChild();
        limited_w = ImGui::GetItemRectSize().x;
        limited_h = ImGui::GetItemRectSize().y;
    };
    // A window that follows its content takes the size measured in the frame before, so the height
    // needs a few frames to settle.
    for (int i = 0; i < 3; ++i) gui_.frame(draw);
    const ImGuiStyle &style = ImGui::GetStyle();
    // Five lines have four gaps between them, plus the padding above and below.
    const float expected = 5 * ImGui::GetTextLineHeight() + 4 * style.ItemSpacing.y + 2 * style.WindowPadding.y;
    EXPECT_NEAR(height, expected, 1.0f);
    // ImGui builds a child's window name from the parent's name, a slash, its own name and an id,
    // hence this piece of it.
    EXPECT_EQ(HeadlessImGui::window_named("/fit_")->ScrollMax.y, 0.0f) << "the content fits without scrolling";
    EXPECT_FLOAT_EQ(limited_w, 200);
    EXPECT_FLOAT_EQ(limited_h, 40);
}

TEST_F(Widgets, TooltipsWaitForTheHoverDelayAlsoOnDisabledItems) {
    bool shown = false;
    auto draw = [&] {
        ImGui::SetCursorScreenPos(ImVec2(50, 50));
        // ImGui's plain hover test says no for a disabled item, so the tooltip's own test has to
        // allow for it.
        ImGui::BeginDisabled();
        ImGui::Button("Mods", ImVec2(110, 34));
        ImGui::EndDisabled();
        shown = item_hovered_for(0.15f);
    };
    // With steps of 0.06 the first hovered frame counts as 0, and the next ones reach 0.06, 0.12
    // and 0.18. Only the fourth passes the delay of 0.15.
    ImGui::GetIO().DeltaTime = 0.06f;
    gui_.frame(draw, ImVec2(500, 500));  // the window appears
    gui_.frame(draw, ImVec2(60, 60));    // hovered from here on
    EXPECT_FALSE(shown);
    gui_.frame(draw, ImVec2(60, 60));
    gui_.frame(draw, ImVec2(60, 60));
    EXPECT_FALSE(shown);
    gui_.frame(draw, ImVec2(60, 60));
    EXPECT_TRUE(shown);
    // Moving away ends it at once, without a delay.
    gui_.frame(draw, ImVec2(500, 500));
    EXPECT_FALSE(shown);
}

// A tooltip shown for the pointer never covers its own control: where the
// wrap it asks for finds no place off the control, a narrower one does;
// where none does, it does not show.
TEST(PointerTooltips, NeverCoverTheirControl) {
    // The window is kept small, so that a large control really does run out of room around it.
    HeadlessImGui gui(ImVec2(400, 300));
    std::string words;
    for (int i = 0; i < 24; ++i) words += "wrapped ";
    // The column spans 10 to 150 across and leaves 250 to its right, but only 10 above and below.
    // The panel leaves 10 at either side and 60 under it, too little for the long wrapped text.
    const struct {
        const char *what;
        ImVec2 at, size;
        bool shown;
    } cases[] = {
        {"a column as tall as the window: beside it, narrower", {10, 10}, {140, 280}, true},
        {"a panel as wide as the window: no room off it", {10, 10}, {380, 230}, false},
    };
    for (const auto &c : cases) {
        ImRect button;
        auto draw = [&] {
            ImGui::SetCursorScreenPos(c.at);
            ImGui::Button("##big", c.size);
            button = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            if (ImGui::IsItemHovered()) tooltip_for_item(words.c_str());
        };
        const ImVec2 mouse(c.at.x + 20, c.at.y + 20);
        // Repeated frames let the hover take effect and give the tooltip a measured size before
        // its place is judged.
        for (int i = 0; i < 3; ++i) gui.frame(draw, mouse);
        const ImGuiWindow *tip = nullptr;
        for (const ImGuiWindow *w : GImGui->Windows) {
            // ImGui keeps windows of earlier frames in this list, so a tooltip left from the first
            // case must be told from one shown now by its Active flag.
            if (w->Active && (w->Flags & ImGuiWindowFlags_Tooltip)) tip = w;
        }
        ASSERT_EQ(tip != nullptr, c.shown) << c.what;
        if (tip) {
            EXPECT_FALSE(tip->Rect().Overlaps(button)) << c.what;
        }
    }
}

}  // namespace
