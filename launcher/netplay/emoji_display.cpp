#include "netplay/emoji_display.h"

std::vector<EmojiSprite> g_emoji_sprites;
bool g_emoji_atlas_dirty = false;
