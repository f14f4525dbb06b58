/*
 * Builds one frame's picture of the lobby room from the netplay service's optional callbacks, then
 * derives from it what holds up a match. Members are first sorted into fixed arrays by seat or
 * spectator place, with each number checked against its range; the counts and name lists are then
 * made from those arrays. The start check reads only the finished snapshot, so the snapshot must
 * be filled first. The memory card query stands apart and reads only the launcher model.
 */
#include "ui/netplay/lobby_snapshot.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "netplay/netplay_text.h"
#include "ui/netplay/lobby_mod_files.h"

namespace {

// Appends ", " (unless first) and the text at the field's end, cut at a
// whole character.
template <size_t N>
void append(char (&field)[N], const char *text) {
    const size_t used = std::strlen(field);
    // At N - 1 characters only the terminator fits, so later entries are dropped.
    if (used >= N - 1) return;
    np_text_printf(field + used, N - used, "%s%s", used ? ", " : "", text);
}

// The files the local player still has to select; kept between frames only
// to spare allocations.
std::vector<LobbyMissingFile> s_missing;

// A size above 1 from the service wins and is remembered in the model; otherwise the remembered
// size is used, then the model's player limit. The result is held to 2..8, the top being the
// length of the seats array: a reported 12 is stored as 12 but returned as 8.
int room_seats(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np) {
    if (np->room_size) {
        const int v = np->room_size(np->user_data);
        if (v > 1) {
            m->np_room_size = v;
            return v < 8 ? v : 8;
        }
    }
    int v = m->np_room_size;
    if (v < 1) v = launcher_model_netplay_room_max_players(m, m->np_lan_lobby);
    return v > 1 ? (v < 8 ? v : 8) : 2;
}

}  // namespace

void np_lobby_snapshot(LauncherModel *m, const PalvoLauncherCNetplayCallbacks *np, LobbySnapshot *s) {
    if (!s) return;
    // Cleared before the other null checks, so a missing model or service gives an empty room
    // rather than stale data.
    std::memset(s, 0, sizeof *s);
    if (!m || !np) return;
    void *u = np->user_data;
    s->host = np->local_is_host && np->local_is_host(u);
    const int n = np->member_count ? np->member_count(u) : 0;
    s->room_seats = room_seats(m, np);
    if (np->spectators_enabled && np->spectators_enabled(u)) {
        int places = np->spectator_count ? np->spectator_count(u) : 0;
        // Four is the length of the spectators array.
        places = places < 0 ? 0 : (places > 4 ? 4 : places);
        const int base = np->spectator_base ? np->spectator_base(u, 0) : 0;
        s->spectator_base = base;
        // Every place is numbered base + row: the numbers must fit.
        if (base < 1) {
            places = 0;
        } else if (places - 1 > INT32_MAX - base) {
            // Keeps the last place at INT32_MAX at most: a base of INT32_MAX - 1 with 4 places is
            // cut to 2.
            places = INT32_MAX - base + 1;
        }
        s->spectator_places = places;
    }
    for (int i = 0; i < n && np->member_get; ++i) {
        PalvoLauncherCNetplayMember member;
        std::memset(&member, 0, sizeof member);
        // A member that cannot be read is skipped; the others still count.
        if (!np->member_get(u, i, &member)) continue;
        np_seal(&member);
        if (member.spectator) {
            // Ranges first: the place number is only worked out for a seat
            // from the base on, where it cannot overflow.
            if (s->spectator_places <= 0 || member.seat < s->spectator_base) continue;
            const int k = member.seat - s->spectator_base;
            if (k >= s->spectator_places) continue;
            s->spectators[k] = member;
            // A record without a name is stored, but its place counts as open.
            s->spectator_used[k] = member.name[0] != '\0';
        } else if (member.seat >= 0 && member.seat <= 7) {
            // The bound here is the array's, not the room's: a member in a seat past room_seats is
            // kept, but the counts below leave them out.
            s->seats[member.seat] = member;
            s->seat_used[member.seat] = member.name[0] != '\0';
        }
    }
    for (int i = 0; i < s->room_seats; ++i) s->seated += s->seat_used[i];
    for (int i = 0; i < s->room_seats; ++i) {
        const PalvoLauncherCNetplayMember &p = s->seats[i];
        if (!s->seat_used[i] || p.is_host) continue;
        // Lacking files alone lands a player here; missing mods puts them in the not-ready list
        // below. A player who lacks files and is also not ready is in both. The local player's
        // files are counted separately.
        if (p.mods_known && !p.is_local && p.missing_mods == 0 && p.missing_files > 0) {
            ++s->need_files;
            char labels[sizeof s->need_files_text], entry[sizeof s->need_files_text];
            np_text_printf(entry, sizeof entry, "%s (%s)", p.name,
                           lobby_files_labels(m, p.needed_files, labels, sizeof labels));
            append(s->need_files_text, entry);
        }
        if (!p.ready || (p.mods_known && p.missing_mods > 0)) {
            ++s->not_ready;
            append(s->not_ready_names, p.name);
        }
    }
    lobby_local_missing_files(m, np, &s_missing);
    s->local_missing = int32_t(s_missing.size());
    // The text may be cut when full, while local_missing keeps the whole count.
    for (const LobbyMissingFile &f : s_missing) append(s->local_missing_text, f.resource.label);
    s->local_blocked = !launcher_model_can_launch(m);
    // Smaller rooms keep the false left by the clearing above, without asking the service.
    if (s->room_seats > 3) {
        s->linked = (np->get_lobby_type && np->get_lobby_type(u) == 1) ||
                    (np->linked_play_available && np->linked_play_available(u));
    }
}

namespace {

const char *const kStartBlockers[] = {
    "Waiting for another player to join",
    "Select your copy of the game first",
    "Select the files this lobby's mods need first",
    "Waiting for every player to be ready (their copy of the game, or this lobby's mods)",
    "Waiting for every player to select the files this lobby's mods need",
};

}  // namespace

// The first failing test decides the text, so the order is the priority: one seated player with
// files missing reads that another player is awaited. The indices must match the order of
// kStartBlockers.
const char *np_lobby_start_blocker(const LobbySnapshot &s) {
    if (s.seated < 2) return kStartBlockers[0];
    if (s.local_blocked) return kStartBlockers[1];
    if (s.local_missing > 0) return kStartBlockers[2];
    if (s.not_ready > 0) return kStartBlockers[3];
    if (s.need_files > 0) return kStartBlockers[4];
    return nullptr;
}

const char *np_lobby_start_blocker_text(int index) {
    const int n = int(sizeof kStartBlockers / sizeof kStartBlockers[0]);
    return index >= 0 && index < n ? kStartBlockers[index] : nullptr;
}

// A missing model, profile or profile key also gives -1.
int np_local_memcard_has_card(const LauncherModel *m) {
    if (!m || !m->profile || !m->profile->key || std::strcmp(m->profile->key, "psx") != 0) return -1;
    if (!m->settings.memcard_enabled[0]) return 0;
    // An inspection that found the card leaves its blocks; a card file not
    // created yet counts as none.
    if (m->settings.memcard_path[0][0] && m->memcard_inspected[0]) return m->memcard_new[0] ? 0 : 1;
    // A card that is on but has no path, or has not been inspected, counts as present.
    return 1;
}
