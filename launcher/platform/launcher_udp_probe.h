// Whether a local UDP port can be bound right now.
#ifndef LAUNCHER_UDP_PROBE_H
#define LAUNCHER_UDP_PROBE_H

// Binds a UDP socket to the port on all IPv4 addresses and closes it at
// once; false for a port outside 1..65535 or any socket error.
bool launcher_udp_probe_bind(int port);

#endif
