#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "qvds_mods.h"
#include "test_files.h"

namespace {

class QvdsMods : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(qvds_mods_init(&state, dir.path().c_str()), 1);
        path = dir.file("qvds_mods.ini");
    }
    testfs::TempDir dir;
    ModState state;
    std::string path;
};

TEST_F(QvdsMods, OnlyExactWholeLinesCount) {
    struct {
        const char *text;
        int widescreen, diagnostics;
    } cases[] = {
        {"adaptive_widescreen=0\ndiagnostics = 0\n", 0, 1},
        {"adaptive_widescreen=0\r\ndiagnostics=0\r\n", 0, 0},
        {" adaptive_widescreen=0\nadaptive_widescreen=0 \nADAPTIVE_WIDESCREEN=0\nadaptive_widescreen=00\n", 1, 1},
        {"diagnostics=0\ndiagnostics=1\ndiagnostics=0", 1, 0},
        {"# adaptive_widescreen=0\ndiagnostics=2\n\n", 1, 1},
    };
    for (const auto &c : cases) {
        ASSERT_EQ(qvds_mods_init(&state, dir.path().c_str()), 1);
        testfs::write_file(path, c.text);
        qvds_mods_read(&state);
        EXPECT_EQ(state.adaptive_widescreen, c.widescreen) << c.text;
        EXPECT_EQ(state.diagnostics, c.diagnostics) << c.text;
    }
}

// A line too long for the reader is dropped whole, even when a NUL byte in
// it once made it look short; a line holding a NUL is no setting either.
TEST_F(QvdsMods, LinesTooLongOrHoldingANulChangeNothing) {
    const std::string off("adaptive_widescreen=0\0", 22);
    const std::string cases[] = {off + std::string(262 - off.size() - 1, 'x') + "\n",
                                 off + "\n" + std::string("diagnostics=0\0\n", 15)};
    for (const std::string &text : cases) {
        ASSERT_EQ(qvds_mods_init(&state, dir.path().c_str()), 1);
        testfs::write_file(path, text);
        qvds_mods_read(&state);
        EXPECT_EQ(state.adaptive_widescreen, 1);
        EXPECT_EQ(state.diagnostics, 1);
    }
}

TEST_F(QvdsMods, MissingFileLeavesBothOn) {
    qvds_mods_read(&state);
    EXPECT_EQ(state.adaptive_widescreen, 1);
    EXPECT_EQ(state.diagnostics, 1);
}

TEST_F(QvdsMods, CommitWritesExactlyTheTwoLines) {
    testfs::write_file(path, "adaptive_widescreen=1\n# note\ndiagnostics=1\nextra=1\n");
    ASSERT_EQ(mod_feature_enable(&state, "qvds-adaptive-widescreen", "adaptive-widescreen", 0), 1);
    ASSERT_EQ(mod_commit(&state, "ignored.nds"), 1);
    EXPECT_EQ(testfs::read_file(path), "adaptive_widescreen=0\ndiagnostics=1\n");
    EXPECT_STREQ(mod_last_error(&state), "");
}

// In a folder the player cannot write to, Play still works while nothing
// changed; a change that cannot be saved names the file and the reason.
TEST_F(QvdsMods, ReadOnlyFolderCommitsOnlyWhatNeedsNoWrite) {
    const std::string before = "adaptive_widescreen=1\ndiagnostics=1\n";
    testfs::write_file(path, before);
    chmod(path.c_str(), 0666);
    chmod(dir.path().c_str(), 0555);
    const std::string refused = "Could not save QVDS mod settings to " + path + ": Permission denied.";
    // The step runs in a child process: it reports through its result.
    int result = testfs::run_unprivileged([&] {
        qvds_mods_read(&state);
        const bool same = mod_commit(&state, "") == 1 && std::string(mod_last_error(&state)).empty();
        state.diagnostics = 0;
        const bool differs = mod_commit(&state, "") == 0 && mod_last_error(&state) == refused;
        return (same ? 1 : 0) + (differs ? 2 : 0);
    });
    chmod(dir.path().c_str(), 0777);
    EXPECT_EQ(result, 3);
    EXPECT_EQ(testfs::read_file(path), before);
}

TEST_F(QvdsMods, AFileThatCannotBeReadIsNeverReplaced) {
    const std::string before = "adaptive_widescreen=0\ndiagnostics=0\n";
    testfs::write_file(path, before);
    chmod(path.c_str(), 0);
    int result = testfs::run_unprivileged([&] {
        qvds_mods_read(&state);
        return state.unreadable == 1 && mod_commit(&state, "") == 0 &&
                       std::string(mod_last_error(&state)) == "Could not save QVDS mod settings: " + path +
                                                                  " could not be read (Permission denied), so it is "
                                                                  "left as it is."
                   ? 1
                   : 0;
    });
    chmod(path.c_str(), 0644);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(testfs::read_file(path), before);

    // A folder or a FIFO in the file's place reads as unreadable too, and
    // reading the FIFO does not wait for a writer.
    const struct {
        int (*make)(const char *);
        const char *reason;
    } kinds[] = {
        {[](const char *p) { return mkdir(p, 0755); }, "Is a directory"},
        {[](const char *p) { return mkfifo(p, 0644); }, "not a regular file"},
    };
    for (const auto &kind : kinds) {
        std::remove(path.c_str());
        ASSERT_EQ(kind.make(path.c_str()), 0);
        ASSERT_EQ(qvds_mods_init(&state, dir.path().c_str()), 1);
        alarm(20);
        qvds_mods_read(&state);
        alarm(0);
        EXPECT_EQ(state.unreadable, 1);
        EXPECT_EQ(mod_commit(&state, ""), 0);
        EXPECT_EQ(std::string(mod_last_error(&state)), "Could not save QVDS mod settings: " + path +
                                                           " could not be read (" + kind.reason +
                                                           "), so it is left as it is.");
    }
}

TEST_F(QvdsMods, FeaturesAsReported) {
    PalvoLauncherCModFeature f;
    ASSERT_EQ(mod_feature_get(&state, 0, &f), 1);
    EXPECT_STREQ(f.id, "adaptive-widescreen");
    EXPECT_STREQ(f.package_id, "qvds-adaptive-widescreen");
    EXPECT_STREQ(f.version, "0.1.0");
    EXPECT_STREQ(f.package_title, "QVDS Adaptive Widescreen");
    EXPECT_STREQ(f.title, "Adaptive Widescreen");
    EXPECT_STREQ(f.category, "Display enhancements");
    EXPECT_STREQ(f.status, "Enabled");
    EXPECT_EQ(f.enabled, 1);
    ASSERT_EQ(mod_feature_enable(&state, "qvds-diagnostics", "diagnostics", 0), 1);
    ASSERT_EQ(mod_feature_get(&state, 1, &f), 1);
    EXPECT_STREQ(f.title, "Gameplay Diagnostics");
    EXPECT_STREQ(f.description, "Records gameplay performance and runtime diagnostics locally.");
    EXPECT_STREQ(f.status, "Disabled");
    EXPECT_EQ(f.enabled, 0);
    EXPECT_EQ(mod_feature_get(&state, 2, &f), 0);
    EXPECT_EQ(mod_feature_get(nullptr, 0, &f), 0);
    EXPECT_EQ(mod_feature_count(&state), 2);

    EXPECT_EQ(mod_feature_enable(&state, "qvds-diagnostics", "adaptive-widescreen", 1), 0);
    EXPECT_EQ(mod_feature_enable(&state, nullptr, "diagnostics", 1), 0);
    EXPECT_EQ(state.diagnostics, 0);
    EXPECT_STREQ(mod_last_error(nullptr), "Missing mod state.");
}

TEST_F(QvdsMods, ProviderOffersOnlyTheBuiltInEntries) {
    PalvoLauncherCModProvider p;
    qvds_mods_fill_provider(&p, &state);
    EXPECT_EQ(p.user_data, &state);
    EXPECT_STREQ(p.package_extension, ".ndsmod");
    EXPECT_STREQ(p.package_description, "Nintendo DS mod package");
    EXPECT_NE(p.commit, nullptr);
    EXPECT_NE(p.feature_get, nullptr);
    EXPECT_EQ(p.match_mods, nullptr);
    EXPECT_EQ(p.prepare, nullptr);
    EXPECT_EQ(p.commit_with_progress, nullptr);
    EXPECT_EQ(p.background_preparation, 0);
}

} // namespace
