/*
 * Carries data between the launcher model and the table of service callbacks, with np_service as
 * the gate that yields the table only while netplay is on. Results come back as model fields: the
 * status line, error texts, flags that open dialogs, the address list and the selected lobby. A
 * join runs from the remembered lobby id through a fresh search of the list to a local UDP port,
 * the service call and then the room fields. The status counter, the last pushed block list and
 * the buffer of the effective name are static and unlocked, so calls must stay on one thread.
 */
#include "ui/netplay/netplay_session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/launcher_i18n.h"
#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "model/model_gates.h"
#include "netplay/netplay_errors.h"
#include "netplay/netplay_text.h"
#include "netplay/network_settings_file.h"
#include "netplay/palvo_moderation.h"
#include "netplay/udp_ports.h"
#include "platform/files/launcher_files.h"
#include "ui/shell/kit/launcher_frame_pacing.h"

const char kNetplaySettingsPath[] = "saves/netplay/network settings";

namespace {

// The bytes E2 80 A6 are the UTF-8 form of one ellipsis character.
const char kConnecting[] = "Connecting to lobby server\xE2\x80\xA6";

// Compares exact text, so two spellings of one address count as different.
bool listed(const LauncherModel *m, const char *address) {
    for (int i = 0; i < m->np_local_address_count; ++i) {
        if (std::strcmp(m->np_local_addresses[i].address, address) == 0) return true;
    }
    return false;
}

// Silently drops an empty address, a repeated one and whatever comes after the eighth. The limit
// of 8 is also the number of slots np_refresh_host_ip asks the service for.
void add_address(LauncherModel *m, const PalvoLauncherCNetplayAddress &a) {
    if (!a.address[0] || listed(m, a.address) || m->np_local_address_count >= 8) return;
    m->np_local_addresses[m->np_local_address_count++] = a;
}

// The block push remembers what it sent during the current connection.
bool s_pushed = false;
// Has a meaning only while s_pushed is true; after a disconnect the old text stays here but is not
// compared.
std::string s_last;

}  // namespace

const PalvoLauncherCNetplayCallbacks *np_service(const LauncherModel *m) {
    return m && m->netplay_on ? m->netplay : nullptr;
}

// Only sign-in state 2 lets the account name through, and an empty account name still falls back
// to the player name. The result lies in one static buffer that the next call overwrites, so two
// results cannot be held side by side.
const char *np_effective_name(const LauncherModel *m) {
    static char name[128];
    name[0] = '\0';
    if (!m) return name;
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (np && np->signin_state && np->signin_name && np->signin_state(np->user_data) == 2) {
        np_text_copy(name, sizeof name, np->signin_name(np->user_data));
        if (name[0]) return name;
    }
    return np_text_copy(name, sizeof name, m->settings.player_name);
}

// Tries the pending session first, then compares the player name with each member in list order.
// The first match wins, so of two members with the same name the earlier one decides. A matching
// member without a seat yields its list index: index 2 with seat -1 gives 2.
int np_guess_local_seat(const LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    // A null user_data also counts as no service here, which the other calls in this file do not
    // require.
    if (!np || !np->user_data) return 0;
    void *u = np->user_data;
    if (np->pending_session) {
        PalvoLauncherCNetplaySession session;
        std::memset(&session, 0, sizeof session);
        if (np->pending_session(u, &session) && session.valid && session.local_seat >= 0) return session.local_seat;
    }
    char name[sizeof m->settings.player_name];
    np_text_copy(name, sizeof name, m->settings.player_name);
    // Without a name in the settings, the service's default name is the one to look for among the
    // members.
    if (!name[0] && np->get_default_player_name) np_text_copy(name, sizeof name, np->get_default_player_name(u));
    if (!name[0] || !np->member_count || !np->member_get) return 0;
    const int count = np->member_count(u);
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCNetplayMember member;
        std::memset(&member, 0, sizeof member);
        if (!np->member_get(u, i, &member)) continue;
        np_seal(&member);
        if (member.name[0] && std::strcmp(member.name, name) == 0) return member.seat >= 0 ? member.seat : i;
    }
    return 0;
}

// An empty note from the model means it has nothing to say, and only then is the fallback looked
// up and used.
void np_disc_reason(const LauncherModel *m, const char *fallback, char *out, size_t size) {
    char note[256];
    launcher_model_disc_note(m, note, sizeof note, nullptr);
    np_text_copy(out, size, note[0] ? note : launcher_i18n_text(fallback));
}

namespace {
// Only counts up. np_status_line passes it on with the text, so the same text set twice can still
// be told apart.
unsigned s_status_raised = 0;
}  // namespace

// Clearing the line with null or an empty text leaves the counter alone, since there is nothing to
// bring into sight.
void np_set_status(LauncherModel *m, const char *text) {
    if (!m) return;
    np_text_copy(m->np_lobby_message, sizeof m->np_lobby_message, text);
    if (text && text[0]) ++s_status_raised;
}

unsigned np_status_raised(void) { return s_status_raised; }

void np_keep_status(LauncherModel *m, const char *text) {
    if (!m) return;
    // The new text is cut to the size of the field before the comparison. Compared uncut, a text
    // longer than the field would differ from its stored copy every time and raise the line on
    // every frame.
    char now[sizeof m->np_lobby_message];
    np_text_copy(now, sizeof now, text);
    if (std::strcmp(now, m->np_lobby_message) != 0) np_set_status(m, text);
}

// The name goes to the service before the connection is started. The lobby list is requested even
// while the connection is still being made.
void np_connect_and_list(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return;
    void *u = np->user_data;
    if (np->set_player_name && m->settings.player_name[0]) {
        char name[sizeof m->settings.player_name];
        np->set_player_name(u, np_text_copy(name, sizeof name, m->settings.player_name));
    }
    // Both states are read before connect_server runs, so the message below reflects the state on
    // entry and also appears when a connection was already under way.
    const bool connected = np->server_connected && np->server_connected(u);
    const bool connecting = np->server_connecting && np->server_connecting(u);
    if (!connected && !connecting && np->connect_server) np->connect_server(u);
    if (np->refresh_lobbies) np->refresh_lobbies(u);
    m->np_browser_active = 1;
    if (!connected) np_set_status(m, kConnecting);
}

// Empties the list, fills it from the service's slots, turns to the primary address only when that
// gave nothing, and then settles on one entry. The choice is written to both the host and the
// preferred address. With A and B listed and C preferred, A is taken and replaces C as the
// preference.
void np_refresh_host_ip(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return;
    void *u = np->user_data;
    m->np_local_address_count = 0;
    std::memset(m->np_local_addresses, 0, sizeof m->np_local_addresses);
    if (np->local_address_get) {
        for (int i = 0; i < 8; ++i) {
            PalvoLauncherCNetplayAddress a;
            std::memset(&a, 0, sizeof a);
            // The first slot that gives no address ends the list, so slots after a gap are not
            // read.
            if (!np->local_address_get(u, i, &a)) break;
            np_seal(&a);
            add_address(m, a);
        }
    }
    if (m->np_local_address_count == 0 && np->primary_local_address) {
        PalvoLauncherCNetplayAddress a;
        std::memset(&a, 0, sizeof a);
        if (np->primary_local_address(u, a.address, sizeof a.address)) {
            np_seal(&a);
            np_text_copy(a.label, sizeof a.label, "Local network");
            add_address(m, a);
        }
    }
    if (m->np_local_address_count == 0) {
        // The preferred address is left untouched, so it can be matched again when a later refresh
        // finds addresses.
        np_text_copy(m->np_host_ip, sizeof m->np_host_ip, "Unavailable");
        return;
    }
    // Without a preference the address shown last is looked for. If that is "Unavailable", it
    // matches no entry and the first one is taken.
    const char *wanted = m->np_preferred_ip[0] ? m->np_preferred_ip : m->np_host_ip;
    const PalvoLauncherCNetplayAddress *taken = &m->np_local_addresses[0];
    for (int i = 0; i < m->np_local_address_count; ++i) {
        if (std::strcmp(m->np_local_addresses[i].address, wanted) == 0) {
            taken = &m->np_local_addresses[i];
            break;
        }
    }
    char address[64];
    np_text_copy(address, sizeof address, taken->address);
    np_text_copy(m->np_host_ip, sizeof m->np_host_ip, address);
    np_text_copy(m->np_preferred_ip, sizeof m->np_preferred_ip, address);
}

void np_poll(const PalvoLauncherCNetplayCallbacks *np) {
    if (!np) return;
    if (np->poll) np->poll(np->user_data);
    // Asks for a new frame even when the table has no poll slot.
    shell_frame_animate();
}

// Copies the code, turns it into a message, and lets the kind of error decide where the message
// goes: the name dialog, the host dialog or the status line. The service's error is cleared last,
// when the model already holds the result. An empty code means there is no error.
void np_ingest_last_error(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    if (!m || !np || !np->last_error) return;
    void *u = np->user_data;
    char code[128];
    np_text_copy(code, sizeof code, np->last_error(u));
    if (!code[0]) return;
    char automatch[256] = "";
    // Only a "cooldown" code asks for the automatch text; for other codes netplay_error_text gets
    // an empty one.
    if (std::strcmp(code, "cooldown") == 0 && np->automatch_error) {
        np_text_copy(automatch, sizeof automatch, np->automatch_error(u));
    }
    const bool relay = np->host_relay_active && np->host_relay_active(u, 0);
    char message[256];
    switch (netplay_error_text(code, automatch, relay, message, sizeof message)) {
    case kNetplayErrorPlayerName:
        np_text_copy(m->np_name_error, sizeof m->np_name_error, message);
        // Emptying the name keeps np_connect_and_list from handing the refused name to the service
        // again.
        m->settings.player_name[0] = '\0';
        m->np_name_modal = 1;
        m->np_name_prompted = 1;
        break;
    case kNetplayErrorLobbyName:
        np_text_copy(m->np_lobby_name_error, sizeof m->np_lobby_name_error, message);
        m->np_host_modal = 1;
        break;
    case kNetplayErrorStatus:
        // A service that never clears its error answers it every frame.
        if (np->clear_last_error) {
            np_set_status(m, message);
        } else {
            np_keep_status(m, message);
        }
        break;
    }
    if (np->clear_last_error) np->clear_last_error(u);
}

// A setting missing from the file leaves the model's value as it was. *has_url is set to false
// before anything can fail, so the caller can read it after a false return too. At most 1 MiB is
// accepted (1u << 20 is 1048576 bytes).
bool np_load_network_settings(LauncherModel *m, bool *has_url) {
    if (has_url) *has_url = false;
    if (!m) return false;
    std::string text;
    if (launcher_file_read_all(kNetplaySettingsPath, &text, 1u << 20) != LAUNCHER_READ_OK) return false;
    NetworkSettings file;
    network_settings_parse(text.data(), text.size(), &file);
    if (file.lobby_url[0]) {
        np_text_copy(m->np_lobby_url, sizeof m->np_lobby_url, file.lobby_url);
        if (has_url) *has_url = true;
    }
    if (file.preferred_ip[0]) {
        np_text_copy(m->np_host_ip, sizeof m->np_host_ip, file.preferred_ip);
        np_text_copy(m->np_preferred_ip, sizeof m->np_preferred_ip, file.preferred_ip);
    }
    if (file.preferred_port[0]) np_text_copy(m->np_host_port, sizeof m->np_host_port, file.preferred_port);
    return true;
}

void np_save_network_settings(LauncherModel *m) {
    if (!m) return;
    std::string old;
    // The old text is read only to learn whether it can be read; its content is not used. Results
    // other than LAUNCHER_READ_FAILED go on to writing.
    if (launcher_file_read_all(kNetplaySettingsPath, &old, 1u << 20) == LAUNCHER_READ_FAILED) {
        std::fprintf(stderr, "[launcher] netplay: cannot read \"%s\"; it is left as it is\n", kNetplaySettingsPath);
        return;
    }
    launcher_make_dirs("saves/netplay");
    const char *address = m->np_preferred_ip[0] ? m->np_preferred_ip : m->np_host_ip;
    const std::string text = network_settings_format(m->np_lobby_url, address, m->np_host_port);
    if (!launcher_file_replace(kNetplaySettingsPath, text.data(), text.size())) {
        std::fprintf(stderr, "[launcher] netplay: cannot write \"%s\": %s\n", kNetplaySettingsPath,
                     launcher_file_error_text(errno));
    }
}

// The branches meet at one exit so that the wipe of the password covers a missing service, a
// missing port and a refused join alike. The caller's buffer is therefore empty on return, and
// another attempt needs the password entered again. A null password is sent as an empty one.
int np_join_with_guest_bind(LauncherModel *m, const char *lobby_id, char *password, size_t password_size) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    int rc = -1;
    char bind[64];
    if (!np || !np->join_lobby) {
        rc = -1;
    } else if (launcher_udp_prepare_guest_bind(bind, sizeof bind) != 0) {
        np_set_status(m, "No free UDP port near 7778. Try again.");
        rc = kNpJoinNoPort;
    } else {
        rc = np->join_lobby(np->user_data, lobby_id, password ? password : "", bind);
    }
    if (password && password_size) std::memset(password, 0, password_size);
    return rc;
}

// The prefix "lan:" is 4 characters long, so "lan:HOST" sets the LAN host to "HOST"; other ids
// empty that field. A max_players of 0 or 1 is taken as unknown and replaced by the model's limit
// for that kind of room.
void np_enter_joined_room(LauncherModel *m, const char *lobby_id, int max_players) {
    const bool lan = std::strncmp(lobby_id, "lan:", 4) == 0;
    m->np_lan_lobby = lan ? 1 : 0;
    np_text_copy(m->np_lan_host, sizeof m->np_lan_host, lan ? lobby_id + 4 : "");
    m->np_room_size = max_players > 1 ? max_players : launcher_model_netplay_room_max_players(m, lan);
}

void np_select_lobby(LauncherModel *m, int row, const char *lobby_id) {
    // Either missing half clears both fields, so a row is not kept without its id.
    const bool none = row < 0 || !lobby_id;
    m->np_selected_lobby = none ? -1 : row;
    np_text_copy(m->np_selected_lobby_id, sizeof m->np_selected_lobby_id, none ? "" : lobby_id);
}

// Searches outward from the hint and tries the lower row first at each distance. With hint 5 and 8
// rows the order is 5, 4, 6, 3, 7, 2, 1, 0. *row and *out are written only on a match.
bool np_find_lobby(const PalvoLauncherCNetplayCallbacks *np, const char *lobby_id, int hint, int *row,
                   PalvoLauncherCNetplayLobby *out) {
    if (!np || !np->lobby_get || !lobby_id || !lobby_id[0]) return false;
    // Without a count only the hint's row can be read.
    const int count = np->lobby_count ? np->lobby_count(np->user_data) : hint + 1;
    if (count < 1) return false;
    // A hint past the end, left over from a longer list, starts at the last row: hint 9 with 8
    // rows becomes 7.
    hint = hint < 0 ? 0 : hint >= count ? count - 1 : hint;
    PalvoLauncherCNetplayLobby read;
    auto holds = [&](int i) {
        std::memset(&read, 0, sizeof read);
        if (!np->lobby_get(np->user_data, i, &read)) return false;
        np_seal(&read);
        if (std::strcmp(read.id, lobby_id) != 0) return false;
        if (row) *row = i;
        if (out) *out = read;
        return true;
    };
    if (holds(hint)) return true;
    for (int d = 1; d < count; ++d) {
        if (hint - d >= 0 && holds(hint - d)) return true;
        if (hint + d < count && holds(hint + d)) return true;
    }
    return false;
}

// The stored id decides, and the stored row is only the hint for the search, since the list may
// have changed after the selection. A locked lobby stops here with its id, name and an emptied
// password field ready for the dialog; an open one is joined at once.
void np_join_selected(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np) return;
    if (!m->np_selected_lobby_id[0]) {
        np_set_status(m, "Select a lobby from the server list.");
        return;
    }
    PalvoLauncherCNetplayLobby row;
    int index = -1;
    if (!np_find_lobby(np, m->np_selected_lobby_id, m->np_selected_lobby, &index, &row)) {
        np_set_status(m, "Selected lobby is no longer available.");
        return;
    }
    m->np_selected_lobby = index;
    if (row.locked) {
        std::memset(m->np_join_password, 0, sizeof m->np_join_password);
        np_text_copy(m->np_join_lobby_id, sizeof m->np_join_lobby_id, row.id);
        np_text_copy(m->np_join_lobby_name, sizeof m->np_join_lobby_name, row.name[0] ? row.name : "Unnamed lobby");
        m->np_join_modal = 1;
        return;
    }
    if (!np->join_lobby) return;
    const int rc = np_join_with_guest_bind(m, row.id, nullptr, 0);
    // np_join_with_guest_bind has already put its own text into the status line, which the general
    // failure text would replace.
    if (rc == kNpJoinNoPort) return;
    if (rc == -3) {
        np_set_status(m, "No LAN/Direct IP lobby at that address. If the host is online, join from the server list.");
    } else if (rc != 0) {
        np_set_status(m, "Could not join lobby.");
    } else {
        np_enter_joined_room(m, row.id, row.max_players);
    }
}

// A result of 0 means queued and clears the old status text. Otherwise the service's own reason is
// shown when it gives one.
void np_automatch_queue(LauncherModel *m, const char *queue_id) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np || !np->automatch_join) return;
    if (np->automatch_join(np->user_data, queue_id ? queue_id : "") == 0) {
        np_set_status(m, nullptr);
        return;
    }
    char why[160] = "";
    if (np->automatch_error) np_text_copy(why, sizeof why, np->automatch_error(np->user_data));
    np_set_status(m, why[0] ? why : "Could not join the automatch queue.");
}

// Can be called again and again, as it sends only after a new connection or a change. A disconnect
// resets s_pushed, so the next connection gets the list even when it is the same. An empty list is
// sent too, which lets the removal of the last block reach the service.
void np_push_blocks(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np || !np->push_blocked_ids) return;
    if (!np->server_connected || !np->server_connected(np->user_data)) {
        s_pushed = false;
        return;
    }
    // Sized from the list itself: 512 ids of 39 bytes do not fit any fixed
    // buffer worth keeping, and a cut list would leave players unblocked.
    std::string list(static_cast<size_t>(palvo_moderation_blocked_list(nullptr, 0)) + 1, '\0');
    // The call with null above only measured the list; this one fills the string, whose extra byte
    // holds the terminator.
    palvo_moderation_blocked_list(&list[0], list.size());
    // Cuts the string at its terminator, because leftover zero bytes would make equal lists
    // compare as different.
    list.resize(std::strlen(list.c_str()));
    if (s_pushed && list == s_last) return;
    s_pushed = true;
    s_last = list;
    np->push_blocked_ids(np->user_data, list.c_str());
}
