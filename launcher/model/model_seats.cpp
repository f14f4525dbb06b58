// Player seats: sources, pads, pad modes, deadzones and the seat counts.
#include "model/model_seats.h"

#include <string.h>

#include "model/model_internal.h"

// Decides what drives each player seat and keeps the source, pad identity and pad mode of a seat
// in step. launcher_model_set_source is the central step: it clamps the seat, filters the kind by
// what is offered, writes or clears the pad fields and picks the default mode last, because that
// depends on the source just stored. launcher_model_set_primary_source sits above it and adds the
// pointer and mouse-pair rules for player 1. Console-specific rules hang on the profile id; a
// model without a profile matches none of them.
bool lm_profile_is(const LauncherModel *m, const char *id) {
    return m && m->profile && m->profile->id && strcmp(m->profile->id, id) == 0;
}

// Seats out of range are moved to the nearest valid one, not refused: -1 acts on player 1.
int lm_seat(int seat) { return lm_clamp(seat, 0, int(kLauncherMaxPlayers) - 1); }

// pad_number 0 means no pad, because store_pad writes instance + 1. pad_instance alone cannot
// tell, since instance 0 is stored as 0 too.
void lm_clear_pad_fields(LauncherModel *m, int seat) {
    m->pad_instance[seat] = 0;
    m->settings.pad_number[seat] = 0;
    m->pad_name[seat][0] = '\0';
    m->settings.gamepad_guid[seat][0] = '\0';
}

void lm_pad_mode_default(LauncherModel *m, int seat) {
    if (!m->offers_input_sources || !m->offers_pad_modes) return;
    // A profile with its own mode list keeps the stored mode, whatever the source.
    if (m->profile && m->profile->pad_mode_count > 0) return;
    int &mode = m->settings.pad_mode[seat];
    // Mode 3 is the neGcon choice and survives a change of source.
    if (mode == 3) return;
    // A keyboard gets mode 2 and a gamepad mode 1; other sources leave the mode alone.
    if (m->settings.source[seat] == LAUNCHER_SRC_KEYBOARD) mode = 2;
    if (m->settings.source[seat] == LAUNCHER_SRC_GAMEPAD) mode = 1;
}

namespace {

void store_pad(LauncherModel *m, int seat, int instance, const char *name, const char *guid) {
    // The texts may be the seat's own fields, so they are copied out first.
    char name_copy[64], guid_copy[40];
    lm_copy_utf8(name_copy, sizeof name_copy, name ? name : "Gamepad");
    safe_copy(guid_copy, sizeof guid_copy, guid);
    m->pad_instance[seat] = instance;
    m->settings.pad_number[seat] = instance + 1;
    // These copies fill 64 and 40 bytes, so the fields must be at least that large.
    memcpy(m->pad_name[seat], name_copy, sizeof name_copy);
    memcpy(m->settings.gamepad_guid[seat], guid_copy, sizeof guid_copy);
}

// One pad drives one player on the SUPER NINTENDO.
void release_pad_elsewhere(LauncherModel *m, int seat, int pad_number) {
    if (!lm_profile_is(m, "snes")) return;
    // Clearing passes None to launcher_model_set_source, which calls this function only for
    // gamepads, so the nesting ends after one level.
    for (int other = 0; other < kLauncherMaxPlayers; ++other) {
        if (other != seat && m->settings.source[other] == LAUNCHER_SRC_GAMEPAD &&
            m->settings.pad_number[other] == pad_number)
            launcher_model_set_source(m, other, LAUNCHER_SRC_NONE, 0, nullptr, nullptr);
    }
}

// A kind as a seat may hold it: the pointer kinds only where they exist.
int allowed_kind(const LauncherModel *m, int kind) {
    if (kind < 0) return LAUNCHER_SRC_NONE;
    // Kinds above GunCon are treated as GunCon, and any kind not offered falls back to None.
    if (kind >= LAUNCHER_SRC_GUNCON)
        return launcher_model_guncon_source_available(m) ? LAUNCHER_SRC_GUNCON : LAUNCHER_SRC_NONE;
    if (kind == LAUNCHER_SRC_PS1_MOUSE)
        return launcher_model_mouse_source_available(m) ? LAUNCHER_SRC_PS1_MOUSE : LAUNCHER_SRC_NONE;
    return kind;
}

// Stores the kind without allowed_kind, so callers must check availability first.
void set_pointer_seat0(LauncherModel *m, int kind) {
    m->settings.source[0] = kind;
    lm_clear_pad_fields(m, 0);
    lm_pad_mode_default(m, 0);
}

// A one-player PlayStation game that pairs the mouse with a pad on seat 2.
void set_paired_primary(LauncherModel *m, int kind, int instance, const char *name, const char *guid) {
    const int a = m->settings.source[0], b = m->settings.source[1];
    const bool wants_mouse = kind == LAUNCHER_SRC_PS1_MOUSE;
    // The mouse sits on seat 2 here. Asking for the mouse is then already satisfied; any other
    // choice for player 1 ends the pairing and empties seat 2.
    if (a != LAUNCHER_SRC_PS1_MOUSE && b == LAUNCHER_SRC_PS1_MOUSE) {
        if (wants_mouse) return;
        launcher_model_set_source(m, 1, LAUNCHER_SRC_NONE, 0, nullptr, nullptr);
    }
    if (wants_mouse) {
        if (a == LAUNCHER_SRC_PS1_MOUSE) return;
        // With a keyboard on seat 1 and seat 2 empty, the swap moves the keyboard to seat 2 before
        // the mouse takes seat 1, so the player keeps it. If seat 2 is occupied, the device on
        // seat 1 is replaced instead.
        if (b == LAUNCHER_SRC_NONE && a != LAUNCHER_SRC_NONE) lm_swap_seats_0_1(m);
        launcher_model_set_source(m, 0, LAUNCHER_SRC_PS1_MOUSE, 0, nullptr, nullptr);
        return;
    }
    launcher_model_set_source(m, 0, kind, instance, name, guid);
    // The same GUID on both seats would let one pad play twice, so seat 2 is emptied. An empty
    // GUID is not compared, since two unknown pads would look equal.
    const char *own = m->settings.gamepad_guid[0];
    if (m->settings.source[0] == LAUNCHER_SRC_GAMEPAD && own[0] && m->settings.source[1] == LAUNCHER_SRC_GAMEPAD &&
        strcmp(m->settings.gamepad_guid[1], own) == 0)
        launcher_model_set_source(m, 1, LAUNCHER_SRC_NONE, 0, nullptr, nullptr);
}

} // namespace

// Mode and deadzone travel with the device. A new per-seat field has to be swapped here as well,
// or it stays behind with the other device.
void lm_swap_seats_0_1(LauncherModel *m) {
    PalvoLauncherCSettings &s = m->settings;
    auto swap = [](auto &x, auto &y) {
        auto t = x;
        x = y;
        y = t;
    };
    swap(s.source[0], s.source[1]);
    swap(s.pad_mode[0], s.pad_mode[1]);
    swap(s.deadzone[0], s.deadzone[1]);
    swap(s.pad_number[0], s.pad_number[1]);
    swap(m->pad_instance[0], m->pad_instance[1]);
    char guid[40], name[64];
    memcpy(guid, s.gamepad_guid[0], sizeof guid);
    memcpy(s.gamepad_guid[0], s.gamepad_guid[1], sizeof guid);
    memcpy(s.gamepad_guid[1], guid, sizeof guid);
    memcpy(name, m->pad_name[0], sizeof name);
    memcpy(m->pad_name[0], m->pad_name[1], sizeof name);
    memcpy(m->pad_name[1], name, sizeof name);
}

int launcher_model_visible_player_count(const LauncherModel *m) {
    if (!m) return 1;
    const int n = m->max_players;
    // A one-player game shows a second card while the mouse holds either seat, so that its partner
    // can be set.
    if (n <= 1) {
        const int *src = m->settings.source;
        const bool mouse = src[0] == LAUNCHER_SRC_PS1_MOUSE || src[1] == LAUNCHER_SRC_PS1_MOUSE;
        return m->offers_mouse_source && mouse ? 2 : 1;
    }
    if (n == 2) return 2;
    // Without the multitap a PlayStation game for 5 players shows 2 cards; with it, 5. A count
    // above 8 is cut to 8.
    if (lm_profile_is(m, "psx") && !m->settings.multitap) return 2;
    return n < 8 ? n : 8;
}

int launcher_model_negcon_mode_available(const LauncherModel *m) {
    return m && m->offers_negcon && lm_profile_is(m, "psx") ? 1 : 0;
}

int launcher_model_mouse_source_available(const LauncherModel *m) {
    return m && m->offers_mouse_source && lm_profile_is(m, "psx") ? 1 : 0;
}

int launcher_model_guncon_source_available(const LauncherModel *m) {
    return m && m->offers_guncon && lm_profile_is(m, "psx") ? 1 : 0;
}

int launcher_model_source_is_pointer(int kind) {
    return kind == LAUNCHER_SRC_PS1_MOUSE || kind == LAUNCHER_SRC_GUNCON ? 1 : 0;
}

// Pairing needs a game for exactly one player, which leaves the other port free for the mouse or
// the pad.
int launcher_model_mouse_pair_available(const LauncherModel *m) {
    return launcher_model_mouse_source_available(m) && m->max_players == 1 ? 1 : 0;
}

int launcher_model_active_button_count(const LauncherModel *m, int seat) {
    if (!m || !m->profile) return 12;
    const LauncherSystemProfile *p = m->profile;
    // The profile's general count stands when no listed mode matches the seat's mode.
    int count = p->pad_button_count;
    const int mode = m->settings.pad_mode[lm_seat(seat)];
    for (int i = 0; i < p->pad_mode_count; ++i) {
        if (p->pad_modes[i].mode == mode) {
            count = p->pad_modes[i].button_count;
            break;
        }
    }
    return lm_clamp(count, 0, int(kLauncherMaxButtons));
}

void launcher_model_set_source(LauncherModel *m, int seat, int kind, int instance, const char *name,
                               const char *guid) {
    if (!m) return;
    seat = lm_seat(seat);
    kind = allowed_kind(m, kind);
    if (kind == LAUNCHER_SRC_GAMEPAD) {
        // Other seats give up the pad first; this seat is skipped, so choosing its own pad again
        // is harmless.
        release_pad_elsewhere(m, seat, instance + 1);
        m->settings.source[seat] = kind;
        store_pad(m, seat, instance, name, guid);
    } else {
        m->settings.source[seat] = kind;
        lm_clear_pad_fields(m, seat);
    }
    lm_pad_mode_default(m, seat);
}

void launcher_model_set_primary_source(LauncherModel *m, int kind, int instance, const char *name,
                                       const char *guid) {
    if (!m) return;
    // Lowered first, so that the pointer test below recognises a kind beyond the range as GunCon.
    if (kind > LAUNCHER_SRC_GUNCON) kind = LAUNCHER_SRC_GUNCON;
    const bool pointer = launcher_model_source_is_pointer(kind);
    const bool psx = lm_profile_is(m, "psx");
    // No PlayStation mouse is on offer here: a mouse request ends as None, while GunCon may still
    // be available by itself.
    if (pointer && (!m->offers_mouse_source || !psx)) {
        const bool guncon = kind == LAUNCHER_SRC_GUNCON && launcher_model_guncon_source_available(m);
        set_pointer_seat0(m, guncon ? LAUNCHER_SRC_GUNCON : LAUNCHER_SRC_NONE);
        return;
    }
    // Outside one-player games a pointer goes straight to seat 1 and leaves seat 2 untouched;
    // other kinds fall through to the general call at the end.
    if (m->offers_mouse_source && psx && m->max_players != 1) {
        if (pointer) {
            const bool guncon_ok = kind == LAUNCHER_SRC_PS1_MOUSE || m->offers_guncon;
            set_pointer_seat0(m, guncon_ok ? kind : LAUNCHER_SRC_NONE);
            return;
        }
    } else if (m->offers_mouse_source && psx) {
        set_paired_primary(m, kind, instance, name, guid);
        return;
    }
    launcher_model_set_source(m, 0, kind, instance, name, guid);
}

void launcher_model_cycle_player_src(LauncherModel *m, int seat) {
    if (!m) return;
    seat = lm_seat(seat);
    int next = m->settings.source[seat];
    next = next < 0 || next > LAUNCHER_SRC_GUNCON ? LAUNCHER_SRC_NONE : next;
    // Only the two pointer kinds are skipped, so the loop ends at the latest when it wraps round
    // to None.
    do {
        next = (next + 1) % (LAUNCHER_SRC_GUNCON + 1);
    } while ((next == LAUNCHER_SRC_PS1_MOUSE && !launcher_model_mouse_source_available(m)) ||
             (next == LAUNCHER_SRC_GUNCON && !launcher_model_guncon_source_available(m)));
    // The pad fields are left as they are, so cycling away from Gamepad and back finds the same
    // pad.
    m->settings.source[seat] = next;
    lm_pad_mode_default(m, seat);
}

void launcher_model_set_pad_mode(LauncherModel *m, int seat, int mode) {
    if (!m || !m->offers_input_sources || !m->offers_pad_modes) return;
    seat = lm_seat(seat);
    int &stored = m->settings.pad_mode[seat];
    // Tested before the profile's list, so neGcon is accepted even where the list does not name
    // it.
    if (mode == 3 && launcher_model_negcon_mode_available(m)) {
        stored = 3;
        return;
    }
    const LauncherSystemProfile *p = m->profile;
    if (p && p->pad_mode_count > 0) {
        // A mode the profile does not list leaves the stored one unchanged.
        for (int i = 0; i < p->pad_mode_count; ++i) {
            if (p->pad_modes[i].mode == mode) stored = mode;
        }
        return;
    }
    if (mode == 3) return;
    // A keyboard accepts only mode 2, the same mode it gets by default.
    if (m->settings.source[seat] == LAUNCHER_SRC_KEYBOARD && mode != 2) return;
    // Other values move to the nearer end: 0 becomes 1 and 7 becomes 2.
    stored = lm_clamp(mode, 1, 2);
}

void launcher_model_set_deadzone(LauncherModel *m, int seat, int percent) {
    if (m) m->settings.deadzone[lm_seat(seat)] = lm_clamp(percent, 0, 100);
}

void launcher_model_deadzone_delta(LauncherModel *m, int seat, int delta) {
    if (!m) return;
    int &deadzone = m->settings.deadzone[lm_seat(seat)];
    // 95 with a delta of 10 gives 105 and is stored as 100; 5 with -10 is stored as 0.
    const long sum = long(deadzone) + long(delta);
    deadzone = int(sum < 0 ? 0 : (sum > 100 ? 100 : sum));
}

const char *launcher_model_player_src_label(const LauncherModel *m, int seat) {
    if (!m) return "None";
    const int s = lm_seat(seat);
    switch (m->settings.source[s]) {
    case LAUNCHER_SRC_KEYBOARD:
        // Tests the unclamped seat, so a negative one counts as player 1 here too.
        return seat < 1 && m->offers_mouse_seat && m->settings.keyboard_mouse ? "Keyboard + Mouse" : "Keyboard";
    case LAUNCHER_SRC_GAMEPAD:
        // A pad remembered without its name is still a gamepad to the
        // player; its GUID means nothing to them.
        if (m->pad_name[s][0] && strcmp(m->pad_name[s], "Gamepad") != 0) return m->pad_name[s];
        return "Gamepad";
    // A stored pointer that is not available reads "None", but the setting itself stays.
    case LAUNCHER_SRC_PS1_MOUSE: return launcher_model_mouse_source_available(m) ? "PS1 Mouse" : "None";
    default:
        if (m->settings.source[s] <= LAUNCHER_SRC_NONE) return "None";
        return launcher_model_guncon_source_available(m) ? "GunCon" : "None";
    }
}
