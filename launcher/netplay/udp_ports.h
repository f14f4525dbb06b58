// Local UDP ports for netplay: probing whether a port can be bound, picking
// a free one near a wanted port, and the port part of "address:port" texts.
// Probes bind a UDP socket on all local IPv4 addresses and close it at once.
#ifndef PALVO_UDP_PORTS_H
#define PALVO_UDP_PORTS_H

#include <stddef.h>

enum { kNetplayDefaultPort = 7777, kNetplayGuestFirstPort = 7778, kNetplayPortSpan = 32 };

// 0 for a port outside 1..65535 or when the bind fails.
bool launcher_udp_port_available(int port);

// The first bindable port of start, start + 1, ... start + span - 1 (never
// beyond 65535); -1 when none is. A start outside 1..65535 becomes 7777 and
// a span of 0 or less becomes 32.
int launcher_udp_find_free_port(int start, int span);

// Writes "0.0.0.0:<port>" of the first bindable port from 7778 to 7809 into
// out; 0 on success, -1 when none is free or it does not fit (capacity
// below 16 included).
int launcher_udp_prepare_guest_bind(char *out, size_t capacity);

// A port typed by the player: decimal digits only, forming 1..65535.
bool launcher_port_text_valid(const char *text);

// The number after the last ':' when it is 1..65535, else 7777.
int launcher_endpoint_port(const char *text);

// Rewrites text as "<host>:<port>", the host being the text before its last
// ':' (the whole text without one; at most 63 bytes; "0.0.0.0" when empty).
// 0 when it fit; -1 for a null text, a capacity below 4, a port outside
// 1..65535 or a result that does not fit (the text is then unchanged).
int launcher_endpoint_set_port(char *text, size_t capacity, int port);

#endif
