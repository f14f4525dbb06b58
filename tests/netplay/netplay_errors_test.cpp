// Every error code of the netplay service and the message a player reads.
#include <gtest/gtest.h>

#include <string>

#include "netplay/netplay_errors.h"

namespace {

// One table row: a code as the service sends it, and the two things netplay_error_text must give
// back for it.
struct Case {
    // Matched exactly, case included, as the need_players and Need_Players rows show.
    const char *code;
    // The function's return value, which tells the caller where the text belongs: at the player
    // name, at the lobby name or on the status line.
    NetplayErrorTarget target;
    // The full text including any prefix the function adds, such as "Lobby error: " in front of a
    // code it does not know.
    const char *message;
};

// The last three rows cover the fallbacks. A cooldown without further detail gets fixed words, a
// code that differs from a known one in case is treated as unknown, and "%s%n" must come out as
// the same four characters, which holds only if an unknown code is inserted as data and not used
// as a format. A new code needs a row here, or its wording goes unchecked.
const Case kCases[] = {
    {"name_rejected", kNetplayErrorPlayerName, "That name can't be used. Please pick another one."},
    {"lobby_name_rejected", kNetplayErrorLobbyName, "That lobby name can't be used. Please rename the lobby."},
    {"password_invalid", kNetplayErrorStatus,
     "That password can't be used. Use a shorter one without control characters."},
    {"need_players", kNetplayErrorStatus, "Need two players before starting."},
    {"missing_endpoints", kNetplayErrorStatus,
     "Peer connection info missing \xE2\x80\x94 have guests rejoin, then retry Play."},
    {"ice_not_connected", kNetplayErrorStatus,
     "Couldn't start: not every player has a connection to the host yet. Wait for each seat to show connected, "
     "remove anyone stuck, and press Play again. Spectators can't join a match carried by the host."},
    {"host_relay_unproven", kNetplayErrorStatus,
     "Couldn't start through the host: a guest hasn't proven it can reach you. Wait for every seat to show "
     "connected, then press Play again."},
    {"host_relay_spectators", kNetplayErrorStatus,
     "A match carried by the host can't include spectators. Remove them and press Play again."},
    {"relay_unavailable", kNetplayErrorStatus,
     "Couldn't start through the host. A guest can't reach your port, or no public endpoint was found. Check port "
     "forwarding/UPnP and remove any spectators."},
    {"host_slot_fixed", kNetplayErrorStatus, "Host stays in seat 1. Rearrange guests among the other seats."},
    {"not_host", kNetplayErrorStatus, "Only the host can start the match."},
    {"not_all_ready", kNetplayErrorStatus,
     "Lobby server is outdated (ready gate). Retry Play, or redeploy palvo-net-server main."},
    {"connect_timeout_ice", kNetplayErrorStatus,
     "Online connection timed out. Allow the game through your firewall, then rejoin and retry."},
    {"connect_timeout_lan", kNetplayErrorStatus,
     "LAN connection timed out. Check the address, firewall, and that both players are still in the lobby."},
    {"peer_disconnected", kNetplayErrorStatus, "The other player stopped responding. Rejoin to retry."},
    {"transport_unavailable", kNetplayErrorStatus,
     "Online transport could not start. This build must include ICE/NAT traversal."},
    {"netplay_start_failed", kNetplayErrorStatus, "Netplay could not start. Check the log and retry."},
    {"disc_mismatch", kNetplayErrorStatus,
     "Disc dump does not match the host (TOC / tracks). Mount the same supported .cue dump."},
    {"version_mismatch", kNetplayErrorStatus, "Game version does not match the lobby."},
    {"game_mismatch", kNetplayErrorStatus, "This lobby is for a different game."},
    {"peer_needs_mods", kNetplayErrorStatus,
     "Cannot start yet: a player is missing mods this lobby uses. Open Mods to see who, or turn the mod off."},
    {"peer_not_ready", kNetplayErrorStatus, "Cannot start yet: a player has not selected their copy of the game."},
    {"local_not_ready", kNetplayErrorStatus, "Cannot start yet: select your copy of the game first."},
    {"peer_needs_files", kNetplayErrorStatus,
     "Cannot start yet: a player has not selected the files this lobby's mods need (a ROM of another game)."},
    {"need_mods", kNetplayErrorStatus,
     "This lobby needs mods you do not have. Open Mods to see which, install them, then join again."},
    {"mod_offer_too_large", kNetplayErrorStatus,
     "Too many mods installed to announce to the lobby. Remove some and try again."},
    {"cooldown", kNetplayErrorStatus, "Matchmaking: Cooldown For Declining"},
    {"Need_Players", kNetplayErrorStatus, "Lobby error: Need_Players"},
    {"%s%n", kNetplayErrorStatus, "Lobby error: %s%n"},
};

// Passes no detail text and a false flag, so the table holds the wording used when the service
// gave nothing but the code. The next test covers the calls where those two arguments change the
// text.
TEST(NetplayErrors, EveryCodeShowsItsText) {
    for (const Case &c : kCases) {
        // Must hold the longest message plus its terminator. A message of 256 bytes or more would
        // be cut to fit and fail the text comparison below.
        char out[256];
        // A mismatch does not stop the loop, and the code is printed with it, so one run names
        // each wrong row.
        EXPECT_EQ(netplay_error_text(c.code, nullptr, false, out, sizeof out), c.target) << c.code;
        EXPECT_STREQ(out, c.message) << c.code;
    }
}

TEST(NetplayErrors, SomeCodesReadTheServicesOtherAnswers) {
    char out[256];
    // The second argument replaces the default words after "Matchmaking: ".
    netplay_error_text("cooldown", "Cooldown 30s", false, out, sizeof out);
    EXPECT_STREQ(out, "Matchmaking: Cooldown 30s");
    // An empty detail counts as none, the same as the null in the table's cooldown row.
    netplay_error_text("cooldown", "", false, out, sizeof out);
    EXPECT_STREQ(out, "Matchmaking: Cooldown For Declining");
    // The flag picks between two causes behind one code: false gives the port forwarding advice in
    // the table, true says that a guest has no connection yet.
    netplay_error_text("relay_unavailable", nullptr, true, out, sizeof out);
    EXPECT_STREQ(out, "Couldn't start through the host. A guest has no connection to you yet. Wait for each seat to "
                      "show connected and remove any spectators.");
    // A short status line ends at a whole character.
    char tiny[31];
    // The text before the dash is 29 bytes and the dash takes three more. A 31-byte buffer has
    // room for 30 bytes and a terminator, so one byte of the dash would fit; the whole dash is
    // dropped instead and 29 bytes remain.
    netplay_error_text("missing_endpoints", nullptr, false, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "Peer connection info missing ");
}

}  // namespace
