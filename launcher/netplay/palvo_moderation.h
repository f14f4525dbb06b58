// The player's ignore and block list, keyed by the lobby server's account
// ids and kept in moderation.ini in the assets folder. UI thread only.
#ifndef PALVO_MODERATION_H
#define PALVO_MODERATION_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Empties the list and reads "<folder>/moderation.ini" ("." for a null or
// empty folder) when it exists. A file that exists but cannot be read
// leaves the list empty and is never overwritten in this run.
void palvo_moderation_load(const char *folder);
// -1 before a load, when the file may not be replaced, or when writing
// fails; else 0. The file is replaced through a temporary sibling.
int palvo_moderation_save(void);

// 0 none, 1 ignored, 2 blocked (first entry with exactly this id).
int palvo_moderation_level(const char *id);
int palvo_moderation_is_ignored(const char *id);  // blocked counts as ignored
int palvo_moderation_is_blocked(const char *id);

// Level 0 removes the entry, 1 ignores, 2 blocks; the label is kept for
// display (control characters become spaces). Ids are cut to 39 bytes; an id
// that palvo_moderation_refusal refuses for the level is not stored. Saved
// at once.
void palvo_moderation_set(const char *id, const char *label, int level);
// Why id cannot be given level 1 (ignored) or 2 (blocked), as a sentence for
// the player: the file cannot keep it, or, to block, it holds the ";" that
// separates the blocked ids sent to the netplay service. Null when it can.
const char *palvo_moderation_refusal(const char *id, int level);

int palvo_moderation_count(void);
// Copies entry index into the outputs (null outputs or zero capacities are
// skipped); 0 when there is no such entry.
int palvo_moderation_get(int index, char *id, size_t id_capacity, char *label, size_t label_capacity, int *level);

// The blocked ids in list order joined by ";". Writes the ids that fit whole
// (with the terminator) into out when it is given; returns the length of the
// whole joined list.
int palvo_moderation_blocked_list(char *out, size_t capacity);

#ifdef __cplusplus
}
#endif

#endif
