// The walk's own checks (item_report.h, nav_walk.h) on frames laid out
// without a window: a text it calls cut, shortened or covered, and a ring it
// calls drawn, are what the frame drew; what the player can read or scroll
// to is no fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "headless_imgui.h"
#include "item_report.h"
#include "nav_walk.h"
#include "walk_tally.h"
#include "ui/shell/kit/launcher_imgui_sdl.h"
#include "ui/shell/kit/launcher_tooltip.h"
#include "ui/shell/kit/launcher_widgets.h"

namespace {

const int kDown = 81;  // SDL's scancode, as the launcher's key map has it

// The texts of the list, whose text holds part.
std::vector<std::string> holding(const std::vector<CutText> &texts, const std::string &part) {
    std::vector<std::string> found;
    for (const CutText &t : texts)
        if (t.text.find(part) != std::string::npos) found.push_back(t.text);
    return found;
}

// Laid out twice: a region's size and a tooltip's place settle in the
// frame after the first.
void frames(HeadlessImGui &ui, const std::function<void()> &body) {
    ui.frame(body);
    ui.frame(body);
}

TEST(WalkChecks, ALineCutAtTheBottomOfARegionIsCutOnlyWhereTheRegionCannotScroll) {
    for (const bool scrolls : {false, true}) {
        SCOPED_TRACE(scrolls ? "a region that scrolls" : "a region that cannot scroll");
        HeadlessImGui ui(ImVec2(640, 480));
        const ImGuiWindowFlags fixed = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse;
        frames(ui, [&] {
            ImGui::BeginChild("region", ImVec2(300, 50), true, scrolls ? 0 : fixed);
            for (int i = 0; i < 6; ++i) ImGui::Text("Line %d of the region", i);
            ImGui::EndChild();
        });
        EXPECT_EQ(holding(cut_texts("test"), "oftheregion").empty(), scrolls);
    }
}

TEST(WalkChecks, ATextPastARegionsSideIsCutOnlyWhereTheRegionCannotScrollSideways) {
    for (const bool scrolls : {false, true}) {
        SCOPED_TRACE(scrolls ? "a region that scrolls sideways" : "one that does not");
        HeadlessImGui ui(ImVec2(640, 480));
        frames(ui, [&] {
            ImGui::BeginChild("region", ImVec2(120, 80), true, scrolls ? ImGuiWindowFlags_HorizontalScrollbar : 0);
            ImGui::TextUnformatted("A heading much wider than its region");
            ImGui::EndChild();
        });
        EXPECT_EQ(holding(cut_texts("test"), "Aheading").empty(), scrolls);
    }
}

TEST(WalkChecks, ALabelOrTextShortenedWithAnEllipsisIsCutAndAPathShortenedByDesignIsNot) {
    HeadlessImGui ui(ImVec2(640, 480));
    frames(ui, [] {
        const std::string label = elide_right("Configure the controller", 70.0f, "...");
        ImGui::Button((label + "##configure").c_str(), ImVec2(90, 0));
        const std::string note = elide_right("A note too long for the room it has", 110.0f, "...");
        ImGui::TextUnformatted(note.c_str());
        char path[96];
        elide_left("/home/ann/games/a/long/folder/disc1.cue", 130.0f, path, sizeof path);
        ImGui::TextUnformatted(path);
        elide_middle("/home/ann/games/a/long/folder/disc2.cue", 130.0f, path, sizeof path);
        ImGui::Button(path);
    });
    const std::vector<CutText> shortened = shortened_labels("test");
    EXPECT_EQ(holding(shortened, "Con").size(), 1u) << "a button's label";
    EXPECT_EQ(holding(shortened, "Anote").size(), 1u) << "a text shortened at its end";
    EXPECT_EQ(holding(shortened, "disc1").size(), 0u) << "a path shortened at its start";
    EXPECT_EQ(holding(shortened, "disc2").size(), 1u) << "a path shortened as a button's label";
}

// A cell's text is clipped to its column: the rest is no scroll away, also
// in a table that scrolls sideways. A name that fits is no fault.
TEST(WalkChecks, ATextCutAtATableColumnsEdgeIsCut) {
    for (const bool sideways : {false, true}) {
        for (const char *name : {"Sunday Evening Friendly Cup", "Cup"}) {
            SCOPED_TRACE(std::string(sideways ? "a table that scrolls sideways, " : "a table, ") + name);
            HeadlessImGui ui(ImVec2(640, 480));
            frames(ui, [&] {
                const ImGuiTableFlags flags =
                    ImGuiTableFlags_SizingFixedFit | (sideways ? ImGuiTableFlags_ScrollX : 0);
                if (!ImGui::BeginTable("lobbies", 2, flags, ImVec2(400, 120))) return;
                ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthFixed, 90.0f);
                ImGui::TableSetupColumn("players", ImGuiTableColumnFlags_WidthFixed, 90.0f);
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(name);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted("2/4");
                ImGui::EndTable();
            });
            EXPECT_EQ(cut_texts("test").empty(), std::string(name) == "Cup");
        }
    }
}

// A label shortened in a table's cell names the row it belongs to and its
// whole text, which the walk looks for in the focus tooltip; one outside a
// table does not lie in a cell.
TEST(WalkChecks, ALabelShortenedInATableCellNamesItsRowAndWholeText) {
    HeadlessImGui ui(ImVec2(640, 480));
    ImGuiID row = 0;
    frames(ui, [&] {
        if (ImGui::BeginTable("lobbies", 2, ImGuiTableFlags_SizingFixedFit)) {
            ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthFixed, 110.0f);
            ImGui::TableSetupColumn("players", ImGuiTableColumnFlags_WidthFixed, 60.0f);
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::Selectable("##row", false, ImGuiSelectableFlags_SpanAllColumns);
            row = ImGui::GetItemID();
            ImGui::SameLine(0.0f, 0.0f);
            ImGui::TextUnformatted(elide_right("Sunday Evening Friendly Cup", 100.0f, "...").c_str());
            ImGui::TableNextColumn();
            ImGui::TextUnformatted("2/4");
            ImGui::EndTable();
        }
        const std::string label = elide_right("Configure the controller", 70.0f, "...");
        ImGui::Button((label + "##configure").c_str(), ImVec2(90, 0));
    });
    const std::vector<CutText> shortened = shortened_labels("test");
    const CutText *cell = nullptr, *button = nullptr;
    for (const CutText &t : shortened) {
        if (t.text.find("Sunday") != std::string::npos) cell = &t;
        if (t.text.find("Con") != std::string::npos) button = &t;
    }
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->in_cell);
    EXPECT_EQ(cell->control, row);
    EXPECT_EQ(cell->whole, "SundayEveningFriendlyCup");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->in_cell);
}

// What the walk presses and how it moves: a switch of radio buttons is a tab,
// a START FROM row (an invisible button the kit draws as a card) is a row of
// its list, a combo's closed box is a choice box and its list's rows are not.
TEST(WalkChecks, RadioButtonsAreTabsStartFromRowsAreRowsAndAComboIsAChoiceBox) {
    HeadlessImGui ui(ImVec2(640, 480));
    ImGuiID radio = 0, start_row = 0, other = 0, box = 0;
    frames(ui, [&] {
        ImGui::RadioButton("Features", true);
        radio = ImGui::GetItemID();
        ImGui::RadioButton("Installed packages", false);
        ImGui::InvisibleButton("##power_on", ImVec2(200, 40));
        start_row = ImGui::GetItemID();
        ImGui::InvisibleButton("##start0", ImVec2(200, 40));
        ImGui::InvisibleButton("##card", ImVec2(200, 40));
        other = ImGui::GetItemID();
        if (ImGui::BeginCombo("##version", "1.2.0")) ImGui::EndCombo();
        box = ImGui::GetItemID();
    });
    const AddedItem *r = nullptr, *s = nullptr, *o = nullptr, *b = nullptr;
    std::vector<ImGuiID> lists;
    for (const AddedItem &item : frame_items()) {
        if (item.id == radio) r = &item;
        if (item.id == start_row) s = &item;
        if (item.id == other) o = &item;
        if (item.id == box) b = &item;
        if (item.row) lists.push_back(item.list);
    }
    ASSERT_TRUE(r && s && o && b);
    EXPECT_TRUE(r->tab);
    EXPECT_TRUE(s->row);
    ASSERT_EQ(lists.size(), 2u) << "power on and the first state";
    EXPECT_EQ(lists[0], lists[1]) << "one list";
    EXPECT_FALSE(o->row);
    EXPECT_FALSE(o->tab);
    EXPECT_TRUE(b->choice_box);
    EXPECT_FALSE(r->choice_box);
}

// The tally a walk's report ends with.
bool report_tally(const std::string &report, WalkTally *t) {
    const size_t at = report.find("reached ");
    return at != std::string::npos && read_walk_tally(report.substr(at), t);
}

// A walk of a page laid out without a window: a press is its key held for
// one frame (Shift with it for Shift+Tab), a resize the display's new size,
// typed text the characters of the next frame (a Backspace its key held
// for a frame of its own).
struct PageWalk {
    HeadlessImGui ui{ImVec2(800, 600)};
    NavWalk walk;
    int key = -1;
    bool shift = false;
    int last_way = -1;  // the walk's last press
    std::string typing;  // still to type
    std::string acts;  // what the page made the host do
    int acted = 0;

    PageWalk() {
        walk.root = "test";
        walk.max_wait = 30;
        walk.press_to = [this](int way) {
            static const std::map<int, int> kKeys = {{0, 81}, {1, 79}, {2, 80}, {3, 82}, {4, 40},
                                                     {5, 41}, {10, 43}, {11, 43}};
            const auto k = kKeys.find(way);
            key = k == kKeys.end() ? -1 : k->second;
            last_way = way;
            shift = way == 11;
        };
        walk.resize_to = [](ImVec2 units) { ImGui::GetIO().DisplaySize = units; };
        walk.type_to = [this](const std::string &text) { typing += text; };
        walk.acts = [this] { return acts; };
    }

    // What the page made the host do, numbered as the test host's services
    // number their calls.
    void act(const std::string &what) { acts += "#" + std::to_string(++acted) + " " + what + "\n"; }

    // The walk's report once it ended.
    std::string run(const std::function<void()> &page) {
        for (int i = 0; i < 60000; ++i) {
            ImGuiIO &io = ImGui::GetIO();
            int down = key;
            key = -1;
            if (down < 0 && !typing.empty() && typing[0] == '\b') {
                down = 42;
                typing.erase(0, 1);
            } else {
                const size_t end = typing.find('\b');
                io.AddInputCharactersUTF8(typing.substr(0, end).c_str());
                typing.erase(0, end == std::string::npos ? typing.size() : end);
            }
            if (down >= 0) {
                io.KeysDown[down] = true;
                io.KeyShift = shift;
            }
            ui.frame([&] {
                nav_root_window_begin();
                page();
            });
            if (down >= 0) {
                io.KeysDown[down] = false;
                io.KeyShift = false;
            }
            if (nav_walk_frame(&walk, nullptr)) return nav_walk_report(walk, "", "page");
        }
        return "the walk never ended: " + nav_walk_report(walk, "", "page");
    }
};

bool key_held(int key) { return ImGui::GetIO().KeysDown[key]; }

// Each check of the walk on a page that has the fault and on one that has
// not: the walk's numbers differ only where the fault is.
TEST(WalkChecks, AResizeThatMovesTheFocusToAnotherControlIsAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "Browse's id made from its layout" : "Browse's id its own");
        PageWalk w;
        const std::string report = w.run([&] {
            const bool wide = ImGui::GetIO().DisplaySize.x >= 1000.0f;
            ImGui::Button("PLAY", ImVec2(160, 40));
            // The wide layout puts Browse in a column of its own.
            if (wide) ImGui::SetCursorPos(ImVec2(600, 400));
            ImGui::Button(faulty && wide ? "Browse##wide" : "Browse", ImVec2(160, 40));
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_EQ(t.reached, 2) << report;
        EXPECT_GT(t.resizes, 0) << report;
        if (faulty) {
            EXPECT_LT(t.kept, t.resizes) << report;
            EXPECT_NE(report.find("the focus left "), std::string::npos) << report;
        } else {
            EXPECT_EQ(t.kept, t.resizes) << report;
        }
    }
}

// The focus on player 1's Configure, which the wide layout lays out under
// another id, lands on player 2's: another control of the same text and
// kind is no control kept.
TEST(WalkChecks, AResizeThatLandsTheFocusOnAnotherControlOfTheSameTextIsAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "player 1's Configure under another id in the wide layout" : "its id its own");
        PageWalk w;
        float width = 0.0f;
        const std::string report = w.run([&] {
            const float now = ImGui::GetIO().DisplaySize.x;
            const bool wide = now >= 1000.0f, changed = width > 0.0f && now != width;
            width = now;
            ImGui::Button("PLAY", ImVec2(160, 40));
            if (wide) ImGui::SameLine();
            if (faulty && wide && changed && GImGui->NavId == ImGui::GetID("Configure##p1")) {
                ImGui::SetFocusID(ImGui::GetID("Configure##p2"), ImGui::GetCurrentWindow());
                nav_show_ring();
            }
            ImGui::Button(faulty && wide ? "Configure##p1_wide" : "Configure##p1", ImVec2(160, 40));
            if (wide) ImGui::SameLine();
            ImGui::Button("Configure##p2", ImVec2(160, 40));
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_GT(t.resizes, 0) << report;
        EXPECT_EQ(t.kept == t.resizes, !faulty) << report;
        EXPECT_EQ(report.find("the focus left ") == std::string::npos, !faulty) << report;
    }
}

// The window resized from 1920 x 1200 straight to 640 x 480 drops the focus
// (it holds through 800 x 600 and 1280 x 960): the walk resizes directly
// between every two sizes whose layouts differ.
TEST(WalkChecks, EveryDirectResizeBetweenTwoLayoutsIsTried) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "1920 x 1200 to 640 x 480 drops the focus" : "every resize keeps it");
        PageWalk w;
        float width = 0.0f;
        const std::string report = w.run([&] {
            const float now = ImGui::GetIO().DisplaySize.x;
            const bool wide = now >= 1000.0f, widest = now >= 1600.0f;
            if (faulty && width >= 1600.0f && now < 1000.0f && GImGui->NavId == ImGui::GetID("Configure")) {
                ImGui::SetFocusID(ImGui::GetID("PLAY"), ImGui::GetCurrentWindow());
                nav_show_ring();
            }
            width = now;
            // The widest layout puts Configure first.
            if (widest) {
                ImGui::Button("Configure", ImVec2(160, 40));
                ImGui::SameLine();
            }
            ImGui::Button("PLAY", ImVec2(160, 40));
            if (wide && !widest) ImGui::SameLine();
            if (!widest) ImGui::Button("Configure", ImVec2(160, 40));
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_EQ(t.kept == t.resizes, !faulty) << report;
        EXPECT_EQ(report.find("resize from 1920x1200 to 640x480: the focus left ") == std::string::npos, !faulty)
            << report;
    }
}

// After a resize the first press acts as PLAY's, whatever has the focus: a
// press on Configure, which opens the controller before, launches now.
TEST(WalkChecks, APressAfterAResizeThatActsElsewhereThanAtRestIsAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "the first press after a resize launches" : "a press acts as at rest");
        PageWalk w;
        float width = 0.0f;
        bool resized = false;
        const std::string report = w.run([&] {
            const float now = ImGui::GetIO().DisplaySize.x;
            resized = resized || (width > 0.0f && now != width);
            width = now;
            const bool launch_instead = faulty && resized;
            if (ImGui::Button("PLAY", ImVec2(160, 40))) {
                w.act("launch");
                resized = false;
            }
            if (ImGui::Button("Configure", ImVec2(160, 40))) {
                w.act(launch_instead ? "launch" : "configure player 1");
                resized = false;
            }
        });
        EXPECT_EQ(report.find("press after a resize ") == std::string::npos, !faulty) << report;
        EXPECT_NE(report.find("presses checked after a resize "), std::string::npos) << report;
    }
}

// A sub-view opened by Configure: Escape, its own Back and the header's
// "< Back" each land on Configure, or the header's lands on PLAY.
TEST(WalkChecks, ABackThatLandsElsewhereThanTheControlThatOpenedThePageIsAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "the header's < Back lands on PLAY" : "every way back lands on Configure");
        PageWalk w;
        bool sub = false;
        ImGuiID want = 0;
        const std::string report = w.run([&] {
            ImGuiWindow *window = ImGui::GetCurrentWindow();
            if (!sub) {
                if (want) ImGui::SetFocusID(want, window);
                want = 0;
                if (ImGui::Button("PLAY", ImVec2(160, 40))) w.act("launch");
                if (ImGui::Button("Configure", ImVec2(160, 40))) sub = true;
                return;
            }
            bool back = false, header = false;
            if (ImGui::Button("< Back", ImVec2(100, 30))) back = header = true;
            ImGui::Button("Input source: Keyboard", ImVec2(260, 30));
            if (ImGui::Button("Back", ImVec2(100, 30))) back = true;
            if (nav_back_pressed()) back = true;
            if (!back) return;
            sub = false;
            want = ImGui::GetID(faulty && header ? "PLAY" : "Configure");
        });
        EXPECT_EQ(report.find("back by ") == std::string::npos, !faulty) << report;
        EXPECT_NE(report.find("backs by every way "), std::string::npos) << report;
    }
}

// The narrow layout gathers its buttons in an Actions menu, the wide one
// shows Host Lobby, which opens its own menu: a resize from Actions hands the
// focus to Host Lobby. A press once the launcher's pause after the hand-over
// ran out is the player's on Host Lobby, and what it opened is no way back
// from Actions; a press that acts within the pause is a fault.
TEST(WalkChecks, APressOnceThePauseAfterAHandOverRanOutActsOnTheControlTheFocusWentTo) {
    for (const bool in_pause : {false, true}) {
        SCOPED_TRACE(in_pause ? "pressed within the pause" : "pressed once the pause ran out");
        PageWalk w;
        w.walk.presses_paused = [&] { return in_pause || launcher_imgui_sdl_presses_paused(); };
        const std::string report = w.run([&] {
            ImGui::Button("PLAY", ImVec2(160, 40));
            ImGui::SetCursorPos(ImVec2(20, 300));
            const bool narrow = ImGui::GetIO().DisplaySize.x < 1000.0f;
            if (ImGui::Button(narrow ? "Actions" : "Host Lobby", ImVec2(160, 40)))
                ImGui::OpenPopup(narrow ? "actions" : "host");
            if (ImGui::BeginPopup("actions")) {
                ImGui::Selectable("Refresh");
                ImGui::EndPopup();
            }
            if (ImGui::BeginPopup("host")) {
                ImGui::Selectable("Create Lobby");
                ImGui::EndPopup();
            }
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_GT(t.resizes, 0) << report;
        EXPECT_EQ(report.find("press after a resize ") == std::string::npos, !in_pause) << report;
        EXPECT_EQ(report.find("back by "), std::string::npos) << report;
    }
}

// Join opens a dialog whose password field takes the keys at once: the
// first Escape ends the edit, the focus staying on the field, the next
// closes the dialog onto Join, or onto PLAY.
TEST(WalkChecks, ABackFromADialogOpenedWithItsFieldEditingEndsTheEditFirst) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "closed, the focus lands on PLAY" : "closed, the focus lands on Join");
        PageWalk w;
        bool dialog = false, fresh = false;
        ImGuiID want = 0;
        char password[32] = "";
        const std::string report = w.run([&] {
            ImGuiWindow *window = ImGui::GetCurrentWindow();
            if (!dialog) {
                if (want) ImGui::SetFocusID(want, window);
                want = 0;
                if (ImGui::Button("PLAY", ImVec2(160, 40))) w.act("launch");
                if (ImGui::Button("Join", ImVec2(160, 40))) dialog = fresh = true;
                return;
            }
            if (fresh) ImGui::SetKeyboardFocusHere();
            fresh = false;
            ImGui::InputText("Password", password, sizeof password);
            const bool ended = ImGui::IsItemDeactivated();
            bool back = ImGui::Button("Cancel", ImVec2(100, 30));
            if (nav_back_pressed() && !ended) back = true;
            if (!back) return;
            dialog = false;
            want = ImGui::GetID(faulty ? "PLAY" : "Join");
        });
        EXPECT_EQ(report.find("back by ") == std::string::npos, !faulty) << report;
        EXPECT_NE(report.find("backs by every way "), std::string::npos) << report;
    }
}

// A sub-page whose header "< Back" returns to the page that opened it,
// which lays out that "< Back" under the same id and shares the header and
// the footer: the press left the view all the same. Told the host's page,
// the walk goes back from there and opens the view anew, and never presses
// on its way what it was told to leave unpressed (a sign-in, made for good).
TEST(WalkChecks, APressThatShowsAnotherPageLeftTheViewThoughThatPageSharesItsControls) {
    enum { kDashboard, kMode, kSignIn };
    PageWalk w;
    int page = kSignIn;
    ImGuiID want = 0;
    w.walk.unpressed = {"Sign in"};
    w.walk.page = [&] { return page; };
    w.walk.reopen = [&] {
        page = kSignIn;
        w.walk.reopening = false;
    };
    const std::string report = w.run([&] {
        if (want) ImGui::SetFocusID(want, ImGui::GetCurrentWindow());
        want = 0;
        auto go = [&](int to, const char *focus) {
            page = to;
            want = ImGui::GetID(focus);
        };
        const int shown = page;
        if (shown != kDashboard && ImGui::Button("< Back", ImVec2(100, 30)))
            go(shown == kSignIn ? kMode : kDashboard, shown == kSignIn ? "Online" : "NETPLAY");
        if (shown == kDashboard && ImGui::Button("NETPLAY", ImVec2(160, 40))) go(kMode, "LAN");
        if (shown == kMode) {
            ImGui::Button("LAN", ImVec2(160, 40));
            if (ImGui::Button("Online", ImVec2(160, 40))) go(kSignIn, "Sign in");
        }
        if (shown == kSignIn) {
            if (ImGui::Button("Sign in", ImVec2(160, 40))) w.act("sign in");
            if (ImGui::Button("Back", ImVec2(100, 30))) go(kMode, "Online");
        }
        ImGui::Button("PLAY", ImVec2(160, 40));
        if (shown != kDashboard && nav_back_pressed())
            go(shown == kSignIn ? kMode : kDashboard, shown == kSignIn ? "Online" : "NETPLAY");
    });
    WalkTally t;
    ASSERT_TRUE(report_tally(report, &t)) << report;
    EXPECT_EQ(t.reached, 4) << report;
    EXPECT_EQ(w.acts.find("sign in"), std::string::npos) << report;
    EXPECT_EQ(report.find("back by "), std::string::npos) << report;
    EXPECT_NE(report.find("press leaves the view for good: "), std::string::npos) << report;
}

// A sub-view whose header's "< Back" is a few moves up from where it puts
// the focus, over a grid of bindings too large to walk whole in the moves a
// seek has: the moves head for "< Back" as a player who sees it does.
TEST(WalkChecks, AWayBackInSightAboveALargeGridIsReachedByTheMovesTowardIt) {
    PageWalk w;
    bool sub = false, opened = false;
    ImGuiID want = 0;
    const std::string report = w.run([&] {
        ImGuiWindow *window = ImGui::GetCurrentWindow();
        if (!sub) {
            if (want) ImGui::SetFocusID(want, window);
            want = 0;
            ImGui::Button("PLAY", ImVec2(160, 40));
            if (ImGui::Button("Configure", ImVec2(160, 40))) opened = sub = true;
            return;
        }
        bool back = nav_back_pressed();
        ImGui::SetCursorPos(ImVec2(20, 10));
        if (ImGui::Button("< Back", ImVec2(100, 30))) back = true;
        for (int row = 0; row < 12; ++row)
            for (int column = 0; column < 8; ++column) {
                ImGui::SetCursorPos(ImVec2(20.0f + 90.0f * float(column), 60.0f + 38.0f * float(row)));
                ImGui::PushID(row * 8 + column);
                ImGui::Button("Key", ImVec2(80, 30));
                // The view opens with the focus on its first binding.
                if (opened && row == 0 && column == 0) ImGui::SetFocusID(ImGui::GetItemID(), window);
                ImGui::PopID();
            }
        opened = false;
        if (!back) return;
        sub = false;
        want = ImGui::GetID("Configure");
    });
    EXPECT_EQ(report.find("back by "), std::string::npos) << report;
    EXPECT_NE(report.find("backs by every way "), std::string::npos) << report;
}

// A name typed into a field and kept, or lost when Escape ends its edit, or
// when the window is resized.
TEST(WalkChecks, ATypedTextLostByBackOrByAResizeIsAFault) {
    const struct {
        bool lost_by_back, lost_by_resize;
        const char *what;
    } cases[] = {
        {false, false, "a field that keeps its text"},
        {true, false, "the edit ended by Escape forgets it"},
        {false, true, "a resize forgets it"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PageWalk w;
        char name[32] = "Ada.mcs";
        float width = 0.0f;
        const std::string report = w.run([&] {
            const float now = ImGui::GetIO().DisplaySize.x;
            if (c.lost_by_resize && width > 0.0f && now != width) std::snprintf(name, sizeof name, "Ada.mcs");
            width = now;
            ImGui::Button("PLAY", ImVec2(160, 40));
            ImGui::SetNextItemWidth(240.0f);
            ImGui::InputText("##player_name", name, sizeof name);
            if (c.lost_by_back && ImGui::IsItemDeactivated() && key_held(41)) std::snprintf(name, sizeof name, "Ada.mcs");
        });
        const bool faulty = c.lost_by_back || c.lost_by_resize;
        EXPECT_NE(report.find("texts kept "), std::string::npos) << report;
        EXPECT_EQ(report.find("text lost ") == std::string::npos, !faulty) << report;
        EXPECT_EQ(report.find("text lost by Escape") != std::string::npos, c.lost_by_back) << report;
        EXPECT_EQ(report.find("text lost by a resize") != std::string::npos, c.lost_by_resize) << report;
        EXPECT_EQ(std::string(name), "Ada.mcs") << "the walk takes back what it typed";
    }
}

// A list whose service adds and removes lobbies above and below the one the
// focus is on: its rows made from the lobby's name, or from their place (the
// focus then stays on the place, and Join joins another lobby).
TEST(WalkChecks, AListChangeThatMovesTheFocusToAnotherItemIsAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "rows known by their place" : "rows known by their lobby");
        PageWalk w;
        const std::vector<std::string> first = {"Lobby 01", "Lobby 02", "Lobby 03", "Lobby 04"};
        std::vector<std::string> lobbies = first;
        int added = 0;
        auto unspaced = [](std::string text) {
            text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
            return text;
        };
        WalkList list;
        list.name = "lobbies";
        list.item_of = [&](const std::string &line) {
            for (const std::string &l : lobbies)
                if (line.find(unspaced(l)) != std::string::npos) return l;
            return std::string();
        };
        list.change = [&](const std::string &item, int how) {
            const auto at = std::find(lobbies.begin(), lobbies.end(), item);
            if (at == lobbies.end()) return false;
            const std::string added_name = "Lobby 9" + std::to_string(++added);
            switch (how) {
            case kAddAbove: lobbies.insert(at, added_name); return true;
            case kAddBelow: lobbies.insert(at + 1, added_name); return true;
            case kRemoveAbove:
                if (at == lobbies.begin()) return false;
                lobbies.erase(at - 1);
                return true;
            case kRemoveBelow:
                if (at + 1 == lobbies.end()) return false;
                lobbies.erase(at + 1);
                return true;
            default: return false;
            }
        };
        list.restore = [&] { lobbies = first; };
        w.walk.item_lists = {list};
        const std::string report = w.run([&] {
            ImGui::Button("Refresh", ImVec2(120, 30));
            for (size_t i = 0; i < lobbies.size(); ++i) {
                if (faulty) ImGui::PushID(int(i));
                else ImGui::PushID(lobbies[i].c_str());
                ImGui::Selectable(lobbies[i].c_str(), false, 0, ImVec2(200, 0));
                ImGui::SameLine();
                if (ImGui::Button("Join")) w.act("join " + lobbies[i]);
                ImGui::PopID();
            }
        });
        EXPECT_NE(report.find("items kept through list changes "), std::string::npos) << report;
        EXPECT_EQ(report.find("list change ") == std::string::npos, !faulty) << report;
        EXPECT_EQ(report.find("press after a list change ") == std::string::npos, !faulty) << report;
        EXPECT_EQ(lobbies, first) << "the walk puts the list back";
    }
}

// The lobby the focus is on goes: the glue hands the focus to the nearest
// row and holds presses a while, and a press once that is over joins the
// lobby the ring is on; or the page moves the focus there itself, holding
// no press, and a press right after joins a lobby the player never chose.
TEST(WalkChecks, APressRightAfterAListChangeHandedTheFocusOverActsOnNothing) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "the page moves the focus itself" : "the glue hands the focus over");
        PageWalk w;
        const std::vector<std::string> first = {"Lobby 01", "Lobby 02", "Lobby 03"};
        std::vector<std::string> lobbies = first;
        long gone = -1;  // the place of the lobby that went under the focus
        WalkList list;
        list.name = "lobbies";
        list.item_of = [&](const std::string &line) {
            for (const std::string &l : lobbies) {
                std::string shown = l;
                shown.erase(std::remove(shown.begin(), shown.end(), ' '), shown.end());
                if (line.find(shown) != std::string::npos) return l;
            }
            return std::string();
        };
        list.change = [&](const std::string &item, int how) {
            const auto at = std::find(lobbies.begin(), lobbies.end(), item);
            if (how != kRemoveItem || at == lobbies.end()) return false;
            gone = long(at - lobbies.begin());
            lobbies.erase(at);
            return true;
        };
        list.restore = [&] { lobbies = first; };
        w.walk.item_lists = {list};
        const std::string report = w.run([&] {
            ImGui::Button("Refresh", ImVec2(120, 30));
            for (size_t i = 0; i < lobbies.size(); ++i) {
                ImGui::PushID(lobbies[i].c_str());
                if (ImGui::Button(lobbies[i].c_str(), ImVec2(200, 30))) w.act("join " + lobbies[i]);
                if (faulty && gone >= 0 && long(i) == std::min(gone, long(lobbies.size()) - 1))
                    ImGui::SetFocusID(ImGui::GetItemID(), ImGui::GetCurrentWindow());
                ImGui::PopID();
            }
            gone = -1;
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_GT(t.list_changes, 0) << report;
        EXPECT_EQ(t.after_list_ok == t.after_list, !faulty) << report;
        EXPECT_EQ(report.find("where the focus was handed by itself") == std::string::npos, !faulty) << report;
        EXPECT_EQ(report.find("list change lobbies"), std::string::npos) << "the focus went to a row in sight\n" << report;
        EXPECT_EQ(lobbies, first) << "the walk puts the list back";
    }
}

// A control Tab passes by (here one that is laid out only while the arrows
// moved the focus last) is reached by the moves and not by Tab.
TEST(WalkChecks, AControlTabOrShiftTabDoesNotReachIsAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "Details hidden from Tab" : "Details laid out always");
        PageWalk w;
        w.walk.resizes.clear();
        const std::string report = w.run([&] {
            ImGui::Button("Browse");
            if (!faulty || w.last_way < 10) ImGui::Button("Details");
            ImGui::Button("PLAY");
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_EQ(t.reached, 3) << report;
        EXPECT_EQ(t.by_tab == t.reached && t.by_shift_tab == t.reached, !faulty) << report;
        EXPECT_EQ(report.find(", not by Tab") == std::string::npos, !faulty) << report;
    }
}

// A Left that changes a choice (a version box that steps) makes the host
// act: the move, where it came from and what the host did are named.
TEST(WalkChecks, AMoveThatMakesTheHostActIsAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "Left steps the version" : "Left moves on");
        PageWalk w;
        w.walk.resizes.clear();
        int version = 2;
        const std::string report = w.run([&] {
            ImGui::Button("Beta Pack");
            ImGui::SameLine();
            ImGui::Button("Version");
            if (faulty && ImGui::IsItemFocused() && key_held(80) && version > 0) {
                --version;
                w.acts += "install version " + std::to_string(version) + "\n";
            }
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_EQ(t.acted, faulty ? 1 : 0) << report;
        EXPECT_EQ(report.find("move acted Left from ") == std::string::npos, !faulty) << report;
    }
}

// A control the walk reached once and finds no way back to (the way to it
// closes behind the focus) is no control less: it is counted among the
// resizes, as one whose focus was not kept.
TEST(WalkChecks, AControlTheWalkCannotReturnToIsAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "Settings leaves Browse's way closed" : "the way back stays open");
        PageWalk w;
        w.walk.resizes = {ImVec2(640, 480)};
        const std::string report = w.run([&] {
            const bool trapped = faulty && GImGui->NavId == ImGui::GetID("Settings");
            if (trapped) ImGui::PushItemFlag(ImGuiItemFlags_NoNav, true);
            ImGui::Button("Browse");
            if (trapped) ImGui::PopItemFlag();
            ImGui::Button("Settings");
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_EQ(t.reached, 2) << report;
        EXPECT_EQ(t.kept == t.resizes, !faulty) << report;
        EXPECT_EQ(report.find("not resized under, no way back to it: ") == std::string::npos, !faulty) << report;
    }
}

// A feature switched on by its check box asks for its file in a dialog,
// and cancelling that leaves it on (as it is to): the walk switches it off
// again once it closed the dialog, so that every later press is checked
// from where the press at rest was made.
TEST(WalkChecks, APressThatSwitchesOnAndOpensADialogIsTakenBackOnceTheDialogCloses) {
    PageWalk w;
    bool on = false, ask = false;
    const std::string report = w.run([&] {
        const bool wide = ImGui::GetIO().DisplaySize.x >= 1000.0f;
        ImGui::Button("PLAY", ImVec2(160, 40));
        if (wide) ImGui::SameLine();
        if (ImGui::Checkbox("Needs Files", &on)) {
            w.act(std::string("switch needs-files ") + (on ? "on" : "off"));
            ask = on;
        }
        if (ask) ImGui::OpenPopup("Game data");
        ask = false;
        if (ImGui::BeginPopupModal("Game data", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            ImGui::Text("Select the game's data file.");
            if (ImGui::Button("Cancel") || nav_cancel_popup()) ImGui::CloseCurrentPopup();
            ImGui::EndPopup();
        }
    });
    WalkTally t;
    ASSERT_TRUE(report_tally(report, &t)) << report;
    EXPECT_GT(t.after_resize, 0) << report;
    EXPECT_GT(t.after_back, 0) << report;
    EXPECT_EQ(t.after_resize_ok, t.after_resize) << report;
    EXPECT_EQ(t.after_back_ok, t.after_back) << report;
    EXPECT_EQ(report.find("press after "), std::string::npos) << report;
    EXPECT_FALSE(on) << "the walk takes back what its presses did";
}

// A run over a pad column started by pad: each pad button, B included, is
// an input to map, and the run ends by itself once the pad has been quiet
// for 5 s (its prompt names only its seconds). The walk ends it as a player
// would; a run that outlasts that wait is one a pad player cannot end.
TEST(WalkChecks, APadRunThatTakesBAsAnInputEndsByItselfAndOnlyOneThatDoesNotIsAFault) {
    for (const double quiet : {5.0, 20.0}) {
        SCOPED_TRACE(quiet < 10.0 ? "it ends after 5 quiet seconds" : "it outlasts the walk's wait");
        PageWalk w;
        w.walk.pad = true;
        int row = -1;  // the row the run waits on, none while it is not running
        double since = 0.0;
        w.walk.waits = [&] { return row >= 0; };
        const std::string report = w.run([&] {
            const double now = ImGui::GetTime();
            if (row >= 0 && key_held(41)) {
                w.act("bind row " + std::to_string(row) + " to b");
                row = (row + 1) % 12;
                since = now;
            } else if (row >= 0 && now - since >= quiet) {
                row = -1;
            }
            ImGui::Button("PLAY", ImVec2(160, 40));
            if (ImGui::Button(row >= 0 ? "Cancel Auto Map###automap" : "Auto Map All###automap")) {
                row = row >= 0 ? -1 : 0;
                since = now;
            }
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_EQ(report.find("began: it never ended") == std::string::npos, quiet < 10.0) << report;
        if (quiet < 10.0) {
            EXPECT_EQ(t.backs_home, t.backs) << report;
            EXPECT_LT(row, 0) << "the walk ended with the run still waiting";
        }
    }
}

// A picker whose first folder row, chosen, lists that folder in place of the
// one it showed, walked without a press of its controls: the resizes alone
// leave the page as it stands, and the walk does not open the view anew (the
// presses that open it would then switch off what they switched on).
TEST(WalkChecks, AViewWalkedWithoutPressesIsNotOpenedAnewWhenARowChangedItsListing) {
    PageWalk w;
    w.walk.resizes = {ImVec2(640, 480)};
    w.walk.unpressed = {"*"};
    int reopened = 0;
    bool inside = false;
    w.walk.reopen = [&] {
        ++reopened;
        inside = false;
        w.walk.reopening = false;
    };
    const std::string report = w.run([&] {
        ImGui::Button("Up");
        ImGui::BeginChild("##entries", ImVec2(300, 220), true, ImGuiWindowFlags_NavFlattened);
        const std::vector<std::string> rows = inside ? std::vector<std::string>{"one.bin"}
                                                     : std::vector<std::string>{"[Folder] assets", "[Folder] bin",
                                                                                "[Folder] fonts", "[Folder] saves",
                                                                                "[Folder] urls"};
        for (const std::string &row : rows)
            if (ImGui::Selectable(row.c_str(), false, 0, ImVec2(260, 0)) && row == "[Folder] assets") inside = true;
        ImGui::EndChild();
        ImGui::Button("Cancel");
    });
    WalkTally t;
    ASSERT_TRUE(report_tally(report, &t)) << report;
    EXPECT_EQ(t.reached, t.of) << report;
    EXPECT_EQ(reopened, 0) << report;
    EXPECT_EQ(report.find("view opened anew"), std::string::npos) << report;
}

// A row a press of the walk made the host add (a save copied into a draft)
// is gone once the view is opened anew, as the host starts afresh: the walk
// owes it no way back and no Tab. A row the page added with the host told
// nothing stays the view's: Tab, run once the view was opened anew, does
// not reach it.
TEST(WalkChecks, ARowAPressMadeTheHostAddIsForgottenWhenTheViewIsOpenedAnew) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "Copy adds a row the host was not told of" : "Copy makes the host add the row");
        PageWalk w;
        w.walk.root = "view";
        w.walk.resizes = {ImVec2(640, 480)};
        int copies = 0;
        bool left = false;
        w.walk.reopen = [&] {
            copies = 0;
            left = false;
            w.walk.reopening = false;
            w.walk.rest = RestWatch{};
            w.walk.waited = 0;
        };
        const std::string report = w.run([&] {
            if (left) return;
            ImGui::SetNextWindowPos(ImVec2(20, 20));
            ImGui::SetNextWindowSize(ImVec2(400, 300));
            ImGui::Begin("view", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            nav_root_window_begin();
            ImGui::Button("Open");
            if (ImGui::Button("Copy") && copies < 2) {
                ++copies;
                if (!faulty) w.act("copy");
            }
            for (int i = 0; i < copies; ++i) {
                ImGui::PushID(i);
                ImGui::Button("Copied save");
                ImGui::PopID();
            }
            if (ImGui::Button("Close")) left = true;
            ImGui::End();
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_NE(report.find("view opened anew"), std::string::npos) << report;
        EXPECT_EQ(t.kept, t.resizes) << report;
        EXPECT_EQ(report.find("not resized under, no way back to it: "), std::string::npos) << report;
        EXPECT_EQ(t.by_tab == t.reached && t.by_shift_tab == t.reached, !faulty) << report;
    }
}

// Two controls of one window under one id cannot be told apart by the keys.
TEST(WalkChecks, TwoControlsOfAWindowUnderOneIdAreAFault) {
    for (const bool faulty : {false, true}) {
        SCOPED_TRACE(faulty ? "two OK buttons" : "OK##save and OK##load");
        PageWalk w;
        w.walk.resizes.clear();
        const std::string report = w.run([&] {
            ImGui::Button(faulty ? "OK" : "OK##save");
            ImGui::Button(faulty ? "OK" : "OK##load");
            ImGui::BeginChild("other", ImVec2(200, 60), true);
            ImGui::Button("OK");
            ImGui::EndChild();
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_EQ(t.duplicates, faulty ? 1 : 0) << report;
    }
}

// An ellipsis is whole only in a table's cell whose row's focus tooltip
// shows the whole text; a button's, or a cell's with no such tooltip, is cut.
TEST(WalkChecks, AnEllipsisIsWholeOnlyWhereItsRowsFocusTooltipShowsTheText) {
    const struct {
        bool in_table, tooltip;
        int cut;
        const char *what;
    } cases[] = {
        {true, true, 0, "a cell whose row's focus tooltip shows it"},
        {true, false, 1, "a cell without a tooltip"},
        {false, true, 1, "a button's label, tooltip or not"},
    };
    const char *const name = "Sunday Evening Friendly Cup";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PageWalk w;
        w.walk.resizes.clear();
        const std::string report = w.run([&] {
            ImGui::Button("Refresh");
            const std::string shown = elide_right(name, 100.0f, "...");
            if (c.in_table && ImGui::BeginTable("lobbies", 2, ImGuiTableFlags_SizingFixedFit)) {
                ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthFixed, 110.0f);
                ImGui::TableSetupColumn("players", ImGuiTableColumnFlags_WidthFixed, 60.0f);
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::Selectable("##row", false, ImGuiSelectableFlags_SpanAllColumns);
                if (c.tooltip && ImGui::IsItemFocused()) {
                    ImGui::SetNextWindowPos(ImVec2(300, 300));
                    ImGui::SetTooltip("%s", name);
                }
                ImGui::SameLine(0.0f, 0.0f);
                ImGui::TextUnformatted(shown.c_str());
                ImGui::TableNextColumn();
                ImGui::TextUnformatted("2/4");
                ImGui::EndTable();
            } else if (!c.in_table) {
                ImGui::Button((shown + "##lobby").c_str(), ImVec2(110, 0));
                if (c.tooltip && ImGui::IsItemFocused()) {
                    ImGui::SetNextWindowPos(ImVec2(300, 300));
                    ImGui::SetTooltip("%s", name);
                }
            }
        });
        WalkTally t;
        ASSERT_TRUE(report_tally(report, &t)) << report;
        EXPECT_EQ(t.reached, 2) << report;
        EXPECT_EQ(t.cut, c.cut) << report;
    }
}

TEST(WalkChecks, ATooltipCoversTheTextsUnderItAndTheFocusItLiesOn) {
    HeadlessImGui ui(ImVec2(640, 480));
    frames(ui, [] {
        ImGui::SetCursorPos(ImVec2(20, 20));
        ImGui::TextUnformatted("Under the tooltip");
        ImGui::SetCursorPos(ImVec2(20, 200));
        ImGui::TextUnformatted("Beside it");
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::BeginTooltip();
        ImGui::TextUnformatted("A tooltip over the first line");
        ImGui::EndTooltip();
    });
    const std::vector<CutText> covered = covered_texts("test");
    EXPECT_EQ(holding(covered, "Underthetooltip").size(), 1u);
    EXPECT_TRUE(holding(covered, "Besideit").empty());
    EXPECT_NE(covering_window("test", ImRect(20, 20, 60, 30)), "");
    EXPECT_EQ(covering_window("test", ImRect(20, 200, 60, 210)), "");
}

// A table of lobbies filling a window too small for the focused row's
// tooltip anywhere but over its other rows: the focus tooltip of the row's
// own name stands there and covers nothing it may not. A tooltip planted
// over the focused row itself, or one of another text over the rows, covers
// them: a tooltip is measured against the rows as drawn, not where the
// page's report says it may stand.
TEST(WalkChecks, OnlyTheFocusedRowsOwnNameMayCoverTheOtherRowsOfItsList) {
    const char *const kNames[] = {"Sunday Evening Friendly Cup", "Monday Morning Speed Trials",
                                  "Tuesday Night Rollback League", "Wednesday Casual Netplay Hour",
                                  "Thursday Ranked Ladder Matches", "Friday Late Night Free For All"};
    enum Plant { kNothing, kOverTheFocusedRow, kAnotherTextOverTheRows };
    for (const Plant plant : {kNothing, kOverTheFocusedRow, kAnotherTextOverTheRows}) {
        SCOPED_TRACE(plant == kNothing             ? "the row's own tooltip alone"
                     : plant == kOverTheFocusedRow ? "its name planted over the focused row"
                                                   : "another text planted over the rows");
        HeadlessImGui ui(ImVec2(360, 200));
        ImGuiID focused_row = 0;
        ImGuiWindow *table_window = nullptr;
        ImRect rows[6];
        auto page = [&] {
            if (!ImGui::BeginTable("lobbies", 2, ImGuiTableFlags_SizingFixedFit, ImVec2(-1, -1))) return;
            ImGui::TableSetupColumn("name", ImGuiTableColumnFlags_WidthFixed, 200.0f);
            ImGui::TableSetupColumn("players", ImGuiTableColumnFlags_WidthFixed, 80.0f);
            for (int i = 0; i < 6; ++i) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::PushID(i);
                ImGui::Selectable("##row", false, ImGuiSelectableFlags_SpanAllColumns, ImVec2(0, 24));
                rows[i] = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
                if (i == 2) {
                    focused_row = ImGui::GetItemID();
                    table_window = ImGui::GetCurrentWindow();
                    if (ImGui::IsItemFocused()) tooltip_for_table_row(kNames[i]);
                }
                ImGui::SameLine(0.0f, 0.0f);
                ImGui::TextUnformatted(elide_right(kNames[i], 190.0f, "...").c_str());
                ImGui::TableNextColumn();
                ImGui::Text("%d/4", i + 1);
                ImGui::PopID();
            }
            ImGui::EndTable();
            if (plant == kNothing) return;
            ImGui::SetNextWindowPos(plant == kOverTheFocusedRow ? rows[2].Min : rows[4].Min);
            ImGui::Begin("##planted", nullptr,
                         ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoNav);
            ImGui::TextUnformatted(plant == kOverTheFocusedRow ? kNames[2] : "Refresh the list");
            ImGui::End();
        };
        frames(ui, page);
        ASSERT_NE(table_window, nullptr);
        ui.frame([&] {
            page();
            ImGui::SetFocusID(focused_row, table_window);
        });
        nav_show_ring();
        GImGui->NavDisableMouseHover = true;
        frames(ui, page);
        frames(ui, page);
        ASSERT_EQ(GImGui->NavId, focused_row);
        ASSERT_TRUE(tooltip_over_rows_shown(nullptr)) << "the focus tooltip stands over the other rows";
        const std::vector<CutText> covered = covered_texts("test");
        std::string lines;
        for (const CutText &c : covered) lines += c.window + ": " + c.text + "\n";
        EXPECT_EQ(covered.empty(), plant == kNothing) << lines;
    }
}

// The ring is read from what the frame drew: a control drawn by hand that
// draws none has none, though the library would show one; one whose ring
// the library hides has none either.
TEST(WalkChecks, TheRingIsDrawnAroundTheFocusOrNot) {
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind == 0 ? "a button" : kind == 1 ? "one drawn by hand without its ring" : "its ring hidden");
        HeadlessImGui ui(ImVec2(640, 480));
        auto page = [&] {
            ImGui::Button("first");
            if (kind == 1) ImGui::InvisibleButton("second", ImVec2(120, 30));
            else ImGui::Button("second", ImVec2(120, 30));
        };
        frames(ui, page);
        ImGui::GetIO().KeysDown[kDown] = true;
        ui.frame(page);
        ImGui::GetIO().KeysDown[kDown] = false;
        frames(ui, page);
        if (kind == 2) {
            GImGui->NavDisableHighlight = true;
            frames(ui, page);
        }
        const std::string focus = nav_focus_text();
        EXPECT_NE(focus.find(" sight in"), std::string::npos) << focus;
        EXPECT_NE(focus.find(kind == 0 ? " ring on " : " ring off "), std::string::npos) << focus;
    }
}

// A menu's row spans a region with no padding, its highlight reaching half
// the item spacing past the region's sides, which no scroll shows: the row
// is in sight. A button that a scroll leaves cut by three pixels at its
// region's foot, where the region scrolls on, is not.
TEST(WalkChecks, AFocusIsInSightButForWhatNoScrollShows) {
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "a menu's row" : "a button cut where its region scrolls");
        HeadlessImGui ui(ImVec2(640, 480));
        ImGuiID target = 0;
        ImGuiWindow *region = nullptr;
        ImRect rect, clip;
        auto page = [&] {
            if (menu) {
                if (!ImGui::IsPopupOpen("menu")) ImGui::OpenPopup("menu");
                if (!ImGui::BeginPopup("menu")) return;
                ImGui::BeginChild("##rows", ImVec2(220, 120), false);
                ImGui::Selectable("Host Lobby", false, ImGuiSelectableFlags_DontClosePopups);
                ImGui::Selectable("Automatch", false, ImGuiSelectableFlags_DontClosePopups);
            } else {
                ImGui::BeginChild("region", ImVec2(300, 100), true);
                ImGui::Dummy(ImVec2(10, 150));
                ImGui::Button("Browse", ImVec2(120, 30));
            }
            target = ImGui::GetItemID();
            region = ImGui::GetCurrentWindow();
            rect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            clip = region->InnerClipRect;
            ImGui::Button("below");
            ImGui::EndChild();
            if (menu) ImGui::EndPopup();
        };
        frames(ui, page);
        ui.frame([&] {
            page();
            ImGui::SetFocusID(target, region);
        });
        nav_show_ring();
        frames(ui, page);
        frames(ui, page);
        ASSERT_EQ(GImGui->NavId, target);
        if (menu) {
            ASSERT_GT(clip.Min.x - rect.Min.x, 1.0f) << "the row reaches past the region's side";
        } else {
            const float scroll = region->Scroll.y + rect.Max.y - clip.Max.y - 3.0f;
            ui.frame([&] {
                ImGui::SetScrollY(region, scroll);
                page();
            });
            frames(ui, page);
            ASSERT_NEAR(rect.Max.y - clip.Max.y, 3.0f, 0.5f);
        }
        const std::string focus = nav_focus_text();
        EXPECT_NE(focus.find(menu ? " sight in" : " sight out"), std::string::npos) << focus;
    }
}

// A click comes to rest only once its release was taken and what the click
// set off is drawn and stays: the frame that shows the press (the release
// still to come) and the frame of the release are no rest, though nothing
// moved in them; here the click opens a row a frame after it acts, and the
// page must then stay as it is for two frames.
TEST(WalkChecks, AClickComesToRestOnlyAfterItsReleaseAndWhatItOpened) {
    HeadlessImGui ui(ImVec2(640, 480));
    bool asked = false, open = false;
    ImVec2 button;
    auto page = [&] {
        open = open || asked;
        if (ImGui::Button("Open")) asked = true;
        button = ImVec2(ImGui::GetItemRectMin().x + 8, ImGui::GetItemRectMin().y + 8);
        if (open) ImGui::Button("Opened");
    };
    RestWatch rest;
    for (int i = 0; i < 3; ++i) {
        ui.frame(page);
        frame_at_rest(&rest);
    }
    for (int i = 0; i < 2; ++i) {
        ui.frame(page, button);
        frame_at_rest(&rest);
    }
    ui.frame(page, button);
    ASSERT_TRUE(frame_at_rest(&rest)) << "the pointer at rest over the button";
    const struct {
        bool down;
        bool at_rest;
        const char *what;
    } frames[] = {
        {true, false, "the press shown, its release still to come"},
        {false, false, "the release, where the click acts"},
        {false, false, "what the click opened, drawn"},
        {false, false, "the frame after, as yet the only one like it"},
        {false, true, "the second frame like it"},
    };
    for (const auto &f : frames) {
        ui.frame(page, button, f.down);
        EXPECT_EQ(frame_at_rest(&rest), f.at_rest) << f.what;
    }
    EXPECT_TRUE(open);
}

}  // namespace
