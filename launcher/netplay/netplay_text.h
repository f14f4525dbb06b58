// Texts that come from the netplay service, read within their bounds: text
// results are read no further than the copy needs, and records get a
// terminator in the last byte of every text field, whatever the service
// wrote there.
#ifndef PALVO_NETPLAY_TEXT_H
#define PALVO_NETPLAY_TEXT_H

#include <stddef.h>

#include "core/api/palvo_netplay_api.h"

// Copies text into out (size bytes), reading at most size bytes of it and
// cutting at a whole character; a null text copies "". Returns out.
char *np_text_copy(char *out, size_t size, const char *text);

// Bounded formatting, cut at a whole character; arguments must be
// terminated texts (copies made with np_text_copy, or record fields after
// np_seal).
char *np_text_printf(char *out, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));

void np_seal(PalvoLauncherCNetplayLobby *record);
void np_seal(PalvoLauncherCNetplayMember *record);
void np_seal(PalvoLauncherCNetplayOnlinePlayer *record);
void np_seal(PalvoLauncherCNetplayAddress *record);
void np_seal(PalvoLauncherCNetplayQueue *record);
void np_seal(PalvoLauncherCNetplayMatchOffer *record);
void np_seal(PalvoLauncherCNetplayPlanEntry *record);
void np_seal(PalvoLauncherCNetplayChatLine *record);

#endif
