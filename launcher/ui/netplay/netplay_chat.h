// Chat, country flags and the right-click menu of a player's name.
#ifndef PALVO_NETPLAY_CHAT_H
#define PALVO_NETPLAY_CHAT_H

#include <stdint.h>

#include "core/api/palvo_netplay_api.h"

struct LauncherModel;
struct LauncherTheme;

// The service functions one chat is drawn over.
struct ChatPanelIo {
    void *user;
    int32_t (*send)(void *user, const char *text);
    int32_t (*count)(void *user);
    int32_t (*get)(void *user, int32_t index, PalvoLauncherCNetplayChatLine *out);
};

// One chat: its title, the log and an input line of 256 bytes.
void draw_chat_panel(LauncherModel *model, const LauncherTheme *theme, const ChatPanelIo &io, const char *id,
                     const char *title, const char *empty_text, const char *hint, const char *failure_text,
                     char *input, uint32_t *last_sequence, uint8_t *refocus);

// The chat input's edit callback: an emoji typed or pasted turns into its
// sprite at once, with the cursor after it.
struct ImGuiInputTextCallbackData;
int emoji_input_callback(ImGuiInputTextCallbackData *data);

// The flag of a two-letter country code, then a 6-pixel gap on the same
// line; nothing unless both bytes are letters.
void np_draw_country_flag(const LauncherTheme *theme, const char *code);

// In online mode, the right-click menu of the item drawn just before:
// ignore, block, report the message (when a message id is given) and the
// moderation list. The name takes the focus; Enter, pad A and the
// context-menu key open the menu on it. A name its table cell shortened
// shows `whole` (as drawn before the ellipsis) as its tooltip.
void np_player_menu(LauncherModel *model, const LauncherTheme *theme, const char *account_id, const char *name,
                    const char *message_id, const char *whole = nullptr);
// Its parts, for a menu that holds more (a seat row's): the title (the
// name, then a separator) and, in online mode only, the rows under it.
void np_player_menu_title(const LauncherTheme *theme, const char *name);
void np_player_menu_rows(LauncherModel *model, const LauncherTheme *theme, const char *account_id, const char *name,
                         const char *message_id);

#endif
