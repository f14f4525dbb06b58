// The netplay service's error codes as the messages a player reads.
#ifndef PALVO_NETPLAY_ERRORS_H
#define PALVO_NETPLAY_ERRORS_H

#include <stddef.h>

// Where a message belongs.
enum NetplayErrorTarget {
    kNetplayErrorStatus = 0,      // the netplay status line
    kNetplayErrorPlayerName = 1,  // the player-name dialog, which opens
    kNetplayErrorLobbyName = 2    // the Host Lobby dialog, which opens
};

// Writes the message for a non-empty code into out (cut at a whole
// character) and says where it goes. automatch_error is the service's
// automatch text (null when it has none) and relay_active its answer on
// whether the host relays the match; only some codes read them.
NetplayErrorTarget netplay_error_text(const char *code, const char *automatch_error, bool relay_active, char *out,
                                      size_t size);

#endif
