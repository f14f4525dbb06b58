// The player's ignore and block list.
#ifndef PALVO_MODERATION_H
#define PALVO_MODERATION_H

#ifdef __cplusplus
extern "C" {
#endif

// Loads the list from the folder once per run.
void palvo_moderation_load(const char *folder);

#ifdef __cplusplus
}
#endif

#endif
