// A netplay service for tests. It answers from plain fields a test sets
// (lobby list, players online, sign-in, addresses, automatch, results of
// joins and creates) and notes every call of the slots the pages use in
// `calls`, as the slot's name followed by its arguments. Passwords are never
// noted there: join_lobby's go to `join_passwords` only.
//
// It also accepts or refuses a hand-off launch record and hands out a fixed
// session whose every byte is set.
#ifndef PALVO_TEST_FAKE_NETPLAY_H
#define PALVO_TEST_FAKE_NETPLAY_H

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "core/api/palvo_netplay_api.h"

// Stands in for a live netplay service by filling a C callback table whose slots read and write
// the fields of this one object. The constructor zeroes the table, stores `this` as its user data
// and calls install(), after which a caller needs nothing but `table`. A slot gets the object back
// through self(), answers from the fields as they are at that moment, and in many cases adds a
// line to `calls`. Some slots also change state that other slots report, such as the room,
// sign-in, chat and automatch fields, so a test can follow a whole flow or set each step by hand.
// The object must outlive the use of its table, because the slots and the strings they return
// point into it.
struct FakeNetplay {
    PalvoLauncherCNetplayCallbacks table;

    // Hand-off and match session.
    PalvoLauncherCNetplaySession session;
    // Any other value is returned as it stands, and `refusal` is then copied into the caller's
    // error buffer.
    int apply_result = 0;         // 0 accepts the record
    std::string refusal;          // written into the error buffer on refusal
    // Returned directly by pending_session, which does not look at session_ready: the two are set
    // independently.
    int pending_result = 1;       // 0: no session to hand out
    std::string record;           // the record text received
    int taken = 0;                // session_taken calls
    // Raised by an accepted start_match when start_makes_session is on, and dropped again by
    // session_taken.
    int session_ready = 0;

    // Errors: last_error answers `error` until clear_last_error.
    const char *error = nullptr;
    // Separate from `error`: clear_last_error leaves this one in place, so a test that wants it
    // gone resets it itself.
    const char *automatch_error = nullptr;
    int relay_active = 0;

    // Lobby server.
    std::string lobby_url = "wss://lobby.test/fake";
    std::string default_name;
    int connected = 0;
    // Set by connect_server when connect_makes_connected is 0. No slot moves it on to connected,
    // so a test finishes the connection by setting both fields.
    int connecting = 0;
    int connect_makes_connected = 1;  // connect_server connects at once
    std::vector<PalvoLauncherCNetplayLobby> lobbies;
    std::vector<PalvoLauncherCNetplayOnlinePlayer> online;
    std::vector<PalvoLauncherCNetplayChatLine> server_chat;

    // Sign-in: state 0 signed out, 1 waiting, 2 signed in, 3 failed.
    int signin = 0;
    int signin_available = 1;
    // 0 means the start succeeded. With any other value signin_start leaves `signin` alone, even
    // when signin_on_start is set.
    int signin_start_result = 0;
    int signin_on_start = 0;  // signin_start signs in at once
    std::string account_name, account_handle, signin_error;
    // Matched whole and case-sensitively: "Bob" in the list does not reject "bob" or "Bobby".
    std::vector<std::string> rejected_names;  // name_rejected and display_name_rejected say yes

    // Addresses a host can advertise; an empty primary address answers false.
    std::vector<PalvoLauncherCNetplayAddress> addresses;
    std::string primary_address;

    // Rooms.
    int in_room = 0;
    std::vector<PalvoLauncherCNetplayMember> members;
    // 0 is success. Any other value is handed back and in_room stays as it was, whatever
    // join_enters_room says.
    int join_result = 0;
    int join_enters_room = 1;  // a successful join puts the player in the room
    // One entry per join_lobby call, failed joins included, so entry n belongs to the nth
    // join_lobby line in `calls`.
    std::vector<std::string> join_passwords;
    // 0 is success, as for joins. A failing create still records created_endpoint and its call,
    // and still rewrites the endpoint if asked to.
    int create_result = 0;
    int create_enters_room = 1;
    std::string create_rewrites_endpoint;  // when set, create_lobby writes it into the endpoint
    // The endpoint as the caller passed it to the latest create_lobby, before any rewrite.
    std::string created_endpoint;
    // room_max_players picks between these by its lan argument: nonzero gives the first, zero the
    // second.
    int room_max_lan = 2, room_max_online = 4;
    // The same answer for whatever room size is asked about.
    int rollback_default = -1;
    int linked_available = 0;
    int lobby_type = 0;
    int spectators = 0;

    // The room as the lobby page reads it.
    int local_host = 0;
    int room_size = 0;               // 0: no room_size answer
    int spectator_table = 0;         // spectators_enabled
    int spectator_places = 0;
    int spectator_first = 0;         // spectator_base
    int host_spectates = 0;          // host_can_spectate
    // Only answers: the slots note the request and return these, and `members` keeps its seats. A
    // test that expects a move to show must edit `members` itself.
    int move_result = 0, take_seat_result = 0, swap_result = 0;
    int start_result = 0;
    int start_makes_session = 1;     // an accepted start_match makes the session ready
    int plan_missing = 0;
    std::vector<PalvoLauncherCNetplayPlanEntry> plan;
    std::vector<PalvoLauncherCNetplayChatLine> lobby_chat;
    int lobby_chat_result = 0;
    int chat_echo = 0;  // a line sent to either chat is added to it, as the player's own

    // The room's match settings (the setters store what they are sent) and
    // its public address (empty: none).
    int input_delay = 6, prediction = 10, rollback = 1;
    std::string public_ip;

    // The lobby's mods as a guest downloads them: entry_progress answers
    // per plan index (-1 idle when not listed).
    int downloads = 0;                // downloads_supported
    // Starting a download changes none of the progress fields below; a test advances them itself.
    int download_entry_result = 0, download_all_result = 0;
    int download_progress = -1;
    std::vector<int> entry_progress;
    std::string transfer_error;

    // Seat swaps: a request addressed to the local player, and the state of
    // the local player's own request.
    int incoming = 0;
    std::string incoming_name;
    int incoming_seat = -1;
    // Set by the test, since request_swap does not touch it; clear_swap_result puts it back to 0.
    int swap_state = 0;

    // Automatch.
    int automatch_available = 1;
    std::vector<PalvoLauncherCNetplayQueue> queues;
    int automatch_join_result = 0;
    // Moved by the slots: a successful automatch_join gives 1, an accepted offer 3, and declining
    // or leaving 0. Other values come from the test.
    int automatch_state = 0;
    int automatch_seconds = 0;
    int automatch_waiting = 0;
    // Gates automatch_match_get only. Answering the offer does not clear it, so the offer can
    // still be read until the test sets this to 0.
    int has_offer = 0;
    PalvoLauncherCNetplayMatchOffer offer;

    int report_result = 0;
    // Oldest first, in the order the slots ran, so a test can check sequence as well as presence.
    std::vector<std::string> calls;
    // Reads are noted too (get_default_player_name, get_lobby_url,
    // room_max_players, rollback_default, in_room, get_rollback,
    // get_input_delay), for tests of what model start-up asks.
    bool note_reads = false;

    FakeNetplay() {
        // Zeroing first leaves any slot that install() does not assign as a null pointer rather
        // than garbage. It must stay ahead of user_data and install(), which it would otherwise
        // wipe.
        memset(&table, 0, sizeof table);
        memset(&offer, 0, sizeof offer);
        table.user_data = this;
        unsigned char *bytes = reinterpret_cast<unsigned char *>(&session);
        // Gives neighbouring bytes different values (3, 10, 17, ...), so a field that is dropped
        // or shifted on the way through a hand-off shows up in a comparison. The cast keeps the
        // low 8 bits, so the pattern repeats after 256 bytes.
        for (size_t i = 0; i < sizeof session; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
        // The named fields come after the pattern, which would overwrite them, and give tests
        // known values to check.
        session.valid = 1;
        session.local_seat = 1;
        session.session_number = 4242;
        install();
    }
    // table.user_data holds this object's address, so a copied table would go on driving the
    // original. Deleting the copies also leaves no implicit move, so pass the fake by reference or
    // pointer.
    FakeNetplay(const FakeNetplay &) = delete;
    FakeNetplay &operator=(const FakeNetplay &) = delete;

    // Counts the lines that are the bare slot name or start with the name and a space. The space
    // keeps longer names apart: count("set_lobby") ignores "set_lobby_type 1", while
    // count("set_lobby_type") counts it.
    int count(const std::string &slot) const {
        int n = 0;
        // The || binds tighter than +=, so each line adds 1 or 0, never 2.
        for (const std::string &c : calls) n += c == slot || c.compare(0, slot.size() + 1, slot + " ") == 0;
        return n;
    }
    // The arguments of the last call of a slot ("" when there was none).
    std::string last(const std::string &slot) const {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (*it == slot) return "";
            if (it->compare(0, slot.size() + 1, slot + " ") == 0) return it->substr(slot.size() + 1);
        }
        return "";
    }

    // Builds a row for `lobbies`. Fields not named here are zero from the memset, and text longer
    // than its array is cut to fit and still terminated by snprintf.
    static PalvoLauncherCNetplayLobby lobby(const char *id, const char *name, int players, int max, int locked = 0,
                                           int latency = 40) {
        PalvoLauncherCNetplayLobby l;
        memset(&l, 0, sizeof l);
        snprintf(l.id, sizeof l.id, "%s", id);
        snprintf(l.name, sizeof l.name, "%s", name);
        l.players = players;
        l.max_players = max;
        l.locked = locked;
        l.latency_ms = latency;
        snprintf(l.country, sizeof l.country, "DE");
        return l;
    }
    // Leaves all but name and seat at zero, so latency is 0 and the host, local, ready and
    // spectator flags are off; seated() builds on this to set them.
    static PalvoLauncherCNetplayMember member(const char *name, int seat) {
        PalvoLauncherCNetplayMember m;
        memset(&m, 0, sizeof m);
        snprintf(m.name, sizeof m.name, "%s", name);
        m.seat = seat;
        return m;
    }
    // A seated (or, with `watching`, spectating) member.
    static PalvoLauncherCNetplayMember seated(const char *name, int seat, int latency, bool local, bool host,
                                              bool ready = true, bool watching = false) {
        PalvoLauncherCNetplayMember m = member(name, seat);
        m.latency_ms = latency;
        m.is_local = local;
        m.is_host = host;
        m.ready = ready;
        m.spectator = watching;
        snprintf(m.country, sizeof m.country, "DE");
        return m;
    }
    // Adds a sent line to the given chat under account_name and marks it as the player's own; does
    // nothing unless chat_echo is set.
    void echo(std::vector<PalvoLauncherCNetplayChatLine> *chat, const char *text) {
        if (!chat_echo) return;
        // The number is worked out before the push, so a chat holding two lines gives the new one
        // sequence 3. Lines a test adds should follow the same 1, 2, 3 numbering to avoid repeats.
        chat->push_back(chat_line(account_name.c_str(), text, static_cast<uint32_t>(chat->size() + 1)));
        chat->back().own = 1;
    }
    // `own` stays 0 here, so a line built directly reads as someone else's; echo() sets it
    // afterwards.
    static PalvoLauncherCNetplayChatLine chat_line(const char *name, const char *text, uint32_t sequence) {
        PalvoLauncherCNetplayChatLine c;
        memset(&c, 0, sizeof c);
        snprintf(c.name, sizeof c.name, "%s", name);
        snprintf(c.text, sizeof c.text, "%s", text);
        c.sequence = sequence;
        return c;
    }
    // The lobby name follows in_lobby: a fixed placeholder when nonzero, empty otherwise.
    // `hosting` is independent, so a caller wanting a host inside a lobby passes both.
    static PalvoLauncherCNetplayOnlinePlayer player(const char *name, const char *account, int in_lobby = 0,
                                                    int hosting = 0, int is_you = 0) {
        PalvoLauncherCNetplayOnlinePlayer p;
        memset(&p, 0, sizeof p);
        snprintf(p.name, sizeof p.name, "%s", name);
        snprintf(p.account_id, sizeof p.account_id, "%s", account);
        snprintf(p.lobby_name, sizeof p.lobby_name, "%s", in_lobby ? "Somewhere" : "");
        snprintf(p.country, sizeof p.country, "FR");
        p.in_lobby = in_lobby;
        p.hosting = hosting;
        p.is_you = is_you;
        return p;
    }
    static PalvoLauncherCNetplayAddress address(const char *address, const char *label) {
        PalvoLauncherCNetplayAddress a;
        memset(&a, 0, sizeof a);
        snprintf(a.address, sizeof a.address, "%s", address);
        snprintf(a.label, sizeof a.label, "%s", label);
        return a;
    }
    static PalvoLauncherCNetplayQueue queue(const char *id, const char *label, const char *description) {
        PalvoLauncherCNetplayQueue q;
        memset(&q, 0, sizeof q);
        snprintf(q.id, sizeof q.id, "%s", id);
        snprintf(q.label, sizeof q.label, "%s", label);
        snprintf(q.description, sizeof q.description, "%s", description);
        return q;
    }

  private:
    // Undoes the void pointer stored in table.user_data. It is valid only for a pointer that came
    // from a FakeNetplay, which is why callers must pass the table's own user_data back.
    static FakeNetplay *self(void *u) { return static_cast<FakeNetplay *>(u); }
    void note(const std::string &c) { calls.push_back(c); }
    // With note_reads off these reads leave `calls` untouched, so a test comparing the whole list
    // sees no lines from them.
    void note_read(const std::string &c) {
        if (note_reads) note(c);
    }
    bool rejected(const char *name) const {
        for (const std::string &r : rejected_names) {
            if (r == name) return true;
        }
        return false;
    }
    // Shared row reader behind the indexed *_get slots. Returns 1 and copies the row, or returns 0
    // and leaves `out` as it was when the index is out of range, which includes any index into an
    // empty list.
    template <typename T>
    static int32_t get(const std::vector<T> &rows, int32_t i, T *out) {
        // The negative check must come first: cast to size_t, -1 would become a huge number, and
        // the cast is only meaningful once i is known not to be negative.
        if (i < 0 || static_cast<size_t>(i) >= rows.size()) return 0;
        *out = rows[static_cast<size_t>(i)];
        return 1;
    }

    // Assigns the slots. The lambdas capture nothing, as they must to convert to plain C function
    // pointers, so object state reaches them only through `u`. A new slot should go through
    // self(u) in the same way.
    void install() {
        PalvoLauncherCNetplayCallbacks &t = table;
        t.apply_launch_record = [](void *u, const char *text, char *err, int32_t cap) -> int32_t {
            FakeNetplay *f = self(u);
            f->record = text;
            // The buffer is written on refusal only, and the text is cut to cap - 1 characters
            // plus the terminator. The record is stored before this, so a test can inspect a
            // refused one too.
            if (f->apply_result != 0) snprintf(err, static_cast<size_t>(cap), "%s", f->refusal.c_str());
            return f->apply_result;
        };
        t.pending_session = [](void *u, PalvoLauncherCNetplaySession *out) -> int32_t {
            FakeNetplay *f = self(u);
            // Copies the raw bytes, padding included, so the filled pattern arrives whole. With
            // pending_result at 0 the caller's struct is left untouched.
            if (f->pending_result) memcpy(out, &f->session, sizeof *out);
            return f->pending_result;
        };
        t.session_taken = [](void *u) {
            // The count lets a test check that a session was taken exactly once. pending_result is
            // not changed, so pending_session keeps answering until the test sets it to 0.
            self(u)->taken++;
            self(u)->session_ready = 0;
        };
        t.session_ready = [](void *u) -> int32_t { return self(u)->session_ready; };
        t.last_error = [](void *u) { return self(u)->error; };
        t.clear_last_error = [](void *u) {
            self(u)->error = nullptr;
            self(u)->note("clear_last_error");
        };
        t.automatch_error = [](void *u) { return self(u)->automatch_error; };
        t.host_relay_active = [](void *u, int32_t) -> int32_t { return self(u)->relay_active; };

        t.get_lobby_url = [](void *u) {
            self(u)->note_read("get_lobby_url");
            // Points into the string itself, so it goes stale when lobby_url is next changed, by
            // set_lobby_url or by the test.
            return self(u)->lobby_url.c_str();
        };
        t.set_lobby_url = [](void *u, const char *url) {
            self(u)->lobby_url = url;
            self(u)->note(std::string("set_lobby_url ") + url);
        };
        t.get_default_player_name = [](void *u) {
            self(u)->note_read("get_default_player_name");
            return self(u)->default_name.c_str();
        };
        t.connect_server = [](void *u) {
            FakeNetplay *f = self(u);
            f->note("connect_server");
            // Either flag is only raised here, never lowered: a test that switches from connecting
            // to connected in mid-run clears `connecting` itself.
            if (f->connect_makes_connected) {
                f->connected = 1;
            } else {
                f->connecting = 1;
            }
        };
        t.server_connected = [](void *u) -> int32_t { return self(u)->connected; };
        t.server_connecting = [](void *u) -> int32_t { return self(u)->connecting; };
        t.poll = [](void *u) { self(u)->note("poll"); };
        t.set_player_name = [](void *u, const char *name) { self(u)->note(std::string("set_player_name ") + name); };
        t.refresh_lobbies = [](void *u) { self(u)->note("refresh_lobbies"); };
        t.lan_rescan = [](void *u, int32_t source) { self(u)->note("lan_rescan " + std::to_string(source)); };
        t.lobby_count = [](void *u) -> int32_t { return static_cast<int32_t>(self(u)->lobbies.size()); };
        t.lobby_get = [](void *u, int32_t i, PalvoLauncherCNetplayLobby *out) {
            return get(self(u)->lobbies, i, out);
        };
        t.online_count = [](void *u) -> int32_t { return static_cast<int32_t>(self(u)->online.size()); };
        t.online_get = [](void *u, int32_t i, PalvoLauncherCNetplayOnlinePlayer *out) {
            return get(self(u)->online, i, out);
        };
        t.server_chat_count = [](void *u) -> int32_t { return static_cast<int32_t>(self(u)->server_chat.size()); };
        t.server_chat_get = [](void *u, int32_t i, PalvoLauncherCNetplayChatLine *out) {
            return get(self(u)->server_chat, i, out);
        };
        t.server_chat_send = [](void *u, const char *text) -> int32_t {
            self(u)->note(std::string("server_chat_send ") + text);
            // Noted before echoing, and the send succeeds whether or not chat_echo adds the line.
            self(u)->echo(&self(u)->server_chat, text);
            return 0;
        };
        t.network_settings_applied = [](void *u, int32_t one) {
            self(u)->note("network_settings_applied " + std::to_string(one));
        };
        t.browser_opened = [](void *u, int32_t one) { self(u)->note("browser_opened " + std::to_string(one)); };

        t.signin_available = [](void *u) -> int32_t { return self(u)->signin_available; };
        t.signin_state = [](void *u) -> int32_t { return self(u)->signin; };
        t.signin_start = [](void *u) -> int32_t {
            FakeNetplay *f = self(u);
            f->note("signin_start");
            // Both conditions are needed: a start that reports failure must not leave the player
            // signed in.
            if (f->signin_on_start && f->signin_start_result == 0) f->signin = 2;
            return f->signin_start_result;
        };
        t.signin_name = [](void *u) { return self(u)->account_name.c_str(); };
        t.signin_handle = [](void *u) { return self(u)->account_handle.c_str(); };
        t.signin_error = [](void *u) { return self(u)->signin_error.c_str(); };
        t.sign_out = [](void *u) {
            self(u)->note("sign_out");
            // Only the state is reset. account_name and account_handle keep their text, so
            // signin_name still returns the old name after signing out.
            self(u)->signin = 0;
        };
        t.name_rejected = [](void *u, const char *name) -> int32_t { return self(u)->rejected(name); };
        t.display_name_rejected = [](void *u, const char *name) -> int32_t { return self(u)->rejected(name); };

        t.local_address_get = [](void *u, int32_t i, PalvoLauncherCNetplayAddress *out) {
            return get(self(u)->addresses, i, out);
        };
        t.primary_local_address = [](void *u, char *buffer, int32_t capacity) -> int32_t {
            const std::string &a = self(u)->primary_address;
            if (a.empty()) return 0;
            // Reached only with an address to give; on the empty path above, the caller's buffer
            // is left as it was.
            snprintf(buffer, static_cast<size_t>(capacity), "%s", a.c_str());
            return 1;
        };

        t.in_room = [](void *u) -> int32_t {
            self(u)->note_read("in_room");
            return self(u)->in_room;
        };
        t.member_count = [](void *u) -> int32_t { return static_cast<int32_t>(self(u)->members.size()); };
        t.member_get = [](void *u, int32_t i, PalvoLauncherCNetplayMember *out) {
            return get(self(u)->members, i, out);
        };
        t.join_lobby = [](void *u, const char *id, const char *password, const char *bind) -> int32_t {
            FakeNetplay *f = self(u);
            // Kept apart from the note below so that a password cannot turn up when `calls` is
            // printed or compared.
            f->join_passwords.push_back(password);
            // The id and the bind address, one space apart. An empty bind leaves the trailing
            // space, so joining "abc" that way makes last("join_lobby") return "abc ".
            f->note(std::string("join_lobby ") + id + " " + bind);
            if (f->join_result == 0 && f->join_enters_room) f->in_room = 1;
            return f->join_result;
        };
        t.leave_lobby = [](void *u) {
            self(u)->note("leave_lobby");
            self(u)->in_room = 0;
        };
        // `endpoint` is both input and output: it is read first and may then be overwritten. The
        // two unnamed arguments are neither read nor noted, so a test cannot check them through
        // this slot.
        t.create_lobby = [](void *u, const char *name, char *endpoint, const char *, const PalvoLauncherCSettings *,
                            int32_t lan, int32_t max) -> int32_t {
            FakeNetplay *f = self(u);
            // Has to be saved before the rewrite below, which writes into the same buffer.
            f->created_endpoint = endpoint;
            if (!f->create_rewrites_endpoint.empty()) {
                // The slot is given no capacity, so the bound is fixed here: the caller's buffer
                // must have room for 96 bytes, terminator included.
                snprintf(endpoint, 96, "%s", f->create_rewrites_endpoint.c_str());
            }
            // Notes the caller's endpoint, not the rewritten one. Name "Den", endpoint "a:1", lan
            // 0 and max 4 give "create_lobby Den a:1 lan=0 max=4".
            f->note(std::string("create_lobby ") + name + " " + f->created_endpoint + " lan=" + std::to_string(lan) +
                    " max=" + std::to_string(max));
            if (f->create_result == 0 && f->create_enters_room) f->in_room = 1;
            return f->create_result;
        };
        t.room_max_players = [](void *u, int32_t lan) -> int32_t {
            self(u)->note_read("room_max_players " + std::to_string(lan));
            return lan ? self(u)->room_max_lan : self(u)->room_max_online;
        };
        t.rollback_default = [](void *u, int32_t size) -> int32_t {
            self(u)->note_read("rollback_default " + std::to_string(size));
            return self(u)->rollback_default;
        };
        // Stores the value with no range check, so get_rollback returns exactly what was sent.
        // Setting an unchanged value is still noted, which lets a test catch needless calls; the
        // other setters work the same way.
        t.set_rollback = [](void *u, int32_t on) {
            self(u)->note("set_rollback " + std::to_string(on));
            self(u)->rollback = on;
        };
        t.set_input_delay = [](void *u, int32_t v) {
            self(u)->note("set_input_delay " + std::to_string(v));
            self(u)->input_delay = v;
        };
        t.set_prediction = [](void *u, int32_t v) {
            self(u)->note("set_prediction " + std::to_string(v));
            self(u)->prediction = v;
        };
        t.linked_play_available = [](void *u) -> int32_t { return self(u)->linked_available; };
        t.get_lobby_type = [](void *u) -> int32_t { return self(u)->lobby_type; };
        t.set_lobby_type = [](void *u, int32_t type) {
            self(u)->note("set_lobby_type " + std::to_string(type));
            self(u)->lobby_type = type;
        };
        t.spectators_allowed = [](void *u) -> int32_t { return self(u)->spectators; };
        t.set_spectators_allowed = [](void *u, int32_t on) {
            self(u)->note("set_spectators_allowed " + std::to_string(on));
            self(u)->spectators = on;
        };

        t.local_is_host = [](void *u) -> int32_t { return self(u)->local_host; };
        t.room_size = [](void *u) -> int32_t { return self(u)->room_size; };
        t.spectators_enabled = [](void *u) -> int32_t { return self(u)->spectator_table; };
        t.spectator_count = [](void *u) -> int32_t { return self(u)->spectator_places; };
        t.spectator_base = [](void *u, int32_t) -> int32_t { return self(u)->spectator_first; };
        t.host_can_spectate = [](void *u) -> int32_t { return self(u)->host_spectates; };
        // The arguments are noted in the order from, to, and the note is made even when
        // move_result refuses the move.
        t.move_member = [](void *u, int32_t from, int32_t to) -> int32_t {
            self(u)->note("move_member " + std::to_string(from) + " " + std::to_string(to));
            return self(u)->move_result;
        };
        t.take_seat = [](void *u, int32_t seat) -> int32_t {
            self(u)->note("take_seat " + std::to_string(seat));
            return self(u)->take_seat_result;
        };
        t.request_swap = [](void *u, int32_t seat) -> int32_t {
            self(u)->note("request_swap " + std::to_string(seat));
            return self(u)->swap_result;
        };
        t.kick_member = [](void *u, int32_t seat) { self(u)->note("kick_member " + std::to_string(seat)); };
        t.set_mods_ready = [](void *u, int32_t ready) { self(u)->note("set_mods_ready " + std::to_string(ready)); };
        t.plan_missing_count = [](void *u, int32_t) -> int32_t { return self(u)->plan_missing; };
        t.plan_count = [](void *u) -> int32_t { return static_cast<int32_t>(self(u)->plan.size()); };
        t.plan_get = [](void *u, int32_t i, PalvoLauncherCNetplayPlanEntry *out) { return get(self(u)->plan, i, out); };
        t.start_match = [](void *u, const PalvoLauncherCSettings *) -> int32_t {
            FakeNetplay *f = self(u);
            f->note("start_match");
            // An accepted start feeds the session_ready slot; session_taken later lowers the flag.
            // A refused start leaves the flag as it was.
            if (f->start_result == 0 && f->start_makes_session) f->session_ready = 1;
            return f->start_result;
        };
        t.get_input_delay = [](void *u) -> int32_t {
            self(u)->note_read("get_input_delay");
            return self(u)->input_delay;
        };
        t.get_prediction = [](void *u) -> int32_t { return self(u)->prediction; };
        t.get_rollback = [](void *u) -> int32_t {
            self(u)->note_read("get_rollback");
            return self(u)->rollback;
        };
        t.public_address = [](void *u, char *buffer, int32_t capacity) -> int32_t {
            FakeNetplay *f = self(u);
            // Noted on each call, whatever note_reads says and even when there is no address, so a
            // test can count how often it is asked for.
            f->note("public_address");
            if (f->public_ip.empty()) return 0;
            snprintf(buffer, static_cast<size_t>(capacity), "%s", f->public_ip.c_str());
            return 1;
        };
        t.mod_plan_changed = [](void *u) { self(u)->note("mod_plan_changed"); };
        t.downloads_supported = [](void *u) -> int32_t { return self(u)->downloads; };
        t.download_entry = [](void *u, int32_t index) -> int32_t {
            self(u)->note("download_entry " + std::to_string(index));
            return self(u)->download_entry_result;
        };
        t.download_all = [](void *u) -> int32_t {
            self(u)->note("download_all");
            return self(u)->download_all_result;
        };
        t.entry_progress = [](void *u, int32_t index) -> int32_t {
            const std::vector<int> &p = self(u)->entry_progress;
            // With entry_progress holding 50 and 100, index 1 gives 100 and index 2 gives -1. The
            // range test comes before the lookup because operator[] does no checking of its own.
            return index >= 0 && static_cast<size_t>(index) < p.size() ? p[static_cast<size_t>(index)] : -1;
        };
        t.download_progress = [](void *u) -> int32_t { return self(u)->download_progress; };
        t.cancel_downloads = [](void *u) { self(u)->note("cancel_downloads"); };
        t.transfer_error = [](void *u, char *buffer, int32_t capacity) -> int32_t {
            const std::string &e = self(u)->transfer_error;
            if (e.empty()) return 0;
            snprintf(buffer, static_cast<size_t>(capacity), "%s", e.c_str());
            return 1;
        };
        t.incoming_swap = [](void *u, char *name, int32_t capacity, int32_t *their_seat) -> int32_t {
            FakeNetplay *f = self(u);
            // Without a request both outputs are left untouched, so a caller must look at the
            // result before using the name or seat.
            if (!f->incoming) return 0;
            snprintf(name, static_cast<size_t>(capacity), "%s", f->incoming_name.c_str());
            *their_seat = f->incoming_seat;
            return 1;
        };
        t.answer_swap = [](void *u, int32_t accept) {
            self(u)->note("answer_swap " + std::to_string(accept));
            self(u)->incoming = 0;
        };
        t.swap_state = [](void *u) -> int32_t { return self(u)->swap_state; };
        t.clear_swap_result = [](void *u) {
            self(u)->note("clear_swap_result");
            self(u)->swap_state = 0;
        };
        t.lobby_chat_count = [](void *u) -> int32_t { return static_cast<int32_t>(self(u)->lobby_chat.size()); };
        t.lobby_chat_get = [](void *u, int32_t i, PalvoLauncherCNetplayChatLine *out) {
            return get(self(u)->lobby_chat, i, out);
        };
        t.lobby_chat_send = [](void *u, const char *text) -> int32_t {
            self(u)->note(std::string("lobby_chat_send ") + text);
            // Unlike the server chat, a send can be refused here. The attempt is noted either way,
            // but a refused line is not echoed into the chat.
            if (self(u)->lobby_chat_result == 0) self(u)->echo(&self(u)->lobby_chat, text);
            return self(u)->lobby_chat_result;
        };

        t.automatch_available = [](void *u) -> int32_t { return self(u)->automatch_available; };
        t.automatch_queue_count = [](void *u) -> int32_t { return static_cast<int32_t>(self(u)->queues.size()); };
        t.automatch_queue_get = [](void *u, int32_t i, PalvoLauncherCNetplayQueue *out) {
            return get(self(u)->queues, i, out);
        };
        t.automatch_join = [](void *u, const char *id) -> int32_t {
            FakeNetplay *f = self(u);
            f->note(std::string("automatch_join ") + id);
            // A refused join keeps the earlier state, so a test can check that the page does not
            // start to show a search.
            if (f->automatch_join_result == 0) f->automatch_state = 1;
            return f->automatch_join_result;
        };
        t.automatch_leave = [](void *u) {
            self(u)->note("automatch_leave");
            self(u)->automatch_state = 0;
        };
        t.automatch_state = [](void *u) -> int32_t { return self(u)->automatch_state; };
        t.automatch_wait_seconds = [](void *u) -> int32_t { return self(u)->automatch_seconds; };
        t.automatch_waiting_count = [](void *u) -> int32_t { return self(u)->automatch_waiting; };
        t.automatch_match_get = [](void *u, PalvoLauncherCNetplayMatchOffer *out) -> int32_t {
            if (!self(u)->has_offer) return 0;
            *out = self(u)->offer;
            return 1;
        };
        // Any nonzero `accept` counts as yes for the state, while the note keeps the exact number
        // sent.
        t.automatch_answer = [](void *u, int32_t accept) {
            self(u)->note("automatch_answer " + std::to_string(accept));
            self(u)->automatch_state = accept ? 3 : 0;
        };

        t.report_messages = [](void *u, const char **ids, int32_t count, const char *reason,
                               const char *note) -> int32_t {
            std::string c = "report_messages";
            // Ids come first, then reason and note, all joined by single spaces: ids a and b with
            // reason "spam" and note "rude" give "report_messages a b spam rude". Nothing marks
            // where the ids end, so a test should use ids without spaces. A count of 0 adds none.
            for (int32_t i = 0; i < count; ++i) c += std::string(" ") + ids[i];
            self(u)->note(c + " " + reason + " " + note);
            return self(u)->report_result;
        };
        // The ids are noted as the one string received, neither split nor stored, so
        // last("push_blocked_ids") returns the latest list exactly as sent.
        t.push_blocked_ids = [](void *u, const char *ids) { self(u)->note(std::string("push_blocked_ids ") + ids); };
    }
};

#endif
