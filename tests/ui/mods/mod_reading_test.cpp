// The details panes' texts drawn without a window: a text read in parts
// looks as the library draws it wrapped in one piece, and its parts take the
// focus only while their region scrolls (or the focus is on one), each one
// no taller than the region shows, the part the focus is on known by its
// place in the text through every width.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "headless_imgui.h"
#include "ui/mods/mod_reading.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// The text gathers the places where splitting into parts could stray from the library's own
// wrapping: two spaces in a row, a word wider than a narrow region, an empty line and a single
// line break.
const char kText[] =
    "Expands the top screen and keeps the HUD anchored to its corners.  Two spaces, then a long "
    "word: Supercalifragilisticexpialidocious-and-more-glued-words-past-any-line.\n\nA paragraph after an "
    "empty line,\nand one more line.";

// The glyphs drawn inside the region "text", where it starts.
std::vector<DrawnGlyph> glyphs_from_region_start() {
    std::vector<DrawnGlyph> found;
    // ImGui names a child window after its parent, then a slash, the given name and an id, so this
    // fragment finds the region. Without such a window the result is empty, which the size checks
    // in the test catch.
    const ImGuiWindow *region = HeadlessImGui::window_named("/text_");
    if (!region) return found;
    for (DrawnGlyph g : drawn_glyphs()) {
        if (!region->Rect().Contains(g.centre)) continue;
        // CursorStartPos moves with the scroll offset and the window position, so subtracting it
        // leaves positions relative to the start of the content, and two separate drawings can be
        // compared.
        g.centre.x -= region->DC.CursorStartPos.x;
        g.centre.y -= region->DC.CursorStartPos.y;
        found.push_back(g);
    }
    return found;
}

TEST(ModReading, ATextReadInPartsLooksAsTheTextWrappedInOnePiece) {
    for (const float width : {110.0f, 190.0f, 333.0f, 900.0f}) {
        SCOPED_TRACE(width);
        HeadlessImGui gui;
        const JnxColor white{1, 1, 1, 1};
        auto region = [&](bool parts) {
            return [&, parts] {
                ImGui::BeginChild("text", ImVec2(width, 300.0f), true);
                if (parts) {
                    ModReading reading = mod_reading_begin();
                    mod_reading_text(reading, white, kText);
                    mod_reading_end(reading);
                } else {
                    ImGui::PushTextWrapPos(0.0f);
                    ImGui::TextUnformatted(kText);
                    ImGui::PopTextWrapPos();
                }
                // A word after the text shows whether both ways leave the cursor at the same
                // height: if the parts ended lower or higher, this glyph would be shifted wherever
                // it is in sight.
                ImGui::Text("after");
                ImGui::EndChild();
            };
        };
        // Two frames each, because a child window decides on its scroll bar from the content size
        // of the frame before, and the bar takes width away from the wrapping.
        gui.frame(region(false));
        gui.frame(region(false));
        const std::vector<DrawnGlyph> whole = glyphs_from_region_start();
        gui.frame(region(true));
        gui.frame(region(true));
        const std::vector<DrawnGlyph> read = glyphs_from_region_start();
        // The sizes have to agree before the loop indexes both lists with i. The lower limit of
        // 100 keeps two empty lists, as from a region that was not found, from passing as equal.
        ASSERT_EQ(read.size(), whole.size());
        ASSERT_GT(whole.size(), 100u);
        for (size_t i = 0; i < whole.size(); ++i) {
            EXPECT_EQ(read[i].c, whole[i].c) << i;
            EXPECT_FLOAT_EQ(read[i].centre.x, whole[i].centre.x) << i << " " << whole[i].c;
            EXPECT_FLOAT_EQ(read[i].centre.y, whole[i].centre.y) << i << " " << whole[i].c;
        }
    }
}

struct Stop {
    ImRect rect, clip;
};
// Filled by the watcher below, which captures nothing and so needs a place outside the test to
// write to.
std::vector<Stop> s_stops;

TEST(ModReading, PartsTakeTheFocusOnlyWhileTheRegionScrollsAndFitIt) {
    // The first height is too small for the wrapped text, so the region scrolls; the second shows
    // all of it.
    for (const float height : {120.0f, 2000.0f}) {
        SCOPED_TRACE(height);
        HeadlessImGui gui;
        const JnxColor white{1, 1, 1, 1};
        auto body = [&] {
            ImGui::BeginChild("text", ImVec2(150.0f, height), true);
            ModReading reading = mod_reading_begin();
            mod_reading_text(reading, white, kText);
            mod_reading_end(reading);
            ImGui::EndChild();
        };
        // One frame runs unwatched so that the content height is known before the parts are
        // recorded.
        gui.frame(body);
        nav_watch_items([](const ImRect &rect, ImGuiID id, int flags) {
            const ImGuiWindow *w = GImGui->CurrentWindow;
            // Plain text has no id and NoNav items are passed over by the navigation, so what is
            // left are the items of the region that can take the focus.
            if (id != 0 && !(flags & ImGuiItemFlags_NoNav) && std::string(w->Name).find("/text_") != std::string::npos)
                s_stops.push_back({rect, w->ClipRect});
        });
        s_stops.clear();
        gui.frame(body);
        // The watcher has to go before the next frames, or their items would be added to the list
        // too.
        nav_watch_items(nullptr);
        if (height > 1000.0f) {
            EXPECT_TRUE(s_stops.empty()) << "all in sight: nothing to stop at";
            continue;
        }
        ASSERT_GE(s_stops.size(), 2u);
        const float spacing = ImGui::GetStyle().ItemSpacing.y;
        for (size_t i = 0; i < s_stops.size(); ++i) {
            const Stop &s = s_stops[i];
            // A part may fill at most the visible height less one item spacing above and one
            // below, so a focused part can be brought wholly into view.
            EXPECT_LE(s.rect.GetHeight(), s.clip.GetHeight() - 2.0f * spacing) << i;
            // One after the other, the lines of a text with no gap.
            if (i > 0) {
                // A gap here would show as uneven line spacing in the middle of a paragraph.
                EXPECT_FLOAT_EQ(s.rect.Min.y, s_stops[i - 1].rect.Max.y) << i;
            }
        }
    }
}

// Two texts a spacing apart, read in a region of that size.
void two_texts(float width, float height) {
    const JnxColor white{1, 1, 1, 1};
    ImGui::BeginChild("text", ImVec2(width, height), true);
    ModReading reading = mod_reading_begin();
    mod_reading_text(reading, white, "Heading of the details");
    mod_reading_gap(reading);
    mod_reading_text(reading, white, kText);
    mod_reading_end(reading);
    ImGui::EndChild();
}

// The parts laid out in the frame after the call's, by id.
std::vector<std::pair<ImGuiID, Stop>> s_parts;
std::vector<std::pair<ImGuiID, Stop>> parts_of(HeadlessImGui &gui, float width, float height) {
    s_parts.clear();
    nav_watch_items([](const ImRect &rect, ImGuiID id, int flags) {
        const ImGuiWindow *w = GImGui->CurrentWindow;
        if (id != 0 && !(flags & ImGuiItemFlags_NoNav) && std::string(w->Name).find("/text_") != std::string::npos)
            s_parts.push_back({id, {rect, w->ClipRect}});
    });
    gui.frame([&] { two_texts(width, height); });
    nav_watch_items(nullptr);
    // The caller gets a copy, since the next call clears the shared list; the test below keeps its
    // first result across later calls.
    return s_parts;
}

TEST(ModReading, ThePartTheFocusIsOnKeepsItsIdThroughEveryWidthAndStaysWhileItHasTheFocus) {
    HeadlessImGui gui;
    gui.frame([] { two_texts(150.0f, 120.0f); });
    const std::vector<std::pair<ImGuiID, Stop>> narrow = parts_of(gui, 150.0f, 120.0f);
    // The third part is taken below, so at least three have to exist.
    ASSERT_GE(narrow.size(), 3u);
    const ImGuiID focused = narrow[2].first;
    ImGui::SetFocusID(focused, HeadlessImGui::window_named("/text_"));
    // SetFocusID can switch the highlight off itself, so it is turned on after that call, as if
    // the focus had come from the keyboard or a pad.
    GImGui->NavDisableHighlight = false;
    gui.frame([] { two_texts(150.0f, 120.0f); });
    const float spacing = ImGui::GetStyle().ItemSpacing.y;
    // The sizes change both the line breaks and whether the region scrolls. At a height of 2000
    // everything is in sight, and parts remain only because one of them has the focus.
    for (const ImVec2 size : {ImVec2(190.0f, 120.0f), ImVec2(333.0f, 2000.0f), ImVec2(110.0f, 90.0f),
                              ImVec2(900.0f, 2000.0f), ImVec2(150.0f, 120.0f)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        gui.frame([&] { two_texts(size.x, size.y); });
        const std::vector<std::pair<ImGuiID, Stop>> parts = parts_of(gui, size.x, size.y);
        bool found = false;
        for (const auto &part : parts) {
            found = found || part.first == focused;
            EXPECT_LE(part.second.rect.GetHeight(), part.second.clip.GetHeight() - 2.0f * spacing);
        }
        EXPECT_TRUE(found) << "the focused part is gone";
        // ImGui holds the focus by id. If the id came from a line number or an index among the
        // parts, another width would move the focus to different words or lose it.
        EXPECT_EQ(GImGui->NavId, focused);
    }
    // Once the focus is elsewhere, a region that shows everything has no
    // parts.
    GImGui->NavId = 0;
    gui.frame([] { two_texts(900.0f, 2000.0f); });
    EXPECT_TRUE(parts_of(gui, 900.0f, 2000.0f).empty());
}

// The bounds of the focus ring drawn in the region "text" in the last frame
// and of the glyphs of colour text_color on the rows it spans (by colour,
// whatever the alpha, so a line's soft edge counts).
struct RingAndText {
    // Both rectangles start inside out, so the first point added sets all four sides. One that
    // received no point keeps Min.x above Max.x, which the test's ASSERT_LT checks report.
    ImRect ring{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX}, text{FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
};
RingAndText ring_and_text(ImU32 text_color) {
    RingAndText found;
    const ImU32 ring_rgb = ImGui::GetColorU32(ImGuiCol_NavHighlight) & ~IM_COL32_A_MASK;
    const ImU32 text_rgb = text_color & ~IM_COL32_A_MASK;
    std::vector<ImVec2> text;
    const ImDrawData *data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList *list = data->CmdLists[l];
        if (!list->_OwnerName || !std::strstr(list->_OwnerName, "/text_")) continue;
        for (const ImDrawVert &v : list->VtxBuffer) {
            const ImU32 rgb = v.col & ~IM_COL32_A_MASK;
            if (rgb == ring_rgb) found.ring.Add(v.pos);
            if (rgb == text_rgb) text.push_back(v.pos);
        }
    }
    // The text points are sorted out only now because the ring's rows are not known until every
    // draw list has been walked.
    for (const ImVec2 &p : text)
        if (p.y >= found.ring.Min.y && p.y <= found.ring.Max.y) found.text.Add(p);
    return found;
}

TEST(ModReading, TheRingOfThePartTheFocusIsOnStandsClearOfItsGlyphs) {
    for (const float width : {150.0f, 420.0f}) {
        SCOPED_TRACE(width);
        HeadlessImGui gui;
        auto body = [&] { two_texts(width, 120.0f); };
        gui.frame(body);
        const std::vector<std::pair<ImGuiID, Stop>> parts = parts_of(gui, width, 120.0f);
        ASSERT_FALSE(parts.empty());
        ImGui::SetFocusID(parts[0].first, HeadlessImGui::window_named("/text_"));
        GImGui->NavDisableHighlight = false;
        gui.frame(body);
        gui.frame(body);
        ASSERT_EQ(GImGui->NavId, parts[0].first);
        const RingAndText drawn = ring_and_text(IM_COL32_WHITE);
        ASSERT_LT(drawn.ring.Min.x, drawn.ring.Max.x) << "no ring drawn";
        ASSERT_LT(drawn.text.Min.x, drawn.text.Max.x) << "no text inside the ring";
        const float thickness = 2.0f, room = 4.0f;
        // The ring's bounds are its outer edge, so they are shrunk by the line's thickness first.
        // With an outer left edge at x = 10, the inner edge is at 12 and the letters may start at
        // 16 or later.
        ImRect inner = drawn.ring;
        inner.Expand(-thickness);
        EXPECT_GE(drawn.text.Min.x - inner.Min.x, room) << "the first letters stand on the ring";
        EXPECT_GE(inner.Max.x - drawn.text.Max.x, room) << "the last letters touch the ring";
    }
}

}  // namespace
