// Local UDP ports for netplay: the guest's bind endpoint.
#ifndef PALVO_UDP_PORTS_H
#define PALVO_UDP_PORTS_H

#include <stddef.h>

// Writes "0.0.0.0:<port>" of the first bindable port from 7778 to 7809 into
// out; 0 on success, -1 when none is free or it does not fit (capacity
// below 16 included).
int launcher_udp_prepare_guest_bind(char *out, size_t capacity);

#endif
