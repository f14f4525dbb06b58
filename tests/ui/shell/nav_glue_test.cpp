// The keyboard navigation glue without a window: Enter presses the focused
// control as Space does, also before the ring shows; left and right step a
// choice box through its rows, skipping disabled ones and wrapping, and
// leave the focus where it is; Page Up and Page Down page through a
// scrolling region joined to the window's moves and stay in it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless_imgui.h"
#include "ui/shell/kit/imgui_nav.h"

namespace {

// SDL scancodes, as the launcher's key map has them.
const int kReturn = 40, kSpace = 44, kRight = 79, kLeft = 80, kUp = 82, kPageUp = 75, kPageDown = 78;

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

TEST(NavStepIndex, WrapsBothWaysAndLeavesAZeroStep) {
    EXPECT_EQ(nav_step_index(0, 4, -1), 3);
    EXPECT_EQ(nav_step_index(3, 4, 1), 0);
    EXPECT_EQ(nav_step_index(2, 4, 0), 2);
    EXPECT_EQ(nav_step_index(1, 0, 1), 1);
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

TEST_F(NavGlue, LeftAndRightStepAChoiceBoxAndKeepTheFocus) {
    // Rows 0..3, row 2 disabled; the box starts on row 1.
    int chosen = 1;
    ImGuiID box = 0;
    auto page = [&] {
        ImGui::Button("above");
        box = ImGui::GetID("##box");
        auto rows = [&] {
            for (int i = 0; i < 4; ++i) {
                ImGui::PushID(i);
                if (nav_selectable("row", chosen == i, i == 2 ? ImGuiSelectableFlags_Disabled : 0)) chosen = i;
                ImGui::PopID();
            }
        };
        if (ImGui::BeginCombo("##box", "")) {
            rows();
            ImGui::EndCombo();
        } else {
            nav_step_choices(nav_step_last_item(), rows);
        }
    };
    gui_.frame(page);
    gui_.frame([&] {
        page();
        ImGui::SetFocusID(box, ImGui::GetCurrentWindow());
    });
    gui_.frame(page);
    std::vector<int> seen;
    for (int key : {kRight, kRight, kLeft, kLeft, kLeft}) {
        tap(key, page);
        seen.push_back(chosen);
        EXPECT_EQ(GImGui->NavId, box);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 0, 3, 1, 0})) << "row 2 is skipped; both ends wrap";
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

}  // namespace
