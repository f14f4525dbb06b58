/*
 * Checks the Genesis store, which keeps key and pad bindings in one [input.pN] section per player
 * of a settings file shared with other sections. Some tests go through the tox_genesis_binds calls
 * and compare the file; others parse text straight into a GenesisBinds table. Players count from 0
 * here, so player 0 is [input.p1]. A pad source is a kind, a code and a direction, and edits must
 * leave foreign sections as they are.
 */
#include <gtest/gtest.h>

#include "bindings/tox_genesis_binds.h"
#include "bindings/tox_genesis_binds_file.h"
#include "store_test_util.h"

namespace {

// Index into the key and pad arrays of GenesisBinds, so the order has to match the store's.
enum { kUp, kDown, kLeft, kRight, kA, kB, kC, kStart, kX, kY, kZ, kMode };

// Kind 0 is no source, 1 a button and 2 an axis. The direction is -1 or 1 for an axis and 0
// otherwise.
struct Pad {
    int kind, code, direction;
    bool operator==(const Pad &o) const { return kind == o.kind && code == o.code && direction == o.direction; }
};

Pad pad_of(const char *path, int player, int button) {
    // -9 is no value the tests expect, so an output that the getter leaves unwritten makes the
    // comparison fail.
    Pad p = {-9, -9, -9};
    tox_genesis_binds_get_pad(path, player, button, &p.kind, &p.code, &p.direction);
    return p;
}

TEST(GenesisBinds, FirstChangeCreatesThePlayersSection) {
    testfs::TempDir dir;
    std::string path = dir.file("settings.ini");
    tox_genesis_binds_init(path.c_str());
    EXPECT_FALSE(testfs::exists(path));
    // Defaults can be read before any file exists; only the reset below creates it.
    EXPECT_EQ(tox_genesis_binds_get_key(path.c_str(), 1, kMode), 56);
    tox_genesis_binds_reset(path.c_str(), 0);
    EXPECT_EQ(testfs::read_file(path), store_fixture("genesis/settings_created.ini"));
}

TEST(GenesisBinds, RuntimeFileRoundTripsAfterOneEdit) {
    testfs::TempDir dir;
    std::string path = place_fixture(dir, "genesis/settings_edit.ini", "settings.ini");
    tox_genesis_binds_init(path.c_str());
    EXPECT_EQ(tox_genesis_binds_get_key(path.c_str(), 0, kUp), 82);
    EXPECT_EQ(tox_genesis_binds_get_key(path.c_str(), 1, kB), 16);
    EXPECT_EQ(pad_of(path.c_str(), 1, kC), (Pad{2, 2, -1}));
    // Section and button names are case-sensitive.
    EXPECT_EQ(tox_genesis_binds_get_key(path.c_str(), 2, kA), 0);

    tox_genesis_binds_set_key(path.c_str(), 1, kB, 5);
    EXPECT_EQ(testfs::read_file(path), store_fixture("genesis/settings_edit.golden.ini"));
}

// An axis without a sign counts as positive, and "button:x" reads as button 0. Negative or too
// large codes, an axis beyond 5 and a capital in "Button" give no source.
TEST(GenesisBinds, PadValuesRead) {
    struct Case {
        const char *value;
        Pad pad;
    } cases[] = {{"axis:1:-", {2, 1, -1}}, {"axis:1", {2, 1, 1}},  {"axis:5:+", {2, 5, 1}},
                 {"button:x", {1, 0, 0}},  {"button:14", {1, 14, 0}}, {"button:-3", {0, 0, 0}},
                 {"button:400", {0, 0, 0}}, {"axis:6:-", {0, 0, 0}}, {"none", {0, 0, 0}},
                 {"Button:1", {0, 0, 0}},  {"", {0, 0, 0}}};
    for (const Case &c : cases) {
        GenesisBinds b;
        genesis_binds_defaults(&b);
        genesis_binds_parse(std::string("[input.p1]\npad.A = ") + c.value + "\n", &b);
        Pad got = {b.pad[0][kA].kind, b.pad[0][kA].code, b.pad[0][kA].direction};
        EXPECT_EQ(got, c.pad) << c.value;
    }
}

// 0 means that the value was refused and the key unbound; 29, the default of player 0's A, means
// that the line was not recognised at all. 512 is refused although 300 and the mouse code 515 are
// taken.
TEST(GenesisBinds, KeyValuesRead) {
    struct Case {
        const char *line;
        int key;
    } cases[] = {{"key.A = 44", 44},  {"key.A = 515", 515}, {"key.A = abc", 0}, {"key.A = -4", 0},
                 {"key.A = 512", 0},  {"key.A = 300", 300},   {"key.A = 99999999999999999999", 0},
                 {"key.a = 44", 29},  {"key.A", 29},        {"# key.A = 44", 29}};
    for (const Case &c : cases) {
        GenesisBinds b;
        genesis_binds_defaults(&b);
        genesis_binds_parse(std::string("[input.p1]\n") + c.line + "\n", &b);
        EXPECT_EQ(b.key[0][kA], c.key) << c.line;
    }
}

TEST(GenesisBinds, PadEditsAndPlayersBeyondTwo) {
    testfs::TempDir dir;
    std::string path = dir.file("settings.ini");
    // Ends without a line end on purpose: the writer has to finish "region = auto" before it
    // appends its own section.
    testfs::write_file(path, "[core]\nregion = auto");
    tox_genesis_binds_init(path.c_str());
    // Kind 0 drops the code and direction, so 7 and 1 read back as 0 and 0. In the next two calls
    // the axis keeps just the sign of -5, and the button discards its direction.
    tox_genesis_binds_set_pad(path.c_str(), 0, kA, 0, 7, 1);
    tox_genesis_binds_set_pad(path.c_str(), 0, kB, 2, 3, -5);
    tox_genesis_binds_set_pad(path.c_str(), 0, kC, 1, 4, -1);
    // Player 4 is section [input.p5]. Players beyond the first two have no default keys, so the
    // new section starts with "key.Up = 0".
    tox_genesis_binds_set_key(path.c_str(), 4, kStart, 40);
    std::string text = testfs::read_file(path);
    EXPECT_EQ(text.rfind("[core]\nregion = auto\n\n[input.p1]\n", 0), 0u);
    EXPECT_NE(text.find("\npad.A = none\npad.B = axis:3:-\npad.C = button:4\n"), std::string::npos);
    EXPECT_NE(text.find("\n\n[input.p5]\nkey.Up = 0\n"), std::string::npos);
    EXPECT_EQ(pad_of(path.c_str(), 0, kC), (Pad{1, 4, 0}));

    tox_genesis_binds_init(path.c_str());
    EXPECT_EQ(pad_of(path.c_str(), 0, kA), (Pad{0, 0, 0}));
    EXPECT_EQ(pad_of(path.c_str(), 0, kB), (Pad{2, 3, -1}));
    EXPECT_EQ(tox_genesis_binds_get_key(path.c_str(), 4, kStart), 40);

    // Refused: unknown kinds, out-of-range codes and players.
    tox_genesis_binds_set_pad(path.c_str(), 0, kA, 3, 1, 0);
    // Code 26 is refused here and player 6 below; the whole file is compared afterwards to show
    // that none of the four calls wrote.
    tox_genesis_binds_set_pad(path.c_str(), 0, kA, 1, 26, 0);
    tox_genesis_binds_set_key(path.c_str(), 0, kA, 600);
    tox_genesis_binds_set_key(path.c_str(), 6, kA, 4);
    EXPECT_EQ(testfs::read_file(path), text);
    // kB is bound to an axis at this point, so -1 comes from the null outputs and not from a
    // missing source.
    EXPECT_EQ(tox_genesis_binds_get_pad(path.c_str(), 0, kB, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(tox_genesis_binds_default_key(2, kA), 0);
    EXPECT_EQ(tox_genesis_binds_default_key(1, kStart), 229);
}

// The reader lets a later line win; every copy of an owned line is rewritten,
// so what is read back is the edit, whichever copy a reader takes.
TEST(GenesisBinds, EveryCopyOfALineIsRewritten) {
    testfs::TempDir dir;
    std::string path = dir.file("settings.ini");
    // The last header lacks its bracket and does not end the section before it, so "key.A = 6"
    // still belongs to player 0 and wins as the last copy.
    testfs::write_file(path, "[input.p1]\nkey.A = 4\n[other]\nkey.A = 9\n[input.p1]\nkey.A = 5\n[input.p1\nkey.A = 6\n");
    tox_genesis_binds_init(path.c_str());
    EXPECT_EQ(tox_genesis_binds_get_key(path.c_str(), 0, kA), 6);
    tox_genesis_binds_set_key(path.c_str(), 0, kA, 7);
    std::string text = testfs::read_file(path);
    // Three copies: one in each of the two [input.p1] sections and the one after the broken
    // header. The line in [other] has the same name but stays 9.
    EXPECT_EQ(count_of(text, "key.A = 7"), 3);
    EXPECT_NE(text.find("[other]\nkey.A = 9\n"), std::string::npos);
    tox_genesis_binds_init(path.c_str());
    EXPECT_EQ(tox_genesis_binds_get_key(path.c_str(), 0, kA), 7);
}

} // namespace
