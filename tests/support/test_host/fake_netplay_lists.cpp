#include "fake_netplay_lists.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "drawn_text.h"

namespace {

const char *member_key(const PalvoLauncherCNetplayMember &m) { return m.account_id[0] ? m.account_id : m.name; }

// One list of the fake, its rows as they were before the first change
// since the last restore, and the items it added, counted.
template <class Row> struct Changed {
    FakeNetplay *fake = nullptr;
    std::vector<Row> *rows = nullptr;
    NetplayLine line;
    std::vector<Row> before;
    bool changed = false;
    int added = 0;

    // The line read, the rows kept first.
    bool read(const std::string &key, const std::string &value) {
        if (!changed) before = *rows, changed = true;
        return line(key, value);
    }
    void restore() {
        if (changed) *rows = before;
        changed = false;
    }
    std::string added_name(const char *what) { return std::string("Walk ") + what + " " + std::to_string(++added); }
};

template <class Row> std::shared_ptr<Changed<Row>> changed(FakeNetplay *fake, std::vector<Row> *rows, NetplayLine line) {
    auto c = std::make_shared<Changed<Row>>();
    c->fake = fake;
    c->rows = rows;
    c->line = std::move(line);
    return c;
}

// The key of the row whose name is the longest the line shows: a name that
// begins another is not the other's row.
template <class Row, class Name, class Key>
std::string longest_shown(const std::vector<Row> &rows, const std::string &line, Name name, Key key) {
    std::string found;
    size_t longest = 0;
    for (const Row &r : rows) {
        const std::string shown = unspaced(name(r));
        if (shown.size() > longest && line.find(shown) != std::string::npos) longest = shown.size(), found = key(r);
    }
    return found;
}

template <class Row, class Key> long index_of(const std::vector<Row> &rows, const std::string &key, Key key_of) {
    for (size_t i = 0; i < rows.size(); ++i)
        if (key == key_of(rows[i])) return long(i);
    return -1;
}

// Reversed, the item goes elsewhere and another takes its place, unless it
// is the middle one.
bool moves_when_reversed(long i, size_t n) { return n > 1 && size_t(i) * 2 + 1 != n; }

WalkList lobbies(FakeNetplay *fake, NetplayLine line) {
    auto c = changed(fake, &fake->lobbies, std::move(line));
    auto id = [](const PalvoLauncherCNetplayLobby &l) { return std::string(l.id); };
    WalkList list;
    list.name = "lobbies";
    list.item_of = [c, id](const std::string &shown) {
        return longest_shown(*c->rows, shown, [](const PalvoLauncherCNetplayLobby &l) { return l.name; }, id);
    };
    list.change = [c, id](const std::string &item, int how) {
        const std::vector<PalvoLauncherCNetplayLobby> &rows = *c->rows;
        const long i = index_of(rows, item, id), n = long(rows.size());
        if (i < 0) return false;
        switch (how) {
        case kAddAbove:
        case kAddBelow: {
            const std::string name = c->added_name("Lobby");
            return c->read("lobby_at", std::to_string(i + (how == kAddBelow ? 1 : 0)) + "|walk-lobby-" +
                                           std::to_string(c->added) + "|" + name + "|1|4|0");
        }
        case kRemoveAbove: return i > 0 && c->read("lobby_gone", rows[size_t(i - 1)].id);
        case kRemoveBelow: return i + 1 < n && c->read("lobby_gone", rows[size_t(i + 1)].id);
        case kRemoveItem: return c->read("lobby_gone", item);
        case kMoveItem: return moves_when_reversed(i, rows.size()) && c->read("lobbies_reversed", "1");
        default: return false;
        }
    };
    list.restore = [c] { c->restore(); };
    return list;
}

// The player's own row of the players online stays: a server lists the
// player signed in.
WalkList players(FakeNetplay *fake, NetplayLine line) {
    auto c = changed(fake, &fake->online, std::move(line));
    auto account = [](const PalvoLauncherCNetplayOnlinePlayer &p) { return std::string(p.account_id); };
    WalkList list;
    list.name = "players online";
    list.item_of = [c, account](const std::string &shown) {
        return longest_shown(*c->rows, shown, [](const PalvoLauncherCNetplayOnlinePlayer &p) { return p.name; },
                             account);
    };
    list.change = [c, account](const std::string &item, int how) {
        const std::vector<PalvoLauncherCNetplayOnlinePlayer> &rows = *c->rows;
        const long i = index_of(rows, item, account), n = long(rows.size());
        if (i < 0) return false;
        auto gone = [&](long at) {
            return at >= 0 && at < n && !rows[size_t(at)].is_you && c->read("player_gone", rows[size_t(at)].account_id);
        };
        switch (how) {
        case kAddAbove:
        case kAddBelow: {
            const std::string name = c->added_name("Player");
            return c->read("player_at", std::to_string(i + (how == kAddBelow ? 1 : 0)) + "|" + name + "|walk-acc-" +
                                            std::to_string(c->added));
        }
        case kRemoveAbove: return gone(i - 1);
        case kRemoveBelow: return gone(i + 1);
        case kRemoveItem: return gone(i);
        case kMoveItem: return moves_when_reversed(i, rows.size()) && c->read("players_reversed", "1");
        default: return false;
        }
    };
    list.restore = [c] { c->restore(); };
    return list;
}

// The room's seats in the order its tables show them: the players', then
// the spectator table's places.
std::vector<int> seats(const FakeNetplay &f) {
    std::vector<int> all;
    for (int s = 0; s < f.room_size; ++s) all.push_back(s);
    for (int p = 0; f.spectator_table && p < f.spectator_places; ++p) all.push_back(f.spectator_first + p);
    return all;
}

// "P2" or "S1": what a seat's row shows first.
std::string seat_label(const FakeNetplay &f, int seat) {
    const bool watching = f.spectator_table && seat >= f.spectator_first && seat >= f.room_size;
    return (watching ? "S" : "P") + std::to_string(watching ? seat - f.spectator_first + 1 : seat + 1);
}

const PalvoLauncherCNetplayMember *seated_at(const FakeNetplay &f, int seat) {
    for (const PalvoLauncherCNetplayMember &m : f.members)
        if (m.seat == seat) return &m;
    return nullptr;
}

// A newcomer sits down at the open seat, ready, a spectator at a place of
// the spectator table.
bool sit_down(Changed<PalvoLauncherCNetplayMember> *c, int seat) {
    const FakeNetplay &f = *c->fake;
    const std::string name = c->added_name("Player");
    const bool watching = f.spectator_table && seat >= f.spectator_first && seat >= f.room_size;
    return c->read("member", name + "|" + std::to_string(seat) + "|50|" + (watching ? "rs" : "r") + "|DE|walk-acc-" +
                                 std::to_string(c->added));
}

// Members are added to an open seat above or below the item's, a member
// of the seat above or below leaves, the item's member leaves (the local
// player never: that is leaving the room), or moves to an open seat while a
// newcomer takes the one left: the focus follows the member.
WalkList members(FakeNetplay *fake, NetplayLine line) {
    auto c = changed(fake, &fake->members, std::move(line));
    WalkList list;
    list.name = "room members";
    list.item_of = [c](const std::string &shown) {
        std::string found;
        size_t longest = 0;
        for (const PalvoLauncherCNetplayMember &m : *c->rows) {
            const std::string row = seat_label(*c->fake, m.seat) + unspaced(m.name);
            if (row.size() > longest && shown.compare(0, row.size(), row) == 0) longest = row.size(), found = member_key(m);
        }
        return found;
    };
    list.change = [c](const std::string &item, int how) {
        const FakeNetplay &f = *c->fake;
        const PalvoLauncherCNetplayMember *member = nullptr;
        for (const PalvoLauncherCNetplayMember &m : f.members)
            if (item == member_key(m)) member = &m;
        const std::vector<int> order = seats(f);
        const long at = member ? long(std::find(order.begin(), order.end(), member->seat) - order.begin()) : -1;
        if (at < 0 || at >= long(order.size())) return false;
        // The nearest seat that way (-1 above, 1 below) that is open, or
        // taken by a member who is not the local player.
        auto nearest = [&](int way, bool open) {
            for (long s = at + way; s >= 0 && s < long(order.size()); s += way) {
                const PalvoLauncherCNetplayMember *there = seated_at(f, order[size_t(s)]);
                if (open ? there == nullptr : there != nullptr) return there && there->is_local ? -1 : order[size_t(s)];
            }
            return -1;
        };
        auto newcomer = [&](int seat) { return seat >= 0 && sit_down(c.get(), seat); };
        auto leaves = [&](int seat) {
            const PalvoLauncherCNetplayMember *there = seat >= 0 ? seated_at(f, seat) : nullptr;
            return there && !there->is_local && c->read("member_gone", member_key(*there));
        };
        switch (how) {
        case kAddAbove: return newcomer(nearest(-1, true));
        case kAddBelow: return newcomer(nearest(1, true));
        case kRemoveAbove: return leaves(nearest(-1, false));
        case kRemoveBelow: return leaves(nearest(1, false));
        case kRemoveItem: return leaves(member->seat);
        case kMoveItem: {
            const int from = member->seat;
            int to = nearest(1, true);
            if (to < 0) to = nearest(-1, true);
            return to >= 0 && c->read("member_seat", item + "|" + std::to_string(to)) && newcomer(from);
        }
        default: return false;
        }
    };
    list.restore = [c] { c->restore(); };
    return list;
}

// An open seat's row is known by its seat ("seat N", found by the seat and
// "Open" its row begins with): members sit down and leave around it, and the
// focus on it stays there.
WalkList open_seats(FakeNetplay *fake, NetplayLine line) {
    auto c = changed(fake, &fake->members, std::move(line));
    WalkList list;
    list.name = "open seats";
    list.item_of = [c](const std::string &shown) {
        for (int seat : seats(*c->fake))
            if (!seated_at(*c->fake, seat) && shown.rfind(seat_label(*c->fake, seat) + "Open", 0) == 0)
                return "seat " + std::to_string(seat);
        return std::string();
    };
    list.change = [c](const std::string &item, int how) {
        const FakeNetplay &f = *c->fake;
        const std::vector<int> order = seats(f);
        const int seat = std::atoi(item.c_str() + 5);
        const long at = long(std::find(order.begin(), order.end(), seat) - order.begin());
        if (at >= long(order.size()) || seated_at(f, seat)) return false;
        auto nearest = [&](int way, bool open) {
            for (long s = at + way; s >= 0 && s < long(order.size()); s += way)
                if ((seated_at(f, order[size_t(s)]) == nullptr) == open) return order[size_t(s)];
            return -1;
        };
        const int way = how == kAddAbove || how == kRemoveAbove ? -1 : 1;
        if (how == kAddAbove || how == kAddBelow) {
            const int to = nearest(way, true);
            return to >= 0 && sit_down(c.get(), to);
        }
        if (how != kRemoveAbove && how != kRemoveBelow) return false;
        const int from = nearest(way, false);
        const PalvoLauncherCNetplayMember *there = from >= 0 ? seated_at(f, from) : nullptr;
        return there && !there->is_local && c->read("member_gone", member_key(*there));
    };
    list.restore = [c] { c->restore(); };
    return list;
}

}  // namespace

void fake_netplay_walk_lists(FakeNetplay *fake, NetplayLine line, std::vector<WalkList> *lists) {
    lists->push_back(lobbies(fake, line));
    lists->push_back(players(fake, line));
    lists->push_back(members(fake, line));
    lists->push_back(open_seats(fake, line));
}
