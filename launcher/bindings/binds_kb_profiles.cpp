// Keyboard profiles of the console in use: each operation finds the
// console's adapter, its profile folder and its binding file, then asks the
// profile engine; after a load the binding display is rebuilt.
#include <string.h>

#include "bindings/kb_adapters.h"
#include "bindings/launcher_binds.h"

namespace {

// Built anew in each call, so a change of console between two calls is picked up. Without an
// adapter the folder stays empty, and the functions below test adapter before they use the engine.
struct Profiles {
    const ToxKbpAdapter *adapter = nullptr;
    const char *binds = nullptr;
    char folder[1024] = "";
    explicit Profiles(const LauncherModel *m) {
        adapter = kb_adapter(m, &binds);
        if (adapter) tox_kbp_dir(adapter, folder, sizeof folder);
    }
    // Players count from 1 up to the adapter's number, capped at 8: an adapter for 4 players
    // accepts 1 to 4. Without an adapter every player is refused.
    bool player_ok(int player) const {
        const int limit = adapter && adapter->players < 8 ? adapter->players : 8;
        return adapter && player >= 1 && player <= limit;
    }
};

} // namespace

int launcher_binds_kb_profiles_supported(LauncherModel *m, int player) { return Profiles(m).player_ok(player) ? 1 : 0; }

const char *launcher_binds_kb_profiles_dir(LauncherModel *m) {
    // The temporary Profiles is gone after the copy, so the path is kept in a static buffer of the
    // same size. The next call overwrites it, and the text is empty when the console has no
    // adapter.
    static char folder[1024];
    memcpy(folder, Profiles(m).folder, sizeof folder);
    return folder;
}

int launcher_binds_kb_profile_list(LauncherModel *m, ToxKbpEntry *entries, int capacity) {
    const Profiles p(m);
    return p.adapter ? tox_kbp_list(p.folder, entries, capacity) : 0;
}

int launcher_binds_kb_profile_in_use(LauncherModel *m, int player, char *out, size_t size) {
    // Cleared before the checks, so a refused call leaves an empty name and not the caller's old
    // text.
    if (out && size) out[0] = '\0';
    const Profiles p(m);
    if (!p.adapter || player < 1 || player > p.adapter->players) return 0;
    return tox_kbp_in_use(p.adapter, p.folder, p.binds, player - 1, out, size);
}

unsigned launcher_binds_kb_keys_stamp(LauncherModel *m, int player) {
    const Profiles p(m);
    if (!p.adapter || player < 1 || player > p.adapter->players) return 0;
    // The engine counts players from 0, hence the subtraction here and in the other calls. A
    // refused player or a console without an adapter gives 0.
    return tox_kbp_keys_hash(p.adapter, p.binds, player - 1);
}

int launcher_binds_kb_profile_save_as(LauncherModel *m, int player, const char *name, int overwrite) {
    const Profiles p(m);
    if (!p.player_ok(player)) return TOX_KBP_FAILED;
    return tox_kbp_save_as(p.adapter, p.folder, name, p.binds, player - 1, overwrite);
}

int launcher_binds_kb_profile_load(LauncherModel *m, int player, const char *name) {
    const Profiles p(m);
    if (!p.player_ok(player)) return TOX_KBP_FAILED;
    const int result = tox_kbp_load(p.adapter, p.folder, name, p.binds, player - 1);
    // Runs whatever the load returned, so the display is rebuilt after a failed load too. The
    // result is kept aside and handed back unchanged.
    launcher_binds_refresh(m);
    return result;
}

// Needs no player and passes no binding file: a profile belongs to the console's folder, and an
// adapter is enough to find that.
int launcher_binds_kb_profile_rename(LauncherModel *m, const char *old_name, const char *new_name) {
    const Profiles p(m);
    return p.adapter ? tox_kbp_rename(p.folder, old_name, new_name) : TOX_KBP_FAILED;
}

int launcher_binds_kb_profile_delete(LauncherModel *m, const char *name) {
    const Profiles p(m);
    return p.adapter ? tox_kbp_delete(p.folder, name) : TOX_KBP_FAILED;
}

int launcher_binds_load_keyboard_file(LauncherModel *m, int player, const char *path) {
    const Profiles p(m);
    // A refused player gives 0 here, where loading a named profile gives TOX_KBP_FAILED.
    if (!p.player_ok(player)) return 0;
    const int loaded = tox_kbp_load_file(p.adapter, p.binds, player - 1, path);
    launcher_binds_refresh(m);
    return loaded;
}
