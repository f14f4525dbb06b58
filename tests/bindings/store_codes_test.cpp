// Whatever code the glue hands a store, the store writes one line of its own
// form: no code can add a line, a section or a control character to a file.
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/stat.h>

#include <functional>
#include <set>
#include <vector>

#include "bindings/bind_lines.h"
#include "bindings/tox_gb_binds.h"
#include "bindings/tox_genesis_binds.h"
#include "bindings/tox_n64_binds.h"
#include "bindings/tox_nes_binds.h"
#include "store_test_util.h"

namespace {

// Edge values for any code range: both ends of int, where adding or negating would overflow, and
// the steps around 256, 512 and 1000. Written out as raw characters, 10 and 13 would break a line
// and 91 would open a section.
std::vector<int> sweep_codes() {
    return {INT_MIN, -1000, -2, -1, 0, 1, 4, 10, 13, 40, 49, 91, 100, 255, 256, 300,
            511, 512, 513, 517, 518, 999, 1000, 1001, 1 << 20, INT_MAX - 1, INT_MAX};
}

// A set hides a header that appears twice; the line count in the test below catches that case.
std::set<std::string> headers(const std::string &text) {
    std::set<std::string> out;
    for (const std::string &line : bind_lines::split(text))
        if (!line.empty() && line[0] == '[') out.insert(line);
    return out;
}

void expect_plain_lines(const std::string &text) {
    // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be negative
    // and count as control characters.
    for (const std::string &line : bind_lines::split(text))
        for (char c : line) ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\t') << line;
}

struct StoreCase {
    // Names the starting file in the first test; in the last test it only labels the failure
    // output.
    const char *golden;
    const char *file_name;
    std::function<void(const char *path)> init;
    std::function<void(const char *path, int code)> set;
};

TEST(ConsoleStores, NoCodeAddsALineOrSection) {
    const StoreCase cases[] = {
        {"nes/keybinds_created.ini", "keybinds.ini", tox_nes_binds_init,
         [](const char *p, int code) {
             tox_nes_binds_set(p, 1, 4, code);
             tox_nes_camera_bind_set(p, 3, code);
             tox_nes_zapper_set(p, code, code);
         }},
        {"genesis/settings_created.ini", "settings.ini", tox_genesis_binds_init,
         [](const char *p, int code) {
             tox_genesis_binds_set_key(p, 0, 4, code);
             tox_genesis_binds_set_pad(p, 0, 5, 1, code, code);
             tox_genesis_binds_set_pad(p, 0, 6, 2, code, code);
             // The code is also passed as the slot and the kind, so those arguments go out of
             // range too.
             tox_genesis_binds_set_pad(p, 0, 7, code, code, code);
         }},
        {"gb/runtime_prefs_created.ini", "runtime_prefs.ini", tox_gb_binds_init,
         [](const char *p, int code) { tox_gb_binds_set_slot(p, 4, 1, code); }},
        {"n64/input_created.cfg", "input.cfg", tox_n64_binds_init,
         [](const char *p, int code) {
             for (int kind = -1; kind <= 8; ++kind) tox_n64_binds_set(p, 1, 2, 1, kind, code);
         }},
    };
    for (const StoreCase &c : cases) {
        SCOPED_TRACE(c.golden);
        testfs::TempDir dir;
        std::string path = place_fixture(dir, c.golden, c.file_name);
        // Read before init, so that lines or headers added by init itself count against the store
        // as well.
        std::string before = testfs::read_file(path);
        size_t lines_before = bind_lines::split(before).size();
        c.init(path.c_str());
        // All 27 codes go into the same file one after another, so a store that added a line per
        // write would soon pass the limit.
        for (int code : sweep_codes()) c.set(path.c_str(), code);
        std::string after = testfs::read_file(path);
        EXPECT_EQ(headers(after), headers(before));
        // The N64 file may gain one slot 1 line; the others keep their count.
        EXPECT_LE(bind_lines::split(after).size(), lines_before + 1);
        expect_plain_lines(after);
    }
}

// Key names and values with control characters read as unbound and are never
// written back as they stood.
TEST(ConsoleStores, ControlCharactersInFilesReadAsUnbound) {
    testfs::TempDir dir;
    std::string nes = dir.file("keybinds.ini");
    // A vertical tab is no line end here: "[player2]" belongs to the value of a, and b is still a
    // binding of the first player, index 0.
    testfs::write_file(nes, std::string("[player1]\na = Z\x0b[player2]\nb = X\x01\n[camera]\n"));
    tox_nes_binds_init(nes.c_str());
    EXPECT_EQ(tox_nes_binds_get(nes.c_str(), 0, 4), 0);
    EXPECT_EQ(tox_nes_binds_get(nes.c_str(), 0, 5), 0);
    tox_nes_binds_set(nes.c_str(), 0, 4, 29);
    // Setting a replaces its whole line, including the bracketed tail. The line of b was not set
    // and keeps its text.
    EXPECT_NE(testfs::read_file(nes).find("[player1]\na = Z\nb = X\x01\n"), std::string::npos);

    std::string gb = dir.file("runtime_prefs.ini");
    // The literal is split so that 44 stays text and does not become part of the hex escape.
    // Without the control character the value would be key 44.
    testfs::write_file(gb, std::string("keyboard.a.0=key:\x01" "44\n"));
    tox_gb_binds_init(gb.c_str());
    EXPECT_EQ(tox_gb_binds_get(gb.c_str(), 4), 0);
}

// A file that exists but cannot be read is not a missing file: the store
// keeps the change in memory and leaves the file as it is.
TEST(ConsoleStores, UnreadableFilesAreNeverOverwritten) {
    const StoreCase cases[] = {
        {"nes", "keybinds.ini", tox_nes_binds_init, [](const char *p, int code) { tox_nes_binds_set(p, 0, 4, code); }},
        {"genesis", "settings.ini", tox_genesis_binds_init,
         [](const char *p, int code) { tox_genesis_binds_set_key(p, 0, 4, code); }},
        {"gb", "runtime_prefs.ini", tox_gb_binds_init, [](const char *p, int code) { tox_gb_binds_set_slot(p, 4, 0, code); }},
        {"n64", "input.cfg", tox_n64_binds_init, [](const char *p, int code) { tox_n64_binds_set(p, 0, 0, 0, 1, code); }},
    };
    for (const StoreCase &c : cases) {
        SCOPED_TRACE(c.golden);
        testfs::TempDir dir;
        std::string path = dir.file(c.file_name);
        testfs::write_file(path, "unreadable\n");
        // Write permission stays on, so an attempt to overwrite the file would succeed; only the
        // store's own refusal keeps the text.
        chmod(path.c_str(), 0200);
        int rc = testfs::run_unprivileged([&] {
            c.init(path.c_str());
            c.set(path.c_str(), 44);
            return 0;
        });
        EXPECT_EQ(rc, 0);
        // Read permission has to come back before the text can be compared.
        chmod(path.c_str(), 0644);
        EXPECT_EQ(testfs::read_file(path), "unreadable\n");
    }
}

} // namespace
