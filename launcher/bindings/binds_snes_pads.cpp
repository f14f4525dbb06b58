// SUPER NINTENDO pad profiles in [Controller.<GUID>] sections of the
// settings file, and giving gamepad players their pads and names each frame.
#include <stdlib.h>
#include <string.h>

#include "bindings/binds_file.h"
#include "bindings/binds_internal.h"
#include "bindings/binds_snes_config.h"
#include "bindings/launcher_binds.h"
#include "model/launcher_model.h"
#include "model/model_seats.h"
#include "platform/launcher_input.h"

namespace {

// The player (1..8) of a SUPER NINTENDO model with a pad GUID, as an index.
int snes_pad_player(const LauncherModel *m, int player) {
    // The range test has to come before the GUID array is indexed with player - 1.
    if (!m || !binds_console_is(m, "snes") || player < 1 || player > kBindsPlayers) return -1;
    return m->settings.gamepad_guid[player - 1][0] ? player - 1 : -1;
}

bool on_gamepad(const LauncherModel *m, int i) { return m->settings.source[i] == LAUNCHER_SRC_GAMEPAD; }

} // namespace

// Either a layout or a name makes a profile; a stored deadzone alone does not. Deleting blanks
// both keys, so a deleted profile counts as absent here.
int launcher_binds_snes_profile_exists(LauncherModel *m, int player) {
    const int i = snes_pad_player(m, player);
    if (i < 0) return 0;
    char value[768];
    const char *guid = m->settings.gamepad_guid[i];
    return snes_profile_get(guid, "Controls", value, sizeof value) || snes_profile_get(guid, "Name", value, sizeof value);
}

void launcher_binds_save_snes_gamepad(LauncherModel *m, int player) {
    const int i = snes_pad_player(m, player);
    if (i < 0) return;
    const char *guid = m->settings.gamepad_guid[i];
    const int deadzone = binds_clamp_deadzone(m->settings.deadzone[i]);
    // The layout comes from the player's line in the settings file, not from the model, with
    // defaults filling what the line leaves out.
    snes_profile_set(guid, "Controls", snes_gamepad_join(snes_gamepad_read_config_order(i)).c_str());
    snes_profile_set(guid, "Deadzone", std::to_string(deadzone).c_str());
    if (m->pad_name[i][0]) snes_profile_set(guid, "Name", m->pad_name[i]);
}

void launcher_binds_rename_snes_gamepad(LauncherModel *m, int player, const char *name) {
    const int i = snes_pad_player(m, player);
    const std::string clean = binds_trim(binds_clean_text(name));
    // A name with nothing left after cleaning changes nothing; stored blank, it would read back as
    // no name.
    if (i < 0 || clean.empty()) return;
    snes_profile_set(m->settings.gamepad_guid[i], "Name", clean.c_str());
    snes_profile_set(m->settings.gamepad_guid[i], "NameCustom", "1");
    binds_set_pad_name(m, i, clean.c_str());
}

// The section and its lines stay, blank; the player keeps its pad.
void launcher_binds_delete_snes_gamepad(LauncherModel *m, int player) {
    const int i = snes_pad_player(m, player);
    if (i < 0) return;
    const char *guid = m->settings.gamepad_guid[i];
    // Blank values are enough to delete, since snes_profile_get answers false for them.
    for (const char *key : {"Controls", "Name", "Deadzone"}) snes_profile_set(guid, key, "");
    snes_profile_set(guid, "NameCustom", "0");
}

void launcher_binds_apply_snes_pad_profile(LauncherModel *m, int player) {
    const int i = snes_pad_player(m, player);
    if (i < 0) return;
    const char *guid = m->settings.gamepad_guid[i];
    char value[768];
    // Without a stored layout the player's present line stays as it is.
    if (snes_profile_get(guid, "Controls", value, sizeof value)) snes_gamepad_write_line(i, value);
    // Used when the profile has no deadzone or a blank one, so the previous pad's value is not
    // carried over.
    int deadzone = 10;
    if (snes_profile_get(guid, "Deadzone", value, sizeof value)) {
        const long read = strtol(value, nullptr, 10);
        // The limits are applied while the value is still a long, before it is narrowed: "250"
        // gives 100, "-5" gives 0, and text that doesn't start with a number gives 0.
        deadzone = read < 0 ? 0 : (read > 100 ? 100 : int(read));
    }
    m->settings.deadzone[i] = deadzone;
    if (snes_profile_get(guid, "Name", value, sizeof value)) binds_set_pad_name(m, i, value);
    binds_show_player(m, player);
}

// Works in three passes: held pads are confirmed, free pads are handed out, then names are set.
// The first must finish for all players before the second starts, or an early player could take a
// pad that a later one still holds.
void launcher_binds_hydrate_snes_pad_names(LauncherModel *m, const LauncherGamepadInfo *pads, int count) {
    if (!m || !binds_console_is(m, "snes") || m->max_players < 1) return;
    const int players = m->max_players < kBindsPlayers ? m->max_players : kBindsPlayers;
    const bool present = pads && count > 0;
    const LauncherGamepadInfo *given[kBindsPlayers] = {};
    // Compares addresses within pads, so the record of given pads only means something during this
    // call.
    auto is_given = [&](const LauncherGamepadInfo *pad) {
        for (const LauncherGamepadInfo *g : given)
            if (g == pad) return true;
        return false;
    };
    // Players keep the pad they hold while it is connected, one pad each.
    for (int i = 0; i < players; ++i) {
        if (!on_gamepad(m, i)) continue;
        const char *guid = m->settings.gamepad_guid[i];
        for (int k = 0; present && m->settings.pad_number[i] != 0 && guid[0] && k < count; ++k) {
            // pad_number is the instance id plus one, so that 0 can mean no pad: instance 3 is
            // stored as 4. The GUID has to agree as well before the player keeps the pad.
            if (int(pads[k].instance_id) + 1 == m->settings.pad_number[i] && strcmp(pads[k].guid, guid) == 0 &&
                !is_given(&pads[k])) {
                given[i] = &pads[k];
                break;
            }
        }
        // A player whose pad is gone drops to 0 but keeps the GUID, which lets the next pass find
        // the same pad again. pad_instance can't show this by itself, as 0 is also what instance 0
        // stores.
        m->settings.pad_number[i] = given[i] ? int(given[i]->instance_id) + 1 : 0;
        m->pad_instance[i] = given[i] ? int(given[i]->instance_id) : 0;
    }
    // The others take a free pad: their own by GUID, or any for a player
    // without one, whose profile then applies.
    for (int i = 0; present && i < players; ++i) {
        if (!on_gamepad(m, i) || given[i]) continue;
        for (int k = 0; k < count; ++k) {
            const LauncherGamepadInfo &pad = pads[k];
            const char *guid = m->settings.gamepad_guid[i];
            // A pad without a GUID is not handed out. With two pads of one GUID, the is_given test
            // sends the second to the next player waiting for it.
            if (!pad.guid[0] || (guid[0] && strcmp(pad.guid, guid) != 0) || is_given(&pad)) continue;
            given[i] = &pad;
            if (!guid[0]) {
                // The source is set first because the profile is looked up by the GUID in the
                // model; the profile call counts players from 1.
                launcher_model_set_source(m, i, LAUNCHER_SRC_GAMEPAD, int(pad.instance_id), pad.name, pad.guid);
                launcher_binds_apply_snes_pad_profile(m, i + 1);
            } else {
                m->settings.pad_number[i] = int(pad.instance_id) + 1;
                m->pad_instance[i] = int(pad.instance_id);
            }
            break;
        }
    }
    for (int i = 0; i < players; ++i) {
        if (!on_gamepad(m, i) || !m->settings.gamepad_guid[i][0]) continue;
        char name[64];
        // A name in the profile wins over the one the device reports, and is found even while the
        // pad is disconnected. With neither, the shown name is left alone.
        if (snes_profile_get(m->settings.gamepad_guid[i], "Name", name, sizeof name)) {
            binds_set_pad_name(m, i, name);
        } else if (given[i]) {
            binds_set_pad_name(m, i, given[i]->name);
        }
    }
}
