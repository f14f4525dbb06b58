// The host's frame hook and the backend's name.
#include "core/api/palvo_launcher_api.h"
#include "ui/shell/root/launcher_backend.h"
#include "ui/shell/root/launcher_backend_internal.h"

namespace {

// Holds one callback with its context pointer for the host and passes frame calls on to it;
// setting a new pair replaces the old one, and a null function turns the hook off.
PalvoLauncherHostFrameFn s_host_frame = nullptr;
void *s_host_frame_context = nullptr;

}  // namespace

const char *launcher_backend_name(void) { return "Dear ImGui"; }

void palvo_launcher_set_host_frame_hook(PalvoLauncherHostFrameFn fn, void *context) {
    s_host_frame = fn;
    s_host_frame_context = context;
}

void shell_call_host_frame(LauncherModel *model, LauncherPlatform *platform, int32_t phase) {
    // Without a hook the call does nothing, so callers need not test first.
    if (s_host_frame) s_host_frame(s_host_frame_context, model, platform, phase);
}

bool shell_has_host_frame(void) { return s_host_frame != nullptr; }
