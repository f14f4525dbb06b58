/*
 * Works on the library's current window and context directly, so all but the shutdown hook need a
 * current window. The push functions put a finished id on that window's id stack, whose top seeds
 * the hashes taken here.
 */
#include "ui/shell/kit/imgui_state.h"

#include <cstring>

#include "ui/shell/kit/imgui_internal_186.h"

namespace {

// UserData holds the function pointer itself, so this cast must match the type at_context_shutdown
// takes.
void run_shutdown_callback(ImGuiContext *, ImGuiContextHook *hook) {
    reinterpret_cast<void (*)(void)>(hook->UserData)();
}

}  // namespace

void push_id_of_bytes(const char *text) {
    const char *t = text ? text : "";
    ImGui::PushOverrideID(ImHashData(t, std::strlen(t) + 1, ImGui::GetCurrentWindow()->IDStack.back()));
}

void push_id_scope(ImGuiID scope) { ImGui::PushOverrideID(scope); }

ImGuiID id_in_current_scope(const char *label) {
    return ImHashStr(label, 0, ImGui::GetCurrentWindow()->IDStack.back());
}

bool item_active_before_drawn(const char *label) { return ImGui::GetActiveID() == ImGui::GetID(label); }

float window_shown_right(void) { return ImGui::GetCurrentWindow()->InnerClipRect.Max.x; }

bool window_grows_to_content(void) {
    return (ImGui::GetCurrentWindow()->Flags & ImGuiWindowFlags_AlwaysAutoResize) != 0;
}

void line_text_at_cursor(void) { ImGui::GetCurrentWindow()->DC.CurrLineTextBaseOffset = 0.0f; }

void at_context_shutdown(void (*callback)(void)) {
    // A local is enough, since AddContextHook stores its own copy.
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    hook.Callback = run_shutdown_callback;
    hook.UserData = reinterpret_cast<void *>(callback);
    ImGui::AddContextHook(ImGui::GetCurrentContext(), &hook);
}
