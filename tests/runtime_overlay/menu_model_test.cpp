// The overlay menu model: sections and folders from the item table, value
// texts read through the runtime's callbacks, status, confirmation and toast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay_fixture.h"

using Rows = std::vector<std::string>;

// The ten paths cover well-formed, nested, missing and badly slashed sections. A null or empty
// section lands under "Settings", and sections come in the order the table first names them. The
// items with a leading, doubled or trailing slash (e, f and g) appear on no page checked here.
TEST(MenuSections, PathsGroupIntoSectionsAndFolders) {
    PalvoRuntimeUiItem items[] = {
        toggle("a", "Display", "Direct"),        toggle("b", "Display/Advanced", "Deeper"),
        toggle("c", "Display/Advanced/More", "Deepest"), toggle("d", nullptr, "Loose"),
        toggle("e", "/Display", "Lead"),         toggle("f", "Display//Advanced", "Double"),
        toggle("g", "Display/", "Trail"),        toggle("h", "Display/Advanced", "Second"),
        toggle("i", "Audio", "Sound"),           toggle("j", "", "Empty"),
    };
    FakeRuntime rt;
    PalvoRuntimeUiDesc desc = rt.desc(items, std::size(items));
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    ASSERT_NE(ui, nullptr);
    palvo_runtime_ui_open(ui);
    // On the section list each row has a label and an empty value, so view_rows gives the bare
    // name with no "=".
    EXPECT_EQ(view_rows(ui), (Rows{"Display", "Settings", "Audio"}));

    palvo_runtime_ui_enter_section(ui, 0);
    // FakeRuntime holds no values in this test, so get_value returns 0 and each toggle shows "?".
    // The folder takes the place of its first item in the table.
    EXPECT_EQ(view_rows(ui), (Rows{"Direct=?", "Advanced"}));
    char name[16];
    // A folder entry returns null and puts its name in the buffer. With 4 bytes the name is cut to
    // three characters plus the terminator.
    EXPECT_EQ(palvo_runtime_ui_page_entry(ui, 1, name, sizeof name), nullptr);
    EXPECT_STREQ(name, "Advanced");
    EXPECT_EQ(palvo_runtime_ui_page_entry(ui, 1, name, 4), nullptr);
    EXPECT_STREQ(name, "Adv");

    ASSERT_EQ(palvo_runtime_ui_enter_folder(ui, 0), 0);  // an item, not a folder
    ASSERT_EQ(palvo_runtime_ui_enter_folder(ui, 1), 1);
    // Items and folders keep table order: b, then the folder first named by c, then h.
    EXPECT_EQ(view_rows(ui), (Rows{"Deeper=?", "More", "Second=?"}));
    ASSERT_EQ(palvo_runtime_ui_enter_folder(ui, 1), 1);
    EXPECT_EQ(view_rows(ui), (Rows{"Deepest=?"}));
    char title[64];
    palvo_runtime_ui_page_title(ui, title, sizeof title);
    EXPECT_STREQ(title, "Display > Advanced > More");
    // Worked through for 12 bytes: "Display" leaves 5, so the three-character separator still goes
    // in. That leaves 2, so "Advanced" is not started at all.
    palvo_runtime_ui_page_title(ui, title, 12);  // stops while fewer than 4 bytes remain
    EXPECT_STREQ(title, "Display > ");

    // Each level remembers its way back: "More" is row 1 of "Advanced", and "Advanced" is row 1 of
    // "Display". At the section's own page there is no folder left to leave, hence the final 0.
    EXPECT_EQ(palvo_runtime_ui_leave_folder(ui), 1);
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 1u);  // back on the folder it left
    EXPECT_EQ(palvo_runtime_ui_leave_folder(ui), 1);
    EXPECT_EQ(palvo_runtime_ui_view_selected_row(ui), 1u);
    EXPECT_EQ(palvo_runtime_ui_leave_folder(ui), 0);

    palvo_runtime_ui_enter_section(ui, 1);
    EXPECT_EQ(view_rows(ui), (Rows{"Loose=?", "Empty=?"}));
    // The count takes only items whose path matches exactly: b and h, but not c one level deeper.
    // Index 1 below therefore skips c and gives h.
    EXPECT_EQ(palvo_runtime_ui_section_item_count(ui, "Display/Advanced"), 2u);
    EXPECT_EQ(palvo_runtime_ui_section_item_count(ui, nullptr), 2u);  // null and "" sections
    EXPECT_EQ(palvo_runtime_ui_section_item_count(ui, "/Display"), 0u);
    EXPECT_STREQ(palvo_runtime_ui_section_item(ui, "Display/Advanced", 1)->key, "h");
    EXPECT_EQ(palvo_runtime_ui_open_section(ui, "Missing"), 0);
    EXPECT_EQ(palvo_runtime_ui_open_section(ui, "Audio"), 1);
    EXPECT_EQ(view_rows(ui), (Rows{"Sound=?"}));
    palvo_runtime_ui_destroy(ui);
}

// Two separate limits stop a descent: the number of nested folders and the length of the folder
// path. In both cases enter_folder returns 0, just as it does for a row that is not a folder.
TEST(MenuSections, FolderDepthAndPathLengthAreBounded) {
    std::string deep = "S";
    // This builds S/f0/f1 up to f8, nine folders under the section. That is one more than can be
    // entered, so the loop below ends at the limit and not at the end of the path.
    for (int i = 0; i < 9; ++i) deep += "/f" + std::to_string(i);
    // The folder path is counted without the section name: 100 for the first folder, then 100 + 1
    // + 91 = 192 with the slash and the second.
    std::string long_path = "L/" + std::string(100, 'a') + "/" + std::string(91, 'b') + "/x";
    // The items keep the raw c_str() pointers, so both strings must stay alive and unchanged while
    // the table is in use.
    PalvoRuntimeUiItem items[] = {toggle("deep", deep.c_str()), toggle("long", long_path.c_str())};
    FakeRuntime rt;
    PalvoRuntimeUiDesc desc = rt.desc(items, 2);
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    palvo_runtime_ui_open_section(ui, "S");
    int entered = 0;
    while (palvo_runtime_ui_enter_folder(ui, 0)) ++entered;
    EXPECT_EQ(entered, 8);
    palvo_runtime_ui_open_section(ui, "L");
    EXPECT_EQ(palvo_runtime_ui_enter_folder(ui, 0), 1);  // 100 characters
    EXPECT_EQ(palvo_runtime_ui_enter_folder(ui, 0), 0);  // 192 characters would not fit
    palvo_runtime_ui_destroy(ui);
}

// One item for each way a value can be read or fail to be read, all in one section so that row i
// belongs to items[i]. A failed read must show "?" or no text, whatever the callback left in its
// output.
TEST(MenuValues, TextsShowWhatTheRuntimeReportsAndNeverGarbage) {
    const char *const labels[] = {"Low", "High"};
    const int32_t values[] = {10, 20};
    PalvoRuntimeUiItem items[] = {
        item_of("toggle", "S", PALVO_RUNTIME_UI_TOGGLE, 0, 1),
        item_of("range", "S", PALVO_RUNTIME_UI_RANGE, -5, 5),
        item_of("listed", "S", PALVO_RUNTIME_UI_CHOICE, 0, 1),
        item_of("offset", "S", PALVO_RUNTIME_UI_CHOICE, 3, 4),
        item_of("action", "S", PALVO_RUNTIME_UI_ACTION),
        item_of("unreadable", "S", PALVO_RUNTIME_UI_RANGE, 0, 9),
        item_of("text", "S", PALVO_RUNTIME_UI_TEXT),
        item_of("junk", "S", PALVO_RUNTIME_UI_TEXT),
        item_of("unterminated", "S", PALVO_RUNTIME_UI_TEXT),
        item_of("missing", "S", PALVO_RUNTIME_UI_TOGGLE),
    };
    // With choice_values given, the value is looked up in that list: 20 is values[1], which
    // selects labels[1], "High".
    items[2].choice_labels = labels;
    items[2].choice_values = values;
    items[2].choice_count = 2;
    // item_of leaves choice_values null, so choices count up from min: 3 and 4 have labels. The
    // stored 5 gives index 5 - 3 = 2, past the last label.
    items[3].choice_labels = labels;
    items[3].choice_count = 2;
    FakeRuntime rt;
    rt.values = {{"toggle", 1}, {"range", -3}, {"listed", 20}, {"offset", 5}, {"unreadable", 4}};
    // This key also has the value 4 in the map, but get_value checks the unreadable set first, so
    // the 4 is not reported.
    rt.unreadable = {"unreadable"};
    rt.texts = {{"text", "Ada"}, {"junk", "junk"}, {"unterminated", "unterminated"}};
    PalvoRuntimeUiDesc desc = rt.desc(items, std::size(items));
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    palvo_runtime_ui_open_section(ui, "S");
    Rows rows = view_rows(ui);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "toggle=On");
    EXPECT_EQ(rows[1], "range=-3");
    EXPECT_EQ(rows[2], "listed=High");
    EXPECT_EQ(rows[3], "offset=?");  // 5 is beyond min + count
    EXPECT_EQ(rows[4], "action=>");
    EXPECT_EQ(rows[5], "unreadable=?");
    EXPECT_EQ(rows[6], "text=Ada");
    // The failed read leaves the value empty, so view_rows prints the label alone. None of the 'J'
    // bytes written by get_text may show.
    EXPECT_EQ(rows[7], "junk");
    // get_text fills the whole buffer with 'x' and reports success, so the menu has to end the
    // string itself, here after 95 characters.
    EXPECT_EQ(rows[8], "unterminated=" + std::string(95, 'x'));
    EXPECT_EQ(rows[9], "missing=?");

    // The start value of 77 shows that a failed read overwrites the result with 0. Neither the old
    // value nor what the callback scribbled gets through.
    int32_t v = 77;
    EXPECT_EQ(palvo_runtime_ui_current_value(ui, &items[5], &v), 0);
    EXPECT_EQ(v, 0);
    // Eight bytes hold seven characters and the terminator, which gives the seven x's below.
    char text[8];
    palvo_runtime_ui_current_text(ui, &items[7], text, sizeof text);
    EXPECT_STREQ(text, "");
    palvo_runtime_ui_current_text(ui, &items[8], text, sizeof text);
    EXPECT_STREQ(text, "xxxxxxx");
    palvo_runtime_ui_destroy(ui);
}

// Enabling depends on two sources: the fullscreen item's value, read through get_value, and the
// runtime's own is_enabled. Either one can disable the item.
TEST(MenuValues, WindowScaleIsDisabledWhileFullscreenReadsNonZero) {
    PalvoRuntimeUiItem items[] = {item_of("display.window_scale", "D", PALVO_RUNTIME_UI_RANGE, 1, 8),
                                  item_of("display.fullscreen", "D", PALVO_RUNTIME_UI_CHOICE, 0, 2)};
    FakeRuntime rt;
    rt.values = {{"display.window_scale", 2}, {"display.fullscreen", 0}};
    PalvoRuntimeUiDesc desc = rt.desc(items, 2);
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    EXPECT_EQ(palvo_runtime_ui_item_enabled(ui, &items[0]), 1);
    rt.values["display.fullscreen"] = 2;
    EXPECT_EQ(palvo_runtime_ui_item_enabled(ui, &items[0]), 0);
    // The stored value is still 2, but a failed read counts as not fullscreen, so the item is
    // enabled again.
    rt.unreadable = {"display.fullscreen"};
    EXPECT_EQ(palvo_runtime_ui_item_enabled(ui, &items[0]), 1);
    // Fullscreen stays unreadable here, so this refusal comes from is_enabled alone.
    rt.disabled = {"display.window_scale"};
    EXPECT_EQ(palvo_runtime_ui_item_enabled(ui, &items[0]), 0);
    palvo_runtime_ui_destroy(ui);
}

// The log proves that on_open_changed runs on real changes only. In order, the four entries come
// from open_section, the first close, the later open, and destroy, which closes a menu that is
// still open.
TEST(MenuState, OpenCloseAndDestroyNotifyOnce) {
    PalvoRuntimeUiItem items[] = {toggle("t", "S")};
    FakeRuntime rt;
    PalvoRuntimeUiDesc desc = rt.desc(items, 1);
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    palvo_runtime_ui_open_section(ui, "S");
    EXPECT_EQ(palvo_runtime_ui_view_row_count(ui), 1u);
    palvo_runtime_ui_open(ui);  // already open: back to the section list, no second notice
    EXPECT_EQ(palvo_runtime_ui_view_row_count(ui), 1u);
    // Both pages have one row, so the count cannot tell them apart. The label can: "S" on the
    // section list, "Toggle" inside the section.
    PalvoRuntimeUiViewRow row;
    ASSERT_EQ(palvo_runtime_ui_view_row(ui, 0, &row), 1);
    EXPECT_STREQ(row.label, "S");
    palvo_runtime_ui_close(ui);
    palvo_runtime_ui_close(ui);
    palvo_runtime_ui_open(ui);
    palvo_runtime_ui_destroy(ui);
    EXPECT_EQ(rt.log, (Rows{"open 1", "open 0", "open 1", "open 0"}));
}

// A confirmation takes two calls in a row for the same key: the first returns 0 and leaves the
// item pending, the second returns 1 and clears it. Asking for another key in between replaces the
// pending one, so the first key has to start over.
TEST(MenuState, ConfirmationAndToast) {
    PalvoRuntimeUiItem items[] = {item_of(nullptr, "S", PALVO_RUNTIME_UI_ACTION),
                                  item_of("k", "S", PALVO_RUNTIME_UI_ACTION)};
    FakeRuntime rt;
    PalvoRuntimeUiDesc desc = rt.desc(items, 2);
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);

    EXPECT_EQ(palvo_runtime_ui_confirm(ui, &items[0], nullptr), 0);
    EXPECT_EQ(palvo_runtime_ui_confirm(ui, &items[1], "Other"), 0);  // another key asks anew
    EXPECT_EQ(palvo_runtime_ui_confirm(ui, &items[0], nullptr), 0);
    EXPECT_EQ(palvo_runtime_ui_confirm(ui, &items[0], nullptr), 1);  // two null keys match
    EXPECT_EQ(palvo_runtime_ui_confirm(ui, &items[0], nullptr), 0);  // the pending item was cleared
    palvo_runtime_ui_set_status(ui, "");                             // no running status: no match
    EXPECT_EQ(palvo_runtime_ui_confirm(ui, &items[0], nullptr), 0);

    EXPECT_EQ(palvo_runtime_ui_toast_visible(ui), 0);
    // A title or a body alone is enough to show a toast. When both are null or empty, the call
    // takes the toast down.
    palvo_runtime_ui_set_toast(ui, nullptr, "Body");
    EXPECT_EQ(palvo_runtime_ui_toast_visible(ui), 1);
    palvo_runtime_ui_set_toast(ui, "", nullptr);
    EXPECT_EQ(palvo_runtime_ui_toast_visible(ui), 0);
    palvo_runtime_ui_destroy(ui);
}

TEST(MenuState, CreationNeedsItemsAndEveryCallToleratesNull) {
    FakeRuntime rt;
    // This description has neither items nor a count. The pointer is filled in further down while
    // the count stays 0, so each condition is refused on its own.
    PalvoRuntimeUiDesc desc = rt.desc();
    EXPECT_EQ(palvo_runtime_ui_create(nullptr), nullptr);
    EXPECT_EQ(palvo_runtime_ui_create(&desc), nullptr);
    PalvoRuntimeUiItem item = toggle("t", "S");
    desc.items = &item;
    EXPECT_EQ(palvo_runtime_ui_create(&desc), nullptr);  // count 0

    PalvoRuntimeUi *none = nullptr;
    PalvoRuntimeUiViewRow row;
    // Non-empty content makes the check on page_title meaningful: the buffer must be emptied even
    // when there is no menu.
    char buf[4] = "abc";
    palvo_runtime_ui_open(none);
    palvo_runtime_ui_close(none);
    palvo_runtime_ui_enter_section(none, 0);
    palvo_runtime_ui_leave_section(none);
    palvo_runtime_ui_adjust_current(none, 1, 1, 0);
    palvo_runtime_ui_set_status(none, "x");
    palvo_runtime_ui_set_toast(none, "x", "y");
    palvo_runtime_ui_set_backdrop(none, 0, 0);
    palvo_runtime_ui_render_argb8888(none, nullptr, 0, 0, 0);
    palvo_runtime_ui_render_imgui(none);
    palvo_runtime_ui_destroy(none);
    palvo_runtime_ui_page_title(none, buf, sizeof buf);
    EXPECT_STREQ(buf, "");
    // The bitwise | runs every call, where || would stop at the first non-zero result. The total
    // is 0 only if each call returned 0.
    EXPECT_EQ(palvo_runtime_ui_is_open(none) | palvo_runtime_ui_open_section(none, "S") |
                  palvo_runtime_ui_enter_folder(none, 0) | palvo_runtime_ui_leave_folder(none) |
                  palvo_runtime_ui_handle_input(none, 0, 1, 0) | palvo_runtime_ui_handle_pointer(none, 9, 9, 1, 1, 1) |
                  palvo_runtime_ui_item_enabled(none, &item) | palvo_runtime_ui_commit_text(none, &item, "x") |
                  palvo_runtime_ui_wants_text_input(none) | palvo_runtime_ui_confirm(none, &item, "x") |
                  palvo_runtime_ui_toast_visible(none) | palvo_runtime_ui_view_row(none, 0, &row),
              0);
    EXPECT_EQ(palvo_runtime_ui_section_item(none, "S", 0), nullptr);
    EXPECT_EQ(palvo_runtime_ui_page_entry(none, 0, buf, sizeof buf), nullptr);
    EXPECT_EQ(palvo_runtime_ui_view_row_count(none) + palvo_runtime_ui_page_entry_count(none) +
                  palvo_runtime_ui_section_item_count(none, "S"),
              0u);
}
