/*
 * Sends file and folder requests to a fake desktop dialog, or to none, and checks which picker
 * takes them and what answer comes back. A request goes to the native dialog first; its choice or
 * cancel reaches the callback before the call returns. When there is no dialog, it fails or the
 * kind is unknown, the request waits in the global g_picker until builtin_picker_finish answers
 * it. Folders remembered from earlier answers are shared between requests too, so the fixture
 * resets all of this around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fake_dialog.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/pick_folders.h"
#include "ui/settings/ui_pick.h"

namespace {

// Every call of a request's callback, null answers as nullopt.
struct Calls {
    std::vector<std::optional<std::string>> seen;
    // The callback keeps a pointer to this object, so a Calls must outlive any request that may
    // still be answered. Null is stored as nullopt, which keeps a cancel distinct from an empty
    // path and lets tests count answers.
    PickDone callback() {
        return [this](const char *path) { seen.push_back(path ? std::optional<std::string>(path) : std::nullopt); };
    }
};

bool has(const std::vector<std::string> &args, const std::string &arg) {
    return std::find(args.begin(), args.end(), arg) != args.end();
}

class UiPick : public ::testing::Test {
  protected:
    // A folder remembered by an earlier test would add a start folder to the next dialog's
    // arguments, and an open browser would look like a fallback.
    void SetUp() override {
        g_native_picker_failed = false;
        g_picker = BuiltinPicker{};
        pick_forget_folders();
    }
    // By now the test's local Calls is gone, so a request still waiting in g_picker holds a
    // dangling callback. It is discarded here without being answered.
    void TearDown() override {
        g_picker = BuiltinPicker{};
        pick_forget_folders();
    }
};

TEST_F(UiPick, WithoutNativeDialogTheBuiltInBrowserTakesTheRequest) {
    NoDialog none;
    Calls calls;
    ui_pick_file(nullptr, "Select ROM", {"*.nds"}, "Nintendo DS ROM", calls.callback());
    EXPECT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Select ROM");
    EXPECT_EQ(g_picker.filter, "Nintendo DS ROM");
    EXPECT_FALSE(g_native_picker_failed);
    // Nothing may be reported while the browser is merely open; the one answer comes from
    // finishing it below. Having no dialog installed also does not count as the dialog having
    // failed.
    EXPECT_TRUE(calls.seen.empty());
    builtin_picker_finish("/x/game.nds");
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::optional<std::string>("/x/game.nds"));
}

TEST_F(UiPick, NativeChoiceArrivesBeforeUiPickReturns) {
    FakeZenity zenity(0, "/games/Quorvel.nds");
    Calls calls;
    ui_pick_file(nullptr, "Select ROM", {"*.nds", "*.srl"}, "Nintendo DS ROM (.nds .srl)", calls.callback());
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::optional<std::string>("/games/Quorvel.nds"));
    EXPECT_FALSE(g_picker.open);
    const std::vector<std::string> args = zenity.args();
    EXPECT_TRUE(has(args, "--title=Select ROM"));
    // The dialog takes the filter as a name, a bar and the patterns separated by spaces, so both
    // patterns must end up in one argument.
    EXPECT_TRUE(has(args, "--file-filter=Nintendo DS ROM (.nds .srl) | *.nds *.srl"));
}

TEST_F(UiPick, EmptyTitleAndNoPatternsReachTheDialogAsDefaults) {
    FakeZenity zenity(0, "/games/anything.bin");
    Calls calls;
    ui_pick_file(nullptr, "", {}, "", calls.callback());
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::optional<std::string>("/games/anything.bin"));
    const std::vector<std::string> args = zenity.args();
    EXPECT_TRUE(has(args, "--title=Select file"));
    // An empty pattern list must leave the filter out altogether; a filter without patterns could
    // hide every file.
    for (const std::string &a : args) EXPECT_EQ(a.find("--file-filter"), std::string::npos) << a;
}

// The two ways to end without a usable file look alike to the caller: one null answer. Neither is
// a failure of the dialog, so the browser must not open and ask again.
TEST_F(UiPick, CancelAndRefusedTypeBothAnswerNullOnce) {
    {
        FakeZenity zenity(1, "");
        Calls calls;
        ui_pick_file(nullptr, "Select ROM", {"*.nds"}, nullptr, calls.callback());
        ASSERT_EQ(calls.seen.size(), 1u);
        EXPECT_FALSE(calls.seen[0].has_value());
    }
    {
        testfs::ScopedEnv quiet("PALVO_MESSAGEBOX_STDERR_ONLY", "1");
        // The dialog succeeds here, but a typed or unfiltered name can still be of the wrong kind:
        // readme.txt does not match *.nds, so the path is dropped.
        FakeZenity zenity(0, "/games/readme.txt");
        Calls calls;
        ui_pick_file(nullptr, "Select ROM", {"*.nds"}, nullptr, calls.callback());
        ASSERT_EQ(calls.seen.size(), 1u);
        EXPECT_FALSE(calls.seen[0].has_value());
    }
    EXPECT_FALSE(g_native_picker_failed);
    EXPECT_FALSE(g_picker.open);
}

TEST_F(UiPick, DialogThatFailsHandsTheSameRequestToTheBrowser) {
    // Status 5 is neither a choice (0) nor a cancel (1), so it counts as a broken dialog. The
    // request moves on whole, with its title, patterns and callback, and stays unanswered until
    // the browser finishes.
    FakeZenity zenity(5, "");
    Calls calls;
    PickRequest request;
    request.title = "Select patch";
    request.patterns = {"*.ips"};
    request.filter = "Patch";
    request.on_done = calls.callback();
    ui_pick(nullptr, std::move(request));
    EXPECT_TRUE(zenity.ran());
    EXPECT_TRUE(g_native_picker_failed);
    ASSERT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Select patch");
    EXPECT_EQ(g_picker.patterns, std::vector<std::string>{"*.ips"});
    EXPECT_TRUE(calls.seen.empty());

    // Later requests still try the native dialog first.
    FakeZenity works(0, "/p/fix.ips");
    ui_pick_file(nullptr, "Select patch", {"*.ips"}, nullptr, calls.callback());
    // The first request is still waiting in the browser with the same Calls, so a count of one
    // also shows that the second answer did not set it off.
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::optional<std::string>("/p/fix.ips"));
}

// The path "/never" would show up as a choice if the dialog were run. The failed flag is raised
// even so, as for a dialog that broke.
TEST_F(UiPick, UnknownKindGoesStraightToTheBrowser) {
    FakeZenity zenity(0, "/never");
    PickRequest request;
    request.kind = 3;
    ui_pick(nullptr, std::move(request));
    EXPECT_FALSE(zenity.ran());
    EXPECT_TRUE(g_native_picker_failed);
    EXPECT_TRUE(g_picker.open);
}

TEST_F(UiPick, FolderDialogStartsInTheRequestedFolder) {
    FakeZenity zenity(0, "/music/msu");
    Calls calls;
    PickRequest request;
    request.kind = PICK_FOLDER;
    request.title = "Select MSU-1 folder";
    request.start_dir = "/music";
    request.on_done = calls.callback();
    ui_pick(nullptr, std::move(request));
    ASSERT_EQ(calls.seen.size(), 1u);
    EXPECT_EQ(calls.seen[0], std::optional<std::string>("/music/msu"));
    const std::vector<std::string> args = zenity.args();
    EXPECT_TRUE(has(args, "--directory"));
    EXPECT_TRUE(has(args, "--filename=/music"));
}

// The folder a request was answered from, by a desktop dialog too, is where
// it starts again: the folder dialog is given it, the built-in browser opens
// in it. A start of the request's own comes first.
TEST_F(UiPick, ARequestStartsAgainWhereItWasAnswered) {
    testfs::TempDir games;
    {
        FakeZenity zenity(0, games.path());
        ui_pick_folder(nullptr, "Select MSU-1 folder", nullptr);
        EXPECT_FALSE(has(zenity.args(), "--filename=" + games.path()));
    }
    {
        FakeZenity zenity(0, games.path());
        ui_pick_folder(nullptr, "Select MSU-1 folder", nullptr);
        EXPECT_TRUE(has(zenity.args(), "--filename=" + games.path()));
    }
    {
        FakeZenity zenity(0, games.path());
        // The request names its own start, which must win although a folder is remembered for the
        // same title by now.
        ui_pick_folder_at(nullptr, "/music", "Select MSU-1 folder", nullptr);
        EXPECT_TRUE(has(zenity.args(), "--filename=/music"));
    }
    {
        // For a file answer the containing folder is what gets remembered. The browser then opens
        // there with an empty name field, so the earlier file is not offered as the new choice.
        FakeZenity zenity(0, games.file("fix.ips"));
        ui_pick_file(nullptr, "Select patch", {"*.ips"}, nullptr, nullptr);
    }
    NoDialog none;
    ui_pick_file(nullptr, "Select patch", {"*.ips"}, nullptr, nullptr);
    ASSERT_TRUE(g_picker.open);
    EXPECT_EQ(std::string(g_picker.dir), games.path());
    EXPECT_STREQ(g_picker.name, "");
}

// Null for title, filter and callback is allowed on both routes. Finishing must still close the
// browser when there is nobody to tell.
TEST_F(UiPick, RequestWithoutCallbackIsShownAndDropped) {
    FakeZenity zenity(0, "/games/x.nds");
    ui_pick_folder(nullptr, "Select folder", nullptr);
    EXPECT_TRUE(zenity.ran());
    NoDialog none;
    ui_pick_file(nullptr, nullptr, {}, nullptr, nullptr);
    ASSERT_TRUE(g_picker.open);
    builtin_picker_finish(nullptr);
    EXPECT_FALSE(g_picker.open);
}

}  // namespace
