// The details panes' texts drawn without a window: a text read in parts
// looks as the library draws it wrapped in one piece, and its parts take the
// focus only while their region scrolls, each one no taller than the region
// shows.
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "drawn_text.h"
#include "headless_imgui.h"
#include "ui/mods/mod_reading.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

const char kText[] =
    "Expands the top screen and keeps the HUD anchored to its corners.  Two spaces, then a long "
    "word: Supercalifragilisticexpialidocious-and-more-glued-words-past-any-line.\n\nA paragraph after an "
    "empty line,\nand one more line.";

// The glyphs drawn inside the region "text", where it starts.
std::vector<DrawnGlyph> glyphs_from_region_start() {
    std::vector<DrawnGlyph> found;
    const ImGuiWindow *region = HeadlessImGui::window_named("/text_");
    if (!region) return found;
    for (DrawnGlyph g : drawn_glyphs()) {
        if (!region->Rect().Contains(g.centre)) continue;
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
                    mod_reading_break(reading);
                } else {
                    ImGui::PushTextWrapPos(0.0f);
                    ImGui::TextUnformatted(kText);
                    ImGui::PopTextWrapPos();
                }
                ImGui::Text("after");
                ImGui::EndChild();
            };
        };
        gui.frame(region(false));
        gui.frame(region(false));
        const std::vector<DrawnGlyph> whole = glyphs_from_region_start();
        gui.frame(region(true));
        gui.frame(region(true));
        const std::vector<DrawnGlyph> read = glyphs_from_region_start();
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
std::vector<Stop> s_stops;

TEST(ModReading, PartsTakeTheFocusOnlyWhileTheRegionScrollsAndFitIt) {
    for (const float height : {120.0f, 2000.0f}) {
        SCOPED_TRACE(height);
        HeadlessImGui gui;
        const JnxColor white{1, 1, 1, 1};
        auto body = [&] {
            ImGui::BeginChild("text", ImVec2(150.0f, height), true);
            ModReading reading = mod_reading_begin();
            mod_reading_text(reading, white, kText);
            mod_reading_break(reading);
            ImGui::EndChild();
        };
        gui.frame(body);
        nav_watch_items([](const ImRect &rect, ImGuiID id, int flags) {
            const ImGuiWindow *w = GImGui->CurrentWindow;
            if (id != 0 && !(flags & ImGuiItemFlags_NoNav) && std::string(w->Name).find("/text_") != std::string::npos)
                s_stops.push_back({rect, w->ClipRect});
        });
        s_stops.clear();
        gui.frame(body);
        nav_watch_items(nullptr);
        if (height > 1000.0f) {
            EXPECT_TRUE(s_stops.empty()) << "all in sight: nothing to stop at";
            continue;
        }
        ASSERT_GE(s_stops.size(), 2u);
        const float spacing = ImGui::GetStyle().ItemSpacing.y;
        for (size_t i = 0; i < s_stops.size(); ++i) {
            const Stop &s = s_stops[i];
            EXPECT_LE(s.rect.GetHeight(), s.clip.GetHeight() - 2.0f * spacing) << i;
            // One after the other, the lines of a text with no gap.
            if (i > 0) {
                EXPECT_FLOAT_EQ(s.rect.Min.y, s_stops[i - 1].rect.Max.y) << i;
            }
        }
    }
}

}  // namespace
