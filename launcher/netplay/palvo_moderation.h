// The player's ignore and block list.
#ifndef PALVO_MODERATION_H
#define PALVO_MODERATION_H

#ifdef __cplusplus
extern "C" {
#endif

// Loads the list from the folder once per run.
void palvo_moderation_load(const char *folder);
int palvo_moderation_count(void);
// Fills id (40 bytes), label (64 bytes) and state (2 blocked, else
// ignored); 0 when there is no such entry.
int palvo_moderation_get(int index, char *id, char *label, int *state);
// State 0 removes the entry; saved at once.
void palvo_moderation_set(const char *id, const char *label, int state);

#ifdef __cplusplus
}
#endif

#endif
