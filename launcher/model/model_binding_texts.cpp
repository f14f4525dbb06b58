// Binding display texts the model starts with; the bindings layer refills them.
#include <stdarg.h>
#include <stdio.h>

#include "model/model_internal.h"

// Text that is too long is cut to size - 1 characters plus its terminator, as vsnprintf does; a
// formatting error leaves an empty string.
void lm_format(char *dst, size_t size, const char *format, ...) {
    if (!dst || size == 0) return;
    va_list args;
    va_start(args, format);
    int n = vsnprintf(dst, size, format, args);
    va_end(args);
    if (n < 0) dst[0] = '\0';
}

void lm_init_binding_texts(LauncherModel *m) {
    // m->profile must be set before this call, as it is read without a check.
    int n = m->profile->pad_button_count;
    if (n <= 0) return;
    if (n > kLauncherMaxButtons) n = kLauncherMaxButtons;
    for (int player = 0; player < kLauncherMaxPlayers; ++player) {
        for (int b = 0; b < n; ++b) {
            // Only player 0's first 12 buttons take a default key name: button 11 gets one, while
            // button 12 and the other players start unbound.
            const char *key = player == 0 && b < 12 ? launcher_p1_default_key_name(b) : "(unbound)";
            safe_copy(m->bind_key_text[player][b], sizeof m->bind_key_text[player][b], key);
            safe_copy(m->bind_key_alt_text[player][b], sizeof m->bind_key_alt_text[player][b], "(unbound)");
            safe_copy(m->bind_pad_text[player][b], sizeof m->bind_pad_text[player][b], "(unbound)");
            safe_copy(m->bind_pad_alt_text[player][b], sizeof m->bind_pad_alt_text[player][b], "(unbound)");
        }
    }
    for (char *text : m->hotkey_text) text[0] = '\0';
}
