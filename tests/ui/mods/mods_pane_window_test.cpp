// The Mods details pane in a real window under a virtual X server, at
// 640 x 480 and 800 x 600, with the fake provider's "Every Editor" feature (an editor of
// every kind and files with every button): Right from a feature row lands in
// that feature's details, every control the details lay out is reached by
// the arrow keys alone and by the d-pad alone and shown when it has the
// focus, and nothing in them reaches past the pane's sides.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "nav_report.h"
#include "release_assets.h"
#include "reported_steps.h"
#include "run_program.h"
#include "test_files.h"
#include "test_host_program.h"
#include "window_rects.h"
#include "x_server.h"

namespace {

const char kTag[] = "[test-host] ";
// The mark of the page settled at the asked size (once the Mods view came
// to rest), whose windows and controls the host reports.
const int kReportedMark = 2;

// The frame of that mark.
int reported_frame(const std::string &out) { return reported_mark_frame(out, "[test-host] ", kReportedMark); }

struct Case {
    const char *size;
    float width;
    bool pad;
};
const Case kCases[] = {{"640x480", 640, false}, {"640x480", 640, true}, {"800x600", 800, false}, {"800x600", 800, true}};

std::string name_of(const Case &c) { return std::string(c.size) + (c.pad ? " by pad" : " by keys"); }

// One press of an arrow, by the keyboard or by the pad's d-pad, and the
// frames the move takes.
std::string press(const Case &c, char way) {
    const std::map<char, std::pair<const char *, int>> kWays = {
        {'U', {"Up", 11}}, {'D', {"Down", 12}}, {'L', {"Left", 13}}, {'R', {"Right", 14}}};
    const auto &w = kWays.at(way);
    return (c.pad ? "padbutton:" + std::to_string(w.second) : std::string("key:") + w.first) + ";mark;";
}

// The first feature's row ("Every Editor", the one selected at the start):
// a click gives it the focus.
const char kClickFirstRow[] = "click:200,317;mark;";

bool in_pane(const std::string &window) { return reported_own_name(window) == "##mod_feature_detail"; }
bool in_list(const std::string &window) { return reported_own_name(window) == "##mod_feature_list"; }

class ModsPane : public ::testing::Test {
  protected:
    void SetUp() override {
        testfs::link_release_fonts(dir_.path());
        testfs::write_file(dir_.file("game.nds"), std::string(4096, 'g'));
    }

    // The test host with the [mods] section given, the Mods view at the
    // case's size, then the steps.
    testfs::ProgramResult run(const std::string &mods, const Case &c, const std::string &steps) {
        const std::string host_file = dir_.file("host.ini");
        testfs::write_file(host_file, "[descriptor]\ntitle = Mods Test\nmedia_noun = ROM\n[game]\npath = " +
                                          dir_.file("game.nds") + "\n[mods]\n" + mods + "[run]\nnav = 1\ncontrols_at = mark " +
                                          std::to_string(kReportedMark) + "\nwindows_at = mark " +
                                          std::to_string(kReportedMark) + "\n");
        const std::vector<std::string> argv =
            testfs::under_x_server({test_host_program(dir_.path()), dir_.path(), host_file});
        script_ = std::string("size:") + c.size + ";" + (c.pad ? "padattach;" : "") + "mark;view:mods;mark;" + steps;
        testfs::ProgramResult r =
            testfs::run_program(argv, dir_.path(), testfs::window_test_env(script_.c_str(), {{"PATH", "/usr/bin:/bin"}}));
        const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, reported_frame(r.out));
        const ReportedWindow *root = reported_named(windows, "##launcher");
        EXPECT_TRUE(root && root->w == c.width) << "the page was reported before it had the asked size\n" << r.out;
        return r;
    }

    testfs::TempDir dir_;
    std::string script_;
};

// The focus from the frame the Mods view came in on.
std::vector<ReportedNav> navs_in_view(const std::string &out) {
    const size_t view = out.find(" view 4\n");
    if (view == std::string::npos) return {};
    const int from = std::atoi(out.c_str() + out.rfind("frame ", view) + 6);
    std::vector<ReportedNav> navs;
    for (const ReportedNav &n : reported_navs(out, kTag))
        if (n.frame >= from) navs.push_back(n);
    return navs;
}

bool inside(const ReportedNav &n, const ReportedWindow &w) {
    return n.x >= w.x - 0.5f && n.x + n.w <= w.x + w.w + 0.5f && n.y >= w.y - 0.5f && n.y + n.h <= w.y + w.h + 0.5f;
}

// The details' controls in rows: those whose heights overlap share a row,
// left to right.
std::vector<std::vector<ReportedControl>> rows_of(std::vector<ReportedControl> controls) {
    std::sort(controls.begin(), controls.end(),
              [](const ReportedControl &a, const ReportedControl &b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::vector<std::vector<ReportedControl>> rows;
    for (const ReportedControl &c : controls) {
        if (!rows.empty()) {
            const ReportedControl &first = rows.back().front();
            if (c.y < first.y + first.h && first.y < c.y + c.h) {
                rows.back().push_back(c);
                continue;
            }
        }
        rows.push_back({c});
    }
    for (auto &row : rows)
        std::sort(row.begin(), row.end(), [](const ReportedControl &a, const ReportedControl &b) { return a.x < b.x; });
    return rows;
}

std::string lower_id(std::string id) {
    for (char &ch : id) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return id;
}

TEST_F(ModsPane, RightFromEachFeatureRowLandsInThatFeaturesDetails) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(name_of(c));
        // Each row the list shows, given the focus by a click (which also
        // selects it); then the second row by the input alone: Down from the
        // first row onto the second, which the details follow, and Right
        // along it into its details.
        const std::vector<int> rows = c.width < 800 ? std::vector<int>{317, 356} : std::vector<int>{317, 377, 437};
        std::string steps;
        for (int y : rows) steps += "click:200," + std::to_string(y) + ";mark;" + press(c, 'R');
        steps += std::string(kClickFirstRow) + press(c, 'D') + press(c, 'R') + press(c, 'R');
        const testfs::ProgramResult r = run("fixture = editors\n", c, steps);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, reported_frame(r.out));
        const ReportedWindow *pane = reported_named(windows, "##mod_feature_detail");
        ASSERT_NE(pane, nullptr) << r.out;
        std::vector<ReportedNav> landings;
        std::string path;
        const std::vector<ReportedNav> navs = navs_in_view(r.out);
        for (size_t i = 0; i < navs.size(); ++i) {
            path += navs[i].id + " " + reported_own_name(navs[i].window) + "\n";
            if (i == 0 || !in_pane(navs[i].window)) continue;
            EXPECT_TRUE(in_list(navs[i - 1].window)) << "from " << navs[i - 1].window;
            EXPECT_TRUE(navs[i].ring) << navs[i].id;
            EXPECT_TRUE(inside(navs[i], *pane)) << navs[i].id << " at " << navs[i].x << "," << navs[i].y;
            landings.push_back(navs[i]);
        }
        EXPECT_EQ(landings.size(), rows.size() + 1) << "after " << script_ << "\nthe focus went\n" << path;
        if (landings.size() != rows.size() + 1) continue;
        // Each feature's details are a region of their own.
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t k = i + 1; k < rows.size(); ++k) EXPECT_NE(landings[i].window, landings[k].window) << i << " " << k;
        EXPECT_EQ(landings.back().window, landings[1].window) << "the second row's details";
    }
}

// Where the focus went in the details, each place once it had the ring
// there: every focus must be in sight, inside the pane.
std::set<std::string> reached_in_pane(const std::string &out) {
    const std::vector<ReportedWindow> windows = reported_windows(out, kTag, reported_frame(out));
    const ReportedWindow *pane = reported_named(windows, "##mod_feature_detail");
    EXPECT_NE(pane, nullptr);
    std::set<std::string> reached;
    for (const ReportedNav &n : navs_in_view(out)) {
        if (!in_pane(n.window)) continue;
        reached.insert(n.id);
        EXPECT_TRUE(n.ring) << n.id;
        if (pane) {
            EXPECT_TRUE(inside(n, *pane)) << "out of sight: " << n.id << " at " << n.x << "," << n.y;
        }
    }
    return reached;
}

std::string focus_path(const std::string &out) {
    std::string path;
    for (const ReportedNav &n : navs_in_view(out)) path += n.id + " " + reported_own_name(n.window) + "\n";
    return path;
}

// The first feature's details walked with Down alone, from where Right from
// the first row lands. Their controls in rows, and where Down entered each
// row it reached (row, place in the row); rows it never entered hold no
// control the focus can take.
struct DownPass {
    std::vector<std::vector<ReportedControl>> rows;
    std::vector<std::pair<size_t, size_t>> entries;
    std::set<std::string> reached;
};

class ModsDetails : public ModsPane {
  protected:
    DownPass down_pass(const Case &c) {
        DownPass pass;
        std::string steps = std::string(kClickFirstRow) + press(c, 'R');
        for (int i = 0; i < 24; ++i) steps += press(c, 'D');
        const testfs::ProgramResult r = run("fixture = editors\n", c, steps);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        std::vector<ReportedControl> controls;
        for (const ReportedControl &k : reported_controls(r.out, kTag, reported_frame(r.out))) {
            if (!in_pane(k.window)) continue;
            controls.push_back(k);
            // Laid out within the pane's sides, scrolled out of sight or not.
            EXPECT_GE(k.x, k.clip_x0 - 0.5f) << describe(k);
            EXPECT_LE(k.x + k.w, k.clip_x1 + 0.5f) << describe(k);
        }
        EXPECT_EQ(reported_past_clip(r.out, kTag, reported_frame(r.out)), "none");
        EXPECT_GE(controls.size(), 20u) << r.out;
        pass.rows = rows_of(controls);
        std::map<std::string, std::pair<size_t, size_t>> where;
        for (size_t i = 0; i < pass.rows.size(); ++i)
            for (size_t k = 0; k < pass.rows[i].size(); ++k) where[lower_id(pass.rows[i][k].id)] = {i, k};
        for (const ReportedNav &n : navs_in_view(r.out)) {
            if (!in_pane(n.window) || where.count(n.id) == 0) continue;
            if (pass.entries.empty() || pass.entries.back().first != where[n.id].first)
                pass.entries.push_back(where[n.id]);
        }
        pass.reached = reached_in_pane(r.out);
        path_ = focus_path(r.out);
        return pass;
    }

    std::string path_;
};

// The controls of the rows entered, or of those never entered.
std::vector<ReportedControl> in_rows(const DownPass &pass, bool entered) {
    std::set<size_t> rows;
    for (const auto &entry : pass.entries) rows.insert(entry.first);
    std::vector<ReportedControl> found;
    for (size_t i = 0; i < pass.rows.size(); ++i)
        if (rows.count(i) == size_t(entered)) found.insert(found.end(), pass.rows[i].begin(), pass.rows[i].end());
    return found;
}

TEST_F(ModsDetails, DownEntersEveryRowOfTheDetailsInsideThePane) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(name_of(c));
        const DownPass pass = down_pass(c);
        // The read-only number alone is passed over: its field and its two
        // steps are drawn disabled.
        EXPECT_EQ(in_rows(pass, false).size(), 3u) << "after " << script_ << "\nthe focus went\n" << path_;
        EXPECT_GE(pass.entries.size(), 10u);
    }
}

TEST_F(ModsDetails, EveryControlOfTheDetailsIsReachedAlongItsRow) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(name_of(c));
        const DownPass pass = down_pass(c);
        // Along each row entered, to its end, back to its start and on down.
        std::string steps = std::string(kClickFirstRow) + press(c, 'R');
        for (const auto &entry : pass.entries) {
            const size_t n = pass.rows[entry.first].size(), at = entry.second;
            for (size_t k = at; k + 1 < n; ++k) steps += press(c, 'R');
            for (size_t k = 1; k < n; ++k) steps += press(c, 'L');
            for (size_t k = 0; k < at; ++k) steps += press(c, 'R');
            steps += press(c, 'D');
        }
        const testfs::ProgramResult r = run("fixture = editors\n", c, steps);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::set<std::string> reached = reached_in_pane(r.out);
        std::vector<std::string> left_over;
        for (const ReportedControl &k : in_rows(pass, true))
            if (!reached.count(lower_id(k.id))) left_over.push_back(describe(k));
        EXPECT_TRUE(left_over.empty()) << ::testing::PrintToString(left_over) << "\nafter " << script_
                                       << "\nthe focus went\n" << focus_path(r.out);
    }
}

// A feature with no options and a description longer than the pane shows:
// it is read whole by moving down through it, part after part in sight.
TEST_F(ModsPane, ALongDescriptionIsReadWholeByKeysAndPad) {
    const std::string text =
        "Expands the top screen to a wider picture and keeps the HUD anchored to its appropriate corners. This mod "
        "forces Display > Screen layout to Separate windows; the bottom touchscreen remains native and clickable. "
        "Turn it off to get the layout you chose back. It needs no files of its own, and it changes nothing in "
        "your saves: switch it on and off as you like between two games. While it is on, the second screen keeps "
        "its own window, which you may place wherever you like; the game remembers where it was the next time. "
        "Some menus of the game were drawn for the narrow picture and show bars at their sides. The last words of "
        "this text: the end.";
    for (const Case &c : kCases) {
        SCOPED_TRACE(name_of(c));
        std::string steps = std::string(kClickFirstRow) + press(c, 'R');
        for (int i = 0; i < 10; ++i) steps += press(c, 'D');
        const testfs::ProgramResult r = run("feature = fake.long|long|Long Read|1|0|" + text + "\n", c, steps);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const std::vector<ReportedWindow> windows = reported_windows(r.out, kTag, reported_frame(r.out));
        const ReportedWindow *pane = reported_named(windows, "##mod_feature_detail");
        ASSERT_NE(pane, nullptr) << r.out;
        // Parts of the text, one under the other with no gap, each no taller
        // than the pane.
        std::vector<ReportedControl> parts;
        for (const ReportedControl &k : reported_controls(r.out, kTag, reported_frame(r.out)))
            if (in_pane(k.window)) parts.push_back(k);
        ASSERT_GE(parts.size(), 2u) << r.out;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_LE(parts[i].h, pane->h) << describe(parts[i]);
            EXPECT_LE(parts[i].x + parts[i].w, parts[i].clip_x1 + 0.5f) << describe(parts[i]);
            if (i > 0) {
                EXPECT_NEAR(parts[i].y, parts[i - 1].y + parts[i - 1].h, 0.5f) << describe(parts[i]);
            }
        }
        // The first part shows as the pane opens with the text's first words
        // in it; every part is reached and shown whole.
        EXPECT_EQ(parts.front().text.rfind("LongRead", 0), 0u) << describe(parts.front());
        const std::set<std::string> reached = reached_in_pane(r.out);
        for (const ReportedControl &k : parts) EXPECT_TRUE(reached.count(lower_id(k.id))) << describe(k);
    }
}

// The packages page of a provider without features shows a package's own
// options, every kind of editor, within its details pane.
TEST_F(ModsPane, PackageOptionsAreLaidOutInsideTheirPane) {
    for (const Case &c : kCases) {
        if (c.pad) continue;
        SCOPED_TRACE(c.size);
        const testfs::ProgramResult r = run("fixture = package-editors\npackages_only = 1\n", c, "");
        ASSERT_EQ(r.exit_code, 0) << r.err;
        int count = 0;
        for (const ReportedControl &k : reported_controls(r.out, kTag, reported_frame(r.out))) {
            if (reported_own_name(k.window) != "##mod_detail") continue;
            ++count;
            EXPECT_GE(k.x, k.clip_x0 - 0.5f) << describe(k);
            EXPECT_LE(k.x + k.w, k.clip_x1 + 0.5f) << describe(k);
        }
        EXPECT_GE(count, 12) << r.out;
        EXPECT_EQ(reported_past_clip(r.out, kTag, reported_frame(r.out)), "none");
    }
}

}  // namespace
