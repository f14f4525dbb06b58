// The keyboard navigation glue without a window: Enter presses the focused
// control as Space does, also before the ring shows; left and right move
// the focus from a closed choice box, which Enter opens, and step a slider,
// leaving the focus on it; Page Up and Page Down page through a scrolling
// region joined to the window's moves and stay in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "headless_imgui.h"
#include "ui/shell/kit/imgui_helpers.h"
#include "ui/shell/kit/imgui_nav.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"
#include "ui/shell/kit/launcher_list_select.h"
#include "ui/shell/kit/launcher_page_top.h"
#include "ui/shell/kit/launcher_tooltip.h"

namespace {

// SDL scancodes, as the launcher's key map has them.
const int kReturn = 40, kSpace = 44, kRight = 79, kLeft = 80, kUp = 82, kPageUp = 75, kPageDown = 78;
// Frames of 1/60 s past the half second in which presses act on nothing once
// the glue handed the focus over by itself or a dialog or page came (rule 22
// of imgui_nav.h): a test's press meant for the new place waits them out.
const int kPauseFrames = 40;

class NavGlue : public ::testing::Test {
  protected:
    // A frame with the key held, then one with it released.
    void tap(int key, const std::function<void()> &body) {
        ImGui::GetIO().KeysDown[key] = true;
        gui_.frame(body);
        ImGui::GetIO().KeysDown[key] = false;
        gui_.frame(body);
    }
    HeadlessImGui gui_;
};

TEST(NavShoulderTab, StepsToTheTabBesideAndStopsAtTheFirstAndTheLast) {
    EXPECT_EQ(nav_shoulder_tab(1, 4, 1), 2);
    EXPECT_EQ(nav_shoulder_tab(1, 4, -1), 0);
    EXPECT_EQ(nav_shoulder_tab(0, 4, -1), 0);
    EXPECT_EQ(nav_shoulder_tab(3, 4, 1), 3);
    EXPECT_EQ(nav_shoulder_tab(1, 2, 1), 1);
    EXPECT_EQ(nav_shoulder_tab(2, 4, 0), 2);
    EXPECT_EQ(nav_shoulder_tab(1, 0, 1), 1);
}

TEST(NavDefaultFocus, EnterAndSpacePressItBeforeTheRingShows) {
    for (int key : {kReturn, kSpace}) {
        SCOPED_TRACE(key);
        HeadlessImGui gui;
        int presses = 0;
        ImGuiID play = 0;
        auto page = [&] {
            ImGui::Button("other");
            if (ImGui::Button("play")) ++presses;
            play = ImGui::GetItemID();
            nav_default_focus_last_item();
        };
        gui.frame(page);
        gui.frame(page);
        ASSERT_EQ(GImGui->NavId, play);
        EXPECT_TRUE(GImGui->NavDisableHighlight) << "no ring before a key";
        ImGui::GetIO().KeysDown[key] = true;
        gui.frame(page);
        ImGui::GetIO().KeysDown[key] = false;
        gui.frame(page);
        gui.frame(page);
        EXPECT_EQ(presses, 1);
        EXPECT_FALSE(GImGui->NavDisableHighlight) << "the ring shows where it acted";
    }
}

// A press on a focus the player did not put there acts on nothing (frames
// of 1/60 s here). A page a press opened (Leave Lobby's browser, on the Join
// that entered the room): a second press, by the keys or the pad, within a
// quarter of a second of its first frame is no press, the ring shows where
// the focus is, and presses count as waiting; the next press after that
// acts. A row gone from under the focus, which the glue hands to the row
// beside: no press acts for half a second. A dialog a press opened, its
// field taking the keys: text typed at once reaches it, and the Enter after
// it takes it.
TEST(NavPresses, APressActsOnNothingForAWhileAfterThePageOrTheFocusChangedByItself) {
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keys");
        HeadlessImGui gui;
        ImGuiIO &io = ImGui::GetIO();
        if (pad) {
            io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
            io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
        }
        auto press = [&](const std::function<void()> &body) {
            if (pad) io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
            else io.KeysDown[kReturn] = true;
            gui.frame(body);
            if (pad) io.NavInputs[ImGuiNavInput_Activate] = 0.0f;
            else io.KeysDown[kReturn] = false;
            gui.frame(body);
        };
        bool room = true, back = false;
        int leaves = 0, joins = 0;
        auto page = [&] {
            nav_root_window_begin();
            if (room) {
                if (ImGui::Button("Leave Lobby")) {
                    ++leaves;
                    room = false;
                    back = true;
                }
                nav_default_focus_last_item(true);
                return;
            }
            // Back on the browser, the focus on the Join that entered the room.
            if (back) nav_focus_back_on(ImGui::GetID("Join"));
            back = false;
            ImGui::Button("Host Lobby");
            if (ImGui::Button("Join")) ++joins;
        };
        for (int i = 0; i < 3; ++i) gui.frame(page);
        press(page);
        for (int i = 0; i < 3; ++i) gui.frame(page);
        ASSERT_EQ(leaves, 1);
        GImGui->NavDisableHighlight = true;
        EXPECT_TRUE(launcher_imgui_sdl_presses_pending()) << "a press now is none";
        press(page);
        EXPECT_EQ(joins, 0) << "the double tap's second press joins nothing";
        EXPECT_FALSE(GImGui->NavDisableHighlight) << "the ring shows where the focus is";
        for (int i = 0; i < 16; ++i) gui.frame(page);
        EXPECT_FALSE(launcher_imgui_sdl_presses_pending()) << "a quarter of a second later";
        press(page);
        EXPECT_EQ(joins, 1) << "a press then acts";
    }

    {
        HeadlessImGui gui;
        std::vector<int> rows = {0, 1, 2};
        std::map<int, int> pressed;
        std::map<int, ImGuiID> ids;
        auto list = [&] {
            nav_root_window_begin();
            nav_begin_joined_child("list", ImVec2(300, 300), true);
            for (int r : rows) {
                ImGui::PushID(r);
                if (ImGui::Selectable("row")) ++pressed[r];
                ids[r] = ImGui::GetItemID();
                ImGui::PopID();
            }
            ImGui::EndChild();
        };
        auto tap = [&](const std::function<void()> &body) {
            ImGui::GetIO().KeysDown[kReturn] = true;
            gui.frame(body);
            ImGui::GetIO().KeysDown[kReturn] = false;
            gui.frame(body);
        };
        for (int i = 0; i < 3; ++i) gui.frame(list);
        gui.frame([&] {
            list();
            ImGui::SetFocusID(ids[1], HeadlessImGui::window_named("list"));
        });
        nav_show_ring();
        for (int i = 0; i < kPauseFrames; ++i) gui.frame(list);
        rows.erase(rows.begin() + 1);
        for (int i = 0; i < 3; ++i) gui.frame(list);
        const ImGuiID handed = GImGui->NavId;
        ASSERT_TRUE(handed == ids[0] || handed == ids[2]);
        // Presses at once and a quarter of a second later.
        tap(list);
        for (int i = 0; i < 15; ++i) gui.frame(list);
        tap(list);
        EXPECT_EQ(pressed[0] + pressed[2], 0) << "no press for half a second after the hand-over";
        for (int i = 0; i < kPauseFrames - 15; ++i) gui.frame(list);
        tap(list);
        EXPECT_EQ(pressed[0] + pressed[2], 1) << "the next acts";
    }
    {
        // The dialog: a press opens it, its field takes the keys.
        HeadlessImGui dialog_gui;
        static char password[16];
        password[0] = '\0';
        bool open = false, shown = false;
        int sent = 0;
        auto dialog = [&] {
            if (ImGui::Button("Join Locked")) open = true;
            nav_default_focus_last_item(true);
            if (open && !ImGui::IsPopupOpen("Join Lobby")) ImGui::OpenPopup("Join Lobby");
            shown = ImGui::BeginPopupModal("Join Lobby", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
            if (!shown) return;
            if (ImGui::IsWindowAppearing()) ImGui::SetKeyboardFocusHere();
            if (ImGui::InputText("##password", password, sizeof password, ImGuiInputTextFlags_EnterReturnsTrue)) ++sent;
            ImGui::EndPopup();
        };
        auto enter = [&] {
            ImGui::GetIO().KeysDown[kReturn] = true;
            dialog_gui.frame(dialog);
            ImGui::GetIO().KeysDown[kReturn] = false;
            dialog_gui.frame(dialog);
        };
        for (int i = 0; i < 3; ++i) dialog_gui.frame(dialog);
        enter();
        for (int i = 0; i < 3; ++i) dialog_gui.frame(dialog);
        ASSERT_TRUE(shown);
        enter();
        EXPECT_EQ(sent, 0) << "the second press of the double tap sends nothing";
        ImGui::GetIO().AddInputCharactersUTF8("abc");
        dialog_gui.frame(dialog);
        EXPECT_STREQ(password, "abc") << "typed text is not held back";
        enter();
        EXPECT_EQ(sent, 1) << "the Enter after it takes it";
    }
}

// A closed choice box between two buttons on a row, and a slider under
// them: Right and Left move the focus from the box as from the buttons, its
// choice unchanged, and Enter opens it; on the slider they step its value
// and the focus stays.
TEST_F(NavGlue, LeftAndRightMoveFromAClosedChoiceBoxAndStepASlider) {
    int chosen = 1, level = 5;
    ImGuiID before = 0, box = 0, after = 0, slider = 0;
    const char *const kRows[] = {"zero", "one", "two"};
    auto page = [&] {
        ImGui::Button("before");
        before = ImGui::GetItemID();
        ImGui::SameLine();
        ImGui::SetNextItemWidth(120);
        ImGui::Combo("##box", &chosen, kRows, 3);
        box = ImGui::GetItemID();
        ImGui::SameLine();
        ImGui::Button("after");
        after = ImGui::GetItemID();
        ImGui::SetNextItemWidth(200);
        nav_slider_int("##level", &level, 0, 10, "%d");
        slider = ImGui::GetItemID();
    };
    gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(box, ImGui::GetCurrentWindow());
    });
    gui_.frame(page);
    std::vector<ImGuiID> seen;
    for (int key : {kRight, kLeft, kLeft, kRight}) {
        tap(key, page);
        gui_.frame(page);
        seen.push_back(GImGui->NavId);
    }
    EXPECT_EQ(seen, (std::vector<ImGuiID>{after, box, before, box}));
    EXPECT_EQ(chosen, 1) << "no move changed the choice";
    EXPECT_FALSE(ImGui::IsPopupOpen(ImHashStr("##ComboPopup", 0, box), 0)) << "nor opened it";
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(slider, ImGui::GetCurrentWindow());
    });
    for (int key : {kRight, kRight, kLeft}) tap(key, page);
    EXPECT_EQ(level, 6) << "the slider steps";
    EXPECT_EQ(GImGui->NavId, slider) << "and keeps the focus";
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(box, ImGui::GetCurrentWindow());
    });
    gui_.frame(page);
    tap(kReturn, page);
    gui_.frame(page);
    EXPECT_TRUE(ImGui::IsPopupOpen(ImHashStr("##ComboPopup", 0, box), 0)) << "Enter opens the box";
    EXPECT_EQ(chosen, 1);
}

// A list of 60 rows in a region of 200 pixels, a child region or a table
// with its own scrolling, with a button above and one below it, joined to
// the window's moves as the lobby list is.
TEST_F(NavGlue, PageKeysPageThroughAJoinedRegionAndStayInIt) {
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "table" : "child region");
        std::vector<ImGuiID> rows(60);
        ImGuiID above = 0;
        ImGuiWindow *region = nullptr;
        auto list_rows = [&] {
            for (int i = 0; i < 60; ++i) {
                if (table) ImGui::TableNextColumn();
                ImGui::PushID(i);
                ImGui::Selectable("row");
                rows[size_t(i)] = ImGui::GetItemID();
                ImGui::PopID();
            }
        };
        auto page = [&] {
            ImGui::Button("above");
            above = ImGui::GetItemID();
            if (table) {
                if (ImGui::BeginTable("table", 1, ImGuiTableFlags_ScrollY, ImVec2(300, 200))) {
                    nav_flatten_current_window();
                    region = ImGui::GetCurrentWindow();
                    list_rows();
                    ImGui::EndTable();
                }
            } else {
                ImGui::BeginChild("list", ImVec2(300, 200));
                nav_flatten_current_window();
                region = ImGui::GetCurrentWindow();
                list_rows();
                ImGui::EndChild();
            }
            ImGui::Button("below");
        };
        auto row_of = [&](ImGuiID id) {
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i] == id) return int(i);
            return -1;
        };
        gui_.frame(page);
        gui_.frame([&] {
            page();
            ImGui::SetFocusID(rows[2], region);
        });
        gui_.frame(page);
        ASSERT_EQ(row_of(GImGui->NavId), 2);
        int last = 2;
        for (int i = 0; i < 4; ++i) {
            tap(kPageDown, page);
            gui_.frame(page);
            const int now = row_of(GImGui->NavId);
            ASSERT_GE(now, last) << "Page Down " << i + 1 << " left the list";
            last = now;
        }
        EXPECT_GT(last, 20) << "four pages down";
        EXPECT_GT(region->Scroll.y, 0.0f);
        for (int i = 0; i < 8; ++i) {
            tap(kPageUp, page);
            gui_.frame(page);
            ASSERT_GE(row_of(GImGui->NavId), 0) << "Page Up " << i + 1 << " left the list";
        }
        EXPECT_EQ(row_of(GImGui->NavId), 0);
        EXPECT_EQ(region->Scroll.y, 0.0f);
        // The arrows still cross out of the region, once it has nothing more
        // that way (it is looked at first, a frame for each try).
        tap(kUp, page);
        for (int i = 0; i < 3; ++i) gui_.frame(page);
        EXPECT_EQ(GImGui->NavId, above);
    }
}

// A frame laid out a second time before it is shown (a region that appeared
// in it) while Escape goes down, the focus in a child region: the glue keeps
// Escape from the library's navigation in both passes, so the focus stays
// (the library's own answer would leave the region for its window).
TEST_F(NavGlue, EscapeInAFrameLaidOutTwiceLeavesTheFocusInItsRegion) {
    const int kEscape = 41;
    ImGuiID inside = 0;
    auto page = [&] {
        ImGui::Button("outside");
        nav_begin_joined_child("region", ImVec2(300, 200), true);
        ImGui::Button("first");
        ImGui::Button("inside");
        inside = ImGui::GetItemID();
        ImGui::EndChild();
    };
    gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(inside, ImGui::FindWindowByName("test"));
    });
    gui_.frame(page);
    ASSERT_EQ(GImGui->NavId, inside);
    ImGui::GetIO().KeysDown[kEscape] = true;
    gui_.frame_laid_out_twice(page);
    gui_.frame(page);
    ImGui::GetIO().KeysDown[kEscape] = false;
    gui_.frame(page);
    gui_.frame(page);
    EXPECT_EQ(GImGui->NavId, inside);
}

// A joined region that does not scroll (a settings panel) pages with the
// window around it.
TEST_F(NavGlue, PageKeysInARegionThatDoesNotScrollPageTheWindow) {
    ImGuiID first = 0, below = 0;
    ImGuiWindow *region = nullptr;
    auto page = [&] {
        ImGui::Button("above");
        nav_begin_joined_child("short", ImVec2(300, 120), false);
        region = ImGui::GetCurrentWindow();
        for (int i = 0; i < 3; ++i) {
            ImGui::PushID(i);
            ImGui::Selectable("row");
            if (i == 0) first = ImGui::GetItemID();
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::Button("below");
        below = ImGui::GetItemID();
    };
    gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(first, region);
    });
    gui_.frame(page);
    ASSERT_EQ(GImGui->NavId, first);
    ASSERT_EQ(region->ScrollMax.y, 0.0f);
    // The first page reaches the region's last row, the next goes on
    // through the window.
    for (int i = 0; i < 2; ++i) {
        tap(kPageDown, page);
        gui_.frame(page);
    }
    EXPECT_EQ(GImGui->NavId, below);
}

// The items the library adds from inside its own code reach the glue's
// watcher as the controls do: the item EndChild adds to the parent window
// for a region of its own (not joined to the window's moves), with the
// region's id once it holds controls, and the item EndGroup adds for a group.
struct SeenItem {
    ImRect rect;
    ImGuiID id;
    const ImGuiWindow *window;
};
std::vector<SeenItem> s_seen;

void see_item(const ImRect &rect, ImGuiID id, int) { s_seen.push_back({rect, id, GImGui->CurrentWindow}); }

TEST_F(NavGlue, TheWatcherSeesTheItemsOfEndChildAndEndGroup) {
    ImGuiID region_id = 0;
    ImRect region_rect, group_rect;
    auto page = [&] {
        ImGui::Button("above");
        ImGui::BeginChild("apart", ImVec2(300, 120), true);
        region_id = ImGui::GetCurrentWindow()->ChildId;
        ImGui::Button("inside");
        ImGui::EndChild();
        region_rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        ImGui::BeginGroup();
        ImGui::Text("a group");
        ImGui::Text("of two lines");
        ImGui::EndGroup();
        group_rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    };
    gui_.frame(page);
    nav_watch_items(see_item);
    s_seen.clear();
    gui_.frame(page);
    nav_watch_items(nullptr);
    const ImGuiWindow *window = ImGui::FindWindowByName("test");
    auto seen = [&](ImGuiID id, const ImRect &rect) {
        for (const SeenItem &item : s_seen) {
            if (item.id == id && item.window == window && item.rect.Min.x == rect.Min.x &&
                item.rect.Min.y == rect.Min.y && item.rect.Max.x == rect.Max.x && item.rect.Max.y == rect.Max.y)
                return true;
        }
        return false;
    };
    ASSERT_NE(region_id, 0u);
    EXPECT_GT(region_rect.GetHeight(), 100.0f);
    EXPECT_TRUE(seen(region_id, region_rect)) << "the region's item in the window";
    EXPECT_GT(group_rect.GetHeight(), 2 * ImGui::GetTextLineHeight());
    EXPECT_TRUE(seen(0, group_rect)) << "the group's item";
}

// A row that disappears while the page stays (a player ignored, a lobby
// gone) hands the focus to the nearest row in sight, with the ring; a list
// replaced by another looks for it anew, at the window's first control.
TEST_F(NavGlue, AFocusLostWithItsRowGoesToTheNearestRowInSight) {
    std::vector<int> rows = {0, 1, 2, 3, 4, 5};
    int shift = 0;  // added to every row's id: another list
    std::map<int, ImGuiID> ids;
    ImGuiID first = 0;
    ImGuiWindow *list = nullptr;
    auto page = [&] {
        nav_root_window_begin();
        ImGui::Button("first");
        first = ImGui::GetItemID();
        nav_begin_joined_child("list", ImVec2(300, 400), true);
        list = ImGui::GetCurrentWindow();
        for (int r : rows) {
            ImGui::PushID(r + shift);
            ImGui::Selectable("row");
            ids[r + shift] = ImGui::GetItemID();
            ImGui::PopID();
        }
        ImGui::EndChild();
    };
    gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(ids[3], list);
    });
    gui_.frame(page);
    tap(kUp, page);  // the ring shows: the focus moved by a key to row 2
    ASSERT_EQ(GImGui->NavId, ids[2]);
    rows.erase(rows.begin() + 2);
    for (int i = 0; i < 3; ++i) gui_.frame(page);
    EXPECT_TRUE(GImGui->NavId == ids[1] || GImGui->NavId == ids[3]) << "a neighbour of the row that went";
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    shift = 100;
    for (int i = 0; i < 3; ++i) gui_.frame(page);
    EXPECT_EQ(GImGui->NavId, first) << "another list: the window's first control";
}

// The same in a dialog that stays open (Ignored & Blocked): the row's button
// gone, the focus goes to the nearest control of the dialog, the next row's
// button, then, the list empty, Close, with the ring; the next press acts
// there.
TEST_F(NavGlue, AFocusLostWithItsRowInADialogGoesToTheNearestControlOfTheDialog) {
    std::vector<int> rows = {0, 1};
    std::map<int, ImGuiID> ids;
    ImGuiID close = 0;
    int closes = 0;
    auto page = [&] {
        nav_root_window_begin();
        ImGui::Button("behind");
        if (!ImGui::IsPopupOpen("list")) ImGui::OpenPopup("list");
        if (!ImGui::BeginPopupModal("list", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
        for (int r : rows) {
            ImGui::PushID(r);
            ImGui::Button("Remove", ImVec2(84, 0));
            ids[r] = ImGui::GetItemID();
            ImGui::PopID();
        }
        if (ImGui::Button("Close", ImVec2(120, 0))) ++closes;
        close = ImGui::GetItemID();
        ImGui::EndPopup();
    };
    for (int i = 0; i < 3; ++i) gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(ids[0], ImGui::FindWindowByName("list"));
    });
    nav_show_ring();
    gui_.frame(page);
    ASSERT_EQ(GImGui->NavId, ids[0]);
    rows.erase(rows.begin());
    for (int i = 0; i < 3; ++i) gui_.frame(page);
    EXPECT_EQ(GImGui->NavId, ids[1]) << "the next row's button";
    rows.clear();
    for (int i = 0; i < 3; ++i) gui_.frame(page);
    EXPECT_EQ(GImGui->NavId, close) << "the list empty: Close";
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    for (int i = 0; i < kPauseFrames; ++i) gui_.frame(page);
    tap(kReturn, page);
    gui_.frame(page);
    EXPECT_EQ(closes, 1) << "the next press acts there";
}

// A page that scrolls, with a region of seats at its top and a list at its
// bottom, scrolled down to the list: a focus on a seat stays there, out of
// sight, and holds no press back; a focus looked for anew, which the window
// gives to its first control (a seat), goes to the nearest control in sight.
TEST_F(NavGlue, AFocusInARegionScrolledOutOfViewIsKeptAndHoldsNoPress) {
    ImGuiID seat = 0;
    std::vector<ImGuiID> rows(4);
    ImGuiWindow *seats = nullptr, *list = nullptr;
    bool scrolled = false;
    int shift = 0;  // added to every row's id: another list
    auto page = [&] {
        nav_root_window_begin();
        nav_begin_joined_child("page", ImVec2(300, 200), true);
        if (scrolled) ImGui::SetScrollY(10000.0f);
        nav_begin_joined_child("seats", ImVec2(280, 80), true);
        seats = ImGui::GetCurrentWindow();
        seat = ImGui::GetID("seat");  // a region scrolled away adds no item to read it from
        ImGui::Button("seat");
        ImGui::Button("another seat");
        ImGui::EndChild();
        ImGui::Dummy(ImVec2(10, 400));
        nav_begin_joined_child("list", ImVec2(280, 150), true);
        list = ImGui::GetCurrentWindow();
        for (size_t i = 0; i < rows.size(); ++i) {
            ImGui::PushID(int(i) + shift);
            ImGui::Selectable("row");
            rows[i] = ImGui::GetItemID();
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::EndChild();
    };
    gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(seat, seats);
    });
    nav_show_ring();
    scrolled = true;
    for (int i = 0; i < 4; ++i) gui_.frame(page);
    ASSERT_TRUE(seats->SkipItems) << "the seats are scrolled wholly out of view";
    EXPECT_EQ(GImGui->NavId, seat) << "kept, out of sight";
    EXPECT_FALSE(launcher_imgui_sdl_presses_pending()) << "no press waits for it";

    gui_.frame([&] {
        page();
        ImGui::SetFocusID(rows[1], list);
    });
    nav_show_ring();
    gui_.frame(page);
    ASSERT_EQ(GImGui->NavId, rows[1]);
    ASSERT_FALSE(GImGui->NavDisableHighlight);
    shift = 100;
    for (int i = 0; i < 6; ++i) gui_.frame(page);
    EXPECT_NE(std::find(rows.begin(), rows.end(), GImGui->NavId), rows.end()) << "a row of the new list, in sight";
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    for (int i = 0; i < kPauseFrames; ++i) gui_.frame(page);
    EXPECT_FALSE(launcher_imgui_sdl_presses_pending()) << "no press waits past the pause";
}

// A region that scrolls and shows no control in sight (a panel showing only
// its status lines) is entered by a move toward it at the end the move comes
// in at: from above on its first control, from below on its last (the
// dashboard's "Browse For Disc (built-in)" under "Browse For Disc", not the
// one its scroll shows first), scrolled into sight; a region that shows a
// control is entered on what shows.
TEST(NavRegions, AMoveEntersARegionThatShowsNoControlAtTheEndItComesIn) {
    const int kDown = 81;
    for (const bool shows_one : {false, true}) {
        for (const bool from_above : {true, false}) {
            SCOPED_TRACE(std::string(shows_one ? "a control in sight" : "nothing in sight") +
                         (from_above ? ", from above" : ", from below"));
            HeadlessImGui gui;
            ImGuiID above = 0, below = 0, shown = 0, hidden = 0, further = 0;
            ImGuiWindow *region = nullptr;
            auto page = [&] {
                ImGui::Button("above");
                above = ImGui::GetItemID();
                nav_begin_joined_child("panel", ImVec2(300, 100), true);
                region = ImGui::GetCurrentWindow();
                if (shows_one) {
                    ImGui::Button("shown");
                    shown = ImGui::GetItemID();
                }
                ImGui::Dummy(ImVec2(200, 150));
                ImGui::Button("hidden");
                hidden = ImGui::GetItemID();
                ImGui::Button("further");
                further = ImGui::GetItemID();
                ImGui::EndChild();
                ImGui::Button("below");
                below = ImGui::GetItemID();
            };
            gui.frame(page);
            gui.frame([&] {
                page();
                ImGui::SetFocusID(from_above ? above : below, ImGui::FindWindowByName("test"));
            });
            gui.frame(page);
            ImGui::GetIO().KeysDown[from_above ? kDown : kUp] = true;
            gui.frame(page);
            ImGui::GetIO().KeysDown[from_above ? kDown : kUp] = false;
            for (int i = 0; i < 4; ++i) gui.frame(page);
            if (shows_one && from_above) {
                EXPECT_EQ(GImGui->NavId, shown);
            } else if (shows_one) {
                EXPECT_NE(GImGui->NavId, hidden) << "the region shows a control: a move lands on what shows";
            } else {
                EXPECT_EQ(GImGui->NavId, from_above ? hidden : further);
                EXPECT_GT(region->Scroll.y, 0.0f) << "scrolled into sight";
            }
        }
    }
}

// Up and down in a dialog of one row of buttons, the second a little taller
// (the library's popups wrap a move that finds nothing around to their far
// edge): the focus stays where it is, never beside it.
TEST_F(NavGlue, UpAndDownInADialogOfOneRowLeaveTheFocusWhereItIs) {
    const int kDown = 81;
    ImGuiID cancel = 0;
    auto page = [&] {
        if (!ImGui::IsPopupOpen("dialog")) ImGui::OpenPopup("dialog");
        if (ImGui::BeginPopupModal("dialog", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            ImGui::Text("A question.");
            ImGui::Button("Cancel", ImVec2(120, 34));
            cancel = ImGui::GetItemID();
            ImGui::SameLine();
            ImGui::Button("Skip on Boot", ImVec2(140, 38));
            ImGui::EndPopup();
        }
    };
    for (int i = 0; i < 3; ++i) gui_.frame(page);
    ASSERT_EQ(GImGui->NavId, cancel);
    for (int key : {kDown, kUp, kDown}) {
        tap(key, page);
        for (int i = 0; i < 3; ++i) gui_.frame(page);
        EXPECT_EQ(GImGui->NavId, cancel) << key;
    }
    tap(kRight, page);
    gui_.frame(page);
    EXPECT_NE(GImGui->NavId, cancel) << "Right goes to the button beside";
}

// Left from a small button on a row goes to the control beside it on that
// row, not to a taller control whose middle band lies a pixel above the
// row (the library squeezes the distance across for that one).
TEST_F(NavGlue, LeftAndRightTakeTheNearestControlOnTheRow) {
    ImGuiID row = 0, add = 0, reset = 0;
    auto place = [](float x, float y) { ImGui::SetCursorScreenPos(ImVec2(x, y)); };
    auto page = [&] {
        place(20, 100);
        ImGui::Button("row", ImVec2(248, 52));
        row = ImGui::GetItemID();
        place(394, 134);
        ImGui::Button("Add...", ImVec2(100, 30));
        add = ImGui::GetItemID();
        place(530, 139);
        ImGui::Button("Reset", ImVec2(70, 18));
        reset = ImGui::GetItemID();
    };
    gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(reset, ImGui::GetCurrentWindow());
    });
    gui_.frame(page);
    tap(kLeft, page);
    gui_.frame(page);
    EXPECT_EQ(GImGui->NavId, add);
    tap(kLeft, page);
    gui_.frame(page);
    EXPECT_EQ(GImGui->NavId, row);
    tap(kRight, page);
    gui_.frame(page);
    EXPECT_EQ(GImGui->NavId, add);
}

// A page of two panels, one under the other (Settings' System and Audio): in
// the upper one Browse at the right, with two buttons at the left under it;
// in the lower one a stepper at the left. Down from Browse comes to the
// upper panel's buttons before the lower panel, as Up from the stepper
// comes into the upper panel at the nearest of them: Down reaches what Up
// reaches.
TEST_F(NavGlue, DownReachesWhatUpReachesThroughAPanel) {
    std::map<std::string, ImGuiID> ids;
    auto at = [](float x, float y) { ImGui::SetCursorScreenPos(ImVec2(x, y)); };
    auto button = [&](const char *label, float x, float y, float w) {
        at(x, y);
        ImGui::Button(label, ImVec2(w, 34));
        ids[label] = ImGui::GetItemID();
    };
    auto page = [&] {
        nav_begin_joined_child("page", ImVec2(760, 600), false);
        at(24, 160);
        nav_begin_joined_child("System", ImVec2(740, 270), true);
        button("Browse", 642, 215, 96);
        button("Use OpenBIOS", 99, 257, 129);
        button("Optimize", 48, 380, 187);
        ImGui::EndChild();
        at(24, 440);
        nav_begin_joined_child("Audio", ImVec2(740, 120), true);
        button("-", 238, 470, 32);
        ImGui::EndChild();
        ImGui::EndChild();
    };
    auto name_of = [&](ImGuiID id) {
        for (const auto &i : ids)
            if (i.second == id) return i.first;
        return std::string("?");
    };
    auto walk = [&](const char *from, const char *window, int key) {
        for (int i = 0; i < 2; ++i) gui_.frame(page);
        gui_.frame([&] {
            page();
            ImGui::SetFocusID(ids[from], HeadlessImGui::window_named(window));
        });
        gui_.frame(page);
        std::vector<std::string> path;
        for (int i = 0; i < 3; ++i) {
            tap(key, page);
            for (int k = 0; k < 4; ++k) gui_.frame(page);
            path.push_back(name_of(GImGui->NavId));
        }
        return path;
    };
    EXPECT_EQ(walk("-", "Audio", kUp), (std::vector<std::string>{"Optimize", "Use OpenBIOS", "Browse"}));
    EXPECT_EQ(walk("Browse", "System", 81), (std::vector<std::string>{"Use OpenBIOS", "Optimize", "-"}));
}

// Two columns side by side whose rows do not line up: Up stays in its
// column while the column has a control above, then leaves it.
TEST_F(NavGlue, UpStaysInItsColumn) {
    std::vector<ImGuiID> left(3), right(3);
    ImGuiID top = 0;
    ImGuiWindow *right_column = nullptr;
    auto column = [](const char *id, std::vector<ImGuiID> *ids, float offset, ImGuiWindow **window) {
        nav_begin_joined_child(id, ImVec2(200, 260), false);
        if (window) *window = ImGui::GetCurrentWindow();
        ImGui::Dummy(ImVec2(10, offset));
        for (int i = 0; i < 3; ++i) {
            ImGui::PushID(i);
            ImGui::Button("b", ImVec2(150, 30));
            (*ids)[i] = ImGui::GetItemID();
            ImGui::Dummy(ImVec2(10, 40));
            ImGui::PopID();
        }
        ImGui::EndChild();
    };
    auto page = [&] {
        ImGui::Button("top");
        top = ImGui::GetItemID();
        column("left", &left, 40.0f, nullptr);
        ImGui::SameLine();
        column("right", &right, 0.0f, &right_column);
    };
    gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(right[2], right_column);
    });
    gui_.frame(page);
    std::vector<ImGuiID> path;
    for (int i = 0; i < 3; ++i) {
        tap(kUp, page);
        for (int k = 0; k < 3; ++k) gui_.frame(page);
        path.push_back(GImGui->NavId);
    }
    EXPECT_EQ(path, (std::vector<ImGuiID>{right[1], right[0], top}));
}

}  // namespace

namespace {

const int kReturnKey = 40, kEscapeKey = 41, kTabKey = 43, kDownKey = 81, kUpKey = 82, kLeftKey = 80, kShiftKey = 225;

class NavAfterChange : public NavGlue {
  protected:
    void frames(const std::function<void()> &body, int n = 3) {
        for (int i = 0; i < n; ++i) gui_.frame(body);
    }
    // Tab, or Shift+Tab, then the frames the focus takes to settle.
    void tab_key(bool shift, const std::function<void()> &body) {
        ImGui::GetIO().KeyShift = shift;
        ImGui::GetIO().KeysDown[kShiftKey] = shift;
        tap(kTabKey, body);
        ImGui::GetIO().KeyShift = false;
        ImGui::GetIO().KeysDown[kShiftKey] = false;
        frames(body);
    }
    void focus(ImGuiID id, const char *window, const std::function<void()> &body) {
        gui_.frame([&] {
            body();
            ImGui::SetFocusID(id, ImGui::FindWindowByName(window));
        });
        nav_show_ring();
        frames(body);
    }
    bool in_sight(ImGuiID id) const {
        for (const Seen &s : seen_)
            if (s.id == id) return s.whole;
        return false;
    }
    // Records where each button of the body lay, and whether all of it was
    // in sight within its window's clip (and the regions around it).
    struct Seen {
        ImGuiID id;
        bool whole;
    };
    void button(const char *label, int *presses, ImVec2 size = ImVec2(120, 30)) {
        if (ImGui::Button(label, size)) ++*presses;
        const ImGuiWindow *w = ImGui::GetCurrentWindow();
        ImRect sight = w->ClipRect;
        for (const ImGuiWindow *a = w; a->ParentWindow && (a->Flags & ImGuiWindowFlags_ChildWindow); a = a->ParentWindow)
            sight.ClipWithFull(a->ParentWindow->ClipRect);
        const ImRect r(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        seen_.push_back({ImGui::GetItemID(), sight.Contains(r)});
    }
    std::vector<Seen> seen_;
};

// A region that scrolls, with a button near its foot that has the focus and
// its ring: a text above it that grows (a longer verdict) pushes it out of
// sight, and a press in that very frame acts on nothing; the region then
// scrolls it back into sight by the least that shows it, ring on, and the
// next press acts on it.
TEST_F(NavAfterChange, AFocusPushedOutOfSightIsBroughtBackAndNoPressActsOnItUnseen) {
    int lines = 1, presses = 0, other = 0;
    ImGuiID target = 0;
    ImGuiWindow *region = nullptr;
    auto page = [&] {
        seen_.clear();
        nav_root_window_begin();
        nav_begin_joined_child("panel", ImVec2(300, 200), true);
        region = ImGui::GetCurrentWindow();
        for (int i = 0; i < lines; ++i) ImGui::Text("a line of the verdict %d", i);
        button("Browse", &presses);
        target = ImGui::GetItemID();
        button("Other", &other);
        ImGui::EndChild();
    };
    frames(page);
    focus(target, "test", page);
    ASSERT_EQ(GImGui->NavId, target);
    ASSERT_TRUE(in_sight(target));
    lines = 12;
    ImGui::GetIO().KeysDown[kReturnKey] = true;
    gui_.frame(page);
    EXPECT_FALSE(in_sight(target)) << "pushed below the region's foot";
    ImGui::GetIO().KeysDown[kReturnKey] = false;
    frames(page);
    EXPECT_EQ(presses, 0) << "nothing pressed out of sight";
    EXPECT_EQ(GImGui->NavId, target);
    EXPECT_TRUE(in_sight(target)) << "scrolled back into sight";
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    EXPECT_GT(region->Scroll.y, 0.0f);
    EXPECT_LT(region->Scroll.y, region->ScrollMax.y) << "by the least that shows it: Other stays below";
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(presses, 1);
}

// A focus the player scrolls away with the wheel stays where it is, and the
// region stays where the wheel left it; a press then brings it back into
// sight in place of acting on it.
TEST_F(NavAfterChange, AFocusScrolledAwayStaysTillAPressBringsItBack) {
    int presses = 0, other = 0;
    ImGuiID first = 0;
    ImGuiWindow *region = nullptr;
    auto page = [&] {
        seen_.clear();
        nav_begin_joined_child("list", ImVec2(300, 150), true);
        region = ImGui::GetCurrentWindow();
        button("First", &presses);
        first = ImGui::GetItemID();
        for (int i = 0; i < 12; ++i) {
            ImGui::PushID(i);
            button("row", &other);
            ImGui::PopID();
        }
        ImGui::EndChild();
    };
    frames(page);
    focus(first, "test", page);
    gui_.frame([&] {
        ImGui::SetScrollY(region, 200.0f);
        page();
    });
    frames(page);
    ASSERT_FALSE(in_sight(first));
    EXPECT_EQ(GImGui->NavId, first) << "kept";
    EXPECT_GE(region->Scroll.y, 150.0f) << "not scrolled back";
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(in_sight(first)) << "the press brought it back";
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(presses, 1);
}

// A page whose button starts a run that waits for input (Map All Bindings)
// on rows above it, in a region too low for both: from the press, the page
// scrolls to the row waited on each frame, in the press's frame laid out
// again too, and says that the focus waits. The focus stays on the button,
// out of sight, and its tooltip does not show; once the wait ends the button
// is brought back into sight with its ring and its tooltip shows again.
TEST_F(NavAfterChange, AFocusThatWaitsStaysOutOfSightAndComesBackWhenTheWaitEnds) {
    int presses = 0, other = 0;
    bool waits = false;
    ImGuiID map_all = 0;
    ImGuiWindow *region = nullptr;
    auto page = [&] {
        seen_.clear();
        nav_root_window_begin();
        nav_begin_joined_child("grid", ImVec2(300, 200), true);
        region = ImGui::GetCurrentWindow();
        for (int i = 0; i < 12; ++i) {
            ImGui::PushID(i);
            button("cell", &other);
            ImGui::PopID();
        }
        const int before = presses;
        button("Map All", &presses);
        map_all = ImGui::GetItemID();
        if (ImGui::IsItemHovered()) tooltip_for_item("Maps every button in turn");
        if (presses != before) waits = true;
        if (waits) {
            if (region->Scroll.y != 0.0f) ImGui::SetScrollY(region, 0.0f);
            nav_focus_waits();
        }
        ImGui::EndChild();
    };
    auto tooltip_shown = [] {
        for (const ImGuiWindow *w : GImGui->Windows)
            if (w->Active && !w->Hidden && (w->Flags & ImGuiWindowFlags_Tooltip)) return true;
        return false;
    };
    gui_.frame([&] {
        page();
        ImGui::SetScrollY(region, 10000.0f);
    });
    frames(page);
    focus(map_all, "test", page);
    ASSERT_EQ(GImGui->NavId, map_all);
    ASSERT_TRUE(in_sight(map_all));
    // As after a key: the focus, not the pointer, shows tooltips.
    GImGui->NavDisableMouseHover = true;
    frames(page);
    ASSERT_TRUE(tooltip_shown()) << "the focus's tooltip shows while it is in sight";

    ImGui::GetIO().KeysDown[kReturnKey] = true;
    gui_.frame_laid_out_twice(page);
    ImGui::GetIO().KeysDown[kReturnKey] = false;
    ASSERT_EQ(presses, 1);
    for (int i = 0; i < 8; ++i) {
        gui_.frame(page);
        EXPECT_EQ(GImGui->NavId, map_all) << "frame " << i << " of the wait";
        EXPECT_FALSE(in_sight(map_all)) << "frame " << i << ": the page shows the row waited on";
        EXPECT_FALSE(tooltip_shown()) << "frame " << i << ": a tooltip for a focus out of sight";
    }
    EXPECT_EQ(region->Scroll.y, 0.0f);

    waits = false;
    frames(page, 4);
    EXPECT_EQ(GImGui->NavId, map_all);
    EXPECT_TRUE(in_sight(map_all)) << "brought back into sight once the wait ended";
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    EXPECT_TRUE(tooltip_shown());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(other, 0);
}

// A page that scrolls, holding a region (a chat beside a list) with the
// focused button: a live resize that leaves the region wholly below the
// page's foot (it then lays nothing out) brings the focus back into sight,
// the page scrolled to it, ring on; the wheel that scrolls the region wholly
// away, then back until the focus shows in part, leaves the focus and the
// page where they are, and a press then brings it back in place of acting
// on it.
TEST_F(NavAfterChange, AFocusInARegionScrolledWhollyAwayFollowsAResizeAndAPress) {
    int presses = 0, other = 0;
    float filler_above = 400.0f;
    ImGuiID send = 0;
    ImGuiWindow *pane = nullptr;
    float send_top = 0.0f;
    auto page = [&] {
        seen_.clear();
        nav_root_window_begin();
        nav_begin_joined_child("page", ImVec2(400, ImGui::GetIO().DisplaySize.y - 100.0f), true);
        pane = ImGui::GetCurrentWindow();
        button("Top", &other);
        ImGui::Dummy(ImVec2(10, filler_above));
        nav_begin_joined_child("chat", ImVec2(300, 80), true);
        // (A region scrolled wholly away adds no item.)
        send = ImGui::GetID("Send");
        button("Send", &presses);
        if (ImGui::GetItemID() == send) send_top = ImGui::GetItemRectMin().y;
        ImGui::EndChild();
        ImGui::Dummy(ImVec2(10, 600));
        ImGui::EndChild();
    };
    frames(page);
    focus(send, "test", page);
    ASSERT_EQ(GImGui->NavId, send);
    ASSERT_TRUE(in_sight(send));
    ASSERT_EQ(pane->Scroll.y, 0.0f);
    ImGui::GetIO().DisplaySize = ImVec2(1100, 400);
    frames(page, 6);
    EXPECT_EQ(GImGui->NavId, send) << "kept";
    EXPECT_TRUE(in_sight(send)) << "the page scrolled to it";
    EXPECT_GT(pane->Scroll.y, 0.0f);
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    // The wheel scrolls the chat wholly out above the page's top.
    const float scrolled = pane->Scroll.y + 400.0f;
    gui_.frame([&] {
        ImGui::SetScrollY(pane, scrolled);
        page();
    });
    frames(page);
    ASSERT_FALSE(in_sight(send)) << "not laid out at all";
    EXPECT_EQ(GImGui->NavId, send) << "kept";
    EXPECT_NEAR(pane->Scroll.y, scrolled, 1.0f) << "not scrolled back";
    // Back until its top 10 pixels are under the page's top.
    const float back = scrolled - 400.0f + (send_top - pane->InnerClipRect.Min.y) + 10.0f;
    gui_.frame([&] {
        ImGui::SetScrollY(pane, back);
        page();
    });
    frames(page, 4);
    ASSERT_FALSE(in_sight(send));
    EXPECT_NEAR(pane->Scroll.y, back, 1.0f) << "the page stays where the wheel left it";
    EXPECT_EQ(GImGui->NavId, send);
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(presses, 0) << "nothing pressed out of sight";
    EXPECT_TRUE(in_sight(send)) << "the press brought it back";
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(presses, 1);
}

// A page in one column, scrolled down to a button with the focus, switches
// to two that fit it (a live resize): the button now stands in the
// right-hand column's region, laid out before, which comes back wholly above
// the page's view in the first frame, still scrolled as the one column was,
// and so lays nothing out. The focus stays on the button, shown once the
// page's scroll follows its new height, ring on; no other control takes it.
TEST_F(NavAfterChange, AFocusWhoseControlMovedIntoARegionComingBackOutOfViewStaysOnIt) {
    int presses = 0, other = 0;
    bool columns = true;
    ImGuiWindow *pane = nullptr;
    const ImGuiID card = 0x22B858D8u;
    auto card_button = [&] {
        ImGui::PushOverrideID(card);
        button("Card", &presses);
        ImGui::PopID();
    };
    auto page = [&] {
        seen_.clear();
        nav_root_window_begin();
        nav_begin_joined_child("page", ImVec2(400, ImGui::GetIO().DisplaySize.y - 100.0f), true);
        pane = ImGui::GetCurrentWindow();
        if (columns) {
            button("Left", &other);
            ImGui::SameLine();
            nav_begin_joined_child("right", ImVec2(200, 120), true);
            card_button();
            ImGui::EndChild();
        } else {
            button("Top", &other);
            ImGui::Dummy(ImVec2(10, 700));
            card_button();
            ImGui::Dummy(ImVec2(10, 300));
        }
        ImGui::EndChild();
    };
    ImGui::GetIO().DisplaySize = ImVec2(1100, 400);
    frames(page);
    columns = false;
    frames(page);
    focus(ImGui::GetIDWithSeed("Card", nullptr, card), "test", page);
    const ImGuiID id = GImGui->NavId;
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(in_sight(id));
    ASSERT_GT(pane->Scroll.y, 300.0f);
    ImGui::GetIO().DisplaySize = ImVec2(1280, 400);
    columns = true;
    frames(page, 6);
    EXPECT_EQ(GImGui->NavId, id) << "kept";
    EXPECT_TRUE(in_sight(id)) << "shown";
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(other, 0);
}

// The last row of a list at the foot of its region, in a page that scrolls
// on below it, has the focus and its ring; its highlight reaches half the
// item spacing past the rows. A region whose height follows its content (a
// table of seats) makes room for it: the row is all in sight. A region of a
// fixed height leaves the highlight past its foot, which no scroll shows:
// the row is as much in sight as it can be. Either way, a resize that
// pushes the row below the page's foot has it brought back, ring on.
TEST(NavAfterAResize, ARowAtTheFootOfItsRegionIsBroughtBackInSight) {
    for (const bool fits : {true, false}) {
        SCOPED_TRACE(fits ? "a table in a region that follows its content" : "rows filling a region of their height");
        HeadlessImGui gui;
        ImGui::GetIO().DisplaySize = ImVec2(600, 700);
        // The launcher's spacing: a row's highlight reaches past the padding
        // of its table's cells.
        ImGui::GetStyle().ItemSpacing.y = 8.0f;
        const float row_h = 30.0f;
        const float rows_h = 3.0f * row_h + 2.0f * ImGui::GetStyle().ItemSpacing.y;
        ImGuiID last = 0;
        ImRect rect, sight;
        ImGuiWindow *pane = nullptr;
        auto page = [&] {
            nav_root_window_begin();
            nav_begin_joined_child("page", ImVec2(400, ImGui::GetIO().DisplaySize.y - 100.0f), true);
            pane = ImGui::GetCurrentWindow();
            ImGui::Button("Top");
            ImGui::Dummy(ImVec2(10, 400));
            bool table = false;
            if (fits) {
                begin_child_region("seats", ImVec2(300, 0), kChildAutoResizeY, 0);
                table = ImGui::BeginTable("seats", 2);
            } else {
                nav_begin_joined_child("rows", ImVec2(300, rows_h), false, ImGuiWindowFlags_NoScrollbar);
            }
            for (int i = 0; i < 3 && table == fits; ++i) {
                ImGui::PushID(i);
                if (fits) {
                    ImGui::TableNextRow();
                    ImGui::TableSetColumnIndex(0);
                }
                ImGui::Selectable("row", false, fits ? ImGuiSelectableFlags_SpanAllColumns : 0, ImVec2(0, row_h));
                if (i == 2) {
                    last = ImGui::GetItemID();
                    rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
                }
                ImGui::PopID();
            }
            if (table) ImGui::EndTable();
            sight = ImGui::GetCurrentWindow()->InnerClipRect;
            sight.ClipWithFull(pane->InnerClipRect);
            ImGui::EndChild();
            ImGui::Dummy(ImVec2(10, 600));
            ImGui::EndChild();
        };
        // How far the row reaches past the sight's foot; the rest of it is in
        // sight, but for the highlight across a region with no padding.
        auto past_foot = [&] { return rect.Max.y - sight.Max.y; };
        const ImVec2 spacing = ImGui::GetStyle().ItemSpacing;
        const float across = ImFloor(spacing.x * 0.5f) + 1.0f, highlight = spacing.y - ImFloor(spacing.y * 0.5f);
        auto in_sight_but_foot = [&] {
            return rect.Min.y >= sight.Min.y - 1.0f && rect.Min.x >= sight.Min.x - across &&
                   rect.Max.x <= sight.Max.x + across;
        };
        for (int i = 0; i < 3; ++i) gui.frame(page);
        gui.frame([&] {
            page();
            ImGui::SetFocusID(last, ImGui::GetCurrentWindow());
        });
        nav_show_ring();
        for (int i = 0; i < 3; ++i) gui.frame(page);
        ASSERT_EQ(GImGui->NavId, last);
        ASSERT_TRUE(in_sight_but_foot());
        if (fits) {
            EXPECT_LE(past_foot(), 1.0f) << "the region holds the row's highlight";
        } else {
            ASSERT_GT(past_foot(), 1.0f) << "the highlight reaches past the region's foot";
        }
        ImGui::GetIO().DisplaySize = ImVec2(600, 480);
        for (int i = 0; i < 6; ++i) gui.frame(page);
        EXPECT_EQ(GImGui->NavId, last) << "kept";
        EXPECT_GT(pane->Scroll.y, 0.0f) << "the page scrolled to it";
        EXPECT_TRUE(in_sight_but_foot());
        EXPECT_LE(past_foot(), fits ? 1.0f : highlight + 1.0f) << "as far in sight as before the resize";
        EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    }
}

// A focused control that a change leaves cut by a few pixels at its
// region's foot (less than the half item spacing a row's highlight may
// reach past it), where the region can scroll: it is scrolled all into
// sight, by the least that shows it, also where it lies in a panel that
// reaches on below the page's foot. A row the page leaves only a strip of
// in sight, a strip more than half the row, is out of sight too: a press
// brings it in and acts on nothing.
TEST_F(NavAfterChange, AFocusAScrollCanShowWholeIsShownWhole) {
    int presses = 0, other = 0;
    float filler = 0.0f;
    ImGuiID browse = 0;
    ImRect rect, clip;
    ImGuiWindow *region = nullptr;
    auto page = [&] {
        seen_.clear();
        nav_root_window_begin();
        nav_begin_joined_child("panel", ImVec2(300, 200), true);
        region = ImGui::GetCurrentWindow();
        ImGui::Dummy(ImVec2(10, filler));
        button("Browse", &presses);
        browse = ImGui::GetItemID();
        rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        clip = region->ClipRect;
        button("Other", &other);
        ImGui::EndChild();
    };
    frames(page);
    focus(browse, "test", page);
    ASSERT_TRUE(in_sight(browse));
    filler = clip.Max.y + 3.0f - rect.Max.y;
    frames(page, 4);
    EXPECT_EQ(GImGui->NavId, browse);
    EXPECT_TRUE(in_sight(browse)) << "its foot scrolled into sight, not left 3 pixels under the clip";
    EXPECT_GT(region->Scroll.y, 0.0f);

    // The same in a panel of its own that does not scroll, twice as tall as
    // the page that holds it.
    ImGuiWindow *scroller = nullptr;
    auto panel = [&] {
        seen_.clear();
        nav_root_window_begin();
        nav_begin_joined_child("page", ImVec2(300, 200), true);
        scroller = ImGui::GetCurrentWindow();
        nav_begin_joined_child("game", ImVec2(280, 400), false, ImGuiWindowFlags_NoScrollbar);
        ImGui::Dummy(ImVec2(10, filler));
        button("Browse", &presses);
        browse = ImGui::GetItemID();
        rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        clip = ImGui::GetCurrentWindow()->ClipRect;
        ImGui::EndChild();
        ImGui::EndChild();
    };
    filler = 0.0f;
    frames(panel);
    focus(browse, "test", panel);
    ASSERT_TRUE(in_sight(browse));
    filler = clip.Max.y + 3.0f - rect.Max.y;
    frames(panel, 4);
    EXPECT_EQ(GImGui->NavId, browse);
    EXPECT_TRUE(in_sight(browse));
    EXPECT_GT(scroller->Scroll.y, 0.0f);
    EXPECT_LE(scroller->Scroll.y, 3.0f + ImGui::GetStyle().ItemSpacing.y + 1.0f) << "the least that shows it";

    // A list in a page that scrolled it up under the page's top, but for a
    // strip of 24 pixels of its last row (30 high).
    ImGuiID last = 0;
    ImGuiWindow *outer = nullptr;
    float list_top = 0.0f;
    auto lists = [&] {
        seen_.clear();
        nav_begin_joined_child("page", ImVec2(400, 300), true);
        outer = ImGui::GetCurrentWindow();
        list_top = ImGui::GetCursorPosY();
        nav_begin_joined_child("list", ImVec2(300, 98), false);
        for (int i = 0; i < 3; ++i) {
            ImGui::PushID(i);
            button("row", i == 2 ? &presses : &other, ImVec2(200, 30));
            if (i == 2) last = ImGui::GetItemID();
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::Dummy(ImVec2(10, 600));
        ImGui::EndChild();
    };
    presses = 0;
    frames(lists);
    focus(last, "test", lists);
    ASSERT_TRUE(in_sight(last));
    gui_.frame([&] {
        ImGui::SetScrollY(outer, list_top + 98.0f - 24.0f);
        lists();
    });
    frames(lists, kPauseFrames);
    ASSERT_FALSE(in_sight(last));
    tap(kReturnKey, lists);
    frames(lists);
    EXPECT_EQ(presses, 0) << "nothing pressed while only a strip showed";
    EXPECT_TRUE(in_sight(last));
    EXPECT_EQ(GImGui->NavId, last);
}

// A table with its own scrolling and a frozen header row, its rows joined to
// the window's moves: Up from the top row in sight scrolls the row above
// clear of the header row, which the library's own scroll leaves it under,
// in the frame it lands in (laid out again before it is shown); so does a
// focus given to a row under the header.
TEST_F(NavAfterChange, ARowRevealedClearsATablesFrozenHeaderRow) {
    std::vector<ImGuiID> rows(30);
    std::vector<bool> clear(30, false), partly(30, false);
    ImGuiWindow *table = nullptr;
    auto page = [&] {
        if (!ImGui::BeginTable("lobbies", 2, ImGuiTableFlags_ScrollY, ImVec2(400, 200))) return;
        nav_flatten_current_window();
        table = ImGui::GetCurrentWindow();
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn("Lobby");
        ImGui::TableSetupColumn("Players");
        ImGui::TableHeadersRow();
        for (int i = 0; i < 30; ++i) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::PushID(i);
            ImGui::Selectable("lobby", false, ImGuiSelectableFlags_SpanAllColumns, ImVec2(0, 26));
            rows[size_t(i)] = ImGui::GetItemID();
            // Drawn only under the header row: the cell's clip starts below it.
            const float header = table->ClipRect.Min.y;
            clear[size_t(i)] = ImGui::GetItemRectMin().y >= header - 1.0f;
            partly[size_t(i)] = !clear[size_t(i)] && ImGui::GetItemRectMax().y > header + 1.0f;
            ImGui::PopID();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted("2/4");
        }
        ImGui::EndTable();
    };
    auto at = [&] {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i] == GImGui->NavId) return int(i);
        return -1;
    };
    frames(page);
    gui_.frame([&] {
        ImGui::SetScrollY(table, 10.0f * 30.0f);
        page();
    });
    frames(page);
    int top = -1;
    for (int i = 29; i >= 0; --i)
        if (clear[size_t(i)] && (i == 0 || !clear[size_t(i - 1)])) top = i;
    ASSERT_GT(top, 1) << "rows scrolled away above";
    focus(rows[size_t(top)], "test", page);
    for (int step = 1; step <= 2; ++step) {
        ImGui::GetIO().KeysDown[kUpKey] = true;
        gui_.frame(page);
        ImGui::GetIO().KeysDown[kUpKey] = false;
        layout_take_state();
        gui_.frame_laid_out_twice(page);
        ASSERT_EQ(at(), top - step);
        EXPECT_TRUE(clear[size_t(top - step)]) << "Up " << step << " left the row under the header";
        frames(page);
        EXPECT_TRUE(clear[size_t(top - step)]);
    }
    // A focus given to a row the table scrolled partly under its header.
    gui_.frame([&] {
        ImGui::SetScrollY(table, table->Scroll.y + 40.0f);
        page();
    });
    frames(page);
    const int under = int(std::find(partly.begin(), partly.end(), true) - partly.begin());
    ASSERT_LT(under, 30);
    ASSERT_NE(under, at());
    focus(rows[size_t(under)], "test", page);
    frames(page);
    EXPECT_EQ(at(), under);
    EXPECT_TRUE(clear[size_t(under)]) << "the row given the focus is scrolled clear of the header";
}

// A focused control that no scroll can show (a clip narrower than the page
// hides it) hands the focus to the nearest enabled control all in sight,
// ring on; one that becomes disabled (Save Card once saved) does too, but a
// focus that comes to a disabled control (to read why in its tooltip) stays.
TEST(NavFocusElsewhere, AFocusThatCannotBeShownOrBecameDisabledGoesToTheNearestEnabledControlInSight) {
    for (const bool disable : {false, true}) {
        SCOPED_TRACE(disable ? "disabled" : "hidden by a clip");
        HeadlessImGui gui;
        bool changed = false;
        int presses = 0;
        ImGuiID target = 0, near = 0, far = 0;
        auto page = [&] {
            nav_root_window_begin();
            ImGui::SetCursorPos(ImVec2(20, 20));
            ImGui::Button("far", ImVec2(100, 30));
            far = ImGui::GetItemID();
            ImGui::SetCursorPos(ImVec2(20, 300));
            const bool clipped = changed && !disable;
            if (clipped) ImGui::PushClipRect(ImVec2(0, 0), ImVec2(10, 10), true);
            if (changed && disable) ImGui::BeginDisabled();
            if (ImGui::Button("Save Card", ImVec2(100, 30))) ++presses;
            target = ImGui::GetItemID();
            if (changed && disable) ImGui::EndDisabled();
            if (clipped) ImGui::PopClipRect();
            ImGui::SetCursorPos(ImVec2(140, 300));
            ImGui::Button("near", ImVec2(100, 30));
            near = ImGui::GetItemID();
        };
        for (int i = 0; i < 2; ++i) gui.frame(page);
        gui.frame([&] {
            page();
            ImGui::SetFocusID(target, ImGui::GetCurrentWindow());
        });
        nav_show_ring();
        gui.frame(page);
        ASSERT_EQ(GImGui->NavId, target);
        changed = true;
        for (int i = 0; i < 4; ++i) gui.frame(page);
        EXPECT_EQ(GImGui->NavId, near) << "the nearest, not " << (GImGui->NavId == far ? "far" : "?");
        EXPECT_FALSE(GImGui->NavDisableHighlight);
        if (!disable) continue;
        gui.frame([&] {
            page();
            ImGui::SetFocusID(target, ImGui::GetCurrentWindow());
        });
        for (int i = 0; i < 3; ++i) gui.frame(page);
        EXPECT_EQ(GImGui->NavId, target) << "a focus brought to a disabled control stays";
        EXPECT_EQ(presses, 0);
    }
}

// A row of buttons, two of them disabled: one says why in its tooltip
// (Rename of the built-in profile), one does not. Right goes from the first
// button to the one that says why, ring on, and its tooltip is asked for
// the focus; Enter and Space press nothing there; the next Right skips the
// one that says nothing. A focus looked for anew never lands on it.
TEST_F(NavAfterChange, ADisabledControlThatSaysWhyInItsTooltipTakesTheFocusAndNoPress) {
    int presses = 0;
    bool tooltip = false;
    ImGuiID first = 0, says_why = 0, silent = 0, last = 0;
    auto page = [&] {
        nav_root_window_begin();
        ImGui::Button("first");
        first = ImGui::GetItemID();
        ImGui::SameLine();
        ImGui::BeginDisabled();
        if (ImGui::Button("Rename")) ++presses;
        says_why = ImGui::GetItemID();
        tooltip = tooltip_item_hovered();
        ImGui::SameLine();
        if (ImGui::Button("silent")) ++presses;
        silent = ImGui::GetItemID();
        ImGui::EndDisabled();
        ImGui::SameLine();
        ImGui::Button("last");
        last = ImGui::GetItemID();
    };
    frames(page);
    focus(first, "test", page);
    tap(kRight, page);
    frames(page);
    ASSERT_EQ(GImGui->NavId, says_why) << "Right takes the disabled control that says why";
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "ring on";
    EXPECT_TRUE(tooltip) << "its tooltip shows for the focus";
    for (int key : {kReturn, kSpace}) {
        tap(key, page);
        frames(page);
    }
    EXPECT_EQ(presses, 0) << "no press acts on it";
    EXPECT_EQ(GImGui->NavId, says_why);
    tap(kRight, page);
    frames(page);
    EXPECT_EQ(GImGui->NavId, last) << "past the disabled control that says nothing";
    EXPECT_NE(silent, 0u);
    // Another page in its place, its first control the one that says why:
    // the focus looked for anew goes to the next, never to it.
    bool other = false;
    ImGuiID other_first = 0, other_next = 0;
    auto pages = [&] {
        if (!other) return page();
        nav_root_window_begin();
        ImGui::BeginDisabled();
        ImGui::Button("Delete");
        other_first = ImGui::GetItemID();
        tooltip_item_hovered();
        ImGui::EndDisabled();
        ImGui::Button("Load");
        other_next = ImGui::GetItemID();
    };
    other = true;
    frames(pages, 4);
    EXPECT_EQ(GImGui->NavId, other_next) << (GImGui->NavId == other_first ? "on the disabled one" : "elsewhere");
}

// A row whose label changes (Automatch, then Queued and its time) is the
// same row: in a popup's region, the focus and its ring stay on it, Enter
// presses it and Down goes on from it.
TEST_F(NavAfterChange, ARowWhoseLabelChangesKeepsTheFocus) {
    bool queued = false, take_focus = false;
    int seconds = 0, presses = 0;
    ImGuiID row = 0, below = 0;
    auto page = [&] {
        if (!ImGui::IsPopupOpen("menu")) ImGui::OpenPopup("menu");
        if (!ImGui::BeginPopup("menu")) return;
        nav_begin_joined_child("##scroll", ImVec2(220, 168), false);
        ImGui::Selectable("Host Lobby", false, ImGuiSelectableFlags_DontClosePopups);
        char label[64];
        std::snprintf(label, sizeof label, queued ? "Queued %d:%02d###automatch" : "Automatch###automatch",
                      seconds / 60, seconds % 60);
        if (ImGui::Selectable(label, false, ImGuiSelectableFlags_DontClosePopups)) {
            ++presses;
            queued = !queued;
        }
        row = ImGui::GetItemID();
        if (take_focus) ImGui::SetFocusID(row, ImGui::GetCurrentWindow());
        take_focus = false;
        ImGui::Selectable("Below", false, ImGuiSelectableFlags_DontClosePopups);
        below = ImGui::GetItemID();
        ImGui::EndChild();
        ImGui::EndPopup();
    };
    frames(page);
    take_focus = true;
    gui_.frame(page);
    nav_show_ring();
    frames(page);
    ASSERT_EQ(GImGui->NavId, row);
    tap(kReturnKey, page);
    for (int s = 0; s < 3; ++s) {
        seconds = s;
        frames(page);
        EXPECT_TRUE(queued);
        EXPECT_EQ(GImGui->NavId, row) << "the focus stays on the row at " << s << " s";
        EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    }
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(presses, 2) << "Enter left the queue";
    EXPECT_FALSE(queued);
    tap(kDownKey, page);
    frames(page);
    EXPECT_EQ(GImGui->NavId, below);
}

// A control is the one its view names, wherever a layout puts it: the
// dashboard's game panel drawn straight into the page (one column) or in a
// column of its own (two columns, a region that only lays out), under a
// label that a narrower window shortens. Its focus, ring and press stay
// with it through each change of layout and label; a control of the same
// name in another region is another control.
TEST_F(NavAfterChange, AControlKeepsItsFocusAcrossLayoutsAndLabels) {
    bool columns = false, was_columns = false, shortened = false;
    int presses = 0, others = 0;
    ImGuiID browse = 0, other_browse = 0;
    auto panel = [&] {
        begin_child_region("game", ImVec2(200, 0), kChildBorder | kChildAutoResizeY, 0);
        ImGui::Button("Settings");
        if (ImGui::Button(shortened ? "Browse F\xE2\x80\xA6###browse" : "Browse For ROM###browse")) ++presses;
        browse = ImGui::GetItemID();
        ImGui::EndChild();
    };
    auto page = [&] {
        nav_root_window_begin();
        // A resize switches the layouts.
        ImGui::GetIO().DisplaySize = ImVec2(columns ? 1100.0f : 1000.0f, 880.0f);
        begin_child_region("body", ImVec2(0, 0), kChildNone, 0);
        // The body still scrolled as the other layout left it: the new
        // column's first frame stands out of view and lays nothing out.
        if (columns && !was_columns) ImGui::Dummy(ImVec2(1, 4000));
        was_columns = columns;
        if (columns) {
            begin_child_region("dash_l", ImVec2(220, 0), kChildLayoutOnly | kChildAutoResizeY, 0);
            panel();
            ImGui::EndChild();
            ImGui::SameLine();
            begin_child_region("dash_r", ImVec2(220, 0), kChildLayoutOnly | kChildAutoResizeY, 0);
        } else {
            panel();
        }
        begin_child_region("card", ImVec2(200, 0), kChildBorder | kChildAutoResizeY, 0);
        if (ImGui::Button("Browse For ROM###browse")) ++others;
        other_browse = ImGui::GetItemID();
        ImGui::EndChild();
        if (columns) ImGui::EndChild();
        ImGui::EndChild();
    };
    frames(page);
    focus(browse, "test", page);
    ASSERT_EQ(GImGui->NavId, browse);
    ASSERT_NE(browse, other_browse) << "the same name in another region is another control";
    const ImGuiID first = browse;
    for (const bool two : {true, false, true}) {
        SCOPED_TRACE(two ? "two columns" : "one column");
        columns = two;
        shortened = !shortened;
        frames(page);
        EXPECT_EQ(browse, first) << "its id is its view's, not its window's";
        EXPECT_EQ(GImGui->NavId, browse);
        EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    }
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(others, 0);
}

// A card of controls in the right-hand column of a page of two columns; a
// resize to one column draws it under a tall panel, below the page's view,
// where its region (new, its height not yet measured) lays out nothing
// until the page scrolls to it. The focused control keeps the focus in every
// frame, and a press in the frame of the resize acts on nothing; the page
// scrolls to it, the card grows to its content, and the control is brought
// into sight with its ring; the next press acts on it.
TEST_F(NavAfterChange, AControlALayoutMovesBelowThePagesViewKeepsTheFocusTillItsRegionIsLaidOut) {
    bool narrow = false;
    int presses = 0, others = 0;
    ImGuiID configure = 0;
    ImGuiWindow *body = nullptr;
    auto card = [&] {
        begin_child_region("card", ImVec2(0, 0), kChildBorder | kChildAutoResizeY, 0);
        ImGui::Dummy(ImVec2(10, 120));
        // (A region that lays nothing out adds no item.)
        configure = ImGui::GetID("Configure");
        button("Configure", &presses);
        ImGui::EndChild();
    };
    auto page = [&] {
        seen_.clear();
        nav_root_window_begin();
        begin_child_region("body", ImVec2(420, 300), kChildNone, 0);
        body = ImGui::GetCurrentWindow();
        if (narrow) {
            button("Play", &others);
            ImGui::Dummy(ImVec2(10, 500));
            card();
        } else {
            begin_child_region("left", ImVec2(150, 0), kChildLayoutOnly | kChildAutoResizeY, 0);
            button("Play", &others);
            ImGui::EndChild();
            ImGui::SameLine();
            begin_child_region("right", ImVec2(240, 0), kChildLayoutOnly | kChildAutoResizeY, 0);
            card();
            ImGui::EndChild();
        }
        ImGui::EndChild();
    };
    frames(page);
    focus(configure, "test", page);
    ASSERT_EQ(GImGui->NavId, configure);
    ASSERT_TRUE(in_sight(configure));
    narrow = true;
    ImGui::GetIO().KeysDown[kReturnKey] = true;
    gui_.frame(page);
    EXPECT_FALSE(in_sight(configure)) << "its region lays nothing out";
    EXPECT_EQ(GImGui->NavId, configure);
    ImGui::GetIO().KeysDown[kReturnKey] = false;
    for (int i = 0; i < 8; ++i) {
        gui_.frame(page);
        EXPECT_EQ(GImGui->NavId, configure) << "frame " << i;
    }
    EXPECT_EQ(presses + others, 0) << "nothing pressed out of sight";
    EXPECT_TRUE(in_sight(configure)) << "brought into sight";
    EXPECT_GT(body->Scroll.y, 0.0f);
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    tap(kReturnKey, page);
    frames(page);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(others, 0);
}

// A choice box's list open when a layout draws the box in another region
// (the page's other column), or places the box's region out of the page's
// view: the list closes with the focus on its box, ring on, brought into
// sight, as Escape closes it; Enter then opens the list again.
TEST(NavLists, AListWhoseBoxALayoutMovesClosesWithTheFocusOnItsBox) {
    for (const bool below : {false, true}) {
        SCOPED_TRACE(below ? "below the page's view" : "in the other column");
        HeadlessImGui gui;
        bool moved = false, box_in_sight = false;
        int chosen = 0, others = 0;
        ImGuiID box = 0;
        const char *const kRows[] = {"None", "Pad 1", "Pad 2"};
        auto card = [&] {
            begin_child_region("card", ImVec2(0, 0), kChildBorder | kChildAutoResizeY, 0);
            ImGui::SetNextItemWidth(160);
            box = ImGui::GetID("##input");
            ImGui::Combo("##input", &chosen, kRows, 3);
            ImRect sight = ImGui::GetCurrentWindow()->ClipRect;
            for (const ImGuiWindow *a = ImGui::GetCurrentWindow(); a->Flags & ImGuiWindowFlags_ChildWindow;
                 a = a->ParentWindow)
                sight.ClipWithFull(a->ParentWindow->ClipRect);
            box_in_sight = ImGui::GetItemID() == box &&
                           sight.Contains(ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
            ImGui::EndChild();
        };
        auto page = [&] {
            box_in_sight = false;
            nav_root_window_begin();
            begin_child_region("body", ImVec2(420, 300), kChildNone, 0);
            if (ImGui::Button("Play", ImVec2(120, 30))) ++others;
            if (moved && below) ImGui::Dummy(ImVec2(10, 500));
            begin_child_region(moved && !below ? "left" : "right", ImVec2(240, 0),
                               kChildLayoutOnly | kChildAutoResizeY, 0);
            card();
            ImGui::EndChild();
            ImGui::EndChild();
        };
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) gui.frame(page);
        };
        auto press = [&](int key) {
            ImGui::GetIO().KeysDown[key] = true;
            gui.frame(page);
            ImGui::GetIO().KeysDown[key] = false;
            frames(3);
        };
        frames(3);
        gui.frame([&] {
            page();
            ImGui::SetFocusID(box, ImGui::FindWindowByName("test"));
        });
        nav_show_ring();
        frames(3);
        ASSERT_EQ(GImGui->NavId, box);
        press(kReturnKey);
        ASSERT_EQ(GImGui->OpenPopupStack.Size, 1) << "the list opened";
        moved = true;
        frames(8);
        EXPECT_EQ(GImGui->OpenPopupStack.Size, 0) << "the list closed";
        EXPECT_EQ(GImGui->NavId, box) << "on its box";
        EXPECT_TRUE(box_in_sight);
        EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
        press(kReturnKey);
        EXPECT_EQ(GImGui->OpenPopupStack.Size, 1) << "Enter opened it again";
        EXPECT_EQ(chosen, 0);
        EXPECT_EQ(others, 0);
    }
}

// Back to a page whose control that left it lies below the page's view as
// the page opens at its top, in a region that then lays nothing out: the
// focus is on that control from the first frame, kept there, and brought
// into sight with its ring; a press in the frame of the way back acts on
// nothing, the next one on it.
TEST(NavPages, BackToAPageFocusesTheControlThatLeftItBelowThePagesView) {
    HeadlessImGui gui;
    int view = 0, configured = 0, played = 0;
    ImGuiID configure = 0;
    ImGuiWindow *body = nullptr;
    bool back = false, configure_in_sight = false;
    auto page = [&] {
        configure_in_sight = false;
        regions_open_at_top();
        nav_root_window_begin();
        if (back) {
            page_region_going_back();
            view = 0;
            back = false;
        }
        page_region_begin("body", ImVec2(420, 300), view);
        body = ImGui::GetCurrentWindow();
        if (view == 0) {
            if (ImGui::Button("Play", ImVec2(120, 30))) ++played;
            ImGui::Dummy(ImVec2(10, 500));
            begin_child_region("card", ImVec2(0, 0), kChildBorder | kChildAutoResizeY, 0);
            configure = ImGui::GetID("Configure");
            if (ImGui::Button("Configure", ImVec2(120, 30))) {
                ++configured;
                view = 1;
            }
            configure_in_sight = ImGui::GetItemID() == configure && nav_focus_shown_in_sight();
            ImGui::EndChild();
        } else {
            ImGui::Button("Bind", ImVec2(120, 30));
        }
        page_region_end();
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) gui.frame(page);
    };
    frames(3);
    // The wheel down to Configure, as far as the page goes, and Configure
    // takes the focus.
    for (int i = 0; i < 3; ++i)
        gui.frame([&] {
            ImGui::SetScrollY(body, 1000.0f);
            page();
        });
    gui.frame([&] {
        page();
        ImGui::SetFocusID(configure, ImGui::FindWindowByName("test"));
    });
    nav_show_ring();
    frames(2);
    ASSERT_TRUE(configure_in_sight);
    auto tap = [&] {
        ImGui::GetIO().KeysDown[kReturnKey] = true;
        gui.frame(page);
        ImGui::GetIO().KeysDown[kReturnKey] = false;
        frames(3);
    };
    tap();
    ASSERT_EQ(view, 1);
    ASSERT_EQ(configured, 1);
    back = true;
    ImGui::GetIO().KeysDown[kReturnKey] = true;
    gui.frame(page);
    ImGui::GetIO().KeysDown[kReturnKey] = false;
    EXPECT_EQ(view, 0);
    EXPECT_FALSE(configure_in_sight) << "the page opened at its top";
    EXPECT_EQ(GImGui->NavId, configure) << "from the first frame";
    for (int i = 0; i < 6; ++i) {
        gui.frame(page);
        EXPECT_EQ(GImGui->NavId, configure) << "frame " << i;
    }
    EXPECT_TRUE(configure_in_sight) << "brought into sight";
    EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    EXPECT_EQ(configured + played, 1) << "nothing pressed out of sight";
    frames(kPauseFrames);  // the page a press opened takes presses again
    tap();
    EXPECT_EQ(configured, 2);
    EXPECT_EQ(played, 0);
}

// Moves do not wrap around, in a dialog as in a view: Down from a dialog's
// last control and Up from its first leave the focus where it is.
TEST_F(NavAfterChange, MovesInADialogDoNotWrapAround) {
    std::vector<ImGuiID> ids(3);
    auto page = [&] {
        if (!ImGui::IsPopupOpen("dialog")) ImGui::OpenPopup("dialog");
        if (!ImGui::BeginPopupModal("dialog", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
        for (int i = 0; i < 3; ++i) {
            ImGui::PushID(i);
            ImGui::Button("field", ImVec2(200, 30));
            ids[size_t(i)] = ImGui::GetItemID();
            ImGui::PopID();
        }
        ImGui::EndPopup();
    };
    frames(page);
    ASSERT_EQ(GImGui->NavId, ids[0]);
    std::vector<ImGuiID> path;
    for (int key : {kUpKey, kDownKey, kDownKey, kDownKey, kDownKey}) {
        tap(key, page);
        frames(page);
        path.push_back(GImGui->NavId);
    }
    EXPECT_EQ(path, (std::vector<ImGuiID>{ids[0], ids[1], ids[2], ids[2], ids[2]}));
}

// Tab and Shift+Tab go to the next and the previous control in the order
// the page lays them out, through its regions, not past either end; from a
// text field being edited, Tab lets go of the field first.
TEST_F(NavAfterChange, TabAndShiftTabGoToTheNextAndThePreviousControl) {
    static char text[32] = "";
    std::vector<ImGuiID> ids;
    auto page = [&] {
        ids.clear();
        ImGui::Button("first");
        ids.push_back(ImGui::GetItemID());
        nav_begin_joined_child("region", ImVec2(300, 120), true);
        ImGui::InputText("##field", text, sizeof text);
        ids.push_back(ImGui::GetItemID());
        ImGui::Button("inside");
        ids.push_back(ImGui::GetItemID());
        ImGui::EndChild();
        ImGui::Button("last");
        ids.push_back(ImGui::GetItemID());
    };
    frames(page);
    focus(ids[0], "test", page);
    auto tab = [&](bool shift) {
        tab_key(shift, page);
        return GImGui->NavId;
    };
    EXPECT_EQ(tab(false), ids[1]);
    tap(kReturnKey, page);
    frames(page);
    ASSERT_EQ(GImGui->ActiveId, ids[1]) << "Enter edits the field";
    EXPECT_EQ(tab(false), ids[2]);
    EXPECT_EQ(GImGui->ActiveId, 0u) << "the field let go";
    EXPECT_EQ(tab(false), ids[3]);
    EXPECT_EQ(tab(false), ids[3]) << "not past the last";
    EXPECT_FALSE(GImGui->NavDisableHighlight);
    EXPECT_EQ(tab(true), ids[2]);
    EXPECT_EQ(tab(true), ids[1]);
    EXPECT_EQ(tab(true), ids[0]);
    EXPECT_EQ(tab(true), ids[0]) << "not before the first";
}

// A page that scrolls, with a region wholly below its foot and one wholly
// above its top (each lays out nothing then), the focus on a button between:
// Tab goes on to a text field, and from its edit into the lower region's
// first control (the field letting go), brought into sight with its ring,
// through the region and out to the button after it; Shift+Tab from
// between goes into the upper region's last control, through it and to the
// button before it.
TEST_F(NavAfterChange, TabAndShiftTabGoThroughARegionScrolledOutOfView) {
    static char note[16] = "";
    int presses = 0;
    std::map<std::string, ImGuiID> id;
    ImGuiWindow *pane = nullptr;
    auto region = [&](const char *name, const char *first, const char *second) {
        if (nav_begin_joined_child(name, ImVec2(300, 120), true)) {
            button(first, &presses);
            id[first] = ImGui::GetItemID();
            button(second, &presses);
            id[second] = ImGui::GetItemID();
        }
        ImGui::EndChild();
    };
    auto page = [&] {
        seen_.clear();
        nav_begin_joined_child("page", ImVec2(400, 300), true);
        pane = ImGui::GetCurrentWindow();
        for (const char *name : {"Top", "Middle", "Bottom"}) id[name] = ImGui::GetID(name);
        button("Top", &presses);
        region("upper", "Up 1", "Up 2");
        ImGui::Dummy(ImVec2(10, 400));
        button("Middle", &presses);
        ImGui::InputText("##note", note, sizeof note);
        id["note"] = ImGui::GetItemID();
        ImGui::Dummy(ImVec2(10, 400));
        region("lower", "Low 1", "Low 2");
        button("Bottom", &presses);
        ImGui::EndChild();
    };
    frames(page);
    auto from_middle = [&] {
        gui_.frame([&] {
            ImGui::SetScrollY(pane, 400.0f);
            page();
        });
        frames(page);
        focus(id["Middle"], "test", page);
        ASSERT_TRUE(in_sight(id["Middle"]));
        ASSERT_FALSE(in_sight(id["Low 1"]));
        ASSERT_FALSE(in_sight(id["Up 2"]));
    };
    auto tab = [&](bool shift) {
        tab_key(shift, page);
        return GImGui->NavId;
    };
    from_middle();
    ASSERT_EQ(tab(false), id["note"]);
    tap(kReturnKey, page);
    frames(page);
    ASSERT_EQ(GImGui->ActiveId, id["note"]) << "Enter edits the field";
    for (const char *next : {"Low 1", "Low 2", "Bottom", "Bottom"}) {
        SCOPED_TRACE(next);
        EXPECT_EQ(tab(false), id[next]);
        EXPECT_EQ(GImGui->ActiveId, 0u) << "the field let go";
        EXPECT_TRUE(in_sight(id[next])) << "brought into sight";
        EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
    }
    from_middle();
    for (const char *before : {"Up 2", "Up 1", "Top", "Top"}) {
        SCOPED_TRACE(before);
        EXPECT_EQ(tab(true), id[before]);
        EXPECT_TRUE(in_sight(id[before])) << "brought into sight";
    }
    EXPECT_EQ(presses, 0);
}

// A list of three rows beside the pane that shows the selected one (two
// buttons, under that row's id), a button after both: Tab goes from each
// row into its pane and on to the next row, selecting it, and out to the
// button; Shift+Tab comes back through the pane of every row, each row
// selected before its pane is entered. No pane is passed by.
TEST_F(NavAfterChange, TabAndShiftTabGoThroughThePaneOfEachRowOfAList) {
    int selected = 0;
    std::map<ImGuiID, std::string> name;
    auto page = [&] {
        nav_begin_joined_child("list", ImVec2(200, 300), true);
        for (int row = 0; row < 3; ++row) {
            const std::string label = "row " + std::to_string(row);
            if (ImGui::Selectable(label.c_str(), selected == row)) selected = row;
            name[ImGui::GetItemID()] = label;
            list_select_on_focus(&selected, row);
        }
        ImGui::EndChild();
        ImGui::SameLine();
        ImGui::PushID(selected);
        nav_begin_joined_child("pane", ImVec2(300, 300), true);
        list_pane_begin(&selected);
        for (const char *button : {"a", "b"}) {
            ImGui::Button(button);
            name[ImGui::GetItemID()] = "pane " + std::to_string(selected) + " " + button;
        }
        ImGui::EndChild();
        ImGui::PopID();
        ImGui::Button("after");
        name[ImGui::GetItemID()] = "after";
    };
    // The focus by its name; a row's tells which row is selected if not it.
    auto focused = [&] {
        if (!name.count(GImGui->NavId)) return std::string("?");
        const std::string &n = name[GImGui->NavId];
        const bool row = n.rfind("row ", 0) == 0;
        return row && n != "row " + std::to_string(selected) ? n + " (row " + std::to_string(selected) + " selected)" : n;
    };
    auto tab = [&](bool shift) {
        tab_key(shift, page);
        return focused();
    };
    const struct {
        bool shift;
        const char *from;
        std::vector<std::string> order;  // the last: not past the end
    } walks[] = {
        {false, "row 0", {"pane 0 a", "pane 0 b", "row 1", "pane 1 a", "pane 1 b", "row 2", "pane 2 a", "pane 2 b",
                          "after", "after"}},
        // The pane shows the first row: the last row's pane is still gone through.
        {true, "after", {"pane 2 b", "pane 2 a", "row 2", "pane 1 b", "pane 1 a", "row 1", "pane 0 b", "pane 0 a",
                         "row 0", "row 0"}},
    };
    for (const auto &walk : walks) {
        SCOPED_TRACE(std::string(walk.shift ? "Shift+Tab from " : "Tab from ") + walk.from);
        selected = 0;
        frames(page);
        const auto from = std::find_if(name.begin(), name.end(), [&](const auto &n) { return n.second == walk.from; });
        ASSERT_NE(from, name.end());
        focus(from->first, "test", page);
        ASSERT_EQ(focused(), walk.from);
        std::vector<std::string> order;
        for (size_t i = 0; i < walk.order.size(); ++i) order.push_back(tab(walk.shift));
        EXPECT_EQ(order, walk.order);
    }
}

// A text field being edited, in a view and in a dialog: Escape, or pad B,
// ends the edit keeping what was typed, as a click elsewhere does (the page
// sees the edit end with a change), and leaves the focus on the field with
// its ring; typing then reaches it no more; only the next press goes back,
// or closes the dialog, also when it comes while the library still reports
// the field as taking text.
TEST(NavTextFields, EscapeOrPadBInAFieldBeingEditedEndsTheEditKeepingTheText) {
    for (const bool dialog : {false, true}) {
        for (const bool pad : {false, true}) {
            SCOPED_TRACE(std::string(dialog ? "a dialog" : "a view") + (pad ? ", pad B" : ", Escape"));
            HeadlessImGui gui;
            ImGuiIO &io2 = ImGui::GetIO();
            static char text[32];
            std::snprintf(text, sizeof text, "%s", "kept");
            int backs = 0, closes = 0, ended_edited = 0;
            ImGuiID field = 0;
            auto body = [&] {
                if (nav_back_pressed()) ++backs;
                ImGui::InputText("##search", text, sizeof text);
                field = ImGui::GetItemID();
                if (ImGui::IsItemDeactivatedAfterEdit()) ++ended_edited;
            };
            auto page = [&] {
                if (!dialog) {
                    body();
                    return;
                }
                if (!ImGui::IsPopupOpen("dialog")) ImGui::OpenPopup("dialog");
                if (ImGui::BeginPopupModal("dialog", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
                    body();
                    if (nav_cancel_popup()) ++closes;
                    ImGui::EndPopup();
                }
            };
            auto press = [&](bool down) {
                if (pad) {
                    io2.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
                    io2.BackendFlags |= ImGuiBackendFlags_HasGamepad;
                    io2.NavInputs[ImGuiNavInput_Cancel] = down ? 1.0f : 0.0f;
                } else {
                    io2.KeysDown[kEscapeKey] = down;
                }
            };
            for (int i = 0; i < kPauseFrames; ++i) gui.frame(page);
            gui.frame([&] {
                page();
                ImGui::SetFocusID(field, GImGui->CurrentWindow);
            });
            io2.KeysDown[kReturnKey] = true;
            gui.frame(page);
            io2.KeysDown[kReturnKey] = false;
            gui.frame(page);
            ASSERT_EQ(GImGui->ActiveId, field) << "Enter edits the field";
            io2.AddInputCharactersUTF8("abc");
            gui.frame(page);
            ASSERT_STREQ(text, "abc") << "Enter selects the text, the typing replaces it";
            // One press a frame, the next one frame later, as the platform
            // glue hands them on.
            press(true);
            gui.frame(page);
            press(false);
            gui.frame(page);
            EXPECT_STREQ(text, "abc") << "the typing kept";
            EXPECT_EQ(GImGui->ActiveId, 0u) << "the edit ended";
            EXPECT_EQ(ended_edited, 1) << "as a click elsewhere ends it";
            EXPECT_EQ(GImGui->NavId, field) << "the focus stays on the field";
            EXPECT_FALSE(GImGui->NavDisableHighlight) << "with its ring";
            EXPECT_EQ(backs + closes, 0) << "nothing went back or closed";
            io2.AddInputCharactersUTF8("de");
            gui.frame(page);
            EXPECT_STREQ(text, "abc") << "typing goes to the field no more";
            press(true);
            gui.frame(page);
            press(false);
            for (int i = 0; i < 3; ++i) gui.frame(page);
            EXPECT_EQ(dialog ? closes : backs, 1) << "the next press";
        }
    }
}

// A dialog's text field with nothing typed: one whose edit the player began
// (Enter) ends its edit with the first Escape and closes the dialog with
// the next; one that took the keys by itself as the dialog opened goes with
// the dialog at the first.
TEST(NavTextFields, AnEmptyEditThePlayerBeganEndsFirstOneTheDialogBeganCloses) {
    // The dialog's purpose: a field that declares itself so takes the keys
    // as the dialog opens and ends its edit first, as one the player began.
    enum Began { kByPlayer, kByDialog, kPurpose };
    for (const Began began : {kByPlayer, kByDialog, kPurpose}) {
        SCOPED_TRACE(began == kByPlayer ? "begun by Enter" : began == kByDialog ? "begun as the dialog opened"
                                                                                : "the dialog's purpose");
        const bool ends_first = began != kByDialog;
        HeadlessImGui gui;
        ImGuiIO &io = ImGui::GetIO();
        static char text[32];
        text[0] = '\0';
        int closes = 0, frames = 0;
        ImGuiID field = 0;
        auto page = [&] {
            if (!ImGui::IsPopupOpen("dialog")) ImGui::OpenPopup("dialog");
            if (ImGui::BeginPopupModal("dialog", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
                if (began == kByDialog && frames++ == 0) ImGui::SetKeyboardFocusHere();
                ImGui::InputText("##password", text, sizeof text);
                field = ImGui::GetItemID();
                if (began == kPurpose) nav_purpose_field_last_item();
                if (nav_cancel_popup()) ++closes;
                ImGui::EndPopup();
            }
        };
        auto tap = [&](int key) {
            io.KeysDown[key] = true;
            gui.frame(page);
            io.KeysDown[key] = false;
            gui.frame(page);
        };
        for (int i = 0; i < kPauseFrames; ++i) gui.frame(page);
        if (began == kByPlayer) {
            gui.frame([&] {
                page();
                ImGui::SetFocusID(field, GImGui->CurrentWindow);
            });
            tap(kReturnKey);
        }
        ASSERT_EQ(GImGui->ActiveId, field) << "the field takes the keys";
        tap(kEscapeKey);
        if (ends_first) {
            EXPECT_EQ(closes, 0) << "the first Escape ends the edit";
            EXPECT_EQ(GImGui->ActiveId, 0u);
            EXPECT_EQ(GImGui->NavId, field);
            tap(kEscapeKey);
        }
        EXPECT_EQ(closes, 1);
    }
}

// Left and right stay in the focus's band: from a header's button with
// nothing beside it, Left goes nowhere (not down to the footer); from a
// footer's button, Left reaches the checkbox on the footer's row above,
// whose label reaches under the button.
TEST_F(NavAfterChange, LeftAndRightStayInTheHeaderOrTheFooter) {
    bool skip = false;
    ImGuiID settings = 0, page_button = 0, checkbox = 0, desktop = 0;
    auto place = [](float x, float y) { ImGui::SetCursorScreenPos(ImVec2(x, y)); };
    auto page = [&] {
        place(666, 30);
        ImGui::Button("Settings", ImVec2(110, 34));
        settings = ImGui::GetItemID();
        place(24, 120);
        nav_begin_joined_child("body", ImVec2(752, 300), true);
        ImGui::Button("Browse", ImVec2(600, 30));
        page_button = ImGui::GetItemID();
        ImGui::EndChild();
        place(24, 466);
        ImGui::Checkbox("Skip launcher on boot", &skip);
        checkbox = ImGui::GetItemID();
        place(194, 516);
        ImGui::Button("DESKTOP ICON", ImVec2(176, 46));
        desktop = ImGui::GetItemID();
        place(566, 516);
        ImGui::Button("PLAY", ImVec2(210, 46));
    };
    frames(page);
    focus(settings, "test", page);
    tap(kLeftKey, page);
    frames(page, 4);
    EXPECT_EQ(GImGui->NavId, settings) << (GImGui->NavId == desktop ? "down to the footer" : "elsewhere");
    focus(desktop, "test", page);
    tap(kLeftKey, page);
    frames(page, 4);
    EXPECT_EQ(GImGui->NavId, checkbox) << (GImGui->NavId == page_button ? "up into the page" : "elsewhere");
}

// A pad button held down while its press waits to be shown (presses wait
// while a page's focus settles) and let go before it is shown counts once,
// as a key does: not as it goes down and again when the wait ends.
TEST(PadPresses, AButtonHeldThroughAWaitCountsOnce) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_GameController *pad = SDL_GameControllerOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    SDL_Joystick *stick = SDL_GameControllerGetJoystick(pad);
    ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    launcher_imgui_sdl_init(nullptr);
    int presses = 0;
    bool down_before = false;
    auto frame = [&] {
        SDL_PumpEvents();
        for (SDL_Event e; SDL_PollEvent(&e);) launcher_imgui_sdl_process_event(&e);
        std::fill(io.NavInputs, io.NavInputs + ImGuiNavInput_COUNT, 0.0f);
        launcher_imgui_sdl_new_frame();
        const bool down = io.NavInputs[ImGuiNavInput_Cancel] > 0.0f;
        presses += down && !down_before;
        down_before = down;
    };
    frame();
    launcher_imgui_sdl_hold_presses(true);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    frame();
    frame();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 0);
    frame();
    EXPECT_EQ(presses, 0) << "the press waits";
    launcher_imgui_sdl_hold_presses(false);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(presses, 1);
    launcher_imgui_sdl_shutdown();
    ImGui::DestroyContext();
    SDL_GameControllerClose(pad);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A pad button whose press a binding capture took (its event never reached
// the GUI) is no press of the GUI's while it is held on past the capture's
// end: B that ended a capture does not go back as well. Once let go, the
// next press counts.
TEST(PadPresses, AButtonWhosePressWentElsewhereIsNoPressWhileHeld) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_GameController *pad = SDL_GameControllerOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    SDL_Joystick *stick = SDL_GameControllerGetJoystick(pad);
    ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    launcher_imgui_sdl_init(nullptr);
    bool taken = false;  // the capture takes the pad's events
    int held_frames = 0;
    auto frame = [&] {
        SDL_PumpEvents();
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (!taken) launcher_imgui_sdl_process_event(&e);
        std::fill(io.NavInputs, io.NavInputs + ImGuiNavInput_COUNT, 0.0f);
        launcher_imgui_sdl_new_frame();
        held_frames += io.NavInputs[ImGuiNavInput_Cancel] > 0.0f;
    };
    frame();
    taken = true;
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    frame();
    taken = false;  // the capture ended on it
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(held_frames, 0) << "held on past the capture";
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 0);
    frame();
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_GE(held_frames, 2) << "pressed anew";
    launcher_imgui_sdl_shutdown();
    ImGui::DestroyContext();
    SDL_GameControllerClose(pad);
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Keys pressed faster than the frames reach the GUI one a frame, each with
// the modifiers held as it went down: Shift+Tab, Shift let go before the
// Tab is shown, still reads as Shift+Tab.
TEST(KeyPresses, APressShownLateKeepsItsModifiers) {
    ImGui::CreateContext();
    ImGuiIO &io = ImGui::GetIO();
    launcher_imgui_sdl_init(nullptr);
    auto key = [](SDL_Scancode code, bool down, Uint16 mod) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        launcher_imgui_sdl_process_event(&e);
    };
    key(SDL_SCANCODE_LSHIFT, true, KMOD_LSHIFT);
    key(SDL_SCANCODE_TAB, true, KMOD_LSHIFT);
    key(SDL_SCANCODE_TAB, false, KMOD_LSHIFT);
    key(SDL_SCANCODE_LSHIFT, false, KMOD_NONE);
    bool tab_with_shift = false, tab_seen = false;
    for (int i = 0; i < 6; ++i) {
        launcher_imgui_sdl_new_frame();
        if (io.KeysDown[SDL_SCANCODE_TAB]) {
            tab_seen = true;
            tab_with_shift = io.KeyShift;
        }
    }
    launcher_imgui_sdl_new_frame();
    EXPECT_TRUE(tab_seen);
    EXPECT_TRUE(tab_with_shift);
    EXPECT_FALSE(io.KeyShift) << "Shift is up once the presses are shown";
    launcher_imgui_sdl_shutdown();
    ImGui::DestroyContext();
}

// The pointer rests while the player has not moved it: where the window
// opened under it, and again where it was when the keys took the focus. A
// move off that place or a button going down ends the rest.
TEST(PointerRest, EndsOnlyWithAMoveOrAButton) {
    ImGui::CreateContext();
    EXPECT_FALSE(launcher_imgui_sdl_pointer_rests()) << "no glue, no rule";
    launcher_imgui_sdl_init(nullptr);
    auto motion = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        launcher_imgui_sdl_process_event(&e);
    };
    auto button = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        launcher_imgui_sdl_process_event(&e);
    };
    EXPECT_TRUE(launcher_imgui_sdl_pointer_rests());
    motion(300, 200);  // seen where it lies
    launcher_imgui_sdl_new_frame();
    motion(300, 200);
    launcher_imgui_sdl_new_frame();
    EXPECT_TRUE(launcher_imgui_sdl_pointer_rests());
    motion(301, 200);
    EXPECT_FALSE(launcher_imgui_sdl_pointer_rests());
    launcher_imgui_sdl_new_frame();
    EXPECT_FALSE(launcher_imgui_sdl_pointer_rests()) << "the mouse leads";
    // The keys take the focus; the pointer stays where it is.
    GImGui->NavDisableMouseHover = true;
    launcher_imgui_sdl_new_frame();
    EXPECT_TRUE(launcher_imgui_sdl_pointer_rests());
    motion(301, 200);
    launcher_imgui_sdl_new_frame();
    EXPECT_TRUE(launcher_imgui_sdl_pointer_rests());
    button(301, 200);
    EXPECT_FALSE(launcher_imgui_sdl_pointer_rests()) << "a click is the mouse's";
    launcher_imgui_sdl_shutdown();
    EXPECT_FALSE(launcher_imgui_sdl_pointer_rests());
    ImGui::DestroyContext();
}

}  // namespace

namespace {

// The pad, as the launcher turns it on for the navigation.
void pad_on() {
    ImGuiIO &io = ImGui::GetIO();
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
}

// R1 held over a frame laid out twice (a tab row that brings a page new to
// the frame), then over one more frame: the row steps once, in the first
// pass; L1 then steps back once.
TEST(NavShoulders, APressStepsATabRowOnceInAFrameLaidOutTwice) {
    HeadlessImGui gui;
    pad_on();
    ImGuiIO &io = ImGui::GetIO();
    int tab = 0;
    auto page = [&] { tab = nav_shoulder_tab(tab, 4, nav_shoulder_step()); };
    gui.frame(page);
    // The library clears the pad's inputs as a frame ends.
    for (const ImGuiNavInput shoulder : {ImGuiNavInput_FocusNext, ImGuiNavInput_FocusPrev}) {
        io.NavInputs[shoulder] = 1.0f;
        gui.frame_laid_out_twice(page);
        io.NavInputs[shoulder] = 1.0f;
        gui.frame(page);
        gui.frame(page);
        EXPECT_EQ(tab, shoulder == ImGuiNavInput_FocusNext ? 1 : 0);
    }
}

}  // namespace

namespace {

const int kMenuDown = 81, kMenuUp = 82, kMenuRight = 79, kMenuLeft = 80;

class NavMenus : public NavGlue {
  protected:
    void press(int key, const std::function<void()> &body) {
        tap(key, body);
        for (int i = 0; i < 3; ++i) gui_.frame(body);
    }
};

// A popup menu with a submenu beside its first row and rows below it (the
// seat row's menu: "Move to seat…" with the open seats, then the player's
// rows): Down from the submenu's last row and Up from its first stay in it
// (the library lends the focus to the menu while the menu adds its rows),
// Left goes back to the menu's row, Down from the menu's last row stays.
TEST_F(NavMenus, MovesStayInsideTheMenuOrSubmenuThatHasTheFocus) {
    std::map<std::string, ImGuiID> ids;
    auto item = [&](const char *label) {
        ImGui::MenuItem(label);
        ids[label] = ImGui::GetItemID();
    };
    auto page = [&] {
        ImGui::Button("row");
        ids["row"] = ImGui::GetItemID();
        if (!ImGui::IsPopupOpen("menu")) ImGui::OpenPopup("menu");
        if (!ImGui::BeginPopup("menu")) return;
        ImGui::TextUnformatted("Bo");
        if (ImGui::BeginMenu("Move to seat")) {
            item("P3");
            item("P4");
            ImGui::EndMenu();
        }
        ids["move"] = ImGui::GetItemID();
        ImGui::Separator();
        item("View Profile");
        item("Ignore Player");
        item("Block Player");
        ImGui::EndPopup();
    };
    for (int i = 0; i < 3; ++i) gui_.frame(page);
    auto name_of = [&](ImGuiID id) {
        for (const auto &i : ids)
            if (i.second == id) return i.first;
        return std::string("?");
    };
    ASSERT_EQ(name_of(GImGui->NavId), "move") << name_of(GImGui->NavId);
    std::vector<std::string> path;
    for (int key : {kMenuRight, kMenuDown, kMenuDown, kMenuDown, kMenuUp, kMenuUp, kMenuUp, kMenuLeft, kMenuDown,
                    kMenuDown, kMenuDown, kMenuDown}) {
        press(key, page);
        path.push_back(name_of(GImGui->NavId));
        if (key == kMenuLeft) {
            EXPECT_EQ(GImGui->OpenPopupStack.Size, 1) << "Left closed the submenu";
        }
    }
    EXPECT_EQ(path, (std::vector<std::string>{"P3", "P4", "P4", "P4", "P3", "P3", "P3", "move", "View Profile",
                                              "Ignore Player", "Block Player", "Block Player"}));
}

}  // namespace

namespace {

// A page of two buttons over a list and the details beside it, as Mods'
// pages lay them out at 640 x 480: the list's row is tall, the details'
// lines short. Down from the first button goes to the row right below it in
// its column, not to the details' title, a line beside the column whose
// top is nearer; Up from the row goes back up its column to a button, not
// to the details' line a few pixels above the row.
TEST_F(NavGlue, UpAndDownStayInTheFocussColumnAcrossRegions) {
    std::map<std::string, ImGuiID> ids;
    float line_y = 245.0f;  // the details' first line
    auto at = [](float x, float y) { ImGui::SetCursorScreenPos(ImVec2(x, y)); };
    auto button = [&](const char *label, float w, float h) {
        ImGui::Button(label, ImVec2(w, h));
        ids[label] = ImGui::GetItemID();
    };
    auto page = [&] {
        at(24, 171);
        button("Install", 136, 34);
        at(176, 171);
        button("Disable all", 100, 34);
        at(24, 222);
        nav_begin_joined_child("list", ImVec2(300, 140), true);
        at(40, 241);
        button("row", 254, 60);
        at(40, 311);
        button("next row", 254, 60);
        ImGui::EndChild();
        at(340, 222);
        nav_begin_joined_child("details", ImVec2(276, 140), true);
        at(364, line_y);
        button("title", 124, 18);
        at(364, line_y + 26);
        button("link", 40, 18);
        ImGui::EndChild();
    };
    auto name_of = [&](ImGuiID id) {
        for (const auto &i : ids)
            if (i.second == id) return i.first;
        return std::string("?");
    };
    const struct {
        const char *from, *window;
        float line_y;
        int key;
        const char *to;
    } kMoves[] = {
        {"Install", "test", 245.0f, kDownKey, "row"},
        {"row", "list", 228.0f, kUpKey, "Install"},
        {"next row", "list", 228.0f, kUpKey, "row"},
        {"Disable all", "test", 245.0f, kDownKey, "row"},
        {"title", "details", 245.0f, kDownKey, "link"},
    };
    for (const auto &m : kMoves) {
        SCOPED_TRACE(std::string(m.from) + (m.key == kDownKey ? ", down" : ", up"));
        line_y = m.line_y;
        for (int i = 0; i < 2; ++i) gui_.frame(page);
        gui_.frame([&] {
            page();
            ImGui::SetFocusID(ids[m.from], HeadlessImGui::window_named(m.window));
        });
        gui_.frame(page);
        ASSERT_EQ(name_of(GImGui->NavId), m.from);
        tap(m.key, page);
        for (int i = 0; i < 4; ++i) gui_.frame(page);
        EXPECT_EQ(name_of(GImGui->NavId), m.to);
    }
}

}  // namespace

namespace {

// Pad A on a focused text field starts its edit, as Enter does; A while it
// is being edited ends the edit and keeps the text, as Enter does; pad A on
// a slider that steps by left and right is its own press, no edit.
TEST(NavTextFields, PadAOnATextFieldStartsItsEditAndAgainEndsIt) {
    HeadlessImGui gui;
    pad_on();
    ImGuiIO &io = ImGui::GetIO();
    static char text[32] = "kept";
    int level = 3;
    ImGuiID field = 0, slider = 0;
    auto page = [&] {
        ImGui::InputText("##name", text, sizeof text);
        field = ImGui::GetItemID();
        nav_slider_int("##level", &level, 0, 10, "%d");
        slider = ImGui::GetItemID();
    };
    auto press_a = [&] {
        io.NavInputs[ImGuiNavInput_Activate] = 1.0f;
        gui.frame(page);
        gui.frame(page);
        gui.frame(page);
    };
    for (int i = 0; i < 3; ++i) gui.frame(page);
    gui.frame([&] {
        page();
        ImGui::SetFocusID(field, ImGui::GetCurrentWindow());
    });
    nav_show_ring();
    gui.frame(page);
    press_a();
    ASSERT_EQ(GImGui->ActiveId, field) << "A began the edit";
    io.AddInputCharactersUTF8("new");
    gui.frame(page);
    press_a();
    EXPECT_EQ(GImGui->ActiveId, 0u) << "A ended the edit";
    EXPECT_STREQ(text, "new") << "and kept the text";
    EXPECT_EQ(GImGui->NavId, field);
    gui.frame([&] {
        page();
        ImGui::SetFocusID(slider, ImGui::GetCurrentWindow());
    });
    gui.frame(page);
    press_a();
    EXPECT_FALSE(GImGui->ActiveId == slider && GImGui->InputTextState.ID == slider) << "no typing into the slider";
}

}  // namespace
