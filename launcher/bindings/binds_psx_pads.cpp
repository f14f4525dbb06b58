// PlayStation gamepad players: each is tied to one physical pad by its GUID,
// and each pad the launcher has seen is remembered in the pad file with a
// name, a name flag, a deadzone and its layout.
#include <string.h>

#include "bindings/binds_file.h"
#include "bindings/binds_internal.h"
#include "bindings/launcher_binds.h"
#include "bindings/tox_pad_wrappers.h"
#include "bindings/tox_psx_binds.h"
#include "model/launcher_model.h"
#include "model/model_seats.h"
#include "platform/launcher_input.h"

namespace {

using PadFile = BindsPsxPadFile;

// The PS2 shares the naming, saving and profile functions below; the source sync and the launch
// preparation test for "psx" alone.
bool psx_or_ps2(const LauncherModel *m) { return binds_console_is(m, "psx") || binds_console_is(m, "ps2"); }

bool on_gamepad(const LauncherModel *m, int i) { return m->settings.source[i] == LAUNCHER_SRC_GAMEPAD; }
const char *guid_of(const LauncherModel *m, int i) { return m->settings.gamepad_guid[i]; }

std::string stored_name(const PadFile &file, const char *guid) {
    // Starts empty, so a lookup that writes nothing yields an empty string.
    char name[64] = "";
    tox_psx_pad_binds_name(file.path, guid, name, sizeof name);
    return name;
}

std::string generated_name(const char *guid) {
    char name[64];
    binds_generated_pad_name(guid, name, sizeof name);
    return name;
}

// Another gamepad player holds the pad with this GUID.
bool taken_by_other(const LauncherModel *m, int i, const char *guid, int players = kBindsPlayers) {
    for (int other = 0; other < players; ++other) {
        if (other != i && on_gamepad(m, other) && guid_of(m, other)[0] && strcmp(guid_of(m, other), guid) == 0)
            return true;
    }
    return false;
}

// The first connected pad with a GUID that no other player among the first
// `players` holds; the first pad when every one is held.
const LauncherGamepadInfo *free_pad(const LauncherModel *m, int i, const LauncherGamepadInfo *pads, int count,
                                    int players) {
    for (int k = 0; k < count; ++k)
        if (pads[k].guid[0] && !taken_by_other(m, i, pads[k].guid, players)) return &pads[k];
    // Needs at least one pad in the list, which callers check first. With two players and a single
    // pad, the second player gets the same pad. This fallback may also return a pad without a
    // GUID, so callers test the player's GUID again.
    return &pads[0];
}

void take_pad(LauncherModel *m, int i, const LauncherGamepadInfo &pad) {
    launcher_model_set_source(m, i, LAUNCHER_SRC_GAMEPAD, int(pad.instance_id), pad.name, pad.guid);
}

// Pads that report the same GUID cannot be told apart here; the first in the list is taken.
const LauncherGamepadInfo *connected_with(const char *guid, const LauncherGamepadInfo *pads, int count) {
    for (int k = 0; k < count; ++k)
        if (strcmp(pads[k].guid, guid) == 0) return &pads[k];
    return nullptr;
}

// A player whose pad is not connected keeps it, without an instance.
void name_absent_pad(LauncherModel *m, int i, const PadFile &file) {
    const std::string stored = stored_name(file, guid_of(m, i));
    // A usable stored name comes first, then the name already shown, and a generated one only when
    // neither names the pad.
    if (binds_is_pad_name(stored.c_str())) {
        binds_set_pad_name(m, i, stored.c_str());
    } else if (!binds_is_pad_name(m->pad_name[i])) {
        binds_set_pad_name(m, i, generated_name(guid_of(m, i)).c_str());
    }
    m->pad_instance[i] = 0;
}

// before: the display name the player had when this frame began.
void name_connected_pad(LauncherModel *m, int i, const LauncherGamepadInfo &pad, const PadFile &file,
                        const std::string &before) {
    const char *guid = guid_of(m, i);
    // Refreshed on each call, because SDL gives a pad a new instance id when it is plugged in
    // again.
    m->pad_instance[i] = int(pad.instance_id);
    // A chosen name outranks the one the pad reports, and this path writes nothing to the pad
    // file.
    if (tox_psx_pad_binds_name_is_custom(file.path, guid)) {
        const std::string stored = stored_name(file, guid);
        if (!stored.empty()) binds_set_pad_name(m, i, stored.c_str());
        return;
    }
    if (!binds_is_pad_name(pad.name)) return;
    binds_set_pad_name(m, i, pad.name);
    // Writes only when the shown name changed, so repeated calls do not rewrite the file. The
    // comparison uses the model's copy, already cleaned and cut: a reported name too long for the
    // field would otherwise differ every time.
    if (before != m->pad_name[i]) tox_psx_pad_binds_remember(file.path, guid, m->pad_name[i], -1);
}

void follow_pad(LauncherModel *m, int i, const LauncherGamepadInfo *pads, int count, const PadFile &file) {
    const bool present = pads && count > 0;
    // Copied before a pad can be assigned below, so name_connected_pad compares with the old name.
    const std::string before = m->pad_name[i];
    if (!guid_of(m, i)[0]) {
        if (present) {
            take_pad(m, i, *free_pad(m, i, pads, count, kBindsPlayers));
        } else {
            char guid[40], name[64];
            // With nothing connected, the player is given the first remembered pad that no other
            // gamepad player holds, with instance 0 until it is plugged in.
            const int known = tox_psx_pad_binds_known_count(file.path);
            for (int k = 0; k < known; ++k) {
                if (!tox_psx_pad_binds_known_at(file.path, k, guid, sizeof guid, name, sizeof name)) continue;
                if (taken_by_other(m, i, guid)) continue;
                const std::string shown = binds_is_pad_name(name) ? name : generated_name(guid);
                launcher_model_set_source(m, i, LAUNCHER_SRC_GAMEPAD, 0, shown.c_str(), guid);
                break;
            }
        }
        // Still empty when there was neither a connected nor a free remembered pad, or when the
        // pad taken reports no GUID. Everything after this needs a GUID as its key.
        if (!guid_of(m, i)[0]) return;
    }
    // Looked up after the assignment, so a pad taken just above gets its name and instance in the
    // same call.
    const LauncherGamepadInfo *pad = present ? connected_with(guid_of(m, i), pads, count) : nullptr;
    if (pad) {
        name_connected_pad(m, i, *pad, file, before);
    } else {
        name_absent_pad(m, i, file);
    }
}

// The name written for the runtime, the connected pad's when the player did
// not choose one; then the pad's profile.
void save_for_launch(LauncherModel *m, int i, const LauncherGamepadInfo *pads, int count, const PadFile &file) {
    const char *guid = guid_of(m, i);
    const int custom = tox_psx_pad_binds_name_is_custom(file.path, guid);
    std::string name;
    // A chosen name is taken from the file and not from the model; if the file has none, the
    // generated name stands in. The connected pad's own name is not consulted in this case.
    if (custom) {
        name = stored_name(file, guid);
        if (name.empty()) name = generated_name(guid);
    } else {
        name = binds_is_pad_name(m->pad_name[i]) ? m->pad_name[i] : generated_name(guid);
        const LauncherGamepadInfo *pad = pads && count > 0 ? connected_with(guid, pads, count) : nullptr;
        if (pad && pad->name[0]) {
            name = pad->name;
            binds_set_pad_name(m, i, pad->name);
            m->pad_instance[i] = int(pad->instance_id);
        }
    }
    // The flag goes back as it was read, so saving does not turn a reported name into a chosen
    // one. The deadzone is limited to 0 to 100 on the way out.
    tox_psx_pad_binds_save_profile(file.path, guid, name.c_str(), custom, binds_clamp_deadzone(m->settings.deadzone[i]));
}

} // namespace

void launcher_binds_hydrate_psx_pad_names(LauncherModel *m) {
    if (!m || !psx_or_ps2(m)) return;
    const PadFile file;
    if (!file.ok()) return;
    for (int i = 0; i < kBindsPlayers; ++i) {
        // A player who already shows a real name is left alone; only an empty name or "Gamepad" is
        // filled in.
        if (!on_gamepad(m, i) || !guid_of(m, i)[0] || binds_is_pad_name(m->pad_name[i])) continue;
        const std::string stored = stored_name(file, guid_of(m, i));
        // The temporary from generated_name lives until the end of this statement, so its c_str()
        // stays valid through the call.
        binds_set_pad_name(m, i, binds_is_pad_name(stored.c_str()) ? stored.c_str() : generated_name(guid_of(m, i)).c_str());
    }
}

void launcher_binds_sync_psx_pad_sources(LauncherModel *m, const LauncherGamepadInfo *pads, int count) {
    if (!m || !binds_console_is(m, "psx")) return;
    const PadFile file;
    if (!file.ok()) return;
    // Limited to the players on view, unlike the launch preparation, which goes through all eight.
    const int players = launcher_model_visible_player_count(m);
    for (int i = 0; i < players && i < kBindsPlayers; ++i)
        if (on_gamepad(m, i)) follow_pad(m, i, pads, count, file);
}

void launcher_binds_prepare_psx_launch(LauncherModel *m, const LauncherGamepadInfo *pads, int count) {
    if (!m || !binds_console_is(m, "psx")) return;
    const PadFile file;
    if (!file.ok()) return;
    const bool present = pads && count > 0;
    for (int i = 0; i < kBindsPlayers; ++i) {
        if (!on_gamepad(m, i)) continue;
        // Player 1 takes the first pad; later players the first one no
        // lower-numbered player holds.
        if (!guid_of(m, i)[0] && present) take_pad(m, i, i == 0 ? pads[0] : *free_pad(m, i, pads, count, i));
        // Comes after the assignment, so a pad taken just now is saved as well. A player still
        // without a GUID has no entry to write and is skipped.
        if (guid_of(m, i)[0]) save_for_launch(m, i, pads, count, file);
    }
}

void launcher_binds_apply_psx_pad_profile(LauncherModel *m, int index) {
    if (!m || !psx_or_ps2(m)) return;
    // Out-of-range indexes are clamped, not refused: -3 becomes 0 and 12 becomes 7. The index
    // counts from 0, while binds_show_player counts from 1, hence i + 1 at the end.
    const int i = index < 0 ? 0 : (index > 7 ? 7 : index);
    const PadFile file;
    if (!file.ok() || !on_gamepad(m, i) || !guid_of(m, i)[0]) return;
    const std::string stored = stored_name(file, guid_of(m, i));
    if (binds_is_pad_name(stored.c_str())) binds_set_pad_name(m, i, stored.c_str());
    // The pad's remembered deadzone replaces the player's current one.
    m->settings.deadzone[i] = tox_psx_pad_binds_deadzone(file.path, guid_of(m, i));
    binds_show_player(m, i + 1);
}

void launcher_binds_save_psx_gamepad(LauncherModel *m, int player) {
    if (!m || !psx_or_ps2(m) || player < 1 || player > kBindsPlayers) return;
    const int i = player - 1;
    const PadFile file;
    if (!file.ok() || !on_gamepad(m, i) || !guid_of(m, i)[0]) return;
    const std::string name = binds_is_pad_name(m->pad_name[i]) ? m->pad_name[i] : generated_name(guid_of(m, i));
    tox_psx_pad_binds_save_profile(file.path, guid_of(m, i), name.c_str(),
                                   tox_psx_pad_binds_name_is_custom(file.path, guid_of(m, i)),
                                   binds_clamp_deadzone(m->settings.deadzone[i]));
    // Puts the saved name into the model too, so a player shown as "Gamepad" now shows the
    // generated name.
    binds_set_pad_name(m, i, name.c_str());
    binds_show_player(m, player);
}

void launcher_binds_rename_psx_gamepad(LauncherModel *m, int player, const char *name) {
    if (!m || !psx_or_ps2(m) || player < 1 || player > kBindsPlayers || !name || !*name) return;
    const int i = player - 1;
    const PadFile file;
    // A GUID is enough here: the player's source need not be a gamepad at the moment.
    if (!file.ok() || !guid_of(m, i)[0]) return;
    tox_psx_pad_binds_rename(file.path, guid_of(m, i), name);
    binds_set_pad_name(m, i, name);
}

void launcher_binds_delete_psx_gamepad(LauncherModel *m, int player) {
    if (!m || !psx_or_ps2(m) || player < 1 || player > kBindsPlayers) return;
    const PadFile file;
    char guid[40];
    // A copy is needed because the loop below changes the sources of players, this one included,
    // while it still compares with the GUID. The model's field must hold at least these 40 bytes.
    memcpy(guid, guid_of(m, player - 1), sizeof guid);
    if (!file.ok() || !guid[0]) return;
    tox_psx_pad_binds_delete(file.path, guid);
    // Every gamepad player tied to the deleted pad goes back to the keyboard, not just the one
    // asked about. The display is rebuilt once, after all of them have changed.
    for (int i = 0; i < kBindsPlayers; ++i)
        if (on_gamepad(m, i) && strcmp(guid_of(m, i), guid) == 0)
            launcher_model_set_source(m, i, LAUNCHER_SRC_KEYBOARD, 0, nullptr, nullptr);
    launcher_binds_refresh(m);
}

void launcher_binds_save_psx_keyboard(LauncherModel *m, int player) {
    if (!m || !psx_or_ps2(m) || player < 1 || player > kBindsPlayers) return;
    // The save call takes no player; the number decides only whose display is rebuilt.
    tox_psx_binds_save(binds_psx_keyboard_file());
    binds_show_player(m, player);
}

// Gives 0 both when no pad is remembered and when the pad file's path was refused.
int launcher_binds_psx_known_count(void) {
    const PadFile file;
    return file.ok() ? tox_psx_pad_binds_known_count(file.path) : 0;
}

int launcher_binds_psx_known_at(int i, char *guid, int guid_size, char *name, int name_size) {
    const PadFile file;
    return file.ok() ? tox_psx_pad_binds_known_at(file.path, i, guid, guid_size, name, name_size) : 0;
}

int launcher_binds_psx_name_is_custom(const char *guid) {
    const PadFile file;
    // The whole chain of conditions guards the lookup, so a null or empty GUID gives 0 without
    // one.
    return file.ok() && guid && *guid ? tox_psx_pad_binds_name_is_custom(file.path, guid) : 0;
}
