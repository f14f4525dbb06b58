// The setup progress modal: how a long status is shortened, which statuses
// warn, the bar's fill, and a modal whose height does not follow its status.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "headless_imgui.h"
#include "setup_fixture.h"
#include "ui/settings/setup_progress.h"
#include "utf8_check.h"

namespace {

// The character U+2026, three bytes in UTF-8, which the byte budgets below have to include.
const std::string kEllipsis = "\xE2\x80\xA6";

// Stands in for a font measurement: a text "fits" when its byte count is within the budget, so the
// expected cuts can be worked out by hand.
std::string fit(const std::string &status, size_t max_bytes) {
    char out[300];
    setup_status_fit(status.c_str(), [&](const char *t) { return std::strlen(t) <= max_bytes; }, out, sizeof out);
    return out;
}

TEST(SetupStatusFit, ShortensAtWholeCharactersToTheLongestStartThatFits) {
    EXPECT_EQ(fit("Copying tracks", 40), "Copying tracks") << "fits unchanged";
    // The ellipsis takes 3 of the 10 bytes, which leaves 7, exactly "Copying".
    EXPECT_EQ(fit("Copying tracks", 10), "Copying" + kEllipsis);
    // Every cut of a text of two- and three-byte characters, at every budget.
    const std::string text = "Überprüfe Spur — ディスク 2 wird gelesen";
    // Below three bytes even the ellipsis is over budget, and at the full size the text comes back
    // uncut, with no ellipsis to strip.
    for (size_t budget = kEllipsis.size(); budget < text.size(); ++budget) {
        const std::string got = fit(text, budget);
        ASSERT_TRUE(valid_utf8(got)) << budget;
        ASSERT_LE(got.size(), budget) << budget;
        const std::string start = got.substr(0, got.size() - kEllipsis.size());
        ASSERT_EQ(text.compare(0, start.size(), start), 0) << budget;
        // One more character would not fit.
        size_t next = start.size() + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        // Continuation bytes (10xxxxxx) were skipped, so next is the end of the following whole
        // character. At budget 4 the start is empty and "Ü" ends at 2: 2 + 3 exceeds 4.
        EXPECT_GT(next + kEllipsis.size(), budget) << budget;
    }
    EXPECT_EQ(fit("abc", 0), kEllipsis) << "nothing fits: the ellipsis alone";
}

TEST(SetupStatusFit, WarningStatusesAndTheBarsFill) {
    const struct {
        const char *status;
        bool warns;
    } cases[] = {{"WARNING: low disk space", true}, {"Writing image. Do not close the launcher.", true},
                 {"DO NOT unplug", true},           {"Copying tracks", false},
                 {"warning in lower case", false},  {"", false}};
    for (const auto &c : cases) EXPECT_EQ(setup_status_is_warning(c.status), c.warns) << c.status;
    // A negative fraction means unknown and yields the second argument; zero is a real fraction
    // and stays zero.
    EXPECT_FLOAT_EQ(setup_progress_fill(-1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(setup_progress_fill(0.5f, 0.3f), 0.5f);
    EXPECT_FLOAT_EQ(setup_progress_fill(0.0f, 0.3f), 0.0f);
}

// Dear ImGui sizes a window from content measured in an earlier frame, so several frames are drawn
// before reading the height.
float modal_height(LauncherModel *m, HeadlessImGui &gui) {
    for (int i = 0; i < 3; ++i) gui.frame([&] { draw_setup_progress_modal(m, nullptr); }, ImVec2(-1, -1), false, true);
    ImGuiWindow *w = ImGui::FindWindowByName("Setup progress");
    return w && w->Active ? w->Size.y : -1.0f;
}

TEST(SetupProgressModal, KeepsItsHeightWhateverTheStatus) {
    SetupBench b;
    LauncherModel *m = b.init();
    HeadlessImGui gui;
    const float short_status = modal_height(m, gui);
    // Two closed modals would both give -1 and pass the equality check below.
    ASSERT_GT(short_status, 0.0f) << "the modal is open";
    EXPECT_FLOAT_EQ(ImGui::FindWindowByName("Setup progress")->Size.x, 480.0f);
    std::string many;
    for (int i = 0; i < 12; ++i) many += "Line " + std::to_string(i) + " of a long status from the host\n";
    snprintf(m->status_text, sizeof m->status_text, "%s", many.c_str());
    EXPECT_FLOAT_EQ(modal_height(m, gui), short_status);
    // The long status stays set, so the growth comes from the error alone.
    snprintf(m->error_text, sizeof m->error_text, "Disc prepare failed.");
    EXPECT_GT(modal_height(m, gui), short_status) << "the error shows under the bar";
}

}  // namespace
