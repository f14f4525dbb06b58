// Driving the overlay menu: input codes over the standard catalogue, pointer
// taps, confirmations and the arithmetic of value steps.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "overlay_fixture.h"

using Log = std::vector<std::string>;

namespace {

// Each case in the catalogue test starts from a copy of this map, so the expected logs depend on
// these numbers. With volume at 90, a right press logs 95 and the next one 100. With menu_dim at
// 60, a left press logs 50. Changing a start value means working out every expected log that steps
// that key again.
const std::map<std::string, int32_t> kStartValues = {
    {"display.fullscreen", 0},     {"display.window_scale", 2},      {"display.view_mode", 0},
    {"display.widescreen_hud", 0}, {"display.menu_dim", 60},         {"display.menu_opacity", 100},
    {"graphics.integer_scale", 0}, {"graphics.linear_filter", 0},    {"graphics.texture_filter", 0},
    {"graphics.fmv_filter", 0},    {"graphics.resolution_scale", 1}, {"graphics.color_correction", 0},
    {"graphics.lcd_ghosting", 0},  {"audio.enabled", 1},             {"audio.volume", 90},
    {"system.state_slot", 1},      {"system.pause_in_menu", 0},
};


// Letters for the codes (M B U D L R A, X for an unknown code), "*" for a
// repeat and "^" for a release.
void play(PalvoRuntimeUi *ui, const std::string &script) {
    // A letter's position in this string is the input code sent to the menu: M is 0, B is 1, U is
    // 2 and so on up to A, which is 6. Reordering the letters would silently send other codes.
    static const std::string kCodes = "MBUDLRA";
    for (size_t i = 0; i < script.size(); ++i) {
        char c = script[i];
        if (c == ' ' || c == '*' || c == '^') continue;
        // X maps to 9, outside the 0 to 6 that the letters cover, so scripts can send a code the
        // menu doesn't know.
        size_t code = c == 'X' ? 9 : kCodes.find(c);
        // A letter missing from kCodes is a typo in the script. ASSERT returns from play only, so
        // the calling test still runs on to its own checks after the failure is recorded.
        ASSERT_NE(code, std::string::npos) << script;
        // A mark counts only when it directly follows its letter. In "L L*" the first L is
        // followed by a space and is a plain press, the second is a repeat. The last letter of a
        // script gets a blank mark rather than a read past the end.
        char mark = i + 1 < script.size() ? script[i + 1] : ' ';
        // A repeat is still sent as pressed, with the repeat argument set as well. Only "^" sends
        // pressed as 0.
        palvo_runtime_ui_handle_input(ui, int(code), mark != '^', mark == '*');
    }
}

// The preset is laid over kStartValues before the script runs. The expected log is the complete
// list of runtime calls in order, so an extra call fails a case just as a missing one does.
struct InputCase {
    const char *what;
    const char *script;
    std::map<std::string, int32_t> preset;
    Log expected;
};

}  // namespace

// Scripts move by wrapping as well as by counting: in "M U A U A A" the first U goes from the top
// section to the last, the second U from the page's first row to its last, which is quit; then one
// A asks and the next runs it. Adding, removing or reordering catalogue rows therefore shifts what
// many scripts hit. Cases that expect only "open 1" often end in a key that would log something if
// the earlier step had wrongly worked, as R does in "M A* R".
TEST(MenuInput, StandardCatalogueCallsTheRuntimeWithTheRightKeysAndValues) {
    const InputCase cases[] = {
        {"menu opens and closes", "M M", {}, {"open 1", "open 0"}},
        {"right steps a choice", "M A R", {}, {"open 1", "set display.fullscreen=1", "saved"}},
        {"left wraps a choice", "M A L", {}, {"open 1", "set display.fullscreen=2", "saved"}},
        {"view modes step through the offered values",
         "M A D D R R R",
         {},
         {"open 1", "set display.view_mode=1", "saved", "set display.view_mode=2", "saved", "set display.view_mode=0",
          "saved"}},
        {"left flips a toggle, a held left does not", "M A D D D L L*", {},
         {"open 1", "set display.widescreen_hud=1", "saved"}},
        {"a held right keeps stepping a range up to its max", "M D D A D R R* R*", {},
         {"open 1", "set audio.volume=95", "saved", "set audio.volume=100", "saved"}},
        {"up wraps to the last row", "M A U L", {}, {"open 1", "set display.menu_opacity=90", "saved"}},
        {"range steps by its step", "M A D D D D L", {}, {"open 1", "set display.menu_dim=50", "saved"}},
        {"window scale steps while windowed", "M A D R", {}, {"open 1", "set display.window_scale=3", "saved"}},
        {"window scale is locked while fullscreen", "M A D R", {{"display.fullscreen", 1}}, {"open 1"}},
        {"an unconfirmed action runs at once", "M U A A", {}, {"open 1", "activate system.resume"}},
        {"quit asks first", "M U A U A", {}, {"open 1"}},
        {"quit runs on the second press", "M U A U A A", {}, {"open 1", "activate system.quit"}},
        {"return to launcher runs on the second press", "M U A U U A A", {},
         {"open 1", "activate system.return_to_launcher"}},
        {"save state", "M U A D D A", {}, {"open 1", "activate system.save_state"}},
        {"state slot", "M U A D R", {}, {"open 1", "set system.state_slot=2", "saved"}},
        {"texture filter wraps", "M D A D D R R", {},
         {"open 1", "set graphics.texture_filter=1", "saved", "set graphics.texture_filter=0", "saved"}},
        {"integer scaling and linear filter flip", "M D A R D L", {},
         {"open 1", "set graphics.integer_scale=1", "saved", "set graphics.linear_filter=1", "saved"}},
        {"FMV filter wraps left", "M D A D D D L", {}, {"open 1", "set graphics.fmv_filter=3", "saved"}},
        {"resolution scale steps up", "M D A D D D D R", {}, {"open 1", "set graphics.resolution_scale=2", "saved"}},
        {"LCD ghosting and colour correction flip", "M D A U R U R", {},
         {"open 1", "set graphics.lcd_ghosting=1", "saved", "set graphics.color_correction=1", "saved"}},
        {"audio switches off", "M D D A L", {}, {"open 1", "set audio.enabled=0", "saved"}},
        {"load state, pause in menu and reset", "M U A D D D A D R D A", {},
         {"open 1", "activate system.load_state", "set system.pause_in_menu=1", "saved", "activate system.reset"}},
        {"back leaves the page, then closes", "M A B B", {}, {"open 1", "open 0"}},
        {"releases and unknown codes do nothing", "M A R^ X", {}, {"open 1"}},
        {"a closed menu opens only on a fresh menu press", "A R M*", {}, {}},
        {"a held accept does not enter a section", "M A* R", {}, {"open 1"}},
    };
    // A new runtime and menu for each case keep selection, pending confirmations and log entries
    // from leaking into the next.
    for (const InputCase &c : cases) {
        FakeRuntime rt;
        rt.values = kStartValues;
        // Applied after the start values so that a preset replaces them. The two window scale
        // cases share one script and differ only in display.fullscreen being 1 here.
        for (const auto &kv : c.preset) rt.values[kv.first] = kv.second;
        PalvoRuntimeUi *ui = standard_menu(rt);
        ASSERT_NE(ui, nullptr);
        play(ui, c.script);
        EXPECT_EQ(rt.log, c.expected) << c.what;
        palvo_runtime_ui_destroy(ui);
    }
}

// The prompt lasts 180 rendered frames. An accept within that time runs the action, while one
// after it only asks again.
TEST(MenuInput, ConfirmationLapsesWithItsStatus) {
    FakeRuntime rt;
    PalvoRuntimeUi *ui = standard_menu(rt);
    play(ui, "M U A U A");
    // A small target is enough, since only the number of render calls matters here. The last
    // argument of the render call is the row pitch in bytes, four per pixel.
    std::vector<uint32_t> frame(64 * 48);
    for (int i = 0; i < 179; ++i) palvo_runtime_ui_render_argb8888(ui, frame.data(), 64, 48, 64 * 4);
    play(ui, "A");  // one frame of the prompt left
    EXPECT_EQ(rt.log, (Log{"open 1", "activate system.quit"}));
    play(ui, "A");
    // The accept just before this asked anew, because the earlier confirmation was used up by
    // running quit. All 180 frames now pass, one more than in the first loop.
    for (int i = 0; i < 180; ++i) palvo_runtime_ui_render_argb8888(ui, frame.data(), 64, 48, 64 * 4);
    play(ui, "A");  // the prompt ran out: asks again
    EXPECT_EQ(rt.log, (Log{"open 1", "activate system.quit"}));
    // The accept above left a fresh prompt pending, so there is something for closing to drop.
    palvo_runtime_ui_close(ui);  // closing drops the pending confirmation
    play(ui, "M U A U A");
    // The four entries are "open 1", the single quit, "open 0" from closing and "open 1" from
    // reopening. A confirmation that survived the close would have added a second quit.
    EXPECT_EQ(rt.log.size(), 4u);
    palvo_runtime_ui_destroy(ui);
}

// With a and c disabled, the rows that can be selected are 1 and 3. Down goes from 1 over 2 to 3,
// then wraps over 0 back to 1.
TEST(MenuInput, SkipFlagPassesOverDisabledItems) {
    PalvoRuntimeUiItem items[] = {toggle("a", "S"), toggle("b", "S"), toggle("c", "S"), toggle("d", "S")};
    FakeRuntime rt;
    rt.disabled = {"a", "c"};
    PalvoRuntimeUiDesc desc = rt.desc(items, 4);
    desc.nav_flags = PALVO_RUNTIME_UI_NAV_SKIP_DISABLED;
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    palvo_runtime_ui_open_section(ui, "S");
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 1u);  // the first enabled row
    play(ui, "D");
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 3u);
    play(ui, "D");
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 1u);
    // Disabling everything while the page is open leaves no row to move to. The selection has to
    // stay on 1 instead of searching forever, and accept on the now disabled row must not reach
    // the runtime.
    rt.disabled = {"a", "b", "c", "d"};
    play(ui, "D U U");
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 1u);
    play(ui, "A");
    EXPECT_EQ(rt.log, (Log{"open 1"}));
    palvo_runtime_ui_destroy(ui);
}

// A held accept doesn't start editing, a fresh one does. The commit goes through the runtime, and
// the row then shows the new text. Closing the menu leaves no text input wanted.
TEST(MenuInput, TextItemsEditThroughTheRuntime) {
    PalvoRuntimeUiItem items[] = {item_of("name", "S", PALVO_RUNTIME_UI_TEXT)};
    FakeRuntime rt;
    rt.texts["name"] = "Ada";
    PalvoRuntimeUiDesc desc = rt.desc(items, 1);
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    palvo_runtime_ui_open_section(ui, "S");
    play(ui, "A*");
    EXPECT_EQ(palvo_runtime_ui_wants_text_input(ui), 0);
    play(ui, "A");
    EXPECT_EQ(palvo_runtime_ui_wants_text_input(ui), 1);
    EXPECT_EQ(palvo_runtime_ui_commit_text(ui, &items[0], "Grace"), 1);
    EXPECT_EQ(view_rows(ui), (std::vector<std::string>{"name=Grace"}));
    play(ui, "M");
    EXPECT_EQ(palvo_runtime_ui_wants_text_input(ui), 0);
    EXPECT_EQ(rt.log, (Log{"open 1", "text name=Grace", "saved", "open 0"}));
    palvo_runtime_ui_destroy(ui);
}

// Covers the edges of the step arithmetic: sums that would overflow 32 bits, steps below 1, values
// outside the choice, and lists or counts that don't fit the item.
TEST(MenuInput, StepsNeverLeaveTheIntegerOrTheChoice) {
    // The only entry, 5, lies outside the 0 to 2 of the item that uses it. If the list were read
    // despite its missing count, the step from 0 would not give 1.
    static const int32_t kValues[] = {5};
    struct StepCase {
        const char *what;
        PalvoRuntimeUiItem item;
        int32_t old;
        int direction;
        // When false, the step must make no runtime call at all, and expected is ignored.
        bool sets;
        int32_t expected;
    };
    auto with_values = [](PalvoRuntimeUiItem item) {
        item.choice_values = kValues;  // a list without a count is not read
        return item;
    };
    auto with_count = [](PalvoRuntimeUiItem item, uint64_t count) {
        item.choice_count = count;
        return item;
    };
    const int32_t kChoice = PALVO_RUNTIME_UI_CHOICE, kRange = PALVO_RUNTIME_UI_RANGE;
    // Two traces: INT_MAX - 1 plus a step of INT_MAX doesn't fit in an int32_t, so the result must
    // be held at max before it is stored. A value of -9 in a choice of 0 to 2 counts as standing
    // on the first entry, so one step right gives 1.
    const StepCase cases[] = {
        {"a huge step stops at max", item_of("v", "S", kRange, INT_MIN, INT_MAX, INT_MAX), INT_MAX - 1, 1, true,
         INT_MAX},
        {"a huge step stops at min", item_of("v", "S", kRange, INT_MIN, INT_MAX, INT_MAX), INT_MIN + 1, -1, true,
         INT_MIN},
        {"a step below 1 acts as 1", item_of("v", "S", kRange, 0, 9, 0), 4, 1, true, 5},
        {"the full integer range wraps up", item_of("v", "S", kChoice, INT_MIN, INT_MAX), INT_MAX, 1, true, INT_MIN},
        {"the full integer range wraps down", item_of("v", "S", kChoice, INT_MIN, INT_MAX), INT_MIN, -1, true,
         INT_MAX},
        {"a value far below the choice lands inside it", with_count(item_of("v", "S", kChoice, 0, 2), 3), -9, 1,
         true, 1},
        {"a count beyond the integer stays inside it",
         with_count(item_of("v", "S", kChoice, INT_MAX - 1, INT_MAX), uint64_t(1) << 40), INT_MAX, 1, false, 0},
        {"a value list without a count steps by min and max", with_values(item_of("v", "S", kChoice, 0, 2)), 0, 1,
         true, 1},
        {"a choice with max below min has no values", item_of("v", "S", kChoice, 5, 1), 5, 1, false, 0},
    };
    for (const StepCase &c : cases) {
        FakeRuntime rt;
        rt.values["v"] = c.old;
        // The item is alone in its section, so opening the section already selects it and no
        // navigation is needed before the step.
        PalvoRuntimeUiDesc desc = rt.desc(&c.item, 1);
        PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
        palvo_runtime_ui_open_section(ui, "S");
        palvo_runtime_ui_adjust_current(ui, c.direction, 0, 0);
        Log expected{"open 1"};
        if (c.sets) expected = {"open 1", "set v=" + std::to_string(c.expected), "saved"};
        EXPECT_EQ(rt.log, expected) << c.what;
        palvo_runtime_ui_destroy(ui);
    }
}

// 99 matches no entry, so the step starts as if from the first one, 10, and right lands on 20.
TEST(MenuInput, AChoiceValueOutsideItsListMovesToTheSecondEntry) {
    const char *const labels[] = {"A", "B", "C"};
    const int32_t values[] = {10, 20, 30};
    PalvoRuntimeUiItem item = item_of("v", "S", PALVO_RUNTIME_UI_CHOICE);
    item.choice_labels = labels;
    item.choice_values = values;
    item.choice_count = 3;
    FakeRuntime rt;
    rt.values["v"] = 99;
    PalvoRuntimeUiDesc desc = rt.desc(&item, 1);
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    play(ui, "M A R");
    EXPECT_EQ(rt.log, (Log{"open 1", "set v=20", "saved"}));
    palvo_runtime_ui_destroy(ui);
}

// A 640 x 480 frame has a unit of 2: the panel spans x 76..563 from y 12, the
// rows' text starts at y 76, 30 apart (52 in the touch layout), and the touch
// footer buttons sit at y 406..449.
namespace {

// Every pixel position in the pointer tests is worked out for this frame size. Another size
// changes the layout, and row_y and the literal coordinates would have to be derived again.
constexpr int kW = 640, kH = 480;

// Press and release at the same point make one complete tap. Rows act on the release, so a press
// alone changes nothing in the log.
void tap(PalvoRuntimeUi *ui, int x, int y) {
    palvo_runtime_ui_handle_pointer(ui, kW, kH, x, y, PALVO_RUNTIME_UI_POINTER_PRESS);
    palvo_runtime_ui_handle_pointer(ui, kW, kH, x, y, PALVO_RUNTIME_UI_POINTER_RELEASE);
}

// The 6 puts the point a little below the top of the row's text. Row 2 gives 76 + 60 + 6 = 142,
// and row 1 in the touch layout 76 + 52 + 6 = 134.
int row_y(int row, bool touch = false) { return 76 + row * (touch ? 52 : 30) + 6; }

}  // namespace

TEST(MenuPointer, TapsActOnReleaseOverWhatWasPressed) {
    PalvoRuntimeUiItem items[] = {toggle("t", "S"), item_of("r", "S", PALVO_RUNTIME_UI_RANGE, 0, 10),
                                  item_of("a", "S", PALVO_RUNTIME_UI_ACTION), toggle("sub", "S/F")};
    FakeRuntime rt;
    rt.values = {{"t", 0}, {"r", 5}};
    PalvoRuntimeUiDesc desc = rt.desc(items, 4);
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    // A closed menu reports the press as not handled by returning 0.
    EXPECT_EQ(palvo_runtime_ui_handle_pointer(ui, kW, kH, 320, row_y(0), 1), 0);  // closed
    palvo_runtime_ui_open(ui);
    tap(ui, 320, row_y(0));  // section list: enters
    EXPECT_EQ(palvo_runtime_ui_view_row_count(ui), 4u);

    // Now on the page, where row 0 is the toggle: this is the one tap that logs "set t=1".
    tap(ui, 320, row_y(0));
    tap(ui, 320, row_y(1));  // a range only selects
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 1u);
    tap(ui, 320, row_y(2));
    // From here the raw event values are used: 1 presses, 0 releases and -1 cancels. None of these
    // sequences may act or move the selection, which stays on row 2 from the tap on the action.
    palvo_runtime_ui_handle_pointer(ui, kW, kH, 320, row_y(0), 1);
    palvo_runtime_ui_handle_pointer(ui, kW, kH, 320, row_y(1), 0);  // released on another row
    palvo_runtime_ui_handle_pointer(ui, kW, kH, 320, row_y(0), 1);
    palvo_runtime_ui_handle_pointer(ui, kW, kH, 320, row_y(0), -1);
    palvo_runtime_ui_handle_pointer(ui, kW, kH, 320, row_y(0), 0);  // cancelled
    // The panel starts at x 76 and y 12, so this press hits nothing, yet it still counts as the
    // press in progress. The press on row 0 that follows is ignored, and the release there finds
    // no matching target.
    palvo_runtime_ui_handle_pointer(ui, kW, kH, 10, 10, 1);          // outside the panel
    palvo_runtime_ui_handle_pointer(ui, kW, kH, 320, row_y(0), 1);  // a second press is not recorded
    palvo_runtime_ui_handle_pointer(ui, kW, kH, 320, row_y(0), 0);
    EXPECT_EQ(rt.log, (Log{"open 1", "set t=1", "saved", "activate a"}));
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 2u);

    // Row 3 is the folder F, made by the "S/F" path. Tapping it opens a page with one row, whose
    // value reads "?" because rt.values has no entry for sub.
    tap(ui, 320, row_y(3));
    EXPECT_EQ(view_rows(ui), (std::vector<std::string>{"Toggle=?"}));
    palvo_runtime_ui_destroy(ui);
}

TEST(MenuPointer, TouchLayoutHasSteppersAndFooterButtons) {
    PalvoRuntimeUiItem items[] = {toggle("t", "S"), item_of("r", "S", PALVO_RUNTIME_UI_RANGE, 0, 10)};
    FakeRuntime rt;
    rt.values = {{"t", 0}, {"r", 5}};
    rt.disabled = {"t"};
    PalvoRuntimeUiDesc desc = rt.desc(items, 2);
    desc.layout_flags = PALVO_RUNTIME_UI_LAYOUT_TOUCH;
    desc.nav_flags = PALVO_RUNTIME_UI_NAV_SKIP_DISABLED;
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    palvo_runtime_ui_open_section(ui, "S");
    // Row 0 can't be selected, so the selection is on row 1 from the start and must still be there
    // after this tap.
    tap(ui, 320, row_y(0, true));  // disabled with the skip flag: no target
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 1u);
    // Row 1's text is at y 128; "+" spans x 504..547, "-" (value "5", 12 wide) x 432..475.
    tap(ui, 526, 148);
    // The value goes 5, 6, 7 and back to 6. It stays one digit wide throughout, which keeps the
    // "-" button at the position worked out above; a wider value such as 10 would shift it.
    tap(ui, 526, 148);
    tap(ui, 454, 148);
    EXPECT_EQ(rt.log, (Log{"open 1", "set r=6", "saved", "set r=7", "saved", "set r=6", "saved"}));
    // y 428 is the middle of the footer buttons. The only row above is disabled and skipped, so Up
    // wraps back to row 1.
    tap(ui, 260, 428);  // Up
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 1u);
    // Leaves the page for the section list, which has S as its single row.
    tap(ui, 150, 428);  // Back
    EXPECT_EQ(palvo_runtime_ui_view_row_count(ui), 1u);
    tap(ui, 490, 428);  // Close
    EXPECT_EQ(palvo_runtime_ui_is_open(ui), 0);
    EXPECT_EQ(rt.log.back(), "open 0");
    palvo_runtime_ui_destroy(ui);
}
