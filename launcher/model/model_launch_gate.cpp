// The launch gate, the launch states and the gates other views ask each frame.
#include <string.h>

#include "model/model_gates.h"
#include "model/model_internal.h"
#include "model/model_rom.h"

// Answers from model state whether play, mods and netplay are open, and steps a launch from
// request to start. The gates share two tests, a readable image and an acceptable disc verdict,
// and add their own conditions. A launch moves from idle through requested and announced to due,
// driven by repeated calls of launcher_model_launch_due. Relay error texts and the brief reveal of
// a new setup error are served here as well.
bool lm_disc_based(const LauncherModel *m) { return m->profile && m->profile->disc_based == 1; }

// Verdicts other than none and failed pass, so launching is looser than mods and netplay, which
// insist on a verified disc.
bool lm_disc_verdict_ok(const LauncherModel *m) {
    return m->disc_check.verdict != PALVO_LAUNCHER_DISC_NONE && m->disc_check.verdict != PALVO_LAUNCHER_DISC_FAILED;
}

// The size label doubles as the test: "--" counts as unreadable, so changing that placeholder
// elsewhere would open this gate.
bool lm_image_readable(const LauncherModel *m) { return m->rom_set && strcmp(m->rom_size_label, "--") != 0; }

int launcher_model_can_launch(const LauncherModel *m) {
    if (!m || !lm_image_readable(m)) return 0;
    if (m->offers_rom_patch && m->settings.rom_patch_enabled && !m->settings.rom_patch_path[0]) return 0;
    if (lm_disc_based(m)) {
        if (!lm_disc_verdict_ok(m)) return 0;
    } else if (launcher_model_rom_has_fingerprint(m) && m->rom_verdict != LAUNCHER_ROM_VERIFIED) {
        return 0;
    }
    if (m->bios_required && !m->bios_usable) return 0;
    return m->job_busy ? 0 : 1;
}

void launcher_model_launch_request(LauncherModel *m) {
    if (m && m->launch_state == LAUNCHER_LAUNCH_IDLE) m->launch_state = LAUNCHER_LAUNCH_REQUESTED;
}

int launcher_model_launch_announced(const LauncherModel *m) {
    return m && m->launch_state != LAUNCHER_LAUNCH_IDLE ? 1 : 0;
}

// Returns 1 once per launch. The first call after a request moves it to announced and returns 0,
// which leaves a frame to show the announcement; the second returns 1. A pending action keeps it
// announced until the action is cleared.
int launcher_model_launch_due(LauncherModel *m) {
    if (!m) return 0;
    if (m->launch_state == LAUNCHER_LAUNCH_REQUESTED) {
        m->launch_state = LAUNCHER_LAUNCH_ANNOUNCED;
        return 0;
    }
    if (m->launch_state == LAUNCHER_LAUNCH_ANNOUNCED && m->action == LAUNCHER_ACTION_NONE) {
        m->launch_state = LAUNCHER_LAUNCH_DUE;
        return 1;
    }
    return 0;
}

void launcher_model_launch_finish(LauncherModel *m, bool ok) {
    // Success leaves the state due, so further requests are ignored; failure returns to idle and
    // allows another try.
    if (m) m->launch_state = ok ? LAUNCHER_LAUNCH_DUE : LAUNCHER_LAUNCH_IDLE;
}

int launcher_model_bios_blocks_play(const LauncherModel *m) {
    if (!m || !m->bios_required || m->job_busy || !lm_image_readable(m)) return 0;
    if (lm_disc_based(m) && !lm_disc_verdict_ok(m)) return 0;
    if (!m->settings.bios_path[0]) return 0;
    // With a named system file a needed rebuild is the one thing that blocks; without it an
    // unusable BIOS blocks too.
    if (m->system_file_name && m->system_file_name[0]) return m->bios_needs_rebuild ? 1 : 0;
    return m->bios_needs_rebuild || !m->bios_usable ? 1 : 0;
}

int launcher_model_can_open_mods(const LauncherModel *m) {
    if (!m || m->verifier_abort || m->job_busy) return 0;
    if (!lm_disc_based(m)) return 1;
    return m->rom_set && m->rom_path[0] && m->disc_check.verdict == PALVO_LAUNCHER_DISC_VERIFIED ? 1 : 0;
}

int launcher_model_netplay_disc_ok(const LauncherModel *m) {
    if (!m || !m->netplay_on) return 0;
    if (!lm_disc_based(m)) return 1;
    const LauncherDiscCheck &c = m->disc_check;
    return m->rom_set && c.verdict == PALVO_LAUNCHER_DISC_VERIFIED && c.tracks_flag != 0 && c.title[0] ? 1 : 0;
}

int launcher_model_netplay_room_max_players(const LauncherModel *m, int lan) {
    if (!m) return 2;
    // netplay_on must imply a valid netplay pointer, since it is followed without a check.
    if (m->netplay_on && m->netplay->room_max_players) {
        int answer = m->netplay->room_max_players(m->netplay->user_data, lan ? 1 : 0);
        // An answer of 12 becomes 8, while 1 or less falls through to max_players, held between 2
        // and 8.
        if (answer > 1) return answer < 8 ? answer : 8;
    }
    return m->max_players >= 2 ? lm_clamp(static_cast<int>(m->max_players), 2, 8) : 2;
}

// Returns string literals, so nothing is freed; an unknown code gives null. relayed matters for
// relay_unavailable alone.
const char *launcher_model_relay_error_text(const char *code, bool relayed) {
    if (!code || !code[0]) return nullptr;
    if (strcmp(code, "ice_not_connected") == 0) {
        return "Couldn't start: not every player has a connection to the host yet. Wait for each seat to show "
               "connected, remove anyone stuck, and press Play again. Spectators can't join a match carried by the "
               "host.";
    }
    if (strcmp(code, "host_relay_unproven") == 0) {
        return "Couldn't start through the host: a guest hasn't proven it can reach you. Wait for every seat to show "
               "connected, then press Play again.";
    }
    if (strcmp(code, "host_relay_spectators") == 0) {
        return "A match carried by the host can't include spectators. Remove them and press Play again.";
    }
    if (strcmp(code, "relay_unavailable") == 0) {
        return relayed ? "Couldn't start through the host. A guest has no connection to you yet. Wait for each seat "
                         "to show connected and remove any spectators."
                       : "Couldn't start through the host. A guest can't reach your port, or no public endpoint was "
                         "found. Check port forwarding/UPnP and remove any spectators.";
    }
    return nullptr;
}

// Returns 1 on two calls in a row for a new error: the first stores the text and sets the counter
// to 1, the second counts it down to 0. Later calls return 0 until the text changes or is cleared.
int launcher_model_setup_error_reveal(LauncherModel *m) {
    if (!m) return 0;
    if (!m->error_text[0]) {
        m->revealed_error[0] = '\0';
        m->error_reveal_frames = 0;
        return 0;
    }
    if (strcmp(m->error_text, m->revealed_error) == 0) {
        if (m->error_reveal_frames <= 0) return 0;
        --m->error_reveal_frames;
        return 1;
    }
    safe_copy(m->revealed_error, sizeof m->revealed_error, m->error_text);
    m->error_reveal_frames = 1;
    return 1;
}
