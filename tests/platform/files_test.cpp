#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files/launcher_files.h"
#include "test_files.h"

namespace {

// A read that waits on a FIFO would hang the test: the alarm ends it instead.
struct HangGuard {
    HangGuard() { alarm(20); }
    ~HangGuard() { alarm(0); }
};

TEST(FileReads, OnlyRegularFilesOpenAndNothingWaits) {
    testfs::TempDir dir;
    const std::string fifo = dir.file("keybinds.ini"), folder = dir.file("rom.cfg"), file = dir.file("ok.ini");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    testfs::write_file(file, "a=1\n");
    // A link to the FIFO is followed and refused like the FIFO itself.
    ASSERT_EQ(symlink(fifo.c_str(), dir.file("link.ini").c_str()), 0);

    struct Case {
        std::string path;
        int err;
        LauncherReadResult read;
    };
    const Case cases[] = {
        {fifo, EINVAL, LAUNCHER_READ_FAILED},      {dir.file("link.ini"), EINVAL, LAUNCHER_READ_FAILED},
        {folder, EISDIR, LAUNCHER_READ_FAILED},    {"/dev/zero", EINVAL, LAUNCHER_READ_FAILED},
        {dir.file("none"), ENOENT, LAUNCHER_READ_MISSING},
    };
    HangGuard guard;
    for (const Case &c : cases) {
        errno = 0;
        EXPECT_EQ(launcher_file_open_read(c.path.c_str()), nullptr) << c.path;
        EXPECT_EQ(errno, c.err) << c.path;
        std::string text = "stale";
        EXPECT_EQ(launcher_file_read_all(c.path.c_str(), &text, 0), c.read) << c.path;
        EXPECT_EQ(text, "");
    }
    EXPECT_STREQ(launcher_file_error_text(EINVAL), "not a regular file");

    FILE *f = launcher_file_open_read(file.c_str());
    ASSERT_NE(f, nullptr);
    char line[16] = {};
    EXPECT_EQ(launcher_file_read_line(f, line, sizeof line), LAUNCHER_LINE_OK);
    EXPECT_STREQ(line, "a=1\n");
    fclose(f);
}

// A write killed between its temporary file and the rename leaves the
// temporary file behind; the next write of the same file removes it, but not
// one that a write in progress still holds, nor another file's.
TEST(FileReplace, StaleTemporarySiblingsGoAtTheNextWrite) {
    testfs::TempDir dir;
    const std::string target = dir.file("qvds_mods.ini");
    const std::string stale = target + ".tmp-Ab3xY9", held = target + ".tmp-Held42";
    const std::string kept[] = {dir.file("rom.cfg.tmp-Ab3xY9"), target + ".tmp-Ab3xY", target + ".tmp-Ab3xY9.bak",
                                target + ".bak"};
    for (const std::string &p : {stale, held}) testfs::write_file(p, "partial");
    for (const std::string &p : kept) testfs::write_file(p, "other");
    const int holder = open(held.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    ASSERT_EQ(launcher_file_replace(target.c_str(), "diagnostics=1\n", 14), 1);
    EXPECT_EQ(testfs::read_file(target), "diagnostics=1\n");
    EXPECT_FALSE(testfs::exists(stale));
    EXPECT_TRUE(testfs::exists(held));
    for (const std::string &p : kept) EXPECT_TRUE(testfs::exists(p)) << p;
    close(holder);

    // The write of its own leaves nothing behind.
    ASSERT_EQ(launcher_file_replace(target.c_str(), "x\n", 2), 1);
    EXPECT_FALSE(testfs::exists(held));
}

TEST(FileReplace, AFailedWriteTellsWhy) {
    testfs::TempDir dir;
    const std::string folder = dir.file("ro");
    ASSERT_EQ(mkdir(folder.c_str(), 0555), 0);
    const std::string target = folder + "/qvds_mods.ini";
    const int err = testfs::run_unprivileged([&] {
        errno = 0;
        return launcher_file_replace(target.c_str(), "x\n", 2) == 0 ? errno : -2;
    });
    EXPECT_EQ(err, EACCES);
    EXPECT_EQ(mkdir(dir.file("sub").c_str(), 0755), 0);
    errno = 0;
    EXPECT_EQ(launcher_file_replace(dir.file("sub").c_str(), "x\n", 2), 0);
    EXPECT_EQ(errno, EISDIR);
}

TEST(FileFolders, TheRealParentFollowsLinks) {
    testfs::TempDir real, links;
    testfs::write_file(real.file("qvds_launcher"), "");
    ASSERT_EQ(symlink(real.file("qvds_launcher").c_str(), links.file("qvds").c_str()), 0);
    char out[1024];
    ASSERT_EQ(launcher_real_parent_dir(links.file("qvds").c_str(), out, sizeof out), 1);
    char resolved[1024];
    ASSERT_NE(realpath(real.path().c_str(), resolved), nullptr);
    EXPECT_STREQ(out, resolved);
    // A path that does not exist (yet) keeps its own folder.
    ASSERT_EQ(launcher_real_parent_dir((links.path() + "/x/../missing").c_str(), out, sizeof out), 1);
    EXPECT_EQ(std::string(out), links.path());
    EXPECT_EQ(launcher_real_parent_dir(links.file("qvds").c_str(), out, 4), 0);

    char exe[1024];
    ASSERT_EQ(launcher_self_exe_path(exe, sizeof exe), 1);
    ASSERT_EQ(launcher_self_exe_dir(out, sizeof out), 1);
    EXPECT_EQ(std::string(exe).rfind(std::string(out) + "/", 0), 0u);
}

} // namespace
