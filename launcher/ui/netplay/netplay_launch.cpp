/*
 * Moves a match that is about to start from the netplay service into the launcher's settings, and
 * opens the file picker for the game image. np_try_launch polls the service and must pass two
 * gates, a launchable game image and then matching mods, before it sets the launch action. The two
 * refusals differ: a missing image consumes the session, while a mod mismatch leaves it pending to
 * be tried again.
 */
#include "ui/netplay/netplay_launch.h"

#include <cstdio>
#include <cstring>

#include "model/launcher_model.h"
#include "model/model_gates.h"
#include "model/model_rom.h"
#include "netplay/netplay_text.h"
#include "ui/mods/mod_status.h"
#include "ui/netplay/netplay_session.h"
#include "ui/settings/pick_requests.h"

void np_try_launch(LauncherModel *m) {
    const PalvoLauncherCNetplayCallbacks *np = np_service(m);
    if (!np || !np->pending_session) return;
    void *u = np->user_data;
    PalvoLauncherCNetplaySession session;
    // Zeroed first, so a callback that fills in nothing leaves valid at 0 and no launch follows.
    std::memset(&session, 0, sizeof session);
    if (!np->pending_session(u, &session) || !session.valid) return;
    if (!launcher_model_can_launch(m)) {
        std::fprintf(stderr, "netplay: launch refused: no verified %s selected\n", launcher_model_media_noun(m));
        char status[96];
        np_text_printf(status, sizeof status, "Cannot start: select your %s first.", launcher_model_media_noun(m));
        np_set_status(m, status);
        if (np->session_taken) np->session_taken(u);
        return;
    }
    const PalvoLauncherCModProvider *mods = m->mod_provider;
    // Only an answer of 0 refuses; without a provider or callback the mods are not checked.
    if (mods && mods->match_mods && mods->match_mods(mods->user_data, launcher_model_rom_path(m)) == 0) {
        mod_note_error(m);
        char status[300];
        np_text_printf(status, sizeof status, "Cannot start: %s", m->mod_status);
        // Asked again every frame while the session waits.
        np_keep_status(m, status);
        return;
    }
    std::memcpy(&m->settings.netplay_session, &session, sizeof session);
    if (np->session_taken) np->session_taken(u);
    m->action = LAUNCHER_ACTION_LAUNCH;
}

void lobby_pick_game_rom(LauncherModel *m) {
    if (!m) return;
    char title[64];
    np_text_printf(title, sizeof title, "Select %s", launcher_model_media_noun(m));
    // The model's own patterns win over the profile's; with neither, the picker gets no filter.
    if (m->rom_patterns && m->rom_pattern_count > 0) {
        request_rom_picker(m, title, m->rom_patterns, m->rom_pattern_count, m->rom_pattern_label, false);
    } else if (m->profile && m->profile->file_patterns && m->profile->file_pattern_count > 0) {
        request_rom_picker(m, title, m->profile->file_patterns, m->profile->file_pattern_count,
                           m->profile->file_dialog_label, false);
    } else {
        request_rom_picker(m, title, nullptr, 0, nullptr, false);
    }
}
