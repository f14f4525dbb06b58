// The rows of a player's input source list: none, the keyboard, the
// pointer devices and the gamepads, each applied through the model's seat
// rules and followed by the console's pad profile where it keeps one.
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bindings/launcher_binds.h"
#include "core/launcher_i18n.h"
#include "core/utf8_cut.h"
#include "model/launcher_model.h"
#include "model/model_seats.h"
#include "platform/launcher_input.h"
#include "ui/settings/controller_pages.h"
#include "ui/settings/controller_widgets.h"
#include "ui/settings/settings_rows.h"
#include "ui/shell/kit/launcher_pads.h"

namespace {

// False when the model has no profile or the profile has no id, so such a model falls through to
// the general rules of every caller.
bool profile_is(const LauncherModel *m, const char *id) {
    return m->profile && m->profile->id && std::strcmp(m->profile->id, id) == 0;
}

// Index of the first entry with exactly this GUID, or -1. It looks only at the n entries already
// filled, which lets psx_entries test for duplicates while it is still building the list.
int find_guid(const SourcePadEntry *entries, int n, const char *guid) {
    for (int i = 0; i < n; ++i) {
        if (std::strcmp(entries[i].guid, guid) == 0) return i;
    }
    return -1;
}

// The result points into the caller's pads array and lives no longer than that array. When two
// connected pads share a GUID, the first one is returned.
const LauncherGamepadInfo *connected_pad(const LauncherGamepadInfo *pads, int count, const char *guid) {
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(pads[i].guid, guid) == 0) return &pads[i];
    }
    return nullptr;
}

// Appends one entry and advances n. Once kSourcePadEntryMax entries are filled, further pads are
// dropped and false is returned, so n never passes the end of the array. A disconnected entry gets
// instance -1 whatever was passed in. The label stays empty until label_entries runs over the
// finished list.
bool add(SourcePadEntry *entries, int &n, const char *guid, const char *name, int instance, bool connected) {
    if (n >= kSourcePadEntryMax) return false;
    SourcePadEntry &e = entries[n++];
    utf8_copy(e.guid, sizeof e.guid, guid);
    utf8_copy(e.name, sizeof e.name, name);
    e.label[0] = '\0';
    e.instance = connected ? instance : -1;
    e.connected = connected;
    return true;
}

// The name "Gamepad" counts as no name at all, just like a null or empty one; label_entries then
// shows the translated "Controller" instead.
bool usable_name(const char *name) { return name && name[0] && std::strcmp(name, "Gamepad") != 0; }

// The PlayStation lists the pads its pad file remembers first, then the
// player's own, then any other connected pad.
int psx_entries(const LauncherModel *m, int p, const LauncherGamepadInfo *pads, int count, SourcePadEntry *entries) {
    int n = 0;
    const int known = launcher_binds_psx_known_count();
    for (int k = 0; k < known && n < kSourcePadEntryMax; ++k) {
        char guid[40] = "", name[64] = "";
        if (!launcher_binds_psx_known_at(k, guid, sizeof guid, name, sizeof name)) continue;
        // Each GUID gets one entry, so a pad remembered twice keeps its first place in the order.
        if (!guid[0] || find_guid(entries, n, guid) >= 0) continue;
        const LauncherGamepadInfo *pad = connected_pad(pads, count, guid);
        // A connected pad's reported name replaces the remembered one, unless the player gave that
        // GUID a custom name or the pad reports nothing usable.
        if (pad && !launcher_binds_psx_name_is_custom(guid) && usable_name(pad->name)) utf8_copy(name, sizeof name, pad->name);
        add(entries, n, guid, name, pad ? int(pad->instance_id) : -1, pad != nullptr);
    }
    const char *own = m->settings.gamepad_guid[p];
    // The seat's own pad is listed even when it is neither remembered nor connected, so the
    // current choice still has a row to show as selected.
    if (m->settings.source[p] == LAUNCHER_SRC_GAMEPAD && own[0] && find_guid(entries, n, own) < 0) {
        const LauncherGamepadInfo *pad = connected_pad(pads, count, own);
        add(entries, n, own, m->pad_name[p], pad ? int(pad->instance_id) : -1, pad != nullptr);
    }
    // A second connected pad with a GUID already listed gets no row here: on this console a GUID
    // stands for one entry.
    for (int i = 0; i < count; ++i) {
        if (pads[i].guid[0] && find_guid(entries, n, pads[i].guid) < 0)
            add(entries, n, pads[i].guid, pads[i].name, int(pads[i].instance_id), true);
    }
    return n;
}

// Fills in the labels once the list is complete. With number_equals, an entry's position is one
// more than the number of earlier entries with its GUID, so three connected pads of one GUID named
// "Pad" read "Pad", "Pad (2)" and "Pad (3)". The disconnected suffix takes precedence over the
// number.
void label_entries(SourcePadEntry *entries, int n, bool number_equals) {
    for (int i = 0; i < n; ++i) {
        SourcePadEntry &e = entries[i];
        const char *name = usable_name(e.name) ? e.name : launcher_i18n_text("Controller");
        int position = 1;
        for (int j = 0; number_equals && j < i; ++j) {
            if (std::strcmp(entries[j].guid, e.guid) == 0) ++position;
        }
        if (!e.connected) {
            std::snprintf(e.label, sizeof e.label, "%s %s", name, launcher_i18n_text("(disconnected)"));
        } else if (position > 1) {
            std::snprintf(e.label, sizeof e.label, "%s (%d)", name, position);
        } else {
            utf8_copy(e.label, sizeof e.label, name);
        }
    }
}

// Whether seat q's gamepad is entry e, by the console's rules.
bool seat_has(const LauncherModel *m, int q, const SourcePadEntry &e) {
    // pad_number holds the instance plus one, which leaves 0 free to mean that no number is
    // stored: the pad with instance 2 matches number 3. A connected SNES entry matches by number
    // alone, so a seat with number 0 has none of them. Other consoles except the PlayStation use
    // the number when there is one. Everything else, including each disconnected entry, compares
    // GUIDs.
    if (m->settings.source[q] != LAUNCHER_SRC_GAMEPAD) return false;
    const int number = m->settings.pad_number[q];
    const bool psx = profile_is(m, "psx");
    if (e.connected && profile_is(m, "snes")) return number != 0 && number == e.instance + 1;
    if (!psx && e.connected && number != 0) return number == e.instance + 1;
    return std::strcmp(m->settings.gamepad_guid[q], e.guid) == 0;
}

void refresh(LauncherModel *m) { launcher_binds_refresh(m); }

// The source of player 0 goes through the mouse pairing when it applies.
void apply(LauncherModel *m, int p, int kind, int instance, const char *name, const char *guid) {
    if (p == 0 && launcher_model_mouse_pair_available(m)) {
        launcher_model_set_primary_source(m, kind, instance, name, guid);
    } else {
        launcher_model_set_source(m, p, kind, instance, name, guid);
    }
}

// A row of the list; the list opens on the selected one.
bool row(const char *label, bool selected, ImGuiSelectableFlags flags = 0) {
    const bool chosen = ImGui::Selectable(label, selected, flags);
    // ImGui applies the default focus to the item submitted last, so this has to follow the
    // Selectable directly.
    if (selected) ImGui::SetItemDefaultFocus();
    return chosen;
}

void no_pad_row() {
    row(launcher_i18n_text("(no gamepad connected)"), false, ImGuiSelectableFlags_Disabled);
}

// NES and PS2 list the connected pads as they are.
void connected_pad_rows(LauncherModel *m, int p) {
    const bool ps2 = profile_is(m, "ps2");
    if (g_pad_count <= 0) no_pad_row();
    for (int i = 0; i < g_pad_count; ++i) {
        const LauncherGamepadInfo &pad = g_pads[i];
        const int instance = int(pad.instance_id);
        const bool gamepad = m->settings.source[p] == LAUNCHER_SRC_GAMEPAD;
        bool selected;
        // PS2 compares the instance held in pad_instance. NES compares pad_number, again instance
        // plus one, and falls back to the GUID when the number is 0; two connected pads with the
        // same GUID then both show as selected.
        if (ps2) {
            selected = gamepad && m->pad_instance[p] == instance;
        } else if (gamepad && m->settings.pad_number[p] != 0) {
            selected = m->settings.pad_number[p] == instance + 1;
        } else {
            selected = gamepad && std::strcmp(m->settings.gamepad_guid[p], pad.guid) == 0;
        }
        // On PS2 the first two seats exclude each other: a pad held by one is disabled in the
        // other's list. For p of 2 and up, other is 0 as well, but the p < 2 test keeps held
        // false.
        const int other = p == 0 ? 1 : 0;
        const bool held = ps2 && p < 2 && m->settings.source[other] == LAUNCHER_SRC_GAMEPAD &&
                          m->pad_instance[other] == instance;
        // The rows share the label "##pad", so the index is what keeps their ImGui ids apart.
        ImGui::PushID(i);
        if (ctl_selectable("##pad", pad.name, selected, held ? ImGuiSelectableFlags_Disabled : 0)) {
            // PS2 sets the seat directly, without the mouse pairing that apply may choose for
            // player 0, and refreshes the bindings afterwards.
            if (ps2) {
                launcher_model_set_source(m, p, LAUNCHER_SRC_GAMEPAD, instance, pad.name, pad.guid);
                refresh(m);
            } else {
                apply(m, p, LAUNCHER_SRC_GAMEPAD, instance, pad.name, pad.guid);
            }
        }
        ImGui::PopID();
    }
}

// Only one visible player at a time can pick a pointer device: when another visible seat has one,
// both rows are drawn disabled. Seats beyond the visible count do not block, and q < 8 keeps to
// the same 0 to 7 range that player numbers are clamped to.
void pointer_rows(LauncherModel *m, int p) {
    bool taken = false;
    const int visible = launcher_model_visible_player_count(m);
    for (int q = 0; q < visible && q < 8; ++q) {
        if (q != p && launcher_model_source_is_pointer(m->settings.source[q])) taken = true;
    }
    const ImGuiSelectableFlags flags = taken ? ImGuiSelectableFlags_Disabled : 0;
    // The availability test comes first so that the row is not even drawn when the mouse is not
    // offered.
    if (launcher_model_mouse_source_available(m) &&
        row(launcher_i18n_text("PS1 Mouse"), m->settings.source[p] == LAUNCHER_SRC_PS1_MOUSE, flags)) {
        apply(m, p, LAUNCHER_SRC_PS1_MOUSE, 0, nullptr, nullptr);
        refresh(m);
    }
    if (launcher_model_guncon_source_available(m)) {
        if (row(launcher_i18n_text("GunCon"), m->settings.source[p] == LAUNCHER_SRC_GUNCON, flags)) {
            apply(m, p, LAUNCHER_SRC_GUNCON, 0, nullptr, nullptr);
            refresh(m);
        }
        settings_tooltip_now("Native pointer device. GunCon buttons use keybinds.ini [guncon]; W defaults to an "
                             "off-screen shot.");
    }
}

// Draws one row for each entry of source_pad_entries and applies the one chosen. The entries are
// rebuilt on each call, so nothing may keep a pointer into them after it returns.
void gamepad_rows(LauncherModel *m, int p) {
    SourcePadEntry entries[kSourcePadEntryMax];
    const int n = source_pad_entries(m, p, g_pads, g_pad_count, entries);
    if (n == 0) no_pad_row();
    const bool snes = profile_is(m, "snes");
    const int visible = launcher_model_visible_player_count(m);
    for (int i = 0; i < n; ++i) {
        const SourcePadEntry &e = entries[i];
        bool held = false;
        // Held means that another visible seat has this entry by the rules of seat_has; the
        // player's own seat does not count.
        for (int q = 0; q < visible && q < 8; ++q) held = held || (q != p && seat_has(m, q, e));
        // On SNES a connected pad held by another player can still be chosen, which moves it here.
        // On the other consoles, and for a disconnected SNES pad, a held entry is disabled.
        const bool movable = snes && e.connected;
        const bool disabled = held && !movable;
        ImGui::PushID(i);
        const bool chosen =
            ctl_selectable("##pad", e.label, seat_has(m, p, e), disabled ? ImGuiSelectableFlags_Disabled : 0);
        if (held && movable)
            settings_tooltip_now("Move this controller to this player. Its current player will be unassigned.");
        ImGui::PopID();
        if (!chosen) continue;
        // A disconnected entry passes instance -1, leaving its name and GUID to identify the pad.
        // The seat is set before the pad profile is applied to it, and the refresh comes after
        // both.
        apply(m, p, LAUNCHER_SRC_GAMEPAD, e.instance, e.name, e.guid);
        if (profile_is(m, "psx")) {
            launcher_binds_apply_psx_pad_profile(m, p);
            refresh(m);
        } else if (snes) {
            // This call counts players from 1, so seat 0 is passed as 1, while the PlayStation
            // call above takes the seat index as it is.
            launcher_binds_apply_snes_pad_profile(m, p + 1);
            refresh(m);
        } else if (profile_is(m, "n64")) {
            refresh(m);
        }
    }
}

}  // namespace

// entries must have room for kSourcePadEntryMax items. Null pads count as none connected, which
// can still give PlayStation rows from the remembered pads and the seat's own. The player matters
// only on the PlayStation; elsewhere the list is the connected pads that have a GUID, in their
// given order.
int source_pad_entries(const LauncherModel *m, int player, const LauncherGamepadInfo *pads, int count,
                       SourcePadEntry *entries) {
    if (!m || !entries) return 0;
    if (!pads) count = 0;
    int n = 0;
    const bool psx = profile_is(m, "psx");
    if (psx) {
        n = psx_entries(m, std::clamp(player, 0, 7), pads, count, entries);
    } else {
        for (int i = 0; i < count; ++i) {
            if (pads[i].guid[0]) add(entries, n, pads[i].guid, pads[i].name, int(pads[i].instance_id), true);
        }
    }
    // psx_entries never lists a GUID twice, so its entries need no numbers.
    label_entries(entries, n, !psx);
    return n;
}

// Finds the connected pad that serves a seat, or null when the seat is not set to a gamepad or its
// pad is absent. The result points into pads.
const LauncherGamepadInfo *seat_connected_pad(const LauncherModel *m, int player, const LauncherGamepadInfo *pads,
                                              int count) {
    if (!m || !pads || count <= 0) return nullptr;
    const int p = std::clamp(player, 0, 7);
    if (m->settings.source[p] != LAUNCHER_SRC_GAMEPAD) return nullptr;
    const int pinned = m->pad_instance[p], number = m->settings.pad_number[p];
    const char *guid = m->settings.gamepad_guid[p];
    for (int i = 0; i < count; ++i) {
        const int instance = int(pads[i].instance_id);
        // Only the strongest identification the seat has is used: a pad_instance above 0, else a
        // nonzero pad_number, else the GUID. With pad_instance 0 and pad_number 3, the pad with
        // instance 2 is returned. A pinned instance that is not connected does not fall back to
        // the number or the GUID.
        if (pinned > 0 ? instance == pinned : number != 0 ? instance + 1 == number : std::strcmp(pads[i].guid, guid) == 0)
            return &pads[i];
    }
    // A gamepad seat with no instance, number or GUID takes the first connected pad.
    if (pinned <= 0 && number == 0 && !guid[0]) return &pads[0];
    return nullptr;
}

void draw_source_selectables(LauncherModel *m, int player) {
    if (!m) return;
    const int p = std::clamp(player, 0, 7);
    // Read once before the rows, so the None and keyboard rows all judge their selection by the
    // source at the start of the call, even if one of them has just changed it.
    const int source = m->settings.source[p];
    const bool psx = profile_is(m, "psx");
    if (row(launcher_i18n_text("None"), source == LAUNCHER_SRC_NONE)) {
        apply(m, p, LAUNCHER_SRC_NONE, 0, nullptr, nullptr);
        if (psx) refresh(m);
    }
    // Where the mouse seat is offered, player 0 gets two keyboard rows that share one source and
    // differ only in keyboard_mouse. Both go through launcher_model_set_mouse_source instead of
    // apply.
    if (p == 0 && m->offers_mouse_seat) {
        const bool keyboard = source == LAUNCHER_SRC_KEYBOARD, mouse = m->settings.keyboard_mouse != 0;
        if (row(launcher_i18n_text("Keyboard + Mouse"), keyboard && mouse))
            launcher_model_set_mouse_source(m, 1);
        if (row(launcher_i18n_text("Keyboard"), keyboard && !mouse)) launcher_model_set_mouse_source(m, 0);
    } else if (row(launcher_i18n_text("Keyboard"), source == LAUNCHER_SRC_KEYBOARD)) {
        apply(m, p, LAUNCHER_SRC_KEYBOARD, 0, nullptr, nullptr);
        if (psx) refresh(m);
    }
    // NES and PS2 stop here: they get no pointer rows, and their pads follow the simpler rules of
    // connected_pad_rows.
    if (profile_is(m, "nes") || profile_is(m, "ps2")) {
        connected_pad_rows(m, p);
        return;
    }
    pointer_rows(m, p);
    gamepad_rows(m, p);
}
