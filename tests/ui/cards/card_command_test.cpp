// The launcher's side of the card service contract: the copy it keeps of a
// slot whatever the service reports, and the requests it sends for each
// operation, with both slots read again after every success and nothing
// changed after a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_card_service.h"
#include "ui/cards/card_manager_ui.h"

namespace {

using card_manager_ui::cards;
using card_manager_ui::command;
using card_manager_ui::kCurrentRevision;

// The record stores name as a bare pointer, twice, so the caller's text must outlive the record.
// Fields not set here are zero.
CardServiceSave save_record(const char *name) {
    CardServiceSave s{};
    s.file_name = name;
    s.title = name;
    s.region = "";
    s.game_id = "";
    s.raw_title = "";
    s.block_count = 1;
    return s;
}

TEST(CardView, CountsAndTextsStayWithinWhatTheyCanHold) {
    std::vector<CardServiceSave> saves(20, save_record("SAVE"));
    saves[0].icon_frame_count = 7;
    saves[0].block_count = 900;
    saves[0].icon_frames[2][3] = 77;
    // A title that runs past every limit without a terminator in reach, cut
    // inside a two-byte character.
    std::string long_title(300, 'a');
    // Writes the pair C3 A9 over all 300 bytes: i runs 1, 3, up to 299, giving 150 two-byte
    // characters that each start at an even offset. A cut at 255 would split one and a cut at 254
    // would not, so an even size shows that no character was broken.
    for (size_t i = 1; i < long_title.size(); i += 2) {
        long_title[i - 1] = char(0xC3);
        long_title[i] = char(0xA9);
    }
    saves[1].title = long_title.c_str();
    saves[1].file_name = nullptr;

    CardServiceView report{};
    report.path = "/cards/one.mcd";
    report.note = "";
    report.loaded = 1;
    // Above the range; with the -4 further down it shows free_blocks held to 0 through 15.
    report.free_blocks = 99;
    report.used_blocks = 0x8000;  // only the bit past the fifteen blocks
    report.save_count = saves.size();
    report.saves = saves.data();

    cardview::View view;
    // Set before the first report: index 3 fits a list of fifteen and stays, then falls outside a
    // list of two and becomes -1.
    view.selected = 3;
    cardview::take_report(&view, report);
    ASSERT_EQ(view.card.saves.size(), 15u) << "a directory holds fifteen saves";
    EXPECT_EQ(view.card.saves[0].icon_frames.size(), 3u);
    EXPECT_EQ(view.card.saves[0].icon_frames[2][3], 77);
    EXPECT_EQ(view.card.saves[0].block_count, 15u);
    EXPECT_LT(view.card.saves[1].title.size(), 256u);
    EXPECT_EQ(view.card.saves[1].title.size() % 2, 0u) << "cut between characters";
    EXPECT_EQ(view.card.saves[1].file_name, "");
    EXPECT_EQ(view.card.free_blocks, 15);
    for (bool used : view.card.used) EXPECT_FALSE(used);
    EXPECT_TRUE(view.card.notes.empty()) << "an empty note is no note";
    EXPECT_EQ(view.selected, 3) << "a selection inside the list stays";
    EXPECT_EQ(cardview::utf8_bytes(view.path), "/cards/one.mcd");

    report.save_count = 2;
    cardview::take_report(&view, report);
    EXPECT_EQ(view.selected, -1);
    // A count of five with no array behind it has to read as an empty list, without the pointer
    // being followed.
    report.saves = nullptr;
    report.save_count = 5;
    report.free_blocks = -4;
    cardview::take_report(&view, report);
    EXPECT_TRUE(view.card.saves.empty());
    EXPECT_EQ(view.card.free_blocks, 0);
}

class CardCommands : public ::testing::Test {
  protected:
    // The log is cleared last, so the entries a test counts come from its own commands and not
    // from opening the two cards.
    void SetUp() override {
        FakeCardScenario s;
        s.cards["/c/one.mcd"].saves = {save("A"), save("B", 2)};
        s.cards["/c/two.mcd"].saves = {save("C")};
        fake_ = std::make_unique<FakeCardService>(s);
        card_manager_ui::open_manager(&fake_->table, "/c/one.mcd", "/c/two.mcd");
        ASSERT_TRUE(card_manager_ui::open);
        fake_->log.clear();
    }
    // The manager's state is global, so each test closes it. This runs while fake_ is still alive,
    // because the fixture's members are destroyed only after TearDown.
    void TearDown() override { card_manager_ui::shutdown(); }

    static FakeCardSave save(const char *title, uint32_t blocks = 1) {
        FakeCardSave s;
        s.title = title;
        s.file_name = std::string("BESLES-") + title;
        s.blocks = blocks;
        return s;
    }
    // Reads the launcher's copy of the slot, not the service's draft, which the fake's
    // draft_titles gives. Titles are joined by commas, as in A,B, and a slot without saves gives
    // an empty string.
    std::string titles(int slot) const {
        std::string out;
        for (const cardview::Save &s : cards[slot].card.saves) out += (out.empty() ? "" : ",") + s.title;
        return out;
    }

    std::unique_ptr<FakeCardService> fake_;
};

TEST_F(CardCommands, EachOperationSendsItsFieldsAndBothSlotsAreReadAgain) {
    // Read before any command, since the rows below are stated relative to these and depend on
    // running in order. The copy raises slot 1 to r1 + 1 and leaves slot 0 at r0; the import
    // raises slot 0 to r0 + 1, where the export, the backup folder and the save find it.
    const uint64_t r0 = cards[0].revision, r1 = cards[1].revision;
    struct Case {
        PalvoCardOp op;
        int card, arg;
        uint64_t value;
        const char *path;
        bool confirmed;
        uint64_t revision;
        std::string expected;
    } cases[] = {
        {PALVO_CARD_COPY, 0, 1, 1, "", false, r0,
         "op=2 card=0 arg=1 confirmed=0 value=1 revision=" + std::to_string(r0) + " path="},
        {PALVO_CARD_DELETE, 1, 0, 0, "", true, kCurrentRevision,
         "op=3 card=1 arg=0 confirmed=1 value=0 revision=" + std::to_string(r1 + 1) + " path="},
        {PALVO_CARD_IMPORT, 0, 0, 0, "/in/SAVE.mcs", false, kCurrentRevision,
         "op=4 card=0 arg=0 confirmed=0 value=0 revision=" + std::to_string(r0) + " path=/in/SAVE.mcs"},
        {PALVO_CARD_EXPORT, 0, 0, 2, "/out/B.mcs", false, r0 + 1,
         "op=5 card=0 arg=0 confirmed=0 value=2 revision=" + std::to_string(r0 + 1) + " path=/out/B.mcs"},
        {PALVO_CARD_SET_SECONDARY_BACKUP, 0, 0, 0, "/backups/b", false, kCurrentRevision,
         "op=9 card=0 arg=0 confirmed=0 value=0 revision=" + std::to_string(r0 + 1) + " path=/backups/b"},
        {PALVO_CARD_SAVE, 0, 0, 0, "", true, kCurrentRevision,
         "op=6 card=0 arg=0 confirmed=1 value=0 revision=" + std::to_string(r0 + 1) + " path="},
    };
    for (const Case &c : cases) {
        fake_->log.clear();
        // command takes value before arg, the reverse of their order in Case; both are integers,
        // so a swap would still compile. With kCurrentRevision the request carries the slot's
        // revision at that moment.
        command(c.op, c.card, c.value, c.arg, c.path, c.confirmed, c.revision);
        ASSERT_EQ(fake_->log.size(), 3u) << c.expected;
        EXPECT_EQ(fake_->log[0], "execute " + c.expected);
        EXPECT_EQ(fake_->log[1], "view 0");
        EXPECT_EQ(fake_->log[2], "view 1");
    }
    EXPECT_EQ(titles(0), "A,B,Imported SAVE.mcs");
    EXPECT_EQ(titles(1), "B") << "B was copied over, then C deleted";
    EXPECT_FALSE(cards[0].dirty) << "saved";
    EXPECT_EQ(fake_->backups[1], "/backups/b");
}

TEST_F(CardCommands, ACopyOnSlotZeroRefreshesTheDestination) {
    command(PALVO_CARD_COPY, 0, 1, 1, {}, false, kCurrentRevision);
    EXPECT_EQ(titles(1), "C,B");
    EXPECT_TRUE(cards[1].dirty);
    // C takes one block and B two, so 15 - 3 = 12 are free, blocks 0 to 2 are used and block 3 is
    // the first free one.
    EXPECT_EQ(cards[1].card.free_blocks, 12);
    EXPECT_TRUE(cards[1].card.used[2]);
    EXPECT_FALSE(cards[1].card.used[3]);
}

TEST_F(CardCommands, AFailureShowsTheServicesTextAndChangesNothing) {
    // The failure stays set for this operation, so the second delete below fails as well.
    fake_->scenario.failures[PALVO_CARD_DELETE] = "The card is locked.";
    cards[0].selected = 1;
    const cardview::View before = cards[0];
    try {
        command(PALVO_CARD_DELETE, 0, 1, 0, {}, true, kCurrentRevision);
        FAIL() << "no failure";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "The card is locked.");
    }
    EXPECT_EQ(fake_->requests().size(), 1u);
    EXPECT_EQ(fake_->log.size(), 1u) << "nothing is read again";
    EXPECT_EQ(titles(0), "A,B");
    EXPECT_EQ(cards[0].revision, before.revision);
    EXPECT_EQ(cards[0].selected, 1);

    // Whatever the service wrote, its text is read within the buffer.
    fake_->scenario.unterminated_errors = true;
    try {
        command(PALVO_CARD_DELETE, 0, 1, 0, {}, true, kCurrentRevision);
        FAIL() << "no failure";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()), std::string(1023, 'E'));
    }
}

TEST_F(CardCommands, AViewThatIsNotGivenKeepsTheSlotsCopy) {
    fake_->scenario.views_fail = true;
    // Only the reading back fails here: the import itself succeeds, so command returns without
    // throwing even though neither slot could be refreshed.
    command(PALVO_CARD_IMPORT, 1, 0, 0, "/in/X.mcs", false, kCurrentRevision);
    EXPECT_EQ(titles(1), "C") << "the service's draft changed, the copy stays as last reported";
    EXPECT_EQ(fake_->draft_titles(1), "C,Imported X.mcs");
}

TEST(CardManagerOpen, WithoutAServiceOrACardTheManagerSaysWhy) {
    // There is no fixture here, so the manager is first brought to the state without a service
    // that the next line depends on.
    card_manager_ui::shutdown();
    EXPECT_THROW(command(PALVO_CARD_OPEN, 0, 0, 0, {}, false, kCurrentRevision), std::runtime_error);
    EXPECT_FALSE(card_manager_ui::service_usable(nullptr));
    CardServiceApi other{};
    other.version = 2;
    EXPECT_FALSE(card_manager_ui::service_usable(&other));

    FakeCardScenario s;
    s.create_fails = true;
    {
        FakeCardService fake(s);
        card_manager_ui::open_manager(&fake.table, "", "");
        EXPECT_EQ(card_manager_ui::notice, "Cannot create card service");
        EXPECT_FALSE(card_manager_ui::open);
    }
    s.create_fails = false;
    // Only the second path exists, so slot 0 fails to open while slot 1 loads an empty card, which
    // leaves its selection at -1.
    s.cards["/c/two.mcd"] = FakeCard{};
    FakeCardService fake(s);
    card_manager_ui::open_manager(&fake.table, "/c/gone.mcd", "/c/two.mcd");
    EXPECT_TRUE(card_manager_ui::open) << "the manager opens all the same";
    EXPECT_EQ(card_manager_ui::notice, "No card at /c/gone.mcd");
    EXPECT_EQ(cards[0].message, "No card at /c/gone.mcd");
    EXPECT_EQ(cardview::utf8_bytes(cards[0].path), "/c/gone.mcd");
    EXPECT_TRUE(cards[1].loaded);
    EXPECT_EQ(cards[1].selected, -1);
    // Has to come before fake goes out of scope, since the manager still uses its table; destroy
    // is the last call the service sees.
    card_manager_ui::shutdown();
    EXPECT_EQ(fake.log.back(), "destroy");
    EXPECT_FALSE(cards[1].loaded);
}

}  // namespace
