// The fake netplay service as the host's, offered by a [netplay] section
// (which also sets netplay_enabled):
//   apply_result   0 accepts a hand-off launch record
//   refusal        the refusal's message otherwise
//   pending        0: no session to hand out
//   error          the last error text
//   lobbies = N    N lobbies named "Lobby 001"...; every fifth is locked
//   lobby = id|name|players|max|locked   one more lobby (repeatable)
//   players = N    N players online, the first of them the local player
//   player = name|account   one more player online (repeatable)
//   signin = S     the sign-in state (0 signed out .. 3 failed)
//   signin_on_start = 1   starting the sign-in signs in at once
//   account = NAME the signed-in account's name
//   connected = 0|1, connect = 0 (connecting never ends)
//   address = ADDRESS|LABEL   a local address to advertise (repeatable)
//   join_result, create_result   what joins and creates answer
//   enter_room = 0  a successful join or create does not enter the room
//   queue = id|label|description   an automatch queue (repeatable)
//   automatch = 0  the lobby server offers no automatch
//   chat = name|text[|account|message id]   a line of the server chat
//                  (repeatable)
//   in_room = 1    the player is in a room; host = 1: the player hosts it
//   room_size = N  seats of the room
//   member = name|seat|latency|flags[|country[|account]]   a room member
//                  (repeatable); flags hold l (the local player), h (the
//                  host), r (ready), s (at the spectator table); the country
//                  is "DE" unless given (an empty one draws no flag); without
//                  an account id the player cannot be ignored
//   spectators = PLACES|BASE   a spectator table of PLACES places numbered
//                  from BASE
//   lobby_chat = name|text[|account|message id]   a line of the room chat
//                  (repeatable)
//   chat_echo = 1  a line the player sends to either chat is added to it
//   mode = M       the browser's mode at the first frame of every window run
//                  (1 LAN, 2 online)
//   room_on_join = 1  the room lines (room_size, spectators, member,
//                  lobby_chat) are the room a join or a create enters, as a
//                  service's would be: until then the player is in no room
//                  and the service shows none; a join enters it as a guest
//                  (the member flagged h hosts it), a create as its host
// and, as the lists change while the window runs (a walk's change step,
// host_walk.h, and the walks' own changes, fake_netplay_lists.h): lobby_at,
// lobby_gone, lobbies_gone, lobbies_reversed, player_at, player_gone,
// players_reversed, member_seat, member_gone.
// What it was asked to do names the member a kick was for (the seat it
// asked by is the member's when the kick came).
// Every frame it reports changes of the netplay status line, the Host Lobby
// form's error line and the host port; at exit the calls the launcher made
// (but the per-frame ones), a SHA-1 of each join password, never the
// password, and how often the session was taken.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "fake_netplay.h"
#include "fake_netplay_lists.h"
#include "host_services.h"
#include "media/palvoui_checksum.h"
#include "ui/netplay/netplay_modals.h"

namespace {

struct NetplayState {
    FakeNetplay fake;
    int mode = 0;
    std::string error;
    std::string status, host_error, host_port;
    size_t scanned = 0;  // calls read into acted
    std::string acted;
    int acted_count = 0;
    // room_on_join: the room a join or create enters, kept aside until then.
    bool room_on_join = false;
    FakeNetplay room;
    int32_t (*join)(void *, const char *, const char *, const char *) = nullptr;
    int32_t (*create)(void *, const char *, char *, const char *, const PalvoLauncherCSettings *, int32_t,
                      int32_t) = nullptr;
    void (*kick)(void *, int32_t) = nullptr;
    std::vector<std::string> kicked;  // the member each kick was for, in turn
    size_t kicks_read = 0;
};

// The one service of the host (the table's slots carry the fake alone).
NetplayState *g_state = nullptr;

// The room the player entered: its seats, spectators and chat; hosted by
// the player when it created it.
void enter_room(NetplayState *s, bool hosts) {
    FakeNetplay &f = s->fake;
    f.members = s->room.members;
    f.lobby_chat = s->room.lobby_chat;
    f.room_size = s->room.room_size;
    f.spectator_table = s->room.spectator_table;
    f.spectator_places = s->room.spectator_places;
    f.spectator_first = s->room.spectator_first;
    f.local_host = hosts;
    if (!hosts) return;
    for (PalvoLauncherCNetplayMember &m : f.members) m.is_host = m.is_local;
}

// Out of the room, as a launcher started anew finds the player.
void out_of_room(NetplayState *s) {
    FakeNetplay &f = s->fake;
    f.in_room = 0;
    f.local_host = 0;
    f.members.clear();
    f.lobby_chat.clear();
    f.room_size = f.spectator_table = f.spectator_places = f.spectator_first = 0;
}

// The slots that act for the player (the rest read, poll or tell the
// service what the page shows: the browser opened, and once a run the
// network settings applied to it, which the first visit of a run alone
// tells).
const char *const kActs[] = {"join_lobby",      "leave_lobby",       "create_lobby",     "set_rollback",
                             "set_input_delay", "set_prediction",    "set_lobby_type",   "set_spectators_allowed",
                             "move_member",     "take_seat",         "request_swap",     "kick_member",
                             "set_mods_ready",  "start_match",       "download_entry",   "download_all",
                             "cancel_downloads", "answer_swap",      "lobby_chat_send",  "server_chat_send",
                             "automatch_join",  "automatch_leave",   "automatch_answer", "report_messages",
                             "push_blocked_ids", "sign_out",         "signin_start",     "set_player_name",
                             "set_lobby_url"};

std::string acts(void *state) {
    NetplayState *s = static_cast<NetplayState *>(state);
    const std::vector<std::string> &calls = s->fake.calls;
    for (; s->scanned < calls.size(); ++s->scanned) {
        const std::string &call = calls[s->scanned];
        const std::string slot = call.substr(0, call.find(' '));
        bool act = false;
        for (const char *a : kActs) act = act || slot == a;
        std::string what = call;
        if (slot == "kick_member" && s->kicks_read < s->kicked.size()) what = "kick_member " + s->kicked[s->kicks_read++];
        // The guest's port is the free one found on this machine, which
        // walks running at once share: no part of what the player asked.
        if (slot == "join_lobby" && what.rfind(':') != std::string::npos) what.erase(what.rfind(':'));
        if (act) s->acted += "netplay #" + std::to_string(++s->acted_count) + " " + what + "\n";
    }
    return s->acted;
}

std::vector<std::string> split(const std::string &value) {
    std::vector<std::string> parts;
    std::stringstream in(value);
    std::string part;
    while (std::getline(in, part, '|')) parts.push_back(part);
    if (!value.empty() && value.back() == '|') parts.emplace_back();
    return parts;
}

int number(const std::vector<std::string> &parts, size_t i) {
    return i < parts.size() ? std::atoi(parts[i].c_str()) : 0;
}

const char *part(const std::vector<std::string> &parts, size_t i) { return i < parts.size() ? parts[i].c_str() : ""; }

void add_lobbies(FakeNetplay *f, int n) {
    static const char *const kCountries[] = {"DE", "FR", "JP", "BR", "US", "se"};
    for (int i = 1; i <= n; ++i) {
        char id[16], name[32];
        std::snprintf(id, sizeof id, "room-%03d", i);
        std::snprintf(name, sizeof name, "Lobby %03d", i);
        PalvoLauncherCNetplayLobby l =
            FakeNetplay::lobby(id, name, 1 + i % 4, i % 7 == 0 ? 0 : 4, i % 5 == 0, i % 9 == 0 ? -1 : 20 + i % 180);
        std::snprintf(l.country, sizeof l.country, "%s", kCountries[i % 6]);
        l.kind = i % 11 == 0;
        l.spectators_allowed = i % 3 == 0;
        l.spectator_max = 4;
        l.spectators = i % 5;
        l.latency_estimated = i % 13 == 0;
        f->lobbies.push_back(l);
    }
}

void add_players(FakeNetplay *f, int n) {
    for (int i = 1; i <= n; ++i) {
        char name[32], account[32];
        std::snprintf(name, sizeof name, "Player %03d", i);
        std::snprintf(account, sizeof account, "acc-%03d", i);
        f->online.push_back(FakeNetplay::player(name, account, i % 2, i % 6 == 0, i == 1));
    }
}

// Row `at` of a list of n, past the end the end.
size_t place(int at, size_t n) { return at < 0 || size_t(at) > n ? n : size_t(at); }

template <typename T, typename Match>
size_t erase_all(std::vector<T> *rows, Match match) {
    const size_t before = rows->size();
    rows->erase(std::remove_if(rows->begin(), rows->end(), match), rows->end());
    return before - rows->size();
}

// The lines that change the lists while the window runs; false when the
// key is none of them.
bool change_line(FakeNetplay &f, const std::string &key, const std::vector<std::string> &parts, std::string *error) {
    auto member_named = [&](const std::string &name) {
        return [name](const PalvoLauncherCNetplayMember &m) { return name == m.name || name == m.account_id; };
    };
    if (key == "lobby_at") {
        const PalvoLauncherCNetplayLobby l =
            FakeNetplay::lobby(part(parts, 1), part(parts, 2), number(parts, 3), number(parts, 4), number(parts, 5));
        f.lobbies.insert(f.lobbies.begin() + long(place(number(parts, 0), f.lobbies.size())), l);
    } else if (key == "lobby_gone") {
        const std::string id = part(parts, 0);
        if (!erase_all(&f.lobbies, [&](const PalvoLauncherCNetplayLobby &l) { return id == l.id; }))
            *error = "no lobby " + id;
    } else if (key == "lobbies_gone") {
        const size_t from = place(number(parts, 0), f.lobbies.size());
        const size_t n = std::min(f.lobbies.size() - from, size_t(std::max(0, number(parts, 1))));
        f.lobbies.erase(f.lobbies.begin() + long(from), f.lobbies.begin() + long(from + n));
    } else if (key == "lobbies_reversed") {
        std::reverse(f.lobbies.begin(), f.lobbies.end());
    } else if (key == "players_reversed") {
        std::reverse(f.online.begin(), f.online.end());
    } else if (key == "player_at") {
        f.online.insert(f.online.begin() + long(place(number(parts, 0), f.online.size())),
                        FakeNetplay::player(part(parts, 1), part(parts, 2)));
    } else if (key == "player_gone") {
        const std::string account = part(parts, 0);
        if (!erase_all(&f.online, [&](const PalvoLauncherCNetplayOnlinePlayer &p) { return account == p.account_id; }))
            *error = "no player " + account;
    } else if (key == "member_seat") {
        const auto named = member_named(part(parts, 0));
        auto at = std::find_if(f.members.begin(), f.members.end(), named);
        if (at == f.members.end()) *error = std::string("no member ") + part(parts, 0);
        else {
            at->seat = number(parts, 1);
            at->spectator = f.spectator_table && at->seat >= f.spectator_first;
        }
    } else if (key == "member_gone") {
        if (!erase_all(&f.members, member_named(part(parts, 0)))) *error = std::string("no member ") + part(parts, 0);
    } else {
        return false;
    }
    return true;
}

bool line(void *state, const std::string &key, const std::string &value, std::string *error) {
    NetplayState *s = static_cast<NetplayState *>(state);
    FakeNetplay &f = s->fake;
    const std::vector<std::string> parts = split(value);
    const int n = std::atoi(value.c_str());
    if (key == "apply_result") f.apply_result = n;
    else if (key == "refusal") f.refusal = value;
    else if (key == "pending") f.pending_result = n;
    else if (key == "error") s->error = value;
    else if (key == "lobbies") add_lobbies(&f, n);
    else if (key == "lobby") {
        f.lobbies.push_back(
            FakeNetplay::lobby(part(parts, 0), part(parts, 1), number(parts, 2), number(parts, 3), number(parts, 4)));
    } else if (key == "players") add_players(&f, n);
    else if (key == "player") f.online.push_back(FakeNetplay::player(part(parts, 0), part(parts, 1)));
    else if (key == "signin") f.signin = n;
    else if (key == "signin_on_start") f.signin_on_start = n;
    else if (key == "account") f.account_name = value;
    else if (key == "connected") f.connected = n;
    else if (key == "connect") f.connect_makes_connected = n;
    else if (key == "address") f.addresses.push_back(FakeNetplay::address(part(parts, 0), part(parts, 1)));
    else if (key == "join_result") f.join_result = n;
    else if (key == "create_result") f.create_result = n;
    else if (key == "enter_room") f.join_enters_room = f.create_enters_room = n;
    else if (key == "automatch") f.automatch_available = n;
    else if (key == "queue") f.queues.push_back(FakeNetplay::queue(part(parts, 0), part(parts, 1), part(parts, 2)));
    else if (key == "chat") {
        PalvoLauncherCNetplayChatLine c;
        std::memset(&c, 0, sizeof c);
        std::snprintf(c.name, sizeof c.name, "%s", part(parts, 0));
        std::snprintf(c.text, sizeof c.text, "%s", part(parts, 1));
        std::snprintf(c.account_id, sizeof c.account_id, "%s", part(parts, 2));
        std::snprintf(c.message_id, sizeof c.message_id, "%s", part(parts, 3));
        c.sequence = static_cast<uint32_t>(f.server_chat.size() + 1);
        f.server_chat.push_back(c);
    } else if (key == "in_room") f.in_room = n;
    else if (key == "host") f.local_host = n;
    else if (key == "room_size") f.room_size = n;
    else if (key == "member") {
        const std::string flags = part(parts, 3);
        auto has = [&](char c) { return flags.find(c) != std::string::npos; };
        f.members.push_back(FakeNetplay::seated(part(parts, 0), number(parts, 1), number(parts, 2), has('l'), has('h'),
                                                has('r'), has('s')));
        PalvoLauncherCNetplayMember &p = f.members.back();
        if (parts.size() > 4) std::snprintf(p.country, sizeof p.country, "%s", parts[4].c_str());
        if (parts.size() > 5) std::snprintf(p.account_id, sizeof p.account_id, "%s", parts[5].c_str());
    } else if (key == "spectators") {
        f.spectator_table = 1;
        f.spectator_places = number(parts, 0);
        f.spectator_first = number(parts, 1);
    } else if (key == "lobby_chat") {
        f.lobby_chat.push_back(FakeNetplay::chat_line(part(parts, 0), part(parts, 1),
                                                      static_cast<uint32_t>(f.lobby_chat.size() + 1)));
        PalvoLauncherCNetplayChatLine &c = f.lobby_chat.back();
        std::snprintf(c.account_id, sizeof c.account_id, "%s", part(parts, 2));
        std::snprintf(c.message_id, sizeof c.message_id, "%s", part(parts, 3));
    } else if (key == "chat_echo") {
        f.chat_echo = n;
    } else if (key == "mode") {
        s->mode = n;
    } else if (key == "room_on_join") {
        s->room_on_join = n != 0;
    } else if (std::string why; change_line(f, key, parts, &why)) {
        if (!why.empty()) *error = why;
        return why.empty();
    } else {
        *error = "no netplay line " + key;
        return false;
    }
    return true;
}

void plug(void *state, PalvoLauncherCGameDescriptor *d) {
    NetplayState *s = static_cast<NetplayState *>(state);
    s->fake.error = s->error.empty() ? nullptr : s->error.c_str();
    g_state = s;
    s->kick = s->fake.table.kick_member;
    s->fake.table.kick_member = [](void *u, int32_t seat) {
        std::string member = "at " + std::to_string(seat) + " (nobody)";
        for (const PalvoLauncherCNetplayMember &m : g_state->fake.members)
            if (m.seat == seat) member = m.account_id[0] ? m.account_id : m.name;
        g_state->kicked.push_back(member);
        g_state->kick(u, seat);
    };
    if (s->room_on_join) {
        FakeNetplay &f = s->fake;
        std::swap(s->room.members, f.members);
        std::swap(s->room.lobby_chat, f.lobby_chat);
        std::swap(s->room.room_size, f.room_size);
        std::swap(s->room.spectator_table, f.spectator_table);
        std::swap(s->room.spectator_places, f.spectator_places);
        std::swap(s->room.spectator_first, f.spectator_first);
        out_of_room(s);
        s->join = f.table.join_lobby;
        s->create = f.table.create_lobby;
        f.table.join_lobby = [](void *u, const char *id, const char *password, const char *bind) -> int32_t {
            const int32_t result = g_state->join(u, id, password, bind);
            if (g_state->fake.in_room) enter_room(g_state, false);
            return result;
        };
        f.table.create_lobby = [](void *u, const char *name, char *endpoint, const char *password,
                                  const PalvoLauncherCSettings *settings, int32_t lan, int32_t max) -> int32_t {
            const int32_t result = g_state->create(u, name, endpoint, password, settings, lan, max);
            if (g_state->fake.in_room) enter_room(g_state, true);
            return result;
        };
    }
    d->netplay = &s->fake.table;
    d->netplay_enabled = 1;
}

void note_change(std::string *seen, const char *now, const char *what) {
    if (*seen == now) return;
    *seen = now;
    std::printf(TEST_HOST_TAG "netplay %s \"%s\"\n", what, now);
}

void frame(void *state, LauncherModel *model, int32_t phase) {
    NetplayState *s = static_cast<NetplayState *>(state);
    // The first frame of every window run (its library context is new).
    const bool run_starts = phase == 0 && model && ImGui::GetCurrentContext() && ImGui::GetFrameCount() == 0;
    if (run_starts && s->mode) model->np_mode = s->mode;
    if (run_starts && s->room_on_join) out_of_room(s);
    if (phase != 1 || !model) return;
    note_change(&s->status, model->np_lobby_message, "status");
    note_change(&s->host_error, np_host_create_error(), "host error");
    note_change(&s->host_port, model->np_host_port, "host port");
}

void report(void *state) {
    const NetplayState *s = static_cast<NetplayState *>(state);
    for (const std::string &call : s->fake.calls) {
        if (call == "poll" || call.compare(0, 10, "lan_rescan") == 0) continue;
        std::printf(TEST_HOST_TAG "netplay call %s\n", call.c_str());
    }
    for (const std::string &password : s->fake.join_passwords) {
        uint8_t digest[20];
        char hex[41];
        palvoui_sha1_compute(password.data(), password.size(), digest);
        palvoui_sha1_hex(digest, hex);
        std::printf(TEST_HOST_TAG "netplay join password sha1=%s\n", hex);
    }
    std::printf(TEST_HOST_TAG "netplay taken=%d\n", s->fake.taken);
}

}  // namespace

extern const HostService kFakeNetplay = {
    "netplay",
    [] { return static_cast<void *>(new NetplayState()); },
    line,
    plug,
    frame,
    report,
    [](void *state) {
        if (g_state == state) g_state = nullptr;
        delete static_cast<NetplayState *>(state);
    },
    acts,
    [](void *state, std::vector<WalkList> *lists) {
        NetplayState *s = static_cast<NetplayState *>(state);
        fake_netplay_walk_lists(
            &s->fake,
            [s](const std::string &key, const std::string &value) {
                std::string error;
                return line(s, key, value, &error);
            },
            lists);
    },
};
