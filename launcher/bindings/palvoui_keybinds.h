// The generic keyboard store: eight players of sixteen buttons in "keybinds.ini".
// Usage: palvoui_keybinds_init(NULL); palvoui_keybinds_set_button(1, 0, 27); palvoui_keybinds_save();
#ifndef PALVO_PALVOUI_KEYBINDS_H
#define PALVO_PALVOUI_KEYBINDS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { PALVOUI_KEYBINDS_PLAYERS = 8, PALVOUI_KEYBINDS_BUTTONS = 16 };

// One player's binding codes (0 unbound, 513..517 mouse buttons), in button order.
typedef struct PalvoKeybindsPlayer {
    int a, b, x, y, l, r, start, select, up, down, left, right, l2, r2, l3, r3;
} PalvoKeybindsPlayer;

// Players are 1..8; any other number stands for player 1.
void palvoui_keybinds_init(const char *path);
const PalvoKeybindsPlayer *palvoui_keybinds_get(void);
int palvoui_keybinds_button_count(void);
const char *palvoui_keybinds_button_name(int button);
int palvoui_keybinds_get_button(int player, int button);
void palvoui_keybinds_set_button(int player, int button, int code);
int palvoui_keybinds_default_button(int player, int button);
void palvoui_keybinds_reset_player(int player);
void palvoui_keybinds_save(void);
// Buttons of the player held in a keyboard state indexed by scancode (0..511).
uint32_t palvoui_keybinds_read_player(const uint8_t *keyboard_state, int player);

#ifdef __cplusplus
}
#endif

#endif
