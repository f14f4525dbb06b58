// Texts that come from a peer or the service, in every netplay page, dialog
// and tooltip that shows one: a code point of the emoji sprites' range that
// comes with the text never shows as a sprite (it would pass for another
// emoji), while a real emoji in the text shows as its own sprite. The
// sprites are glyphs of the test font here, as the frame loop makes them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "fake_mod_provider.h"
#include "netplay/emoji_display.h"
#include "netplay/palvo_emoji.h"
#include "netplay_fixture.h"
#include "ui/netplay/emoji_glyphs.h"
#include "ui/netplay/netplay_modals.h"
#include "ui/netplay/netplay_pages.h"
#include "ui/netplay/netplay_session.h"

namespace {

// U+E000, the code point of the first sprite, then a red apple and a name.
const char kPeer[] = "\xEE\x80\x80\xF0\x9F\x8D\x8E" "Zed";
// These hold only for the order in which SetUp registers its two emoji: entry 0 is the grinning
// face at U+E000, entry 1 the apple at U+E001. The bytes EE 80 80 that open kPeer are U+E000 in
// UTF-8, so drawing them unfiltered would show the face.
const ImWchar kFirstSprite = 0xE000, kAppleSprite = 0xE001;

// Each test puts kPeer into one field at a time, draws, and calls expect_shown. The check cannot
// tell which text drew the apple, so a field used earlier has to be emptied before the next one is
// tried, unless the window name keeps the two apart.
class PeerTexts : public NetplayUi {
  protected:
    void SetUp() override {
        // The sprite tables are globals: an entry left by another test would move the apple off
        // U+E001 and fail the size check below.
        reset_sprites();
        if (!palvo_emoji_backend_available()) GTEST_SKIP() << "no colour emoji font";
        // The first sprite is a grinning face that no text here holds; the
        // second is the apple.
        g_emoji_px = 13;
        // Only the registering of the sprites matters here; the converted text in the buffer is
        // never read.
        char shown[32];
        emoji_display("\xF0\x9F\x98\x80", shown, sizeof shown);
        emoji_display("\xF0\x9F\x8D\x8E", shown, sizeof shown);
        ASSERT_EQ(g_emoji_sprites.size(), 2u);
        ASSERT_TRUE(g_emoji_sprites[0].ready && g_emoji_sprites[1].ready);
        ImGuiIO &io = ImGui::GetIO();
        // Build packs what the atlas has been given so far, so the sprite glyphs are reserved
        // first. The size is the 13 set in g_emoji_px above.
        ASSERT_TRUE(emoji_glyphs_reserve(io.Fonts, io.Fonts->Fonts[0], 13.0f));
        io.Fonts->Build();
        // Both flags are globals that outlive a test. A test that wants the room without its
        // game-image prompt sets the second one again after this.
        g_lobby_settings_synced = false;
        s_lobby_rom_dismissed = false;
    }
    // GoogleTest runs this even when SetUp skipped the test, so the sprite globals are left empty
    // either way.
    void TearDown() override { reset_sprites(); }
    static void reset_sprites() {
        g_emoji_sprites.clear();
        g_emoji_lookup.clear();
        g_emoji_px = 0;
        g_emoji_sprite_bytes = 0;
        g_emoji_atlas_dirty = false;
    }

    // The last frame (or its windows named with `window`) showed the apple
    // and never the first sprite.
    static void expect_shown(const std::string &what, const char *window = nullptr) {
        // The first check alone would also pass on a frame that drew nothing. The apple, which
        // comes from the same kPeer, proves that the text reached the screen.
        EXPECT_TRUE(drawn_codepoint(kFirstSprite, window).empty()) << what << ": the outside U+E000 drew a sprite";
        EXPECT_FALSE(drawn_codepoint(kAppleSprite, window).empty()) << what << ": the apple is not drawn";
    }

    // Moves the pointer from `from` to `to` until a tooltip that shows the
    // apple is drawn; false when none is.
    bool hover_to_tooltip(const std::function<void()> &body, ImVec2 from, ImVec2 to) {
        // 81 frames with both ends included: a sweep of 160 pixels moves 2 pixels a frame, one of
        // 60 pixels 0.75, so a narrow item is not jumped over.
        for (int i = 0; i <= 80; ++i) {
            const float t = float(i) / 80.0f;
            gui.frame(body, ImVec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
            // Stopping at once leaves the pointer on the item and the tooltip in the last frame,
            // which is what the callers go on to check or click.
            if (!drawn_codepoint(kAppleSprite, "##Tooltip").empty()) return true;
        }
        return false;
    }

    // A model that can launch (its game image is a readable file), in a
    // room the local player Ada hosts.
    void enter_room() {
        testfs::write_file(dir.file("game.nds"), std::string(4096, 'g'));
        // The model is initialised from settings and descriptor here, so a test that changes
        // either does so before it calls enter_room.
        launcher_model_init(m.get(), &settings, &descriptor, dir.file("game.nds").c_str());
        fake.in_room = 1;
        fake.local_host = 1;
        fake.room_size = 4;
        // Ada is members[0]; a peer a test adds afterwards is members[1].
        fake.members = {FakeNetplay::seated("Ada", 0, -1, true, true)};
        fake.calls.clear();
    }
    // Two frames by default, because ImGui hides a popup or window that sizes itself to its
    // contents in the frame it first appears, and the checks read only the last frame.
    void room(int frames = 2) { draw([&] { draw_lobby(m.get(), &theme); }, frames); }
    std::function<void()> page = [this] { draw_lobby(m.get(), &theme); };
};

TEST_F(PeerTexts, SeatsSpectatorsAndStatusLinesOfTheRoom) {
    enter_room();
    fake.members.push_back(FakeNetplay::seated(kPeer, 1, 40, false, false));
    room();
    expect_shown("a seat's name");

    fake.spectator_table = 1;
    fake.spectator_places = 4;
    fake.spectator_first = 8;
    // The peer is replaced, not added a second time: its old seat would still draw the apple. With
    // spectators starting at 8 and 4 places, 8 is the first of places 8 to 11.
    fake.members[1] = FakeNetplay::seated(kPeer, 8, 40, false, false, true, true);
    room();
    expect_shown("a spectator's name");

    // With the peer gone from the members, only the status line can draw the apple.
    fake.members.pop_back();
    std::string status = std::string("Could not ask ") + kPeer + " to swap seats.";
    np_set_status(m.get(), status.c_str());
    room();
    expect_shown("the room's status line");
    // The status is not set again: the same text in the model is now drawn by the browser page
    // instead of the room.
    fake.in_room = 0;
    m->np_mode = 1;
    m->np_browser_active = 1;
    draw([&] { draw_netplay(m.get(), &theme); }, 2);
    expect_shown("the browser's status line");
}

TEST_F(PeerTexts, PlayStationCardNoteAndItsTooltip) {
    descriptor.console_name = "PLAYSTATION";
    descriptor.console_key = "psx";
    settings.memcard_enabled[0] = 1;
    enter_room();
    // An open modal would keep the room's items from being hovered, and the tooltip below needs
    // the hover.
    s_lobby_rom_dismissed = true;
    // Does nothing when called; the test only needs the table to offer the function.
    fake.table.report_memcard = [](void *, int32_t, int32_t) {};
    PalvoLauncherCNetplayMember p2 = FakeNetplay::seated(kPeer, 1, 40, false, false);
    p2.card_capable = p2.has_card = p2.card_offered = 1;
    fake.members.push_back(p2);
    room();
    // The seat row and the note under the table both name P2.
    EXPECT_EQ(drawn_codepoint(kAppleSprite).size(), 2u);
    expect_shown("P2's card note");
    const ImVec2 name = drawn_at("Zed");
    ASSERT_GT(name.x, 0.0f);
    ASSERT_TRUE(hover_to_tooltip(page, ImVec2(name.x, name.y), ImVec2(name.x + 160.0f, name.y)));
    expect_shown("P2's card tooltip", "##Tooltip");
}

TEST_F(PeerTexts, LobbyModsPlanTooltipStatusAndTransferError) {
    FakeModProvider mods;
    descriptor.mod_provider = &mods.table;
    enter_room();
    // Ada turns from host into guest, and Bo hosts. The fake's own flag and the member's flag are
    // changed together so that they agree.
    fake.local_host = 0;
    fake.members[0].is_host = 0;
    fake.members.push_back(FakeNetplay::seated("Bo", 1, 40, false, true));
    PalvoLauncherCNetplayPlanEntry e{};
    std::snprintf(e.id, sizeof e.id, "pack");
    std::snprintf(e.version, sizeof e.version, "1.0");
    std::snprintf(e.title, sizeof e.title, "%s", kPeer);
    fake.plan = {e};
    fake.downloads = 1;
    m->np_lobby_mods_modal = 1;
    s_lobby_rom_dismissed = true;
    room();
    expect_shown("a plan entry's title", "Lobby Mods");

    // From here on each step empties the field that held kPeer before it fills the next, so a pass
    // cannot come from the earlier text.
    fake.plan[0].title[0] = '\0';
    std::snprintf(fake.plan[0].note, sizeof fake.plan[0].note, "%s", kPeer);
    room();
    expect_shown("a plan entry's note", "Lobby Mods");

    fake.plan[0].note[0] = '\0';
    fake.plan[0].installed = 1;
    // kPeer stands on the second line, so the text after a line feed is covered too.
    std::snprintf(fake.plan[0].host_runs, sizeof fake.plan[0].host_runs, "turbo\n%s", kPeer);
    room();
    expect_shown("what the host runs", "Lobby Mods");

    // The download arrow's tooltip and the status a refused download
    // leaves name the mod.
    fake.plan[0].host_runs[0] = '\0';
    std::snprintf(fake.plan[0].title, sizeof fake.plan[0].title, "%s", kPeer);
    room();
    const ImGuiWindow *list = HeadlessImGui::window_named("##lobby_plan_list");
    ASSERT_NE(list, nullptr);
    const std::vector<ImVec2> title = drawn_codepoint(kAppleSprite, "##lobby_plan_list");
    ASSERT_FALSE(title.empty());
    const float right = list->Pos.x + list->Size.x;
    // The arrow's exact place is not known, so the sweep covers the last 60 pixels of the list at
    // the height of the row's title.
    ASSERT_TRUE(hover_to_tooltip(page, ImVec2(right - 60.0f, title[0].y), ImVec2(right, title[0].y)));
    expect_shown("the download arrow's tooltip", "##Tooltip");
    // Makes the fake refuse the download. The click goes where the sweep stopped, which is on the
    // arrow.
    fake.download_entry_result = 1;
    const ImVec2 arrow = ImGui::GetIO().MousePos;
    gui.click(page, arrow);
    ASSERT_NE(std::string(m->mod_status).find("Could not start the download for"), std::string::npos) << m->mod_status;
    room();
    expect_shown("the mods status line", "Lobby Mods");

    // The plan's title and the status both hold kPeer by now; both go, so that only the transfer
    // error is left to show it.
    fake.plan.clear();
    m->mod_status[0] = '\0';
    fake.transfer_error = kPeer;
    room();
    expect_shown("a failed transfer", "Lobby Mods");
}

TEST_F(PeerTexts, ModFilesDialogNamesTheModOfEachFile) {
    FakeModScenario scenario;
    // The mod "pack" and its "turbo" are the names the plan entry gives below in id and
    // needed_files, so the dialog has a file to ask for.
    scenario.resources.push_back(FakeModResource{"pack", "turbo", FakeModProvider::resource("disc", "Disc", "file", 1)});
    FakeModProvider mods(scenario);
    descriptor.mod_provider = &mods.table;
    enter_room();
    PalvoLauncherCNetplayPlanEntry e{};
    std::snprintf(e.id, sizeof e.id, "pack");
    std::snprintf(e.title, sizeof e.title, "%s", kPeer);
    std::snprintf(e.needed_files, sizeof e.needed_files, "turbo");
    e.installed = 1;
    fake.plan = {e};
    room();
    // No flag of the test opens this dialog; drawing the room does.
    ASSERT_TRUE(imgui_popup_open("Mod files needed"));
    expect_shown("the mod a file is for", "Mod files needed");
}

TEST_F(PeerTexts, LobbySettingsRoomInfoAndConnectionType) {
    enter_room();
    fake.table.room_info = [](void *, char *buffer, int32_t capacity) -> int32_t {
        std::snprintf(buffer, size_t(capacity), "relay %s", kPeer);
        return 1;
    };
    m->np_room_info_modal = 1;
    room();
    expect_shown("the match relay", "Lobby Settings");

    // Takes the relay line out of the dialog, which stays open, so the apple has to come from the
    // connection type.
    fake.table.room_info = nullptr;
    fake.table.connection_type_count = [](void *) -> int32_t { return 1; };
    // The id 3 is the one get_connection_type returns below, which makes this entry the current
    // choice. kPeer has static storage, so the returned pointer stays valid.
    fake.table.connection_type_get = [](void *, int32_t, int32_t *id) -> const char * {
        *id = 3;
        return kPeer;
    };
    fake.table.get_connection_type = [](void *) -> int32_t { return 3; };
    room();
    expect_shown("the connection type shown", "Lobby Settings");
    imgui_activate("Lobby Settings", {"##connection_type"});
    room(2);
    expect_shown("the connection types listed", "##Combo_");
}

TEST_F(PeerTexts, AutomatchQueuesAndTheMatchOffer) {
    init();
    auto modal = [&] { draw_netplay_automatch_modal(m.get(), &theme); };
    fake.queues.push_back(FakeNetplay::queue("casual", kPeer, "Best of one"));
    fake.queues.push_back(FakeNetplay::queue("ranked", "Ranked", kPeer));
    m->np_automatch_modal = 1;
    draw(modal, 2);
    // One apple from the first queue's label and one from the second's description; expect_shown
    // alone would pass with either missing.
    EXPECT_EQ(drawn_codepoint(kAppleSprite, "Automatch").size(), 2u) << "a label and a description";
    expect_shown("the automatch list", "Automatch");
    fake.queues = {FakeNetplay::queue("ranked", "Ranked", "Best of three")};
    std::snprintf(fake.queues[0].release, sizeof fake.queues[0].release, "%s", kPeer);
    draw(modal, 2);
    expect_shown("a queue's release", "Automatch");

    // Two frames without the flag let the list close before the offer's dialog is drawn.
    m->np_automatch_modal = 0;
    draw(modal, 2);
    fake.automatch_state = 2;
    fake.has_offer = 1;
    std::snprintf(fake.offer.name, sizeof fake.offer.name, "Rival");
    std::snprintf(fake.offer.handle, sizeof fake.offer.handle, "%s", kPeer);
    draw(modal, 2);
    expect_shown("the opponent's handle", "Match found");
    fake.offer.handle[0] = '\0';
    std::snprintf(fake.offer.queue, sizeof fake.offer.queue, "%s", kPeer);
    draw(modal, 2);
    expect_shown("the offer's queue", "Match found");
}

TEST_F(PeerTexts, SignInTextsOnEveryPage) {
    init();
    fake.signin = 2;
    fake.account_name = "Ada";
    fake.account_handle = kPeer;
    m->np_name_modal = 1;
    auto player = [&] { draw_netplay_player_modal(m.get(), &theme); };
    draw(player, 2);
    expect_shown("the account handle", "Player Name");

    fake.signin = 3;
    fake.signin_error = kPeer;
    draw(player, 2);
    expect_shown("the sign-in error in Player Name", "Player Name");
    // The dialog is closed and drawn out first: the page checks that follow look through all
    // windows, where its apple would count as the page's.
    m->np_name_modal = 0;
    draw(player, 2);

    draw([&] { draw_netplay_mode_page(m.get(), &theme); }, 2);
    expect_shown("the sign-in error on the mode page");
    draw([&] { draw_netplay_signin_page(m.get(), &theme); }, 2);
    expect_shown("the sign-in error on the sign-in page");
}

TEST_F(PeerTexts, PlayerMenuAndReportDialog) {
    enter_room();
    m->np_mode = 2;
    PalvoLauncherCNetplayChatLine line = FakeNetplay::chat_line(kPeer, "buy gold", 1);
    std::snprintf(line.account_id, sizeof line.account_id, "acc-zed");
    std::snprintf(line.message_id, sizeof line.message_id, "msg-1");
    fake.lobby_chat = {line};
    room();
    const ImGuiWindow *log = HeadlessImGui::window_named("/##chat_log");
    ASSERT_NE(log, nullptr);
    // ImGui hashes the id from the window's name and the ids pushed in it, so these parts have to
    // match what the chat log pushes for its line.
    const ImGuiID menu = imgui_item_id(log->Name, {1, -1, "##player_menu"});
    gui.frame([&] {
        // The popup is opened by id inside a frame, without a click on the name, and the page then
        // draws the menu in that frame.
        ImGui::OpenPopupEx(menu);
        page();
    });
    room(1);
    char popup[32];
    // ImGui names a popup's window after its id in eight hex digits: 8 characters, 8 digits and
    // the terminator take 17 of the 32 bytes.
    std::snprintf(popup, sizeof popup, "##Popup_%08x", menu);
    ASSERT_TRUE(imgui_popup_open(popup));
    expect_shown("the player menu", popup);

    imgui_activate(popup, {"Report Message..."});
    room(1);
    // The menu item only sets this flag; the dialog is drawn by its own function below.
    ASSERT_EQ(m->np_report_modal, 1);
    draw([&] { draw_netplay_report_modal(m.get(), &theme); }, 2);
    expect_shown("the report dialog", "Report Message");
}

TEST_F(PeerTexts, AdvertisedAddressLabels) {
    init();
    m->np_mode = 1;
    // The first address is the one the closed field shows, so the peer's label goes there. The
    // second has no emoji and cannot satisfy the check.
    fake.addresses = {FakeNetplay::address("10.0.0.2", kPeer), FakeNetplay::address("192.168.7.5", "Wi-Fi")};
    footer_host_lobby(m.get());
    ASSERT_EQ(m->np_host_modal, 1);
    auto modal = [&] { draw_netplay_host_modal(m.get(), &theme); };
    draw(modal, 2);
    expect_shown("the address shown", "Host Lobby");
    // The open list is a window of its own, so the next check looks in the combo's popup and not
    // in the dialog, where the closed field still shows the apple.
    imgui_activate("Host Lobby", {"##host_lan_conn", "##host_ip"});
    draw(modal, 2);  // a list sized to its entries shows from its second frame
    expect_shown("the addresses listed", "##Combo_");
}

}  // namespace
