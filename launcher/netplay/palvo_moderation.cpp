// The least of the moderation list: nothing is kept yet.
#include "netplay/palvo_moderation.h"

void palvo_moderation_load(const char *) {}
int palvo_moderation_count(void) { return 0; }
int palvo_moderation_get(int, char *, char *, int *) { return 0; }
void palvo_moderation_set(const char *, const char *, int) {}
