#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/launcher_save_notice.h"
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

// The names in the folder, so a temporary sibling left behind shows.
std::vector<std::string> names_in(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

// A switch is kept at once, as the window closed without Play needs it: the
// file holds exactly the two lines after each change, whatever it held.
TEST_F(QvdsMods, ASwitchThatChangesAFlagWritesTheFileAtOnce) {
    const struct {
        const char *before;  // nullptr: no file
        const char *package, *feature;
        int enabled;
        const char *after;
    } cases[] = {
        {nullptr, "qvds-diagnostics", "diagnostics", 0, "adaptive_widescreen=1\ndiagnostics=0\n"},
        {"adaptive_widescreen=1\n# note\ndiagnostics=0\nextra=1\n", "qvds-adaptive-widescreen",
         "adaptive-widescreen", 0, "adaptive_widescreen=0\ndiagnostics=0\n"},
        {"adaptive_widescreen=0\r\ndiagnostics=0\r\n", "qvds-diagnostics", "diagnostics", 7,
         "adaptive_widescreen=0\ndiagnostics=1\n"},
    };
    launcher_save_notices_reset();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(no file)");
        std::remove(path.c_str());
        if (c.before) testfs::write_file(path, c.before);
        ASSERT_EQ(qvds_mods_init(&state, dir.path().c_str()), 1);
        qvds_mods_read(&state);
        ASSERT_EQ(mod_feature_enable(&state, c.package, c.feature, c.enabled), 1);
        EXPECT_EQ(testfs::read_file(path), c.after);
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"qvds_mods.ini"});
    }
    EXPECT_EQ(launcher_save_notice_count(), 0);
    // Play's commit then finds the file as it must be.
    EXPECT_EQ(mod_commit(&state, ""), 1);
    EXPECT_EQ(testfs::read_file(path), "adaptive_widescreen=0\ndiagnostics=1\n");
}

// A switch to the state a feature has already, or one that names no built-in
// feature, leaves the file as it is, with its other lines and without the
// missing one; so does a switch to a state the file already holds.
TEST_F(QvdsMods, ASwitchThatChangesNoFlagWritesNothing) {
    const std::string before = "# mine\ndiagnostics=0\n";
    testfs::write_file(path, before);
    qvds_mods_read(&state);
    launcher_save_notices_reset();
    EXPECT_EQ(mod_feature_enable(&state, "qvds-adaptive-widescreen", "adaptive-widescreen", 1), 1);
    EXPECT_EQ(mod_feature_enable(&state, "qvds-adaptive-widescreen", "adaptive-widescreen", 5), 1);
    EXPECT_EQ(mod_feature_enable(&state, "qvds-diagnostics", "diagnostics", 0), 1);
    EXPECT_EQ(mod_feature_enable(&state, "qvds-diagnostics", "adaptive-widescreen", 0), 0);
    EXPECT_EQ(testfs::read_file(path), before);
    EXPECT_EQ(state.adaptive_widescreen, 1);

    testfs::write_file(path, "adaptive_widescreen=0\ndiagnostics=0\n");
    struct stat was;
    ASSERT_EQ(stat(path.c_str(), &was), 0);
    EXPECT_EQ(mod_feature_enable(&state, "qvds-adaptive-widescreen", "adaptive-widescreen", 0), 1);
    struct stat now;
    ASSERT_EQ(stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, was.st_ino) << "the file holding the same bytes is not replaced";
    EXPECT_EQ(launcher_save_notice_count(), 0);
}

// A switch that cannot be written (a folder the player cannot write to; a
// file that cannot be read, which is never replaced) is told under the
// window's header once for the file and reason, the file keeps what it held,
// and the switch stands for Play to try again.
TEST_F(QvdsMods, ASwitchThatCannotBeWrittenIsToldAndStands) {
    const std::string before = "adaptive_widescreen=1\ndiagnostics=1\n";
    testfs::write_file(path, before);
    chmod(dir.path().c_str(), 0555);
    const std::string told = "Could not save " + path + ": Permission denied.";
    int result = testfs::run_unprivileged([&] {
        launcher_save_notices_reset();
        qvds_mods_read(&state);
        const bool switched = mod_feature_enable(&state, "qvds-diagnostics", "diagnostics", 0) == 1 &&
                              mod_feature_enable(&state, "qvds-adaptive-widescreen", "adaptive-widescreen", 0) == 1;
        char text[1280] = {};
        const bool once = launcher_save_notice_count() == 1 && launcher_save_notice_text(0, text, sizeof text) &&
                          told == text;
        PalvoLauncherCModFeature f;
        const bool stands = state.diagnostics == 0 && state.adaptive_widescreen == 0 &&
                            mod_feature_get(&state, 1, &f) == 1 && f.enabled == 0 && mod_commit(&state, "") == 0;
        return (switched ? 1 : 0) + (once ? 2 : 0) + (stands ? 4 : 0);
    });
    chmod(dir.path().c_str(), 0777);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(testfs::read_file(path), before);

    std::remove(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
    ASSERT_EQ(qvds_mods_init(&state, dir.path().c_str()), 1);
    qvds_mods_read(&state);
    launcher_save_notices_reset();
    EXPECT_EQ(mod_feature_enable(&state, "qvds-diagnostics", "diagnostics", 0), 1);
    EXPECT_EQ(state.diagnostics, 0);
    char text[1280] = {};
    ASSERT_EQ(launcher_save_notice_count(), 1);
    ASSERT_EQ(launcher_save_notice_text(0, text, sizeof text), 1);
    EXPECT_EQ(std::string(text), "Could not save " + path + ": Is a directory.");
    EXPECT_TRUE(std::filesystem::is_empty(path)) << "the folder in the file's place is left as it is";
    launcher_save_notices_reset();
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
