/*
 * Checks the model's small helpers, which take all their input as arguments and need no
 * LauncherModel: name lookup by index, text comparison and copying, and the scroll offset for a
 * list item. The cases sit at the edges, such as the first index past a table, null text and items
 * taller than the view.
 */
#include <gtest/gtest.h>

#include "model/launcher_model.h"

TEST(ModelNames, TablesAndOutOfRange) {
    EXPECT_STREQ(launcher_view_name(0), "Dashboard");
    EXPECT_STREQ(launcher_view_name(7), "Lobby");
    EXPECT_STREQ(launcher_view_name(8), "?");
    EXPECT_STREQ(launcher_view_name(9), "?");
    EXPECT_STREQ(launcher_view_name(-1), "?");
    EXPECT_STREQ(launcher_button_name(11), "Select");
    EXPECT_STREQ(launcher_button_name(12), "?");
    EXPECT_STREQ(launcher_hotkey_name(0), "Fullscreen");
    EXPECT_STREQ(launcher_hotkey_name(20), "Screenshot");
    EXPECT_STREQ(launcher_hotkey_name(21), "?");
}

TEST(ModelText, StreqCiIgnoresOnlyAsciiCase) {
    EXPECT_EQ(lps_streq_ci("PlayStation", "PLAYSTATION"), 1);
    EXPECT_EQ(lps_streq_ci("PLAYSTATION", "PLAYSTATION 2"), 0);
    EXPECT_EQ(lps_streq_ci("", ""), 1);
    EXPECT_EQ(lps_streq_ci(nullptr, "x"), 0);
    EXPECT_EQ(lps_streq_ci("\xc3\xa9", "\xc3\x89"), 0); // not ASCII: case is not folded
}

TEST(ModelText, SafeCopyBoundsAndTerminates) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    // Four bytes hold three characters and the terminator.
    safe_copy(buf, sizeof buf, "abcdef");
    EXPECT_STREQ(buf, "abc");
    safe_copy(buf, sizeof buf, nullptr);
    EXPECT_STREQ(buf, "");
    char one[1] = {'x'};
    safe_copy(one, 1, "abc");
    EXPECT_EQ(one[0], '\0');
}

TEST(ModelScroll, BringsItemIntoView) {
    struct Case {
        // expected is the distance to scroll, positive for down. The margin widens the item on
        // both sides first: 90..110 becomes 80..120, which passes the view's end at 100 by 20. For
        // 50..300 the widened bottom would ask for 210, but that would push the top out of view,
        // so the step stops at 40.
        float top, bottom, view_top, view_bottom, margin, expected;
    } cases[] = {
        {50, 60, 0, 100, 10, 0},      // inside
        {90, 110, 0, 100, 10, 20},    // below: scroll down by hi - view bottom
        {-20, -10, 0, 100, 10, -30},  // above: scroll up
        {5, 200, 0, 100, 10, 0},      // taller than the view, top near: lo - view top <= 0
        {50, 300, 0, 100, 10, 40},    // taller than the view: the top wins
    };
    for (const Case &c : cases) {
        EXPECT_FLOAT_EQ(launcher_model_scroll_into_view(c.top, c.bottom, c.view_top, c.view_bottom, c.margin),
                        c.expected)
            << c.top << ".." << c.bottom;
    }
}
