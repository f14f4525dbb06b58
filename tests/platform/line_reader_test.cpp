/*
 * Writes each sample text to a temporary file, reads it back line by line through a small buffer
 * until the end is reported, and compares each line's result and kept bytes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/files/launcher_files.h"
#include "test_files.h"

namespace {

struct Line {
    LauncherLineResult result;
    std::string bytes;  // what buf holds
};

std::vector<Line> read_lines(const std::string &text, size_t size) {
    testfs::TempDir dir;
    testfs::write_file(dir.file("f"), text);
    FILE *f = fopen(dir.file("f").c_str(), "rb");
    std::vector<Line> lines;
    std::vector<char> buf(size);
    size_t len = 0;
    LauncherLineResult got;
    while ((got = launcher_file_read_line(f, buf.data(), size, &len)) != LAUNCHER_LINE_END) {
        // The terminator is expected after every kind of result, including lines that were cut
        // short.
        EXPECT_EQ(buf[len], '\0');
        // Built from the length, since a binary line holds NUL bytes that would end a C string
        // early.
        lines.push_back({got, std::string(buf.data(), len)});
    }
    fclose(f);
    return lines;
}

// Buffers of 8 bytes: a line fits with up to 6 bytes before its line feed.
TEST(LineReader, LinesThatFitAreTextThatDoesNotIsDroppedWhole) {
    // The explicit length keeps the bytes after the embedded NUL.
    const std::string nul("a\0b\n", 4);
    struct {
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"abcdef\nxy", {{LAUNCHER_LINE_OK, "abcdef\n"}, {LAUNCHER_LINE_OK, "xy"}}},
        {"abcdefg\nxy\n", {{LAUNCHER_LINE_TOO_LONG, "abcdefg"}, {LAUNCHER_LINE_OK, "xy\n"}}},
        {"abcdefg", {{LAUNCHER_LINE_TOO_LONG, "abcdefg"}}},
        {"\n\n", {{LAUNCHER_LINE_OK, "\n"}, {LAUNCHER_LINE_OK, "\n"}}},
        {nul + "c\n", {{LAUNCHER_LINE_BINARY, std::string("a\0b", 3)}, {LAUNCHER_LINE_OK, "c\n"}}},
        // A NUL inside a long line no longer hides where the line ends.
        {std::string("k\0xxxxxxxxxxv=1\nc\n", 18),
         {{LAUNCHER_LINE_TOO_LONG, std::string("k\0xxxxx", 7)}, {LAUNCHER_LINE_OK, "c\n"}}},
        {"", {}},
    };
    // With size 8, "abcdefg" fills seven bytes and leaves one for the terminator. It is too long
    // even when the file ends there, and the next read starts after the line feed.
    for (const auto &c : cases) {
        std::vector<Line> got = read_lines(c.text, 8);
        // Stops here on a mismatch, as the loop below indexes both lists by the same number.
        ASSERT_EQ(got.size(), c.lines.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].result, c.lines[i].result) << c.text << " line " << i;
            EXPECT_EQ(got[i].bytes, c.lines[i].bytes) << c.text << " line " << i;
        }
    }
}

}  // namespace
