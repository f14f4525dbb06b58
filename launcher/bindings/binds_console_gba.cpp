// Game Boy Advance: keys in the generic store; player 1's pad in the GBA
// mapping of the "input.ini" beside the binds path, whose keys 10 to 19 hold
// the second source of each button.
#include <string.h>

#include "bindings/binds_console_generic.h"
#include "bindings/binds_internal.h"
#include "bindings/launcher_binds.h"
#include "bindings/tox_pad_binds.h"
#include "model/launcher_model.h"

namespace {

enum { kGbaButtons = 10 };

struct PadFile : BindsPadFile {
    PadFile() : BindsPadFile(launcher_binds_binds_path()) {}
};

void show_player(LauncherModel *m, int player) {
    generic_show_player(m, player);
    const PadFile file;
    if (player != 1 || !file.ok()) return;
    for (int i = 0; i < kGbaButtons; ++i) {
        tox_pad_binds_label(&kToxGbaPadSpec, file.path, m->settings.gamepad_guid[0], i, m->bind_pad_text[0][i],
                            sizeof m->bind_pad_text[0][i]);
        tox_pad_binds_label(&kToxGbaPadSpec, file.path, m->settings.gamepad_guid[0], i + kGbaButtons,
                            m->bind_pad_alt_text[0][i], sizeof m->bind_pad_alt_text[0][i]);
    }
}

void set_pad(LauncherModel *m, int player, int button, int slot, const BindsPad &pad) {
    const char *guid = m->settings.gamepad_guid[0];
    const PadFile file;
    if (player != 1 || button < 0 || button >= kGbaButtons || !guid[0] || !file.ok()) return;
    tox_pad_binds_set(&kToxGbaPadSpec, file.path, guid, button + kGbaButtons * slot, pad.kind, pad.code, pad.direction);
    tox_pad_binds_remember(&kToxGbaPadSpec, file.path, guid, m->pad_name[0], -1);
    launcher_binds_refresh(m);
}

// A gamepad player 1 resets its pad mapping only; everyone else the keys.
void reset_player(LauncherModel *m, int player) {
    if (player == 1 && m->settings.source[0] == LAUNCHER_SRC_GAMEPAD) {
        const PadFile file;
        if (file.ok()) tox_pad_binds_reset(&kToxGbaPadSpec, file.path, m->settings.gamepad_guid[0]);
        launcher_binds_refresh(m);
        return;
    }
    generic_reset_player(m, player);
}

} // namespace

const BindsConsole kBindsGba = {"gba", nullptr, generic_open, show_player, generic_set_key, false, set_pad, reset_player};
