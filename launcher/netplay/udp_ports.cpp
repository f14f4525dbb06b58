#include "netplay/udp_ports.h"

#include <cstdio>

#include "platform/launcher_udp_probe.h"

int launcher_udp_prepare_guest_bind(char *out, size_t capacity) {
    for (int port = 7778; port <= 7809; ++port) {
        if (!launcher_udp_port_available(port)) continue;
        if (!out || capacity < 16) return -1;
        const int n = std::snprintf(out, capacity, "0.0.0.0:%d", port);
        return n > 0 && size_t(n) < capacity ? 0 : -1;
    }
    return -1;
}
