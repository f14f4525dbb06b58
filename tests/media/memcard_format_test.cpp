// The blank card the launcher creates, read back by the tests' own reader;
// an existing file is never replaced, and a write that fails part-way leaves
// no file, so trying again works.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "media/memcard_format.h"
#include "memcard_reader.h"
#include "test_files.h"

namespace {

TEST(MemcardFormat, ABlankCardIsFormattedAndEmpty) {
    testfs::TempDir dir;
    const std::string path = dir.file("new.mcd");
    ASSERT_EQ(palvoui_memcard_format_file(path.c_str()), 0);
    EXPECT_EQ(memcard_reader::problems_of_blank_card(testfs::read_file(path)), "");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    std::vector<uint8_t> image(PALVOUI_MEMCARD_SIZE);
    palvoui_memcard_blank_image(image.data());
    EXPECT_EQ(image[127], 0x0E);
    EXPECT_EQ(image[128 + 127], 0xA0);
}

TEST(MemcardFormat, NeverReplacesAFileOrWritesWithoutAName) {
    testfs::TempDir dir;
    const std::string path = dir.file("card.mcd");
    testfs::write_file(path, "a card with saves");
    EXPECT_EQ(palvoui_memcard_format_file(path.c_str()), -1);
    EXPECT_EQ(testfs::read_file(path), "a card with saves");
    EXPECT_EQ(palvoui_memcard_format_file(""), -1);
    EXPECT_EQ(palvoui_memcard_format_file(nullptr), -1);
    EXPECT_EQ(palvoui_memcard_format_file(dir.file("no/such/folder.mcd").c_str()), -1);
}

// A file-size limit below a card's size makes the write stop part-way, as a
// full disk would.
TEST(MemcardFormat, AWriteThatFailsPartWayLeavesNoFileAndARetryWorks) {
    testfs::TempDir dir;
    const std::string path = dir.file("full.mcd");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{40000, 40000};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(palvoui_memcard_format_file(path.c_str()) == -1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the limited write reported success";
    EXPECT_FALSE(testfs::exists(path)) << "a part-written card was left";

    ASSERT_EQ(palvoui_memcard_format_file(path.c_str()), 0);
    EXPECT_EQ(memcard_reader::problems_of_blank_card(testfs::read_file(path)), "");
}

// With SIGXFSZ left at its default the limit kills the writer in the middle
// of the card, as a crash or a power cut would.
TEST(MemcardFormat, AWriterKilledPartWayLeavesNoCardAndARetryWorks) {
    testfs::TempDir dir;
    const std::string path = dir.file("killed.mcd");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);
        const rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        const rlimit limit{40000, 40000};
        setrlimit(RLIMIT_FSIZE, &limit);
        palvoui_memcard_format_file(path.c_str());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was not killed part-way";
    EXPECT_FALSE(testfs::exists(path)) << "a part-written card took the name";

    ASSERT_EQ(palvoui_memcard_format_file(path.c_str()), 0);
    EXPECT_EQ(memcard_reader::problems_of_blank_card(testfs::read_file(path)), "");
    std::vector<std::string> names;
    if (DIR *d = opendir(dir.path().c_str())) {
        while (const dirent *e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        closedir(d);
    }
    EXPECT_EQ(names, std::vector<std::string>{"killed.mcd"}) << "the killed write's temporary file was left";
}

}  // namespace
