// The least of the moderation list: nothing is kept yet.
#include "netplay/palvo_moderation.h"

void palvo_moderation_load(const char *) {}
