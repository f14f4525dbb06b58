// The text of moderation.ini, the ignore and block list: reading it into
// entries and writing entries back. No files are touched here.
#ifndef PALVO_MODERATION_FILE_H
#define PALVO_MODERATION_FILE_H

#include <stddef.h>

#include <string>

enum { kModerationMaxEntries = 512, kModerationIdSize = 40, kModerationLabelSize = 64 };

struct ModerationEntry {
    char id[kModerationIdSize];        // account id, at most 39 bytes
    char label[kModerationLabelSize];  // the name last seen; display only
    int level;                         // 1 ignored, 2 blocked
};

// The fixed comment every written file starts with.
extern const char kModerationHeader[];

// An id the file can keep: 1..39 bytes with no "=" (it would end the id),
// not beginning with "#", ";" or "[" (the line would read back as a comment
// or a section; anywhere else they are part of the id), with no control
// character and no space or tab at either end.
bool moderation_id_ok(const char *id);
// Why the file cannot keep the id, as a sentence for the player; null when
// it can.
const char *moderation_id_refusal(const char *id);

// Copies a label into out, every control character made a space and spaces
// at either end dropped, cut at a whole character to fit.
void moderation_label_copy(char *out, size_t size, const char *label);

// Reads the file's text into at most max entries; returns how many. Lines
// longer than 511 bytes, entries outside [ignored] and [blocked] and ids
// that moderation_id_ok refuses are skipped.
int moderation_parse(const char *text, size_t length, ModerationEntry *out, int max);

// The whole file: the header, then "[ignored]" and "[blocked]" with their
// entries in list order, each section only when it has entries.
std::string moderation_format(const ModerationEntry *entries, int count);

#endif
