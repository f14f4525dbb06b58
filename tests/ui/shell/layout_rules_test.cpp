// The pure rules of the footer's rows, the tooltips' places and the glyphs
// noted for the fallback font.
#include <gtest/gtest.h>

#include <vector>

#include "headless_imgui.h"
#include "ui/shell/kit/launcher_footer_layout.h"
#include "ui/shell/kit/launcher_text_glyphs.h"
#include "ui/shell/kit/launcher_tooltip.h"

namespace {

// The dashboard's footer: the switch on the left, DESKTOP ICON, ADD TO
// STEAM and PLAY on the right.
const FooterItem kDashboard[] = {
    {180, 10, false}, {176, 10, true}, {176, 10, true}, {210, 0, true}};

TEST(FooterFlow, OneRowWhileItFitsThenRowsFromTheBottomUp) {
    const struct {
        float avail;
        int rows;
        std::vector<FooterPlace> places;
    } cases[] = {
        // 1100 wide: one row, PLAY at the right edge, the buttons 10 apart.
        {1052, 1, {{0, 180, 0}, {470, 176, 0}, {656, 176, 0}, {842, 210, 0}}},
        // Exactly wide enough for one row.
        {782, 1, {{0, 180, 0}, {200, 176, 0}, {386, 176, 0}, {572, 210, 0}}},
        // 800 wide: the switch goes up a row.
        {752, 2, {{0, 180, 0}, {170, 176, 1}, {356, 176, 1}, {542, 210, 1}}},
        // 640 wide: the same.
        {592, 2, {{0, 180, 0}, {10, 176, 1}, {196, 176, 1}, {382, 210, 1}}},
        // Narrower: ADD TO STEAM and PLAY below, the switch and DESKTOP ICON
        // above.
        {400, 2, {{0, 180, 0}, {224, 176, 0}, {4, 176, 1}, {190, 210, 1}}},
        // Narrower still: PLAY alone on the bottom row.
        {380, 3, {{0, 180, 0}, {18, 176, 1}, {204, 176, 1}, {170, 210, 2}}},
        // Narrower than PLAY: every control on a row of its own, none wider
        // than the footer.
        {150, 4, {{0, 150, 0}, {0, 150, 1}, {0, 150, 2}, {0, 150, 3}}},
    };
    for (const auto &c : cases) {
        FooterPlace out[4];
        EXPECT_EQ(footer_flow(kDashboard, 4, c.avail, out), c.rows) << c.avail;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(out[i].x, c.places[size_t(i)].x) << c.avail << " control " << i;
            EXPECT_FLOAT_EQ(out[i].width, c.places[size_t(i)].width) << c.avail << " control " << i;
            EXPECT_EQ(out[i].row, c.places[size_t(i)].row) << c.avail << " control " << i;
        }
    }
    EXPECT_EQ(footer_flow(kDashboard, 0, 500, nullptr), 0);
    EXPECT_FLOAT_EQ(footer_rows_height(1), 92.0f);
    EXPECT_FLOAT_EQ(footer_rows_height(2), 92.0f + 46.0f + 8.0f);
}

TEST(TooltipPosition, BesideTheItemInsideTheArea) {
    const ImVec2 area_min(8, 8), area_max(632, 472);
    const ImVec2 size(300, 60);
    const struct {
        ImVec2 item_min, item_max, expected;
    } cases[] = {
        // Room above: above, lined up with the item's left edge.
        {{100, 200}, {200, 230}, {100, 134}},
        // At the right edge: above, moved left to stay inside.
        {{500, 400}, {620, 440}, {332, 334}},
        // At the top: below.
        {{400, 20}, {500, 50}, {332, 56}},
        // Neither above nor below fits: beside, on the right.
        {{20, 20}, {120, 460}, {126, 20}},
        // Only on the left.
        {{330, 20}, {620, 460}, {24, 20}},
    };
    for (const auto &c : cases) {
        const ImVec2 p = tooltip_position(c.item_min, c.item_max, size, area_min, area_max, 6);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.item_min.x << "," << c.item_min.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.item_min.x << "," << c.item_min.y;
    }
    // Larger than the area: its top left corner stays inside.
    const ImVec2 p = tooltip_position(ImVec2(10, 10), ImVec2(630, 470), ImVec2(700, 500), area_min, area_max, 6);
    EXPECT_FLOAT_EQ(p.x, 8);
    EXPECT_FLOAT_EQ(p.y, 8);
}

TEST(TooltipPosition, OutsideTheGroupThatAsksForIt) {
    const ImVec2 area_min(8, 8), area_max(632, 472);
    const ImVec2 size(300, 60);
    const struct {
        ImVec2 keep_min, keep_max, item_min, expected;
    } cases[] = {
        // A footer across the window's bottom: above it, lined up with the
        // item, however low the item sits in it.
        {{24, 340}, {616, 480}, {200, 420}, {200, 274}},
        {{24, 340}, {616, 480}, {500, 350}, {332, 274}},
        // A bar at the top: below it.
        {{24, 0}, {616, 120}, {40, 20}, {40, 126}},
        // A column on the left as tall as the window: on its right, lined
        // up with the item's top.
        {{0, 0}, {200, 480}, {20, 100}, {206, 100}},
        // No side has room: beside the item, as without a group.
        {{0, 0}, {640, 480}, {100, 200}, {100, 134}},
    };
    for (const auto &c : cases) {
        const ImVec2 item_max(c.item_min.x + 120, c.item_min.y + 40);
        const ImVec2 p =
            tooltip_position_outside(c.item_min, item_max, c.keep_min, c.keep_max, size, area_min, area_max, 6);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.item_min.x << "," << c.item_min.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.item_min.x << "," << c.item_min.y;
    }
}

// A tooltip of the focused control keeps clear of it and of the controls
// the next move up or down reaches: the first place of the usual order that
// covers none of them, else the one that covers least.
TEST(TooltipPosition, ClearOfTheFocusAndItsNeighbours) {
    const ImVec2 area_min(8, 8), area_max(632, 472);
    const ImVec2 size(300, 60);
    const ImVec2 item_min(100, 200), item_max(200, 230);
    const TooltipRect up = {{100, 140}, {400, 170}}, down = {{100, 240}, {200, 270}};
    const TooltipRect wide_down = {{100, 240}, {400, 270}};
    const struct {
        std::vector<TooltipRect> clear;
        ImVec2 expected;
    } cases[] = {
        {{}, {100, 134}},                  // above, as ever
        {{up}, {100, 236}},                // the control above: below
        {{up, down}, {206, 200}},          // both: on the right
        {{up, wide_down}, {100, 8}},       // the right too: above, up to the area's edge
    };
    for (const auto &c : cases) {
        const ImVec2 p = tooltip_position_clear(item_min, item_max, nullptr, c.clear.data(), int(c.clear.size()), size,
                                                area_min, area_max, 6);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.clear.size();
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.clear.size();
    }
    // No place covers nothing: the one that covers least, never the item.
    const TooltipRect wide = {{8, 8}, {632, 196}}, low = {{8, 234}, {632, 472}};
    const TooltipRect both[] = {wide, low};
    const ImVec2 p = tooltip_position_clear(item_min, item_max, nullptr, both, 2, size, area_min, area_max, 6);
    EXPECT_TRUE(p.x >= item_max.x || p.x + size.x <= item_min.x || p.y >= item_max.y || p.y + size.y <= item_min.y);
}

// A tooltip shown for the focus: against a side of the item, the gap from
// it, sharing half of that side (or half of its own length), inside the
// area and over none of the blocked rectangles; none when no side has such
// a place, however much room the area has elsewhere.
TEST(TooltipPosition, AgainstTheItemWhereItCoversNothing) {
    const TooltipRect area = {{8, 8}, {632, 472}};
    const ImVec2 size(300, 40);
    const TooltipRect button = {{100, 200}, {200, 230}};
    const TooltipRect line_above = {{8, 170}, {632, 190}}, tall_above = {{8, 150}, {632, 194}};
    const TooltipRect line_below = {{8, 234}, {632, 280}};
    const TooltipRect label = {{8, 150}, {60, 194}}, box = {{380, 150}, {632, 194}};
    const TooltipRect field_right = {{210, 195}, {300, 235}};
    const TooltipRect box_at_right_edge = {{560, 200}, {620, 230}};
    const TooltipRect checkbox = {{300, 200}, {334, 234}};
    const struct {
        const char *what;
        TooltipRect item;
        ImVec2 size;
        std::vector<TooltipRect> blocked;
        bool shown;
        ImVec2 expected;
    } cases[] = {
        {"nothing in the way: above, lined up", button, size, {}, true, {100, 154}},
        {"a line right above: below", button, size, {line_above}, true, {100, 236}},
        {"lines above and below: on the right, in the band between them", button, size, {tall_above, line_below},
         true, {206, 194}},
        {"above, between a label and a box, as near lined up as it fits", button, size, {label, box}, true,
         {80, 154}},
        {"the item's row beside it is free, the rows above and below are not", button, size,
         {{{8, 8}, {632, 192}}, {{8, 234}, {632, 472}}, {{8, 192}, {98, 234}}}, true, {206, 194}},
        {"at the area's right edge: above, moved left to stay inside", box_at_right_edge, size, {}, true, {332, 154}},
        {"a checkbox with the row above and below taken and its field on the right: on its left, lined up with "
         "its top",
         checkbox, ImVec2(200, 40), {{{8, 8}, {632, 190}}, {{8, 244}, {632, 472}}, {{350, 190}, {632, 244}}}, true,
         {94, 200}},
        {"above, past a label that leaves it half of the item", button, size, {{{8, 150}, {150, 194}}}, true,
         {150, 154}},
        // Free above only past the item's middle: off its corner, it would
        // read as the next control's.
        {"above only off the item's corner: not shown", button, size,
         {{{8, 150}, {160, 194}}, line_below, field_right}, false, {}},
        // The area's top is free, far from the item: the nearest clear place
        // there is no place against it.
        {"clear only away from the item: not shown", button, size, {line_above, line_below, field_right}, false, {}},
        {"larger than the area: not shown", button, ImVec2(700, 40), {}, false, {}},
    };
    for (const auto &c : cases) {
        ImVec2 at(-1, -1);
        ASSERT_EQ(tooltip_place_clear(c.item, c.size, c.blocked.data(), int(c.blocked.size()), area, 6, &at), c.shown)
            << c.what << ": at " << at.x << "," << at.y;
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.what;
    }
}

// A row's tooltip of its own text, where nothing against the row is clear:
// against the row over the list's other rows, never over the list's header
// row, the row's own texts or anything outside the rows; none when only
// such places are left. The blocked rectangles carry the 4-unit clearance
// a frame's rectangles get.
TEST(TooltipPosition, ARowsOwnTextOverTheListsOtherRows) {
    const TooltipRect area = {{8, 8}, {632, 472}};
    const float kRowH = 32.0f;
    auto margin = [](TooltipRect r) { return TooltipRect{{r.min.x - 4, r.min.y - 4}, {r.max.x + 4, r.max.y + 4}}; };
    // A table's rows from 180 down to `bottom` under a header row, each with
    // its name, its Join button and its selectable (which reaches a unit
    // into the rows above and below); a line across under the table.
    auto table = [&](float bottom, float title_y) {
        std::vector<TooltipRect> b = {margin({{24, 155}, {588, 180}}), margin({{24, title_y}, {588, title_y + 16}})};
        for (float y = 180; y < bottom; y += kRowH) {
            b.push_back(margin({{55, y + 8}, {200, y + 24}}));
            b.push_back(margin({{516, y + 4}, {580, y + 28}}));
            b.push_back(margin({{24, y - 1}, {588, y + kRowH + 1}}));
        }
        return b;
    };
    const std::vector<TooltipRect> five = table(340, 344);
    const TooltipRect five_rows = {{24, 180}, {588, 340}};
    auto row = [&](int k) { return TooltipRect{{24, 180 + kRowH * k - 1}, {588, 180 + kRowH * (k + 1) + 1}}; };
    const ImVec2 size(195, 34);
    // The list of one row: a header above it, the line right under it.
    const std::vector<TooltipRect> one = table(212, 216);
    const TooltipRect one_row = {{24, 180}, {588, 212}};
    // A narrow list of players beside another list: a name (the focus)
    // and "(you)" after it in the only row, under a header row, with a
    // text right under the list and the other list's text on the left.
    const TooltipRect name = {{340, 152}, {450, 170}}, players = {{332, 150}, {616, 190}};
    std::vector<TooltipRect> you = {margin({{332, 126}, {616, 150}}), margin({{332, 194}, {616, 210}}),
                                    margin({{24, 150}, {320, 170}}), margin({{456, 152}, {500, 170}})};
    const std::vector<TooltipRect> without_you(you.begin(), you.end() - 1);
    const struct {
        const char *what;
        TooltipRect item;
        ImVec2 size;
        const std::vector<TooltipRect> &blocked;
        TooltipRect rows;
        bool shown;
        ImVec2 expected;
    } cases[] = {
        {"rows above, a line under the table: above, over the rows above, lined up", row(3), size, five,
         five_rows, true, {24, 275 - 6 - 34}},
        {"the first row: not over the header row, below over the rows under it", row(0), size, five, five_rows, true,
         {24, 213 + 6}},
        {"the last row: above, clear of the line under the table", row(4), size, five, five_rows, true,
         {24, 307 - 6 - 34}},
        {"a list of one row between its header and a line: not shown", row(0), size, one, one_row, false, {}},
        {"a name beside nothing of its row: on its right, over no other list", name, ImVec2(150, 34), without_you,
         players, true, {456, 152}},
        {"a name whose row shows more after it: never over its own row, not shown", name, ImVec2(150, 34), you,
         players, false, {}},
    };
    for (const auto &c : cases) {
        ImVec2 at(-1, -1);
        ASSERT_EQ(tooltip_place_over_rows(c.item, c.size, c.blocked.data(), int(c.blocked.size()), c.rows, area, 6,
                                          &at),
                  c.shown)
            << c.what << ": at " << at.x << "," << at.y;
        if (!c.shown) continue;
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.what;
    }
    // Where the rows' texts count as any other, no place is clear.
    ImVec2 at;
    EXPECT_FALSE(tooltip_place_clear(row(3), size, five.data(), int(five.size()), area, 6, &at));
}

// The rectangles a frame laid out: its texts and its buttons.
struct LaidOut {
    std::vector<ImRect> rects;
    void note() { rects.push_back(ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax())); }
    bool covered_by(const ImGuiWindow &tip) const {
        for (const ImRect &r : rects)
            if (r.Overlaps(tip.Rect())) return true;
        return false;
    }
};

const ImGuiWindow *shown_tip() {
    const ImGuiWindow *tip = HeadlessImGui::window_named("##Tooltip_");
    return tip && !tip->Hidden ? tip : nullptr;
}

// The focus's tooltip (keys or a pad moved the focus; the pointer is away)
// covers no text and no other control, disabled or kept out of moves:
// placed from the frame it shows in, also the frame in which the page
// moved; on a page with no such place it does not show, while the pointer's
// tooltip there keeps its usual place.
TEST(FocusTooltip, CoversNoTextNoControlOrDoesNotShow) {
    HeadlessImGui ui(ImVec2(640, 480));
    const char *const kLine = "A line of text the player reads, as wide as the window has room for.";
    const char *const kWide = "A line of text the player reads, wider than the window: it runs past its right edge.";
    int lines_above = 2;
    bool crowded = false, take_focus = true;
    LaidOut laid;
    ImRect button;
    auto page = [&] {
        laid.rects.clear();
        for (int i = 0; i < lines_above; ++i) {
            ImGui::TextUnformatted(kLine);
            laid.note();
        }
        if (take_focus) ImGui::SetKeyboardFocusHere();
        ImGui::Button("Copy details", ImVec2(600, 30));
        button = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        laid.note();
        if (ImGui::IsItemHovered()) tooltip_for_item("Copy this file's checksums and the required ROM");
        if (!crowded) {
            // Controls the keys do not take count as much as those they do.
            nav_skip_begin();
            ImGui::Button("-", ImVec2(30, 30));
            laid.note();
            nav_skip_end();
            ImGui::SameLine();
            ImGui::BeginDisabled();
            ImGui::Button("Save Card", ImVec2(140, 30));
            laid.note();
            ImGui::EndDisabled();
            ImGui::Dummy(ImVec2(10, 40));
        }
        ImGui::TextUnformatted("Region");
        laid.note();
        ImGui::SameLine(120);
        ImGui::TextUnformatted("Europe");
        laid.note();
        ImGui::Button("Browse For ROM", ImVec2(600, 30));
        laid.note();
        for (int i = 0; crowded && i < 40; ++i) {
            ImGui::TextUnformatted(kWide);
            laid.note();
        }
    };
    for (int frame = 0; frame < 4; ++frame) {
        ui.frame(page);
        take_focus = false;
    }
    const ImGuiWindow *tip = shown_tip();
    ASSERT_NE(tip, nullptr) << "the focus's tooltip";
    EXPECT_FALSE(laid.covered_by(*tip)) << "at " << tip->Pos.x << "," << tip->Pos.y;
    EXPECT_FLOAT_EQ(tip->Pos.y, button.Max.y + 6.0f) << "right under the button, where the lines above leave no room";
    EXPECT_GE(tip->Pos.x, laid.rects[size_t(lines_above) + 2].Max.x) << "beside the buttons under it";
    // The page moves under it: three lines more above the button.
    for (lines_above = 3; lines_above <= 5; ++lines_above) {
        ui.frame(page);
        tip = shown_tip();
        ASSERT_NE(tip, nullptr) << lines_above;
        EXPECT_FALSE(laid.covered_by(*tip)) << "in the frame the page moved, " << lines_above << " lines above";
    }
    lines_above = 2;
    crowded = true;
    for (int frame = 0; frame < 3; ++frame) ui.frame(page);
    EXPECT_EQ(shown_tip(), nullptr) << "no place that covers nothing";
    const ImVec2 on_button = button.GetCenter();
    for (int frame = 0; frame < 3; ++frame) ui.frame(page, on_button);
    tip = shown_tip();
    ASSERT_NE(tip, nullptr) << "the pointer's tooltip";
    EXPECT_TRUE(tip->Pos.y + tip->Size.y == button.Min.y - 6.0f || tip->Pos.y == button.Max.y + 6.0f)
        << "beside the button, as ever, at " << tip->Pos.y;
    EXPECT_TRUE(laid.covered_by(*tip)) << "over the text around it";
}

// A checkbox with a line of text above it and one under it, its field on
// the right, and on its left a column of the room each case gives: the
// focus's tooltip stands there, wrapped narrower than it asked when only
// that fits, but never into a column narrower than 12 font sizes.
TEST(FocusTooltip, WrapsNarrowerAgainstItsControlButNeverIntoAColumn) {
    HeadlessImGui ui(ImVec2(640, 480));
    const char *const kTip = "Off (default): at match start the host sets input delay from the highest peer latency "
                             "in the lobby. On: use the frame value to the right for every player.";
    const char *const kLine = "Manual Input Delay (frames) and the words of a line the player reads";
    const float kAsked = 360.0f;
    // The tooltip's width wrapped at 12 font sizes and at the width it asks.
    float least = 0.0f, asked = 0.0f;
    ui.frame([&] {
        const float pad = 2.0f * ImGui::GetStyle().FramePadding.x;
        least = ImGui::CalcTextSize(kTip, nullptr, false, 12.0f * ImGui::GetFontSize()).x + pad;
        asked = ImGui::CalcTextSize(kTip, nullptr, false, kAsked).x + pad;
    });
    const struct {
        const char *what;
        float room;  // left of the checkbox, less the gap, inside the area
        bool shown;
    } cases[] = {
        {"room for the width it asks for", asked, true},
        {"room for a third narrower", asked * 0.7f, true},
        {"room for just 12 font sizes", least, true},
        // The wrap the tooltip asked for made 35 % as wide would fit.
        {"room for less than 12 font sizes: not shown", least - 1.0f, false},
    };
    for (const auto &c : cases) {
        const float x = ImFloor(8.0f + c.room + 6.0f);
        ImRect box;
        auto page = [&](bool take_focus) {
            ImGui::SetCursorScreenPos(ImVec2(x, 150.0f));
            ImGui::TextUnformatted(kLine);
            ImGui::SetCursorScreenPos(ImVec2(x, 200.0f));
            if (take_focus) ImGui::SetKeyboardFocusHere();
            ImGui::Button("##manual_input_delay", ImVec2(34, 34));
            box = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            if (ImGui::IsItemHovered()) tooltip_for_item(kTip, kAsked);
            ImGui::SameLine();
            ImGui::Button("6", ImVec2(140, 34));
            ImGui::SetCursorScreenPos(ImVec2(x, 250.0f));
            ImGui::TextUnformatted(kLine);
        };
        for (int frame = 0; frame < 4; ++frame) ui.frame([&] { page(frame == 0); });
        const ImGuiWindow *tip = shown_tip();
        ASSERT_EQ(tip != nullptr, c.shown) << c.what;
        if (!tip) continue;
        EXPECT_FLOAT_EQ(tip->Pos.x + tip->Size.x, box.Min.x - 6.0f) << c.what << ": against the checkbox's left side";
        EXPECT_LT(tip->Pos.y, box.Max.y - 17.0f) << c.what;
        EXPECT_GT(tip->Pos.y + tip->Size.y, box.Min.y + 17.0f) << c.what;
        EXPECT_GE(tip->Size.x, least) << c.what << ": wrapped no narrower than 12 font sizes";
        EXPECT_GE(tip->Pos.x, 8.0f) << c.what;
    }
}

// Two panels side by side, as the settings page sets them: a choice box at
// the right of the left panel, under its heading. The focus's tooltip,
// lined up with the box's left edge, would run over into the right panel;
// it stays in its own, against the box.
TEST(FocusTooltip, StaysInItsPanel) {
    HeadlessImGui ui(ImVec2(1280, 960));
    const char *const kTip = "Window scale applies to windowed mode only, and the window keeps it.";
    ImRect left, box;
    auto page = [&](bool take_focus) {
        ImGui::SetCursorPosY(100);
        ImGui::BeginChild("display", ImVec2(600, 240), true);
        ImGui::TextUnformatted("DISPLAY");
        ImGui::Dummy(ImVec2(0, 30));
        ImGui::TextUnformatted("Window scale");
        ImGui::SameLine(440);
        if (take_focus) ImGui::SetKeyboardFocusHere();
        ImGui::Button("1x", ImVec2(150, 34));
        box = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        if (ImGui::IsItemHovered()) tooltip_for_item(kTip);
        ImGui::EndChild();
        left = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        ImGui::SameLine();
        ImGui::BeginChild("audio", ImVec2(600, 240), true);
        ImGui::TextUnformatted("AUDIO");
        ImGui::EndChild();
    };
    for (int frame = 0; frame < 4; ++frame) ui.frame([&] { page(frame == 0); });
    const ImGuiWindow *tip = shown_tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(left.Contains(tip->Rect())) << "at " << tip->Pos.x << "," << tip->Pos.y << " size " << tip->Size.x
                                            << "," << tip->Size.y << ", the panel ends at " << left.Max.x;
    EXPECT_FLOAT_EQ(tip->Pos.y + tip->Size.y, box.Min.y - 6.0f) << "above the box, against it";
}

// Only items of the window that drew the group keep out of it; a child
// window (or a popup) opened inside it, and items after its end, place their
// tooltips beside themselves.
TEST(TooltipKeepOut, HoldsForTheGroupsOwnItems) {
    HeadlessImGui ui(ImVec2(640, 480));
    enum Where { kInGroup, kInChild, kAfterGroup };
    const struct {
        Where where;
        float tip_bottom_at_most;  // the tooltip ends above this
    } cases[] = {
        {kInGroup, 340},
        {kInChild, 420},
        {kAfterGroup, 420},
    };
    for (const auto &c : cases) {
        for (int frame = 0; frame < 3; ++frame) {
            ui.frame([&] {
                const ImVec2 origin = ImGui::GetCursorScreenPos();
                tooltip_keep_out_begin(ImVec2(origin.x, 340), ImVec2(origin.x + 600, 480));
                if (c.where == kInChild) ImGui::BeginChild("menu", ImVec2(300, 120));
                if (c.where != kAfterGroup) {
                    ImGui::SetCursorScreenPos(ImVec2(100, 420));
                    ImGui::Button("in the group", ImVec2(176, 46));
                    tooltip_for_item("What the button does.");
                }
                if (c.where == kInChild) ImGui::EndChild();
                tooltip_keep_out_end();
                if (c.where == kAfterGroup) {
                    ImGui::SetCursorScreenPos(ImVec2(100, 420));
                    ImGui::Button("after the group", ImVec2(176, 46));
                    tooltip_for_item("What the button does.");
                }
            });
        }
        const ImGuiWindow *tip = HeadlessImGui::window_named("##Tooltip_");
        ASSERT_NE(tip, nullptr) << c.where;
        EXPECT_LE(tip->Pos.y + tip->Size.y, c.tip_bottom_at_most) << c.where;
        EXPECT_GT(tip->Pos.y + tip->Size.y, c.tip_bottom_at_most - 40) << c.where << ": next to what it explains";
    }
}

TEST(TextGlyphs, OnlyTheFallbackFontsCharactersAreNotedOnce) {
    text_glyphs_reset();
    EXPECT_EQ(text_glyph_ranges(), std::vector<ImWchar>{0});
    text_glyphs_note("Quorvel DS \xC3\xA9\xE2\x80\xA6");  // Latin and a symbol: the text fonts have them
    EXPECT_EQ(text_glyphs_version(), 0u);
    // ゲーム and 게임: katakana in a row and two Hangul syllables.
    text_glyphs_note("\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0 \xEA\xB2\x8C\xEC\x9E\x84");
    const uint32_t version = text_glyphs_version();
    EXPECT_GT(version, 0u);
    EXPECT_EQ(text_glyph_ranges(), (std::vector<ImWchar>{0x30B2, 0x30B2, 0x30E0, 0x30E0, 0x30FC, 0x30FC,
                                                          0xAC8C, 0xAC8C, 0xC784, 0xC784, 0}));
    text_glyphs_note("\xE3\x82\xB2");  // seen already
    EXPECT_EQ(text_glyphs_version(), version);
    // Malformed and cut sequences note nothing and read no further than the
    // text.
    text_glyphs_note("\xE3\x82");
    text_glyphs_note("\xFF\xE3");
    text_glyphs_note(nullptr);
    EXPECT_EQ(text_glyphs_version(), version);
    EXPECT_TRUE(text_glyph_from_fallback(0x4E00));
    EXPECT_TRUE(text_glyph_from_fallback(0xFF21));
    EXPECT_FALSE(text_glyph_from_fallback(0x00E9));
    EXPECT_FALSE(text_glyph_from_fallback(0xE000));  // emoji sprites live here

    // At most kTextGlyphsMax, the first ones seen.
    text_glyphs_reset();
    std::string many;
    for (uint32_t cp = 0x4E00; cp < 0x4E00 + uint32_t(kTextGlyphsMax) + 10; ++cp) {
        many += char(0xE0 | (cp >> 12));
        many += char(0x80 | ((cp >> 6) & 0x3F));
        many += char(0x80 | (cp & 0x3F));
    }
    text_glyphs_note(many.c_str());
    EXPECT_EQ(text_glyph_ranges(),
              (std::vector<ImWchar>{0x4E00, ImWchar(0x4E00 + kTextGlyphsMax - 1), 0}));
    text_glyphs_reset();
}

}  // namespace
