// What a console host offers around its system files and builds, so that
// the dialogs they open can be reached the player's way; a [system]
// section:
//   bios = rebuild          a BIOS inspector: the build's own BIOS (an empty
//                           path) is usable, any chosen file usable but not
//                           compiled into the build yet (it needs a rebuild)
//   pgo = 1                 FMV optimisation is offered; its job fails at once
//   defaults = 1            the host's default settings (all zero), so that
//                           Restore Defaults is offered
#include <cstring>
#include <string>

#include "host_services.h"

namespace {

struct FakeSystem {
    bool bios = false, pgo = false, defaults = false;
};

PalvoLauncherCSettings g_defaults;
int g_optimised = 0;  // FMV optimisations asked for

int32_t inspect(const char *path, LauncherBiosReport *out) {
    std::memset(out, 0, sizeof *out);
    out->usable = 1;
    out->needs_rebuild = path && path[0] ? 1 : 0;
    return 1;
}

int32_t optimise(const char *, char *, int32_t, char *, int32_t, PalvoLauncherCProgressFn, void *) {
    ++g_optimised;
    return 0;
}

bool line(void *state, const std::string &key, const std::string &value, std::string *error) {
    FakeSystem *s = static_cast<FakeSystem *>(state);
    if (key == "bios" && value == "rebuild") s->bios = true;
    else if (key == "pgo") s->pgo = value == "1";
    else if (key == "defaults") s->defaults = value == "1";
    else {
        *error = "no system line " + key + " = " + value;
        return false;
    }
    return true;
}

void plug(void *state, PalvoLauncherCGameDescriptor *d) {
    const FakeSystem *s = static_cast<const FakeSystem *>(state);
    if (s->bios) d->bios_inspect = inspect;
    if (s->pgo) d->pgo_optimize = optimise;
    if (s->defaults) d->defaults = &g_defaults;
}

}  // namespace

extern const HostService kFakeSystem = {
    "system",
    [] { return static_cast<void *>(new FakeSystem()); },
    line,
    plug,
    nullptr,
    nullptr,
    [](void *state) { delete static_cast<FakeSystem *>(state); },
    // One numbered line a request, as the other services' acts.
    [](void *) {
        std::string acts;
        for (int n = 1; n <= g_optimised; ++n) acts += "system #" + std::to_string(n) + " FMV optimisation\n";
        return acts;
    },
};
