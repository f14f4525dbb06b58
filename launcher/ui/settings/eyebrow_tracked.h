// Section headings of the pages: an accent bar and widely tracked capitals.
#ifndef PALVO_EYEBROW_TRACKED_H
#define PALVO_EYEBROW_TRACKED_H

void eyebrow_tracked(const char *heading);

#endif
