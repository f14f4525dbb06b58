/*
 * Tests the NES binding store, an ini file that holds key names for up to four players, twelve
 * camera keys and two zapper switches. Callers deal in scancodes, and the store translates them to
 * names when writing and back when reading. Each test prepares a file, loads it with the init
 * call, edits it through the setters and checks the text or the codes. A second init makes the
 * store read the file again, which shows that an edit really reached the disk.
 */
#include <gtest/gtest.h>

#include "bindings/tox_nes_binds.h"
#include "bindings/tox_nes_binds_file.h"
#include "store_test_util.h"

namespace {

// Button numbers as the store counts them, matching the order of the lines in a player's section;
// 8 is the first number out of range.
enum { kUp, kDown, kLeft, kRight, kA, kB, kStart, kSelect };

TEST(NesBinds, MissingFileIsCreatedFromTheTemplate) {
    testfs::TempDir dir;
    std::string path = dir.file("keybinds.ini");
    tox_nes_binds_init(path.c_str());
    EXPECT_EQ(testfs::read_file(path), store_fixture("nes/keybinds_created.ini"));
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kSelect), 49);
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 1, kStart), 49);
    // Code 0 means no key, which is what a player without a section and without defaults reads as.
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 2, kA), 0);

    // Players 3 and 4 appear once one of their keys is set.
    tox_nes_binds_set(path.c_str(), 2, kA, 44);
    std::string text = testfs::read_file(path);
    EXPECT_NE(text.find("\n\n[player3]\na = Space\n"), std::string::npos);
    EXPECT_EQ(text.find("[player4]"), std::string::npos);
}

TEST(NesBinds, HandEditedFileRoundTripsAfterOneEdit) {
    testfs::TempDir dir;
    std::string path = place_fixture(dir, "nes/keybinds_edit.ini", "keybinds.ini");
    tox_nes_binds_init(path.c_str());
    // Names are case-blind, the name "z" is SDL's Z, missing buttons keep
    // their defaults, and "on" is not a true switch value.
    const int p1[8] = {82, 81, 80, 79, 29, 27, 40, 49};
    const int p2[8] = {26, 22, 4, 7, 14, 15, 49, 229};
    for (int b = 0; b < 8; ++b) {
        EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, b), p1[b]) << b;
        EXPECT_EQ(tox_nes_binds_get(path.c_str(), 1, b), p2[b]) << b;
    }
    // Neither switch can read as -1, so an output the getter skipped would be noticed.
    int mouse = -1, crosshair = -1;
    tox_nes_zapper_get(path.c_str(), &mouse, &crosshair);
    EXPECT_EQ(mouse, 1);
    EXPECT_EQ(crosshair, 0);

    // The same key may serve several players.
    tox_nes_binds_set(path.c_str(), 1, kStart, 40);
    EXPECT_EQ(testfs::read_file(path), store_fixture("nes/keybinds_edit.golden.ini"));
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kStart), 40);
    tox_nes_binds_init(path.c_str());
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 1, kStart), 40);
}

TEST(NesBinds, FileWithoutCameraSectionGainsAllCameraKeys) {
    testfs::TempDir dir;
    std::string path = dir.file("keybinds.ini");
    testfs::write_file(path, "[player1]\na = Q\n");
    tox_nes_binds_init(path.c_str());
    std::string text = testfs::read_file(path);
    // With a start position of 0, rfind can match only at the very beginning, so this pins the
    // opening of the file: the player's lines stay as they were and the camera section follows
    // after a blank line.
    EXPECT_EQ(text.rfind("[player1]\na = Q\n\n[camera]\nlook_up = Keypad 8\nlook_down = Keypad 2\n", 0), 0u);
    EXPECT_NE(text.find("\ntoggle = Keypad 0\n"), std::string::npos);
    // One line for each camera key, numbered 0 to 11, all on the keypad by default.
    EXPECT_EQ(count_of(text, " = Keypad"), 12);
    // A second load finds them all and writes nothing.
    tox_nes_binds_init(path.c_str());
    EXPECT_EQ(testfs::read_file(path), text);
}

TEST(NesBinds, ZapperValues) {
    struct Case {
        const char *value;
        int on;
    } cases[] = {{"YES", 1}, {"1", 1}, {"True", 1}, {"on", 0}, {"false", 0}, {"", 0}, {"yes please", 0}};
    testfs::TempDir dir;
    std::string path = dir.file("keybinds.ini");
    for (const Case &c : cases) {
        testfs::write_file(path, std::string("[zapper]\nmouse = ") + c.value + "\n[camera]\n");
        tox_nes_binds_init(path.c_str());
        int mouse = -1;
        // A null pointer skips that switch, so a caller may ask for just one.
        tox_nes_zapper_get(path.c_str(), &mouse, nullptr);
        // Case is ignored but the whole value has to match: "YES" is on, "yes please" is off.
        EXPECT_EQ(mouse, c.on) << c.value;
    }
    // Any non-zero value is stored as true. The crosshair line was not in the text written above,
    // and it has to land inside [zapper], ahead of the next header.
    tox_nes_zapper_set(path.c_str(), 0, 7);
    std::string text = testfs::read_file(path);
    EXPECT_NE(text.find("[zapper]\nmouse = false\ncrosshair = true\n"), std::string::npos);
}

TEST(NesBinds, KeyNamesRead) {
    struct Case {
        const char *name;
        int code;
    } cases[] = {{"Return", 40}, {"enter", 40},   {"ESC", 41},     {"esc", 41},        {"lshift", 225},
                 {"RCTRL", 228}, {"backslash", 49}, {"\\", 49},     {"Keypad 8", 96},   {"right shift", 229},
                 {"", 0},        {"None", 0},     {"Mouse1", 0},   {"Z\n[player2]", 0}, {"nothing", 0}};
    // Several spellings may share a code, as "backslash" and "\" both give 49. A name not in the
    // table gives 0, and so does one with a line break and a header inside it.
    for (const Case &c : cases) EXPECT_EQ(nes_kb_name_to_scancode(c.name), c.code) << c.name;
    EXPECT_STREQ(nes_kb_key_name(0), "None");
    EXPECT_STREQ(nes_kb_key_name(300), "None");
    EXPECT_STREQ(nes_kb_key_name(229), "Right Shift");
}

TEST(NesBinds, ResetAndCameraEdits) {
    testfs::TempDir dir;
    std::string path = dir.file("keybinds.ini");
    tox_nes_binds_init(path.c_str());
    // Player 3 has no default keys, so a reset writes the whole section out with None on all eight
    // lines.
    tox_nes_binds_reset(path.c_str(), 2);
    std::string text = testfs::read_file(path);
    EXPECT_NE(text.find("[player3]\nup = None\ndown = None\nleft = None\nright = None\na = None\nb = None\n"
                        "start = None\nselect = None\n"),
              std::string::npos);

    tox_nes_binds_set(path.c_str(), 0, kA, 4);
    tox_nes_binds_reset(path.c_str(), 0);
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kA), 29);

    // Camera key 11 is the toggle. It goes from Keypad 0 to Space, and the reset brings back 98 in
    // memory and the old name on disk.
    tox_nes_camera_bind_set(path.c_str(), 11, 44);
    EXPECT_NE(testfs::read_file(path).find("\ntoggle = Space\n"), std::string::npos);
    tox_nes_camera_bind_reset(path.c_str());
    EXPECT_EQ(tox_nes_camera_bind_get(path.c_str(), 11), 98);
    EXPECT_NE(testfs::read_file(path).find("\ntoggle = Keypad 0\n"), std::string::npos);
}

TEST(NesBinds, RefusesWhatTheFileCannotHold) {
    testfs::TempDir dir;
    std::string path = dir.file("keybinds.ini");
    tox_nes_binds_init(path.c_str());
    std::string before = testfs::read_file(path);
    // The file stores names, and a code such as 300 has only "None" to offer, so accepting it
    // would lose the key at the next load. The old bind stays instead.
    for (int code : {-1, 300, 513, 512, 100000}) tox_nes_binds_set(path.c_str(), 0, kA, code);
    // Player 4, button 8 and camera key 12 are each one past the last valid number.
    tox_nes_binds_set(path.c_str(), 4, kA, 4);
    tox_nes_binds_set(path.c_str(), 0, 8, 4);
    tox_nes_camera_bind_set(path.c_str(), 12, 4);
    EXPECT_EQ(testfs::read_file(path), before);
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kA), 29);
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), -1, kA), 0);
    EXPECT_EQ(tox_nes_camera_bind_get(path.c_str(), 12), 0);
    EXPECT_EQ(tox_nes_binds_default(3, kA), 0);
    EXPECT_EQ(tox_nes_binds_default(1, kSelect), 229);
}

// Two copies of a section, one spelled in capitals: the reader takes the
// line the one-key writer replaces, so an edit is what the next load sees.
TEST(NesBinds, EditsLandOnTheLineTheReaderTakes) {
    testfs::TempDir dir;
    std::string path = dir.file("keybinds.ini");
    testfs::write_file(path, "[PLAYER1]\nb = Q\n[player1]\na = W\nb = E\n[camera]\n");
    tox_nes_binds_init(path.c_str());
    // For b the first copy of the section wins, giving Q (20) and not E. The first copy has no a,
    // so that key comes from the second one, W (26).
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kB), 20);
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kA), 26);
    tox_nes_binds_set(path.c_str(), 0, kA, 4);
    tox_nes_binds_set(path.c_str(), 0, kB, 7);
    tox_nes_binds_init(path.c_str());
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kA), 4);
    EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kB), 7);
}

// Headers that a looser reading would take differently from the writer: a
// key under them is read where a write of it lands, or nowhere.
TEST(NesBinds, OddHeadersAreReadAsTheWriterReadsThem) {
    // The explicit length of 11 keeps the zero byte and the x after it; built from the bare
    // literal, the string would end at the bracket.
    for (const std::string &header : {std::string("\v[player1]"), std::string("[ player1 ]"),
                                     std::string("[player1]\0x", 11), std::string("[player1")}) {
        testfs::TempDir dir;
        std::string path = dir.file("keybinds.ini");
        testfs::write_file(path, "[player2]\nup = W\n" + header + "\nselect = K\n");
        tox_nes_binds_init(path.c_str());
        // Either reading is accepted here. If the odd header is passed over, select = K still
        // belongs to player 2 and this is 14; otherwise player 2 keeps the default 229.
        const int p2 = tox_nes_binds_get(path.c_str(), 1, kSelect);
        tox_nes_binds_set(path.c_str(), 0, kSelect, 4);
        // Writing player 2's own value back after player 1's edit exposes a shared line: if both
        // writes landed on the same one, player 1 would lose the 4 checked below.
        tox_nes_binds_set(path.c_str(), 1, kSelect, p2);
        tox_nes_binds_init(path.c_str());
        EXPECT_EQ(tox_nes_binds_get(path.c_str(), 0, kSelect), 4) << header;
        EXPECT_EQ(tox_nes_binds_get(path.c_str(), 1, kSelect), p2) << header;
    }
}

} // namespace
