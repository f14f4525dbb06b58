// The lobby room as one frame reads it from a netplay service that answers
// anything: room size, spectator table, members with any seat numbers and
// texts, the lobby's mod plan and the mod provider's files. The model
// operations the snapshot asks are stand-ins that answer from the input.
// - No arithmetic overflows (the undefined-behaviour sanitizer stops the
//   run) and every text ends inside its field.
// - The room has 2..8 seats and 0..4 spectator places, none without a place
//   number: the places are numbered from a base of at least 1 and the last
//   number fits in 32 bits.
// - Each member sits where its seat says: a player at seat 0..7, a spectator
//   at its number less the base; a member whose seat fits no place is not
//   drawn, and a later member at the same place replaces an earlier one.
// - The counts agree with the tables: seated players among the room's seats,
//   and no more players waiting than seated.
#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "fuzz_files.h"
#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/lobby_snapshot.h"

using fuzz_files::check;

namespace {

// The input, read front to back; past its end every read gives zeros.
struct Input {
    const uint8_t *p;
    size_t n;
    uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    int32_t int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(byte()) << (8 * i);
        return int32_t(v);
    }
    // A length byte, then that many bytes into the field (which may end up
    // without a terminator).
    template <size_t N>
    void text(char (&field)[N]) {
        size_t len = byte();
        if (len > N) len = N;
        for (size_t i = 0; i < len; ++i) field[i] = char(byte());
    }
};

struct Service {
    int32_t room_size = 0, spectator_count = 0, spectator_base = 0, lobby_type = 0;
    bool spectators = false, host = false, linked = false;
    int32_t member_count = 0;
    std::vector<PalvoLauncherCNetplayMember> members;
    std::vector<bool> member_fails;
    std::vector<PalvoLauncherCNetplayPlanEntry> plan;
    uint8_t resources = 0;  // resource count (low 2 bits) and flags of the provider's files
};

Service g;
bool g_can_launch = false;
int32_t g_room_max = 0;

Service *svc(void *u) { return static_cast<Service *>(u); }

}  // namespace

int launcher_model_can_launch(const LauncherModel *) { return g_can_launch; }
int launcher_model_netplay_room_max_players(const LauncherModel *, int) {
    return g_room_max > 1 ? (g_room_max < 8 ? g_room_max : 8) : 2;
}

namespace {

void fill_table(PalvoLauncherCNetplayCallbacks *t, uint8_t slots) {
    memset(t, 0, sizeof *t);
    t->user_data = &g;
    t->local_is_host = [](void *u) -> int32_t { return svc(u)->host; };
    t->member_count = [](void *u) { return svc(u)->member_count; };
    t->member_get = [](void *u, int32_t i, PalvoLauncherCNetplayMember *out) -> int32_t {
        Service *s = svc(u);
        if (i < 0 || size_t(i) >= s->members.size() || s->member_fails[size_t(i)]) return 0;
        *out = s->members[size_t(i)];
        return 1;
    };
    if (slots & 1) t->room_size = [](void *u) { return svc(u)->room_size; };
    if (slots & 2) t->spectators_enabled = [](void *u) -> int32_t { return svc(u)->spectators; };
    if (slots & 4) t->spectator_count = [](void *u) { return svc(u)->spectator_count; };
    if (slots & 8) t->spectator_base = [](void *u, int32_t) { return svc(u)->spectator_base; };
    if (slots & 16) t->get_lobby_type = [](void *u) { return svc(u)->lobby_type; };
    if (slots & 32) t->linked_play_available = [](void *u) -> int32_t { return svc(u)->linked; };
    if (slots & 64) {
        t->plan_count = [](void *u) { return int32_t(svc(u)->plan.size()); };
        t->plan_get = [](void *u, int32_t i, PalvoLauncherCNetplayPlanEntry *out) -> int32_t {
            if (i < 0 || size_t(i) >= svc(u)->plan.size()) return 0;
            *out = svc(u)->plan[size_t(i)];
            return 1;
        };
    }
}

// A provider whose every feature has the same few files: labels "disc" and
// "disc 2", required and valid as the input says.
void fill_provider(PalvoLauncherCModProvider *p) {
    memset(p, 0, sizeof *p);
    p->user_data = &g;
    p->resource_count = [](void *u, const char *, const char *) -> int32_t { return svc(u)->resources & 3; };
    p->resource_get = [](void *u, const char *, const char *feature, int32_t i, PalvoLauncherCModResource *out) {
        const uint8_t r = svc(u)->resources;
        snprintf(out->key, sizeof out->key, "%s-%d", feature, int(i));
        snprintf(out->label, sizeof out->label, i % 2 ? "disc 2" : "disc");
        out->required = (r >> (2 + i)) & 1;
        out->valid = (r >> 6) & 1;
        return int32_t(1);
    };
}

bool terminated(const char *field, size_t size) { return memchr(field, '\0', size) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    Input in{data, size};
    g = Service();
    const uint8_t slots = in.byte();
    const uint8_t flags = in.byte();
    g.spectators = flags & 1;
    g.host = flags & 2;
    g.linked = flags & 4;
    g_can_launch = flags & 8;
    g.room_size = in.int32();
    g.spectator_count = in.int32();
    g.spectator_base = in.int32();
    g.lobby_type = in.int32();
    g_room_max = in.int32();
    g.resources = in.byte();

    static LauncherModel model;
    memset(&model, 0, sizeof model);
    model.np_room_size = in.int32();
    model.np_lan_lobby = (flags >> 4) & 1;
    PalvoLauncherCModProvider provider;
    fill_provider(&provider);
    if (flags & 32) model.mod_provider = &provider;
    PalvoLauncherCNetplayCallbacks table;
    fill_table(&table, slots);

    const int plans = in.byte() % 4;
    for (int i = 0; i < plans; ++i) {
        PalvoLauncherCNetplayPlanEntry e;
        memset(&e, 0, sizeof e);
        e.installed = in.byte() & 1;
        in.text(e.id);
        in.text(e.needed_files);
        g.plan.push_back(e);
    }
    g.member_count = in.byte() % 16;
    while (in.n > 0) {
        PalvoLauncherCNetplayMember m;
        memset(&m, 0, sizeof m);
        m.seat = in.int32();
        const uint8_t f = in.byte();
        m.spectator = f & 1;
        m.ready = (f >> 1) & 1;
        m.is_host = (f >> 2) & 1;
        m.is_local = (f >> 3) & 1;
        m.mods_known = (f >> 4) & 1;
        m.missing_mods = (f >> 5) & 1;
        m.missing_files = in.byte() % 3;
        in.text(m.name);
        in.text(m.needed_files);
        g.members.push_back(m);
        g.member_fails.push_back((f >> 7) & 1);
    }

    LobbySnapshot s;
    np_lobby_snapshot(&model, &table, &s);

    check(s.room_seats >= 2 && s.room_seats <= 8, "the room has 2..8 seats");
    check(s.spectator_places >= 0 && s.spectator_places <= 4, "0..4 spectator places");
    if (s.spectator_places > 0) {
        check(s.spectator_base >= 1, "places are numbered from 1 on");
        check(int64_t(s.spectator_base) + s.spectator_places - 1 <= INT32_MAX, "every place has a number");
    }

    int64_t want_places = 0;
    if ((slots & 2) && g.spectators && (slots & 8) && g.spectator_base >= 1) {
        want_places = slots & 4 ? g.spectator_count : 0;
        want_places = want_places < 0 ? 0 : (want_places > 4 ? 4 : want_places);
        if (want_places > int64_t(INT32_MAX) - g.spectator_base + 1) want_places = int64_t(INT32_MAX) - g.spectator_base + 1;
    }
    check(s.spectator_places == want_places, "the places the service offers, as far as they have numbers");

    // Where each member belongs, worked out wide; the last one at a place wins.
    PalvoLauncherCNetplayMember seats[8], places[4];
    memset(seats, 0, sizeof seats);
    memset(places, 0, sizeof places);
    const int count = table.member_count(table.user_data);
    for (int i = 0; i < count; ++i) {
        PalvoLauncherCNetplayMember m;
        memset(&m, 0, sizeof m);
        if (!table.member_get(table.user_data, i, &m)) continue;
        np_seal(&m);
        if (m.spectator) {
            const int64_t k = int64_t(m.seat) - s.spectator_base;
            if (k >= 0 && k < s.spectator_places) places[k] = m;
        } else if (m.seat >= 0 && m.seat <= 7) {
            seats[m.seat] = m;
        }
    }
    int seated = 0;
    for (int i = 0; i < 8; ++i) {
        check(memcmp(&s.seats[i], &seats[i], sizeof seats[i]) == 0, "a player sits at the seat it names");
        check(s.seat_used[i] == (seats[i].name[0] != '\0'), "a seat is used by a named member");
        check(terminated(s.seats[i].name, sizeof s.seats[i].name), "a name ends inside its field");
        if (i < s.room_seats) seated += s.seat_used[i];
    }
    for (int k = 0; k < 4; ++k) {
        check(memcmp(&s.spectators[k], &places[k], sizeof places[k]) == 0, "a spectator sits at its place");
        check(s.spectator_used[k] == (places[k].name[0] != '\0'), "a place is used by a named member");
    }
    check(s.seated == seated, "seated counts the used seats of the room");
    check(s.not_ready >= 0 && s.not_ready <= seated, "no more players waiting than seated");
    check(s.need_files >= 0 && s.need_files <= seated, "no more players lacking files than seated");
    check(s.local_missing >= 0, "a count of missing files");
    check(terminated(s.not_ready_names, sizeof s.not_ready_names), "the waiting names end inside their field");
    check(terminated(s.need_files_text, sizeof s.need_files_text), "the files text ends inside its field");
    check(terminated(s.local_missing_text, sizeof s.local_missing_text), "the missing files end inside their field");
    check(!s.linked || s.room_seats > 3, "only a room of more than 3 seats is linked");
    return 0;
}
