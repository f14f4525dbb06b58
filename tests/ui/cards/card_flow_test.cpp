// The manager's flows around its file dialogs and unsaved drafts: what is
// proposed and asked, what the guard holds back and lets through, and how a
// dialog's answer reaches the service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_card_service.h"
#include "platform/launcher_file_dialog.h"
#include "ui/cards/card_manager_ui.h"
#include "ui/settings/builtin_picker.h"

namespace {

using namespace card_manager_ui;

// The dialog the frame loop would show, answering from these.
struct Answer {
    // A test sets chosen, path and error as the answer; the other fields record what the dialog
    // was asked for. By default a file counts as chosen.
    int chosen = 1;
    std::string path;
    unsigned long error = 0;
    std::string folder, file, title, extension;
    int filters = 0;
};
Answer g_answer;

// The file buffer carries the proposed name in and the chosen path out, so the proposal is
// recorded before it is overwritten. A return of 0 means cancelled when fake_error gives 0, and
// failed otherwise.
int fake_dialog(LauncherFileDialog *d) {
    g_answer.folder = d->folder ? d->folder : "";
    g_answer.file = d->file;
    g_answer.title = d->title;
    g_answer.extension = d->default_extension ? d->default_extension : "";
    g_answer.filters = d->filter_count;
    if (!g_answer.chosen) return 0;
    snprintf(d->file, d->file_size, "%s", g_answer.path.c_str());
    return 1;
}
unsigned long fake_error() { return g_answer.error; }

// The request functions only queue a dialog and it runs here, which is why a test may set g_answer
// after asking. The result is true when a held quit may go on.
bool serve() { return serve_picker(fake_dialog, fake_error); }

class CardFlows : public ::testing::Test {
  protected:
    void SetUp() override {
        g_answer = Answer{};
        FakeCardScenario s;
        FakeCardSave a;
        a.file_name = "BESLES-01/../x";
        a.title = "A";
        s.cards["/c/one.mcd"].saves = {a};
        s.cards["/c/two.mcd"] = FakeCard{};
        s.cards["/c/spare.mcd"] = FakeCard{};
        fake_ = std::make_unique<FakeCardService>(s);
        open_manager(&fake_->table, "/c/one.mcd", "/c/two.mcd");
        fake_->log.clear();
    }
    void TearDown() override {
        shutdown();
        // The built-in browser's state is a global apart from the manager's, so it is reset here
        // to keep it out of the next test.
        g_picker = BuiltinPicker{};
    }
    // Makes slot 1's draft differ from its file.
    void dirty_slot_one() {
        // The import is enough to make the draft dirty. A failed assertion here leaves only this
        // helper, not the test that called it.
        command(PALVO_CARD_IMPORT, 1, 0, 0, "/in/X.mcs", false, kCurrentRevision);
        ASSERT_TRUE(cards[1].dirty);
    }
    std::unique_ptr<FakeCardService> fake_;
};

TEST_F(CardFlows, OpenCardOpensAtOnceForACleanDraftAndAsksFirstForADirtyOne) {
    request_open(0, nullptr);
    g_answer.path = "/c/spare.mcd";
    serve();
    EXPECT_EQ(g_answer.title, "Open Card");
    EXPECT_EQ(g_answer.folder, "/c") << "starts beside the slot's card";
    EXPECT_EQ(g_answer.file, "") << "the card to open is chosen anew";
    EXPECT_EQ(g_answer.filters, 2);
    EXPECT_EQ(cardview::utf8_bytes(cards[0].path), "/c/spare.mcd");
    EXPECT_EQ(guard.action, kGuardNone);

    dirty_slot_one();
    request_open(1, nullptr);
    // The answer still names /c/spare.mcd from above, but slot 1 stays on its own card: the choice
    // is held in the guard until the question is answered.
    serve();
    EXPECT_EQ(guard.action, kGuardOpen) << "the unsaved-changes dialog asks first";
    EXPECT_EQ(cardview::utf8_bytes(cards[1].path), "/c/two.mcd");
    set_guard(kGuardNone, 0, {}, nullptr);  // Keep Editing
    EXPECT_TRUE(cards[1].dirty);
    EXPECT_EQ(fake_->draft_titles(1), "Imported X.mcs");
}

TEST_F(CardFlows, AFailedOpenLeavesNothingHeldBack) {
    dirty_slot_one();
    request_open(1, nullptr);
    g_answer.path = "/c/missing.mcd";
    // The missing file goes unnoticed at this point, as the dirty draft makes the guard hold the
    // open back before it is tried.
    serve();
    ASSERT_EQ(guard.action, kGuardOpen);
    command(PALVO_CARD_DISCARD, 1, 0, 0, {}, true, kCurrentRevision);  // Discard Changes
    // The draft is clean now, so the held open runs and fails; the guard is cleared all the same.
    continue_guard();
    EXPECT_EQ(notice, "No card at /c/missing.mcd");
    EXPECT_EQ(guard.action, kGuardNone) << "no dialog stays up for a clean draft";
    EXPECT_TRUE(cards[1].loaded) << "the service still holds the old card";
    EXPECT_EQ(cardview::utf8_bytes(cards[1].path), "/c/two.mcd");
}

TEST_F(CardFlows, ClosingAndQuittingWaitForEveryDirtyDraft) {
    set_guard(kGuardClose, 0, {}, nullptr);
    continue_guard();
    EXPECT_FALSE(open) << "clean drafts: the window closes without a question";
    EXPECT_FALSE(exit_ready);

    // Set by hand: closing the window did not shut the service down, so commands still work.
    open = true;
    command(PALVO_CARD_IMPORT, 0, 0, 0, "/in/Y.mcs", false, kCurrentRevision);
    dirty_slot_one();
    EXPECT_TRUE(hold_close());
    EXPECT_EQ(guard.action, kGuardQuit);
    EXPECT_EQ(guard.card, 0) << "asks about slot 0 first";
    command(PALVO_CARD_DISCARD, 0, 0, 0, {}, true, kCurrentRevision);
    // Slot 0 is clean now, so the guard moves on to slot 1 and the manager stays open.
    continue_guard();
    EXPECT_EQ(guard.card, 1);
    EXPECT_TRUE(open);
    EXPECT_TRUE(save_now(1, {}));
    EXPECT_EQ(notice, "Memory Card 2 saved. Backups verified.");
    continue_guard();
    EXPECT_FALSE(open);
    EXPECT_TRUE(serve()) << "the quit goes on";
    EXPECT_FALSE(hold_close()) << "nothing unsaved is left";
}

TEST_F(CardFlows, ExportProposesASafeNameBesideTheCard) {
    cards[0].selected = 0;
    request_export(0);
    g_answer.chosen = 0;
    serve();
    EXPECT_EQ(g_answer.title, "Export PS1 save");
    EXPECT_EQ(g_answer.folder, "/c");
    // BESLES-01/../x becomes BESLES-01_.__x: each slash turns into an underscore, the first dot
    // stays and the dot right after it becomes an underscore.
    EXPECT_EQ(g_answer.file, "/c/BESLES-01_.__x.mcs");
    EXPECT_EQ(g_answer.extension, "mcs");
    EXPECT_TRUE(fake_->requests().empty()) << "cancelled: nothing sent";

    const struct {
        const char *name, *expected;
    } cases[] = {{"BESLES-01234SAVE", "BESLES-01234SAVE.mcs"}, {"..", "._.mcs"}, {"a\\b/c", "a_b_c.mcs"},
                 {"line\nfeed\x7f", "line_feed_.mcs"},        {"", "save.mcs"},  {"...x", "._.x.mcs"}};
    cardview::View no_file;
    // A dot is replaced only when the character just written is a dot: ...x gives a dot, an
    // underscore, then a dot again, since an underscore now precedes it. Separators and control
    // characters become underscores, and an empty name falls back to save.
    for (const auto &c : cases) {
        cardview::Save save;
        save.file_name = c.name;
        EXPECT_EQ(export_proposal(no_file, save).string(), c.expected) << c.name;
    }
}

TEST_F(CardFlows, ImportExportAndSaveAsReachTheServiceWithTheChosenFile) {
    request_import(1);
    g_answer.path = "/in/Z.mcs";
    serve();
    EXPECT_EQ(notice, "Save imported into the draft. Use Save Card to write changes.");
    cards[0].selected = 0;
    request_export(0);
    g_answer.path = "/out/A.mcs";
    serve();
    EXPECT_EQ(notice, "MCS exported. No card changed and no backup created.");
    request_save(1, true);
    g_answer.path = "/c/new.mcd";
    serve();
    // Choosing a file only sets the target; nothing is sent before the confirmation, which is why
    // two requests are counted below after three dialogs.
    EXPECT_TRUE(pending_save().active) << "Save Card As still asks to confirm";
    EXPECT_EQ(pending_save().target.string(), "/c/new.mcd");
    const std::vector<std::string> requests = fake_->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].find("op=4 card=1 "), std::string::npos);
    EXPECT_NE(requests[0].find(" path=/in/Z.mcs"), std::string::npos);
    EXPECT_NE(requests[1].find("op=5 card=0 arg=0 confirmed=0 value=0 "), std::string::npos);
    EXPECT_NE(requests[1].find(" path=/out/A.mcs"), std::string::npos);

    // command throws on a refusal, and the dialog's flow turns that into the notice, so no
    // exception reaches the caller of serve.
    fake_->scenario.failures[PALVO_CARD_IMPORT] = "Not a single save.";
    request_import(1);
    serve();
    EXPECT_EQ(notice, "Not a single save.");
}

TEST_F(CardFlows, OneDialogAtATimeAndADialogThatFailsSaysSo) {
    request_import(0);
    request_import(1);
    EXPECT_EQ(notice, "A file selection is already pending");
    g_answer.chosen = 0;
    g_answer.error = 2;
    serve();
    EXPECT_EQ(notice, "The Windows file dialog failed (code 2). No card was changed.");
    EXPECT_TRUE(fake_->requests().empty());

    // Without a desktop dialog the built-in browser takes the request, inside
    // the manager, proposing the same file.
    cards[0].selected = 0;
    request_export(0);
    // chosen is still 0, yet this one code is not reported as a failure: it sends the request to
    // the built-in browser.
    g_answer.error = LAUNCHER_FILE_DIALOG_NO_PROGRAM;
    serve();
    EXPECT_TRUE(g_picker.open);
    EXPECT_TRUE(g_picker.embedded);
    EXPECT_STREQ(g_picker.name, "/c/BESLES-01_.__x.mcs");
    builtin_picker_finish("/out/chosen");
    EXPECT_NE(fake_->requests().back().find(" path=/out/chosen.mcs"), std::string::npos)
        << "a name typed without its extension gets it";
}

TEST(CardPicker, StartsInAFolderOrBesideAProposedFile) {
    g_answer = Answer{};
    g_answer.chosen = 0;
    const std::string folder = ::testing::TempDir();
    // choose is called directly, with no manager or service open, and nothing is chosen, because
    // only the recorded starting point matters. An existing folder is taken whole and no name is
    // proposed.
    cardpicker::choose({cardpicker::kImportSave, folder}, fake_dialog, fake_error);
    EXPECT_EQ(g_answer.folder, folder);
    EXPECT_EQ(g_answer.file, "");
    EXPECT_EQ(g_answer.title, "Import PS1 save");
    const std::string huge = "/x/" + std::string(40000, 'n');
    cardpicker::choose({cardpicker::kSaveCardAs, huge}, fake_dialog, fake_error);
    EXPECT_EQ(g_answer.folder, "/x");
    EXPECT_EQ(g_answer.file, "") << "a start too long for the name field proposes nothing";
    EXPECT_EQ(g_answer.extension, "mcd");
    cardpicker::choose({cardpicker::kOpenCard, "/x/one.mcd"}, fake_dialog, fake_error);
    EXPECT_EQ(g_answer.folder, "/x");
    EXPECT_EQ(g_answer.file, "") << "a card to open is chosen anew, not offered again";
    cardpicker::choose({cardpicker::kSaveCardAs, "/x/one.mcd"}, fake_dialog, fake_error);
    EXPECT_EQ(g_answer.file, "/x/one.mcd");
    // The failure comes back as text in the result's error field, as there is no manager here to
    // show a notice.
    g_answer.error = 12345;
    EXPECT_EQ(cardpicker::choose({cardpicker::kOpenCard, ""}, fake_dialog, fake_error).error,
              "The Windows file dialog failed (code 12345). No card was changed.");
}

}  // namespace
