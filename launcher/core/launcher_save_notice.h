// Saves of the player's choices that failed: which file and why, kept once
// per cause (the same file failing for the same reason again adds nothing)
// until the window shows them. Any thread may report; the UI thread reads.
#ifndef PALVO_LAUNCHER_SAVE_NOTICE_H
#define PALVO_LAUNCHER_SAVE_NOTICE_H

#include <stddef.h>

// The file at path could not be saved; error is the errno that says why.
void launcher_save_failed(const char *path, int error);
// The file at path was not written because what it would hold cannot be
// kept there; why says what (a sentence fragment, "the path holds a line
// break").
void launcher_save_refused(const char *path, const char *why);

// How many notices wait to be shown, oldest first.
int launcher_save_notice_count(void);
// The sentence of notice index ("Could not save <file>: <reason>."); 0 when
// there is no such notice.
int launcher_save_notice_text(int index, char *out, size_t size);
// The player has read them: they go, and their causes stay known, so the
// same failure does not come back.
void launcher_save_notices_dismiss(void);
// Forgets every notice and cause (a new window starts from nothing).
void launcher_save_notices_reset(void);

#endif
