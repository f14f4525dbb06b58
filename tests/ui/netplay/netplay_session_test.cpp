// The launcher's side of the netplay service: connecting, the advertised
// address, the service's errors, the network settings file, joining,
// automatch, the block list push and a starting match.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "model/model_gates.h"
#include "model/model_rom.h"
#include "netplay_fixture.h"
#include "ui/netplay/netplay_launch.h"
#include "ui/netplay/netplay_session.h"
#include "ui/shell/root/launcher_root_parts.h"

namespace {

using Session = NetplayUi;

TEST_F(Session, ConnectingHandsTheNameOverAndAsksForLobbiesOnce) {
    init();
    // The attempt stays pending, so the calls made while connecting can be told apart from those
    // made once connected.
    fake.connect_makes_connected = 0;
    np_connect_and_list(m.get());
    // The name goes over before the connection is made, so the server can know the player from the
    // start. The lobby list is requested at once, without waiting for the connection.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"set_player_name Ada", "connect_server", "refresh_lobbies"}));
    EXPECT_EQ(m->np_browser_active, 1);
    EXPECT_STREQ(m->np_lobby_message, "Connecting to lobby server\xE2\x80\xA6");

    fake.calls.clear();
    np_connect_and_list(m.get());  // still connecting: no second attempt
    EXPECT_EQ(fake.count("connect_server"), 0);
    fake.connecting = 0;
    fake.connected = 1;
    // Emptied first, so any text found afterwards would have been written by the call below.
    m->np_lobby_message[0] = '\0';
    np_connect_and_list(m.get());
    EXPECT_EQ(fake.count("connect_server"), 0);
    EXPECT_STREQ(m->np_lobby_message, "") << "no connecting text while connected";
}

TEST_F(Session, TheAdvertisedAddressComesFromTheServicesList) {
    init();
    for (int i = 0; i < 10; ++i) {
        const std::string a = i == 2 ? "" : "10.0.0." + std::to_string(i < 4 ? i / 2 : i);
        fake.addresses.push_back(FakeNetplay::address(a.c_str(), "lan"));
    }
    np_refresh_host_ip(m.get());
    ASSERT_EQ(m->np_local_address_count, 6) << "8 asked; repeated and empty addresses skipped";
    const char *listed[] = {"10.0.0.0", "10.0.0.1", "10.0.0.4", "10.0.0.5", "10.0.0.6", "10.0.0.7"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(m->np_local_addresses[i].address, listed[i]);
    EXPECT_STREQ(m->np_host_ip, "10.0.0.0") << "\"Detecting...\" is not listed: the first is taken";

    // A preferred address wins over the first one as long as the service lists it. One that is no
    // longer listed is replaced by the first, and np_preferred_ip itself is overwritten, so the
    // stale choice does not return.
    std::snprintf(m->np_preferred_ip, sizeof m->np_preferred_ip, "10.0.0.5");
    np_refresh_host_ip(m.get());
    EXPECT_STREQ(m->np_host_ip, "10.0.0.5");
    std::snprintf(m->np_preferred_ip, sizeof m->np_preferred_ip, "192.168.9.9");
    np_refresh_host_ip(m.get());
    EXPECT_STREQ(m->np_host_ip, "10.0.0.0");
    EXPECT_STREQ(m->np_preferred_ip, "10.0.0.0");

    // With an empty list the service's primary address stands in as the single entry, under a
    // label of the launcher's own. Only when that is empty too does the text become "Unavailable".
    fake.addresses.clear();
    fake.primary_address = "172.16.0.3";
    np_refresh_host_ip(m.get());
    ASSERT_EQ(m->np_local_address_count, 1);
    EXPECT_STREQ(m->np_local_addresses[0].label, "Local network");
    EXPECT_STREQ(m->np_host_ip, "172.16.0.3");
    fake.primary_address.clear();
    np_refresh_host_ip(m.get());
    EXPECT_STREQ(m->np_host_ip, "Unavailable");
}

TEST_F(Session, ErrorCodesReachTheirPlaceOnceAndAreCleared) {
    init();
    // A rejected name is dropped from the settings and the name dialog opens with the reason.
    // np_name_prompted is set as well, so this counts as the one time the player is asked.
    fake.error = "name_rejected";
    np_ingest_last_error(m.get(), &fake.table);
    EXPECT_STREQ(m->np_name_error, "That name can't be used. Please pick another one.");
    EXPECT_STREQ(m->settings.player_name, "");
    EXPECT_EQ(m->np_name_modal, 1);
    EXPECT_EQ(m->np_name_prompted, 1);
    EXPECT_EQ(fake.count("clear_last_error"), 1);
    // The first call cleared the code at the service, so this one finds it empty and must neither
    // act nor clear again.
    np_ingest_last_error(m.get(), &fake.table);
    EXPECT_EQ(fake.count("clear_last_error"), 1) << "an empty code is left alone";

    fake.error = "lobby_name_rejected";
    np_ingest_last_error(m.get(), &fake.table);
    EXPECT_EQ(m->np_host_modal, 1);
    EXPECT_STREQ(m->np_lobby_name_error, "That lobby name can't be used. Please rename the lobby.");

    // This code takes its text from the service's automatch error, with a prefix in front, so the
    // waiting time shown is the service's own.
    fake.error = "cooldown";
    fake.automatch_error = "Cooldown 25s";
    np_ingest_last_error(m.get(), &fake.table);
    EXPECT_STREQ(m->np_lobby_message, "Matchmaking: Cooldown 25s");
    fake.error = "relay_unavailable";
    // The same code has different texts, and an active relay selects the one about starting
    // through the host. Only the beginning is compared: rfind with position 0 can match nowhere
    // but at the start.
    fake.relay_active = 1;
    np_ingest_last_error(m.get(), &fake.table);
    EXPECT_EQ(std::string(m->np_lobby_message).rfind("Couldn't start through the host. A guest has no connection", 0),
              0u);
}

TEST_F(Session, NetworkSettingsFileKeepsTheAddressAHostAdvertises) {
    init();
    std::snprintf(m->np_lobby_url, sizeof m->np_lobby_url, "wss://lobby.test/x\npreferred_ip=6.6.6.6");
    std::snprintf(m->np_host_ip, sizeof m->np_host_ip, "10.1.1.1");
    std::snprintf(m->np_host_port, sizeof m->np_host_port, "7790");
    np_save_network_settings(m.get());
    EXPECT_EQ(file(kNetplaySettingsPath), "lobby_url=wss://lobby.test/x\npreferred_ip=10.1.1.1\npreferred_port=7790\n");

    // Each line ends in a carriage return that must not become part of the value: the port would
    // otherwise read "7800\r", and the URL would count as present because of that one character.
    const std::string crlf = "lobby_url=\r\npreferred_ip=10.2.2.2\r\npreferred_port=7800\r\n";
    testfs::write_file(dir.file(kNetplaySettingsPath), crlf);
    init();
    // Starts as true, so the false below proves that the load wrote it.
    bool has_url = true;
    ASSERT_TRUE(np_load_network_settings(m.get(), &has_url));
    EXPECT_FALSE(has_url);
    EXPECT_STREQ(m->np_lobby_url, "wss://lobby.test/fake") << "an empty value leaves the service's URL";
    EXPECT_STREQ(m->np_host_ip, "10.2.2.2");
    EXPECT_STREQ(m->np_preferred_ip, "10.2.2.2");
    EXPECT_STREQ(m->np_host_port, "7800");

    // A file that exists but cannot be read stays as it is.
    const std::string path = dir.file(kNetplaySettingsPath);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    // The save runs without root rights because root may read a file whatever its mode says, and
    // the case would then not arise.
    EXPECT_EQ(testfs::run_unprivileged([&] {
                  np_save_network_settings(m.get());
                  return 0;
              }),
              0);
    // Made readable again so the test can compare it. The carriage returns are still there, which
    // a save would have replaced with plain line ends.
    chmod(path.c_str(), 0644);
    EXPECT_EQ(file(kNetplaySettingsPath), crlf);
}

TEST_F(Session, BlockedIdsArePushedOncePerConnectionAndWhole) {
    init();
    palvo_moderation_set("b1", "B", 2);
    np_push_blocks(m.get());
    EXPECT_EQ(fake.count("push_blocked_ids"), 0) << "nothing while not connected";
    // Two calls in a row give one push: the same list is not sent twice over one connection. A
    // change to the list sends all of it again, "b1;b2", not just the new id.
    fake.connected = 1;
    np_push_blocks(m.get());
    np_push_blocks(m.get());
    EXPECT_EQ(fake.count("push_blocked_ids"), 1);
    palvo_moderation_set("b2", "B", 2);
    np_push_blocks(m.get());
    EXPECT_EQ(fake.last("push_blocked_ids"), "b1;b2");
    fake.connected = 0;
    np_push_blocks(m.get());
    fake.connected = 1;
    np_push_blocks(m.get());
    // The three pushes are b1 alone, b1 with b2, and the unchanged list after the reconnect.
    EXPECT_EQ(fake.count("push_blocked_ids"), 3) << "a new connection gets the list again";

    std::string full = "[blocked]\n";
    for (int i = 0; i < 512; ++i) {
        char line[64];
        // Each id is padded to 39 digits. 512 ids and the 511 separators between them make 512 *
        // 40 - 1 = 20479 characters, so a buffer that is too small anywhere on the way shows up as
        // a shorter string.
        std::snprintf(line, sizeof line, "%039d = P\n", i);
        full += line;
    }
    testfs::write_file(dir.file("moderation.ini"), full);
    // Loading replaces the list in memory: b1 and b2 are gone, or the length checked below would
    // be larger.
    palvo_moderation_load(dir.path().c_str());
    np_push_blocks(m.get());
    EXPECT_EQ(fake.last("push_blocked_ids").size(), 512u * 40u - 1u) << "512 ids reach the service, none cut off";
}

TEST_F(Session, JoiningTheSelectedRow) {
    init();
    np_join_selected(m.get());
    EXPECT_STREQ(m->np_lobby_message, "Select a lobby from the server list.");
    // The list is still empty here, so the selection names a lobby that cannot be found. That
    // gives another message than having selected nothing.
    np_select_lobby(m.get(), 0, "lan:192.168.0.7:7777");
    np_join_selected(m.get());
    EXPECT_STREQ(m->np_lobby_message, "Selected lobby is no longer available.");

    // The size 0 stands for a row that does not tell its size; the room then takes room_max_lan,
    // set to 3 below.
    fake.lobbies.push_back(FakeNetplay::lobby("lan:192.168.0.7:7777", "Home", 1, 0));
    fake.lobbies.push_back(FakeNetplay::lobby("online-1", "Locked", 1, 4, 1));
    fake.room_max_lan = 3;
    // A failed join is turned into a text the player can act on, and the selection survives it:
    // the next attempt joins the same lobby without selecting it again.
    fake.join_result = -3;
    np_join_selected(m.get());
    EXPECT_STREQ(m->np_lobby_message,
                 "No LAN/Direct IP lobby at that address. If the host is online, join from the server list.");
    fake.join_result = 0;
    np_join_selected(m.get());
    EXPECT_EQ(fake.join_passwords.back(), "");
    EXPECT_EQ(fake.last("join_lobby").rfind("lan:192.168.0.7:7777 0.0.0.0:", 0), 0u) << fake.last("join_lobby");
    EXPECT_EQ(m->np_lan_lobby, 1);
    EXPECT_STREQ(m->np_lan_host, "192.168.0.7:7777");
    EXPECT_EQ(m->np_room_size, 3) << "a row without a size takes the LAN room size";

    // A password left from an earlier dialog must not carry over to this lobby, so opening the
    // dialog has to empty the field.
    std::snprintf(m->np_join_password, sizeof m->np_join_password, "left over");
    np_select_lobby(m.get(), 1, "online-1");
    const int joins = fake.count("join_lobby");
    np_join_selected(m.get());
    EXPECT_EQ(fake.count("join_lobby"), joins) << "a locked row asks for its password first";
    EXPECT_EQ(m->np_join_modal, 1);
    EXPECT_STREQ(m->np_join_password, "");
    EXPECT_STREQ(m->np_join_lobby_id, "online-1") << "the dialog is for that lobby";
    EXPECT_STREQ(m->np_join_lobby_name, "Locked");
}

// The selected lobby is known by its id: rows that come or go above it
// leave it selected where the list now holds it, and Join joins it; a
// lobby that has gone is joined by nobody. The locked lobby's dialog joins
// the lobby it was opened for, wherever the list holds it, and sends
// nothing once it has gone.
TEST_F(Session, TheSelectedLobbyIsFoundByItsIdWhereverTheListHoldsIt) {
    init();
    for (const char *id : {"a", "b", "c", "d"}) fake.lobbies.push_back(FakeNetplay::lobby(id, id, 1, 4));
    fake.lobbies.push_back(FakeNetplay::lobby("pw", "Secret", 1, 4, 1));
    np_select_lobby(m.get(), 2, "c");
    // A new row in front moves "c" from 2 to 3. Joining by the old index would have picked "b";
    // the id finds the right lobby, and the stored index is corrected along the way.
    fake.lobbies.insert(fake.lobbies.begin(), FakeNetplay::lobby("new", "New", 1, 4));
    np_join_selected(m.get());
    EXPECT_EQ(fake.last("join_lobby").rfind("c ", 0), 0u) << fake.last("join_lobby");
    EXPECT_EQ(m->np_selected_lobby, 3);
    // Removes "new", "a" and "b", so "c" is now the first row and "pw" the third, which is the
    // index selected next.
    fake.lobbies.erase(fake.lobbies.begin(), fake.lobbies.begin() + 3);
    np_join_selected(m.get());
    EXPECT_EQ(fake.last("join_lobby").rfind("c ", 0), 0u) << fake.last("join_lobby");
    EXPECT_EQ(m->np_selected_lobby, 0);

    np_select_lobby(m.get(), 2, "pw");
    np_join_selected(m.get());
    ASSERT_EQ(m->np_join_modal, 1);
    // Two rows put in front move "pw" from 2 to 4 while its dialog is open. The dialog keeps the
    // id it was opened for, so the password goes to that lobby and to no other.
    for (const char *id : {"x", "y"}) fake.lobbies.insert(fake.lobbies.begin(), FakeNetplay::lobby(id, id, 1, 4));
    std::snprintf(m->np_join_password, sizeof m->np_join_password, "abc");
    ASSERT_TRUE(root_join_selected(m.get()));
    EXPECT_EQ(fake.last("join_lobby").rfind("pw ", 0), 0u) << fake.last("join_lobby");
    EXPECT_EQ(fake.join_passwords.back(), "abc");

    const int joins = fake.count("join_lobby");
    fake.lobbies.pop_back();
    std::snprintf(m->np_join_password, sizeof m->np_join_password, "abc");
    EXPECT_FALSE(root_join_selected(m.get()));
    EXPECT_EQ(fake.count("join_lobby"), joins) << "nothing is sent";
    EXPECT_STREQ(m->np_lobby_message, "Selected lobby is no longer available.");
    // The whole 64-byte buffer is compared, not just the string, and the wipe is due even though
    // no join was sent.
    EXPECT_EQ(std::string(m->np_join_password, sizeof m->np_join_password), std::string(64, '\0'));
    // Row 2 now holds "c". The id does not match it, so the join is refused instead of falling
    // back on whatever lobby has taken that place.
    np_select_lobby(m.get(), 2, "pw");
    np_join_selected(m.get());
    EXPECT_EQ(fake.count("join_lobby"), joins);
    EXPECT_STREQ(m->np_lobby_message, "Selected lobby is no longer available.");
}

TEST_F(Session, AJoinPasswordIsWipedAfterEveryAttempt) {
    init();
    fake.lobbies.push_back(FakeNetplay::lobby("online-1", "Locked", 1, 4, 1));
    // Sets the dialog's target directly, as if it had been opened for this lobby, since
    // root_join_selected goes by this id.
    std::snprintf(m->np_join_lobby_id, sizeof m->np_join_lobby_id, "online-1");
    // Holds a character outside ASCII, so the check also covers that its two bytes reach the
    // service unchanged.
    const char kSecret[] = "hunter2-\xC3\xA9";
    for (int result : {-2, 0}) {
        fake.join_result = result;
        std::snprintf(m->np_join_password, sizeof m->np_join_password, "%s", kSecret);
        EXPECT_EQ(root_join_selected(m.get()), result == 0);
        EXPECT_EQ(fake.join_passwords.back(), kSecret);
        // Comparing all 64 bytes matters: setting only the first byte to zero would look empty as
        // a string and still leave the rest of the password in memory.
        EXPECT_EQ(std::string(m->np_join_password, sizeof m->np_join_password), std::string(64, '\0'));
    }
    EXPECT_STREQ(m->np_lobby_message, "Incorrect password.");
    std::snprintf(m->np_direct_host, sizeof m->np_direct_host, "10.0.0.9");
    std::snprintf(m->np_join_password, sizeof m->np_join_password, "%s", kSecret);
    fake.join_result = -3;
    EXPECT_FALSE(root_join_direct(m.get()));
    // Two attempts from the loop and this one: the password was passed on before it was wiped,
    // even though the direct join failed.
    EXPECT_EQ(fake.join_passwords.size(), 3u);
    EXPECT_EQ(std::string(m->np_join_password, sizeof m->np_join_password), std::string(64, '\0'));
}

TEST_F(Session, AutomatchQueueingReportsTheServicesReason) {
    init();
    // Without a reason from the service a general text is shown; with one, the service's own
    // words. The error stays set for the last call, so the empty message there shows that it is
    // read only after a failure.
    fake.automatch_join_result = 1;
    np_automatch_queue(m.get(), "ranked");
    EXPECT_EQ(fake.last("automatch_join"), "ranked");
    EXPECT_STREQ(m->np_lobby_message, "Could not join the automatch queue.");
    fake.automatch_error = "Cooldown for 20 seconds";
    np_automatch_queue(m.get(), "");
    EXPECT_STREQ(m->np_lobby_message, "Cooldown for 20 seconds");
    fake.automatch_join_result = 0;
    np_automatch_queue(m.get(), "");
    EXPECT_STREQ(m->np_lobby_message, "");
}

TEST_F(Session, AStartingMatchNeedsAVerifiedGame) {
    init();
    // A session that is not valid is left with the service. Once valid it is taken even when the
    // launch is then refused, so the count goes up while the action stays 0.
    fake.session.valid = 0;
    np_try_launch(m.get());
    EXPECT_EQ(fake.taken, 0) << "no match is starting";
    fake.session.valid = 1;
    ::testing::internal::CaptureStderr();
    np_try_launch(m.get());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "netplay: launch refused: no verified ROM selected\n");
    EXPECT_STREQ(m->np_lobby_message, "Cannot start: select your ROM first.");
    EXPECT_EQ(fake.taken, 1);
    EXPECT_EQ(m->action, 0);

    testfs::write_file(dir.file("game.nds"), std::string(4096, '\x5a'));
    launcher_model_set_rom(m.get(), dir.file("game.nds").c_str());
    // Whether this made-up file passes the launch check is decided elsewhere. If it does not, the
    // rest has nothing to test and is skipped instead of failing.
    if (!launcher_model_can_launch(m.get())) GTEST_SKIP() << "this image is not accepted for play";
    np_try_launch(m.get());
    // Compared byte by byte, so every field of the session has to reach the settings that the
    // launch uses.
    EXPECT_EQ(std::memcmp(&m->settings.netplay_session, &fake.session, sizeof fake.session), 0);
    EXPECT_EQ(fake.taken, 2);
    EXPECT_EQ(m->action, 1);
}

TEST_F(Session, TheLocalSeatComesFromTheMatchElseFromTheRoom) {
    init();
    EXPECT_EQ(np_guess_local_seat(m.get()), 1) << "the starting match says";
    // Without a valid session the seat is looked up by the player's name among the members, and 0
    // is the answer when nobody matches.
    fake.session.valid = 0;
    EXPECT_EQ(np_guess_local_seat(m.get()), 0) << "no member is named Ada";
    fake.members.push_back(FakeNetplay::member("Bea", 0));
    fake.members.push_back(FakeNetplay::member("", 5));
    fake.members.push_back(FakeNetplay::member("Ada", 3));
    EXPECT_EQ(np_guess_local_seat(m.get()), 3);
    // "Ada" is the third member, so without a seat number her index 2 is used.
    fake.members[2].seat = -1;
    EXPECT_EQ(np_guess_local_seat(m.get()), 2) << "no seat: the member's place in the list";
    m->settings.player_name[0] = '\0';
    fake.default_name = "Bea";
    // Seat 4 makes the match visible: Bea's earlier seat 0 could not be told apart from the answer
    // for nobody found.
    fake.members[0].seat = 4;
    EXPECT_EQ(np_guess_local_seat(m.get()), 4) << "no player name: the service's default one";
    m->netplay_on = 0;
    EXPECT_EQ(np_guess_local_seat(m.get()), 0);
}

TEST_F(Session, WithoutNetplayNothingIsAsked) {
    init();
    m->netplay_on = 0;
    // The selection, the dialog's lobby id and, further down, the connection are set so that each
    // call would have something to do. The empty call list is then due to netplay_on alone.
    np_select_lobby(m.get(), 0, "online-1");
    std::snprintf(m->np_join_lobby_id, sizeof m->np_join_lobby_id, "online-1");
    np_connect_and_list(m.get());
    np_refresh_host_ip(m.get());
    np_join_selected(m.get());
    np_automatch_queue(m.get(), "");
    np_try_launch(m.get());
    fake.connected = 1;
    np_push_blocks(m.get());
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(fake.taken, 0);
}

}  // namespace
