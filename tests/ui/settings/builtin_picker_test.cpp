#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "headless_imgui.h"
#include "test_files.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/pick_folders.h"

namespace {

using testfs::ScopedEnv;
using testfs::TempDir;

struct Calls {
    std::vector<std::optional<std::string>> seen;
    PickDone callback() {
        return [this](const char *path) { seen.push_back(path ? std::optional<std::string>(path) : std::nullopt); };
    }
};

PickRequest request_of(int kind, std::vector<std::string> patterns, const std::string &start, PickDone done,
                       bool fill_name = false) {
    PickRequest r;
    r.kind = kind;
    r.title = "Pick";
    r.patterns = std::move(patterns);
    r.start_dir = start;
    r.fill_name = fill_name;
    r.on_done = std::move(done);
    return r;
}

std::vector<std::string> listed_names() {
    std::vector<PickerEntry> entries;
    EXPECT_TRUE(builtin_picker_list(&entries));
    std::vector<std::string> names;
    for (const PickerEntry &e : entries) {
        const std::string name = e.path.substr(e.path.rfind('/') + 1);
        names.push_back(e.is_dir ? "[" + name + "]" : name);
    }
    return names;
}

class BuiltinBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        mkdir(dir.file("beta").c_str(), 0755);
        mkdir(dir.file("Alpha").c_str(), 0755);
        for (const char *name : {"Game.NDS", "game.nds.bak", "b.srl", "a.nds", "notes.txt"}) {
            testfs::write_file(dir.file(name), "x");
        }
        pick_forget_folders();
    }
    void TearDown() override {
        g_picker = BuiltinPicker{};
        pick_forget_folders();
    }
    TempDir dir;
};

TEST(BuiltinPickerMatch, PatternsDecideInAnyLetterCase) {
    struct Case {
        std::vector<std::string> patterns;
        const char *path;
        bool passes;
    } cases[] = {
        {{"*.nds", "*.srl"}, "/g/Game.NDS", true},
        {{"*.nds", "*.srl"}, "/g/game.nds.bak", false},
        {{"*.nds", "*.srl"}, "/g/x.SRL", true},
        {{"*.CUE"}, "/g/disc.cue", true},
        {{"*.nds", ""}, "/g/readme.txt", true},
        {{"*"}, "/g/readme", true},
        {{"*.*"}, "/g/readme", true},
        {{"bios7.bin"}, "/g/BIOS7.BIN", true},
        {{"bios7.bin"}, "/g/xbios7.bin", false},
        {{"*a*"}, "/g/banana", false},  // a later "*" is an ordinary character
        {{"*a*"}, "/g/ba*", true},
        {{}, "/g/anything", true},
    };
    for (const Case &c : cases) {
        g_picker = BuiltinPicker{};
        g_picker.patterns = c.patterns;
        EXPECT_EQ(builtin_picker_matches(c.path), c.passes) << c.path;
    }
    g_picker = BuiltinPicker{};
}

TEST_F(BuiltinBrowser, ListsFoldersFirstAndOnlyMatchingFilesByName) {
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds", "*.srl"}, dir.path(), nullptr));
    EXPECT_EQ(listed_names(), (std::vector<std::string>{"[Alpha]", "[beta]", "a.nds", "b.srl", "Game.NDS"}));

    g_picker.patterns = {""};
    EXPECT_EQ(listed_names().size(), 7u);

    open_builtin_picker(nullptr, request_of(PICK_FOLDER, {"*.nds"}, dir.path(), nullptr));
    EXPECT_EQ(listed_names(), (std::vector<std::string>{"[Alpha]", "[beta]"}));
}

// Names beginning with "." are left out unless the folder field goes through
// one, or the name field holds one (or a path inside it).
TEST(BuiltinBrowserHidden, DotEntriesAreListedOnlyWhereAFieldNamesThem) {
    TempDir dir;
    mkdir(dir.file(".hidden").c_str(), 0755);
    mkdir(dir.file(".hidden/.inner").c_str(), 0755);
    mkdir(dir.file("games").c_str(), 0755);
    testfs::write_file(dir.file("b.nds"), "x");
    testfs::write_file(dir.file(".hidden/c.nds"), "x");
    const std::vector<std::string> plain = {"[games]", "b.nds"};
    const std::vector<std::string> with_hidden = {"[.hidden]", "[games]", "b.nds"};
    const struct Case {
        std::string dir, name;
        std::vector<std::string> listed;
    } cases[] = {
        {dir.path(), "", plain},
        {dir.path() + "/", "", plain},
        {dir.path() + "/.", "", plain},
        {dir.file("games/.."), "", plain},
        {dir.file(".hidden/.."), "", plain},
        {dir.path(), dir.file(".hidden/c.nds"), with_hidden},
        {dir.path(), ".hidden/", with_hidden},  // typed: taken inside the folder shown
        {dir.path(), dir.file(".hid"), plain},  // only a whole name names an entry
        {dir.file(".hidden"), "", {"[.inner]", "c.nds"}},
        {dir.file(".hidden/.inner/.."), "", {"[.inner]", "c.nds"}},
    };
    for (const Case &c : cases) {
        open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, dir.path(), nullptr));
        std::snprintf(g_picker.dir, sizeof g_picker.dir, "%s", c.dir.c_str());
        std::snprintf(g_picker.name, sizeof g_picker.name, "%s", c.name.c_str());
        EXPECT_EQ(listed_names(), c.listed) << "folder " << c.dir << ", name " << c.name;
    }
    g_picker = BuiltinPicker{};
}

TEST_F(BuiltinBrowser, AFolderThatCannotBeOpenedListsNothing) {
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {}, dir.path(), nullptr));
    std::snprintf(g_picker.dir, sizeof g_picker.dir, "%s", dir.file("missing").c_str());
    std::vector<PickerEntry> entries;
    EXPECT_FALSE(builtin_picker_list(&entries));
    EXPECT_TRUE(entries.empty());
    builtin_picker_enter_dir();
    EXPECT_STREQ(g_picker.message, "That folder does not exist or cannot be opened.");
}

// Only the game image's own requests (fill_name) start with the file in the
// name field, taking the keys; any other file is one the choice replaces:
// its folder is shown, the name field empty, the list's first entry focused.
TEST_F(BuiltinBrowser, StartsInAFilesFolderWithItsNameOnlyForAFillingRequest) {
    const struct Case {
        int kind;
        bool fill;
        bool named;
    } cases[] = {
        {PICK_OPEN_FILE, true, true},   {PICK_SAVE_FILE, true, true},   {PICK_FOLDER, true, false},
        {PICK_OPEN_FILE, false, false}, {PICK_SAVE_FILE, false, false}, {PICK_FOLDER, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.fill ? ", filling" : ""));
        open_builtin_picker(nullptr, request_of(c.kind, {}, dir.file("a.nds"), nullptr, c.fill));
        EXPECT_EQ(std::string(g_picker.dir), dir.path());
        EXPECT_EQ(std::string(g_picker.name), c.named ? dir.file("a.nds") : "");
        EXPECT_EQ(g_picker.focus_name, c.named);
        EXPECT_EQ(g_picker.focus_list, !c.named);
    }
}

// A request answered once starts again in the answer's folder, unless it
// names a start of its own; a request of another title, kind or patterns does
// not, nor does a cancelled one change it.
TEST_F(BuiltinBrowser, ARequestStartsWhereItWasLastAnswered) {
    ScopedEnv home("HOME", dir.file("beta").c_str());
    ScopedEnv no_image("PALVO_APPIMAGE_PATH", nullptr);
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, "", nullptr));
    EXPECT_EQ(std::string(g_picker.dir), dir.file("beta"));
    builtin_picker_finish(dir.file("Alpha/x.nds").c_str());

    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, "", nullptr));
    EXPECT_EQ(std::string(g_picker.dir), dir.file("Alpha"));
    EXPECT_STREQ(g_picker.name, "");
    builtin_picker_finish(nullptr);
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, "", nullptr));
    EXPECT_EQ(std::string(g_picker.dir), dir.file("Alpha"));
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, dir.file("a.nds"), nullptr));
    EXPECT_EQ(std::string(g_picker.dir), dir.path()) << "the request's own start comes first";

    PickRequest other = request_of(PICK_OPEN_FILE, {"*.nds"}, "", nullptr);
    other.title = "Other";
    open_builtin_picker(nullptr, std::move(other));
    EXPECT_EQ(std::string(g_picker.dir), dir.file("beta"));
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.srl"}, "", nullptr));
    EXPECT_EQ(std::string(g_picker.dir), dir.file("beta"));

    // A folder request keeps the folder it was answered with.
    open_builtin_picker(nullptr, request_of(PICK_FOLDER, {}, "", nullptr));
    builtin_picker_finish(dir.file("Alpha").c_str());
    open_builtin_picker(nullptr, request_of(PICK_FOLDER, {}, "", nullptr));
    EXPECT_EQ(std::string(g_picker.dir), dir.file("Alpha"));
    // A folder kept that has gone since is passed over.
    rmdir(dir.file("Alpha").c_str());
    open_builtin_picker(nullptr, request_of(PICK_FOLDER, {}, "", nullptr));
    EXPECT_EQ(std::string(g_picker.dir), dir.file("beta"));
}

TEST_F(BuiltinBrowser, StartChainFallsBackToAppImageFolderHomeAndWorkingFolder) {
    TempDir elsewhere;
    {
        ScopedEnv image("PALVO_APPIMAGE_PATH", dir.file("Quorvel.AppImage").c_str());
        open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {}, dir.file("gone.nds"), nullptr));
        EXPECT_EQ(std::string(g_picker.dir), dir.path());
    }
    ScopedEnv no_image("PALVO_APPIMAGE_PATH", nullptr);
    {
        ScopedEnv home("HOME", elsewhere.path().c_str());
        open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {}, "", nullptr));
        EXPECT_EQ(std::string(g_picker.dir), elsewhere.path());
    }
    ScopedEnv no_home("HOME", nullptr);
    testfs::ScopedCwd cwd(dir.file("beta"));
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {}, "", nullptr));
    EXPECT_EQ(std::string(g_picker.dir), dir.file("beta"));
    builtin_picker_home();  // nothing happens without HOME
    EXPECT_EQ(std::string(g_picker.dir), dir.file("beta"));
}

TEST_F(BuiltinBrowser, UpHomeAndListClicksMoveTheFolder) {
    ScopedEnv home("HOME", dir.file("Alpha").c_str());
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, dir.file("a.nds"), nullptr));
    builtin_picker_choose(PickerEntry{dir.file("beta"), true});
    EXPECT_EQ(std::string(g_picker.dir), dir.file("beta"));
    EXPECT_STREQ(g_picker.name, "");
    builtin_picker_up();
    EXPECT_EQ(std::string(g_picker.dir), dir.path());
    std::snprintf(g_picker.dir, sizeof g_picker.dir, "%s/", dir.file("beta").c_str());
    builtin_picker_up();  // a trailing separator does not count as a level
    EXPECT_EQ(std::string(g_picker.dir), dir.path());
    builtin_picker_home();
    EXPECT_EQ(std::string(g_picker.dir), dir.file("Alpha"));
    std::snprintf(g_picker.dir, sizeof g_picker.dir, "/");
    builtin_picker_up();
    EXPECT_STREQ(g_picker.dir, "/");
}

// A save's name, suggested as a whole path or typed, stays through every
// way to another folder, and Save here saves it there; a name typed with a
// folder of its own stays as typed.
TEST_F(BuiltinBrowser, ASaveNameSurvivesMovesBetweenFolders) {
    ScopedEnv home("HOME", dir.file("Alpha").c_str());
    struct Case {
        const char *name;
        std::function<void()> move;
        std::string dir;
    } cases[] = {
        {"Up", [] { builtin_picker_up(); }, dir.path()},
        {"Home", [] { builtin_picker_home(); }, dir.file("Alpha")},
        {"a folder of the list", [this] { builtin_picker_choose(PickerEntry{dir.file("beta/inner"), true}); },
         dir.file("beta/inner")},
        {"a folder typed",
         [this] {
             std::snprintf(g_picker.dir, sizeof g_picker.dir, "%s", dir.file("Alpha").c_str());
             builtin_picker_dir_edited();
             builtin_picker_enter_dir();
         },
         dir.file("Alpha")},
    };
    mkdir(dir.file("beta/inner").c_str(), 0755);
    for (const Case &c : cases) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (typed ? ", typed" : ", suggested"));
            Calls calls;
            open_builtin_picker(nullptr, request_of(PICK_SAVE_FILE, {"*.mcs"}, dir.file("beta"), calls.callback()));
            std::snprintf(g_picker.name, sizeof g_picker.name, "%s",
                          typed ? "SAVE.mcs" : dir.file("beta/SAVE.mcs").c_str());
            c.move();
            EXPECT_EQ(std::string(g_picker.dir), c.dir);
            EXPECT_STREQ(g_picker.name, "SAVE.mcs");
            EXPECT_TRUE(builtin_picker_act());
            ASSERT_EQ(calls.seen.size(), 1u);
            EXPECT_EQ(calls.seen[0], std::optional<std::string>(c.dir + "/SAVE.mcs"));
        }
    }
    open_builtin_picker(nullptr, request_of(PICK_SAVE_FILE, {}, dir.file("beta"), nullptr));
    std::snprintf(g_picker.name, sizeof g_picker.name, "inner/SAVE.mcs");
    builtin_picker_up();
    EXPECT_STREQ(g_picker.name, "inner/SAVE.mcs");

    // Overwrite was armed for the file of the folder left, not for the one
    // the name now stands for.
    open_builtin_picker(nullptr, request_of(PICK_SAVE_FILE, {}, dir.path(), nullptr));
    std::snprintf(g_picker.name, sizeof g_picker.name, "a.nds");
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_STREQ(builtin_picker_action_label(), "Overwrite");
    builtin_picker_choose(PickerEntry{dir.file("beta"), true});
    EXPECT_STREQ(builtin_picker_action_label(), "Save here");
}

TEST_F(BuiltinBrowser, OpenAcceptsAnExistingMatchingFileOnly) {
    Calls calls;
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, dir.path(), calls.callback()));
    g_picker.filter = "Nintendo DS ROM (.nds .srl)";
    builtin_picker_choose(PickerEntry{dir.file("notes.txt"), false});
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_STREQ(g_picker.message, "Select an existing file matching: Nintendo DS ROM (.nds .srl)");
    g_picker.filter.clear();
    std::snprintf(g_picker.name, sizeof g_picker.name, "%s", dir.file("missing.nds").c_str());
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_STREQ(g_picker.message, "Select an existing file of the right type.");

    // A typed bare name is looked for in the folder shown.
    std::snprintf(g_picker.name, sizeof g_picker.name, "Game.NDS");
    EXPECT_TRUE(builtin_picker_act());
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::optional<std::string>(dir.file("Game.NDS")));
    EXPECT_FALSE(g_picker.open);
}

TEST_F(BuiltinBrowser, SaveJoinsTheNameOntoTheFolderAndAsksBeforeOverwriting) {
    Calls calls;
    open_builtin_picker(nullptr, request_of(PICK_SAVE_FILE, {}, dir.path(), calls.callback()));
    EXPECT_STREQ(builtin_picker_action_label(), "Save here");
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_STREQ(g_picker.message, "Type a file name to save as.");
    std::snprintf(g_picker.name, sizeof g_picker.name, "nowhere/save.sav");
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_STREQ(g_picker.message, "That folder does not exist.");

    std::snprintf(g_picker.name, sizeof g_picker.name, "a.nds");
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_TRUE(g_picker.confirm_overwrite);
    EXPECT_STREQ(builtin_picker_action_label(), "Overwrite");
    EXPECT_STREQ(g_picker.message, "That file already exists. Press Overwrite to replace it.");
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_TRUE(builtin_picker_act());
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::optional<std::string>(dir.file("a.nds")));

    open_builtin_picker(nullptr, request_of(PICK_SAVE_FILE, {}, dir.path(), calls.callback()));
    std::snprintf(g_picker.name, sizeof g_picker.name, "save.sav");
    EXPECT_TRUE(builtin_picker_act());
    EXPECT_EQ(calls.seen.back(), std::optional<std::string>(dir.file("save.sav")));
}

TEST_F(BuiltinBrowser, FolderRequestNeedsAnExistingFolder) {
    Calls calls;
    open_builtin_picker(nullptr, request_of(PICK_FOLDER, {}, dir.path(), calls.callback()));
    EXPECT_STREQ(builtin_picker_action_label(), "Use this folder");
    std::snprintf(g_picker.dir, sizeof g_picker.dir, "%s", dir.file("missing").c_str());
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_STREQ(g_picker.message, "Open an existing folder first.");
    std::snprintf(g_picker.dir, sizeof g_picker.dir, "%s", dir.file("beta").c_str());
    EXPECT_TRUE(builtin_picker_act());
    EXPECT_EQ(calls.seen.back(), std::optional<std::string>(dir.file("beta")));
}

TEST_F(BuiltinBrowser, ASecondRequestReplacesTheFirstSilently) {
    Calls first, second;
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {}, dir.path(), first.callback()));
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {}, dir.path(), second.callback()));
    builtin_picker_finish(nullptr);
    EXPECT_TRUE(first.seen.empty());
    ASSERT_EQ(second.seen.size(), 1u);
    EXPECT_FALSE(second.seen[0].has_value());
}

TEST_F(BuiltinBrowser, TheBrowserIsClosedWhenTheCallbackRunsSoItCanOpenAnother) {
    bool was_open = true;
    int reopened = 0;
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {}, dir.path(), [&](const char *) {
                            was_open = g_picker.open;
                            open_builtin_picker(nullptr, request_of(PICK_FOLDER, {}, dir.path(), [&](const char *) {
                                                    ++reopened;
                                                }));
                        }));
    builtin_picker_finish(nullptr);
    EXPECT_FALSE(was_open);
    EXPECT_TRUE(g_picker.open);
    EXPECT_EQ(g_picker.kind, PICK_FOLDER);
    builtin_picker_finish(nullptr);
    EXPECT_EQ(reopened, 1);
}

// Each message of the browser goes once a later action has made it untrue:
// one about the folder once the folder lists, one about the name once the
// name is edited. While the folder is being typed it is not called
// unreadable.
TEST_F(BuiltinBrowser, AMessageGoesOnceWhatItSaysIsNoLongerTrue) {
    std::vector<PickerEntry> entries;
    auto folder = [&](const std::string &path) {
        std::snprintf(g_picker.dir, sizeof g_picker.dir, "%s", path.c_str());
    };
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, dir.path(), nullptr));
    folder(dir.file("Alp"));
    EXPECT_FALSE(builtin_picker_refresh(&entries, true));
    EXPECT_STREQ(g_picker.message, "") << "not while the folder is typed";
    EXPECT_FALSE(builtin_picker_refresh(&entries, false));
    EXPECT_STREQ(g_picker.message, "Unable to open this folder.");
    folder(dir.file("Alpha"));
    EXPECT_TRUE(builtin_picker_refresh(&entries, true));
    EXPECT_STREQ(g_picker.message, "");

    folder(dir.file("Alp"));
    builtin_picker_enter_dir();
    EXPECT_STREQ(g_picker.message, "That folder does not exist or cannot be opened.");
    builtin_picker_refresh(&entries, false);
    EXPECT_STREQ(g_picker.message, "That folder does not exist or cannot be opened.");
    folder(dir.path());
    builtin_picker_refresh(&entries, false);
    EXPECT_STREQ(g_picker.message, "");

    // About the name: the folder listing leaves it, an edit of the name ends it.
    std::snprintf(g_picker.name, sizeof g_picker.name, "missing.nds");
    EXPECT_FALSE(builtin_picker_act());
    builtin_picker_refresh(&entries, false);
    EXPECT_STREQ(g_picker.message, "Select an existing file of the right type.");
    builtin_picker_name_edited();
    EXPECT_STREQ(g_picker.message, "");

    open_builtin_picker(nullptr, request_of(PICK_SAVE_FILE, {}, dir.path(), nullptr));
    std::snprintf(g_picker.name, sizeof g_picker.name, "a.nds");
    EXPECT_FALSE(builtin_picker_act());
    ASSERT_TRUE(g_picker.confirm_overwrite);
    builtin_picker_name_edited();
    EXPECT_FALSE(g_picker.confirm_overwrite);
    EXPECT_STREQ(g_picker.message, "") << "Overwrite no longer shows";
    EXPECT_STREQ(builtin_picker_action_label(), "Save here");

    open_builtin_picker(nullptr, request_of(PICK_FOLDER, {}, dir.path(), nullptr));
    folder(dir.file("Alp"));
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_STREQ(g_picker.message, "Open an existing folder first.");
    folder(dir.file("Alpha"));
    builtin_picker_refresh(&entries, false);
    EXPECT_STREQ(g_picker.message, "");

    // A path too long for the field stays said until the next message.
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {}, dir.path(), nullptr));
    builtin_picker_choose(PickerEntry{std::string(2000, 'a'), true});
    EXPECT_STREQ(g_picker.message, "That path is too long.");
    builtin_picker_refresh(&entries, false);
    builtin_picker_name_edited();
    EXPECT_STREQ(g_picker.message, "That path is too long.");
}

// A key pressed in one frame and released in the next, then a frame at
// rest: the navigation reads whether a field took the keys from the frame
// before.
void press_key(HeadlessImGui &gui, const std::function<void()> &body, int scancode) {
    ImGui::GetIO().KeysDown[scancode] = true;
    gui.frame(body);
    ImGui::GetIO().KeysDown[scancode] = false;
    gui.frame(body);
    gui.frame(body);
}

void type_text(HeadlessImGui &gui, const std::function<void()> &body, const char *text) {
    ImGui::GetIO().AddInputCharactersUTF8(text);
    gui.frame(body);
}

const int kEnter = 40, kEscape = 41;

bool s_focus_folder_field = false;

// The browser in its own modal popup, as the root window draws it.
void browser_in_popup() {
    if (g_picker.open && !ImGui::IsPopupOpen("##picker")) ImGui::OpenPopup("##picker");
    if (ImGui::BeginPopupModal("##picker", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        if (s_focus_folder_field) ImGui::SetKeyboardFocusHere();  // its first field
        s_focus_folder_field = false;
        draw_builtin_rom_picker_contents(nullptr, nullptr, true);
        ImGui::EndPopup();
    }
}

TEST_F(BuiltinBrowser, TypingInTheNameFieldDisarmsOverwrite) {
    HeadlessImGui gui;
    open_builtin_picker(nullptr, request_of(PICK_SAVE_FILE, {}, dir.path(), nullptr, true));
    std::snprintf(g_picker.name, sizeof g_picker.name, "a.nds");
    builtin_picker_act();
    ASSERT_TRUE(g_picker.confirm_overwrite);
    auto body = [] { draw_builtin_rom_picker_contents(nullptr, nullptr, false); };
    gui.frame(body);  // asks for the keyboard focus on the name field
    EXPECT_FALSE(g_picker.focus_name);
    gui.frame(body);  // the field is active
    type_text(gui, body, "x");
    EXPECT_STREQ(g_picker.name, "x");  // focusing selects the whole name
    EXPECT_FALSE(g_picker.confirm_overwrite);
    EXPECT_STREQ(g_picker.message, "");
    ASSERT_NE(HeadlessImGui::window_named("builtin_picker_entries"), nullptr);
}

// Enter in the name field does what the action button does: a file that
// exists and matches is the answer; any other gets the button's warning and
// the browser stays.
TEST_F(BuiltinBrowser, EnterInTheNameFieldTakesTheFileItNamesAsTheButtonDoes) {
    HeadlessImGui gui;
    Calls calls;
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, dir.file("a.nds"), calls.callback(), true));
    g_picker.filter = "Nintendo DS ROM (.nds .srl)";
    gui.frame(browser_in_popup);
    gui.frame(browser_in_popup);  // the name field takes the keys
    type_text(gui, browser_in_popup, "notes.txt");
    press_key(gui, browser_in_popup, kEnter);
    EXPECT_TRUE(g_picker.open);
    EXPECT_TRUE(calls.seen.empty());
    EXPECT_STREQ(g_picker.message, "Select an existing file matching: Nintendo DS ROM (.nds .srl)");
    EXPECT_NE(HeadlessImGui::window_named("##picker"), nullptr);

    // Taken by the button, the same name gets the same warning.
    g_picker.message[0] = '\0';
    EXPECT_FALSE(builtin_picker_act());
    EXPECT_STREQ(g_picker.message, "Select an existing file matching: Nintendo DS ROM (.nds .srl)");

    // The field keeps the focus: Enter takes it back into typing.
    EXPECT_EQ(ImGui::GetActiveID(), 0u);
    press_key(gui, browser_in_popup, kEnter);
    ASSERT_NE(ImGui::GetActiveID(), 0u);
    type_text(gui, browser_in_popup, "Game.NDS");
    EXPECT_STREQ(g_picker.message, "") << "the edit made the warning untrue";
    press_key(gui, browser_in_popup, kEnter);
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::optional<std::string>(dir.file("Game.NDS")));
    EXPECT_FALSE(g_picker.open);
    EXPECT_EQ(HeadlessImGui::window_named("##picker"), nullptr);
}

// Escape while a field takes the keys ends the typing, keeping what was
// typed (a folder typed has emptied the name field), and leaves the browser
// open; the next Escape closes it as Cancel does. With nothing typed in the
// field that took the keys as the browser opened, the first one closes it.
TEST_F(BuiltinBrowser, EscapeWhileTypingEndsTheTypingAndTheNextOneCloses) {
    for (const bool name_field : {true, false}) {
        SCOPED_TRACE(name_field ? "name field" : "folder field");
        HeadlessImGui gui;
        Calls calls;
        open_builtin_picker(nullptr,
                            request_of(PICK_OPEN_FILE, {"*.nds"}, dir.file("a.nds"), calls.callback(), name_field));
        s_focus_folder_field = !name_field;
        gui.frame(browser_in_popup);
        gui.frame(browser_in_popup);
        ASSERT_NE(ImGui::GetActiveID(), 0u) << "a field takes the keys";
        type_text(gui, browser_in_popup, "zz");
        press_key(gui, browser_in_popup, kEscape);
        EXPECT_EQ(ImGui::GetActiveID(), 0u);
        EXPECT_TRUE(g_picker.open);
        EXPECT_TRUE(calls.seen.empty());
        EXPECT_EQ(std::string(name_field ? g_picker.name : g_picker.dir), "zz") << "the typing kept";
        if (!name_field) {
            EXPECT_STREQ(g_picker.name, "") << "the folder typed emptied the name";
        }
        press_key(gui, browser_in_popup, kEscape);
        EXPECT_FALSE(g_picker.open);
        ASSERT_EQ(calls.seen.size(), 1u);
        EXPECT_FALSE(calls.seen[0].has_value());
    }
    HeadlessImGui gui;
    Calls calls;
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, dir.file("a.nds"), calls.callback(), true));
    gui.frame(browser_in_popup);
    gui.frame(browser_in_popup);
    ASSERT_NE(ImGui::GetActiveID(), 0u) << "the name field takes the keys";
    press_key(gui, browser_in_popup, kEscape);
    EXPECT_FALSE(g_picker.open) << "nothing typed: the first Escape closes";
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_FALSE(calls.seen[0].has_value());
}

// File names come from the disk: a long one is shortened to its row, and a
// line feed in one does not break its row in two.
TEST_F(BuiltinBrowser, EveryEntryIsOneRowAsWideAsTheList) {
    TempDir odd;
    const std::string names[] = {std::string(120, 'q') + ".nds", "line\nfeed.nds", "two##hashes.nds"};
    for (const std::string &name : names) testfs::write_file(odd.file(name), "x");
    HeadlessImGui gui;
    open_builtin_picker(nullptr, request_of(PICK_OPEN_FILE, {"*.nds"}, odd.path(), nullptr));
    auto body = [] { draw_builtin_rom_picker_contents(nullptr, nullptr, false); };
    gui.frame(body);
    gui.frame(body);
    const ImGuiWindow *list = HeadlessImGui::window_named("builtin_picker_entries");
    ASSERT_NE(list, nullptr);
    const float row = ImGui::GetTextLineHeight(), spacing = ImGui::GetStyle().ItemSpacing.y;
    EXPECT_FLOAT_EQ(list->ContentSize.y, 3 * row + 2 * spacing);
    EXPECT_LE(list->ContentSize.x, list->InnerRect.GetWidth());
}

}  // namespace
