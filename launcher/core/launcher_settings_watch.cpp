/*
 * Holds a copy of the settings the listener last saw and calls the listener when a check finds a
 * difference. Begin sets that copy, each check compares against it and refreshes it, and end
 * compares once more before dropping it.
 */
#include "core/launcher_settings_watch.h"

#include <string.h>

#include <memory>

#include "core/palvo_launcher_api.h"

namespace {

struct Watch {
    PalvoLauncherCSettingsChangedFn fn = nullptr;
    void *user = nullptr;
    std::unique_ptr<PalvoLauncherCSettings> told;  // what the listener last saw; null while no window runs
};

Watch &watch() {
    static Watch w;
    return w;
}

void tell(const PalvoLauncherCSettings *now) {
    Watch &w = watch();
    if (!w.told || !now || memcmp(now, w.told.get(), sizeof *now) == 0) return;
    if (w.fn) w.fn(w.user, now, w.told.get());
    // Refreshed after the call, which needs the old values, and even with no listener, so one set
    // later hears only of later changes.
    memcpy(w.told.get(), now, sizeof *now);
}

} // namespace

extern "C" void palvo_launcher_set_settings_listener(PalvoLauncherCSettingsChangedFn fn, void *user) {
    watch().fn = fn;
    watch().user = fn ? user : nullptr;
}

void launcher_settings_watch_begin(const PalvoLauncherCSettings *start) {
    Watch &w = watch();
    if (!start) {
        w.told.reset();
        return;
    }
    w.told.reset(new PalvoLauncherCSettings(*start));
}

void launcher_settings_watch_check(const PalvoLauncherCSettings *now) { tell(now); }

void launcher_settings_watch_end(const PalvoLauncherCSettings *committed) {
    tell(committed);
    watch().told.reset();
}
