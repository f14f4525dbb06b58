#include "ui/settings/verdict_block.h"

bool g_disc_note_reveal = false;
float g_disc_note_top = 0.0f;
float g_disc_note_bottom = 0.0f;
