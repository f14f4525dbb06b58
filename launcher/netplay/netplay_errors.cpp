/*
 * Chooses the message for a service error code by trying sources in a fixed order, and the first
 * one that knows the code wins. The two name codes come first, because they alone send the message
 * to a dialog. Then come a small table, the model's relay texts and a larger table. A code none of
 * them knows ends as the matchmaking cooldown text or as a line that shows the code itself.
 */
#include "netplay/netplay_errors.h"

#include <cstdio>
#include <cstring>

#include "model/model_gates.h"
#include "netplay/netplay_text.h"

namespace {

// One row of a table: the exact code and the text shown for it.
struct Fixed {
    const char *code;
    const char *message;
};

// Checked after the name codes and before the relay codes.
const Fixed kBeforeRelay[] = {
    {"password_invalid", "That password can't be used. Use a shorter one without control characters."},
    {"need_players", "Need two players before starting."},
    {"missing_endpoints", "Peer connection info missing \xE2\x80\x94 have guests rejoin, then retry Play."},
};

// Reached only when the relay texts have no answer, so a row here has no effect for a code they
// already cover.
const Fixed kAfterRelay[] = {
    {"host_slot_fixed", "Host stays in seat 1. Rearrange guests among the other seats."},
    {"not_host", "Only the host can start the match."},
    {"not_all_ready", "Lobby server is outdated (ready gate). Retry Play, or redeploy palvo-net-server main."},
    {"connect_timeout_ice",
     "Online connection timed out. Allow the game through your firewall, then rejoin and retry."},
    {"connect_timeout_lan",
     "LAN connection timed out. Check the address, firewall, and that both players are still in the lobby."},
    {"peer_disconnected", "The other player stopped responding. Rejoin to retry."},
    {"transport_unavailable", "Online transport could not start. This build must include ICE/NAT traversal."},
    {"netplay_start_failed", "Netplay could not start. Check the log and retry."},
    {"disc_mismatch", "Disc dump does not match the host (TOC / tracks). Mount the same supported .cue dump."},
    {"version_mismatch", "Game version does not match the lobby."},
    {"game_mismatch", "This lobby is for a different game."},
    {"peer_needs_mods",
     "Cannot start yet: a player is missing mods this lobby uses. Open Mods to see who, or turn the mod off."},
    {"peer_not_ready", "Cannot start yet: a player has not selected their copy of the game."},
    {"local_not_ready", "Cannot start yet: select your copy of the game first."},
    {"peer_needs_files",
     "Cannot start yet: a player has not selected the files this lobby's mods need (a ROM of another game)."},
    {"need_mods", "This lobby needs mods you do not have. Open Mods to see which, install them, then join again."},
    {"mod_offer_too_large", "Too many mods installed to announce to the lobby. Remove some and try again."},
};

// The table's size is taken from its type, so a row can be added without touching a count. Codes
// must match exactly, including case; null means not found and lets the caller go on to the next
// source.
template <size_t N>
const char *lookup(const Fixed (&table)[N], const char *code) {
    for (const Fixed &f : table) {
        if (std::strcmp(f.code, code) == 0) return f.message;
    }
    return nullptr;
}

}  // namespace

// A null code is treated as an empty one. With no room in out, nothing is written and the status
// target is returned.
NetplayErrorTarget netplay_error_text(const char *code, const char *automatch_error, bool relay_active, char *out,
                                      size_t size) {
    if (!out || size == 0) return kNetplayErrorStatus;
    out[0] = '\0';
    if (!code) code = "";
    if (std::strcmp(code, "name_rejected") == 0) {
        np_text_copy(out, size, "That name can't be used. Please pick another one.");
        return kNetplayErrorPlayerName;
    }
    if (std::strcmp(code, "lobby_name_rejected") == 0) {
        np_text_copy(out, size, "That lobby name can't be used. Please rename the lobby.");
        return kNetplayErrorLobbyName;
    }
    const char *message = lookup(kBeforeRelay, code);
    // This is the one source that depends on relay_active, so the same code can read differently
    // when the host relays the match.
    if (!message) message = launcher_model_relay_error_text(code, relay_active);
    if (!message) message = lookup(kAfterRelay, code);
    if (message) {
        np_text_copy(out, size, message);
    } else if (std::strcmp(code, "cooldown") == 0) {
        // The service's text is copied into a bounded buffer first, because the formatting below
        // needs a terminated string. A null or empty text leaves reason empty and brings in the
        // fixed wording.
        char reason[128];
        np_text_copy(reason, sizeof reason, automatch_error);
        np_text_printf(out, size, "Matchmaking: %s", reason[0] ? reason : "Cooldown For Declining");
    } else {
        // An unknown code is shown as it came, so a new one from the service still reaches the
        // player: "abc" gives "Lobby error: abc".
        np_text_printf(out, size, "Lobby error: %s", code);
    }
    return kNetplayErrorStatus;
}
