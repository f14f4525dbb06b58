/*
 * Looks for a bindable UDP port by probing one after another, and reads or rewrites the port
 * behind the last colon of an endpoint text. A probe does not reserve its port, so another program
 * may take it before the real bind.
 */
#include "netplay/udp_ports.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/launcher_udp_probe.h"

bool launcher_udp_port_available(int port) { return launcher_udp_probe_bind(port); }

int launcher_udp_find_free_port(int start, int span) {
    if (start < 1 || start > 65535) start = kNetplayDefaultPort;
    if (span <= 0) span = kNetplayPortSpan;
    // Starting at 65530 with a span of 32 probes only six ports.
    for (int i = 0; i < span && start + i <= 65535; ++i) {
        if (launcher_udp_port_available(start + i)) return start + i;
    }
    return -1;
}

int launcher_udp_prepare_guest_bind(char *out, size_t capacity) {
    const int port = launcher_udp_find_free_port(kNetplayGuestFirstPort, kNetplayPortSpan);
    if (port < 0 || !out || capacity < 16) return -1;
    const int n = std::snprintf(out, capacity, "0.0.0.0:%d", port);
    return n > 0 && static_cast<size_t>(n) < capacity ? 0 : -1;
}

bool launcher_port_text_valid(const char *text) {
    if (!text || !text[0]) return false;
    long value = 0;
    for (const char *c = text; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
        value = value * 10 + (*c - '0');
        // Checked after each digit, so a long input cannot overflow value.
        if (value > 65535) return false;
    }
    return value >= 1;
}

int launcher_endpoint_port(const char *text) {
    if (!text || !text[0]) return kNetplayDefaultPort;
    const char *colon = std::strrchr(text, ':');
    if (!colon || !colon[1]) return kNetplayDefaultPort;
    char *end = nullptr;
    const long port = std::strtol(colon + 1, &end, 10);
    return end != colon + 1 && port >= 1 && port <= 65535 ? static_cast<int>(port) : kNetplayDefaultPort;
}

int launcher_endpoint_set_port(char *text, size_t capacity, int port) {
    if (!text || capacity < 4 || port < 1 || port > 65535) return -1;
    const char *colon = std::strrchr(text, ':');
    size_t host_len = colon ? static_cast<size_t>(colon - text) : std::strlen(text);
    char host[64];
    // A longer host is cut to 63 bytes without an error.
    if (host_len > sizeof host - 1) host_len = sizeof host - 1;
    std::memcpy(host, text, host_len);
    host[host_len] = '\0';
    char joined[96];
    const int n = std::snprintf(joined, sizeof joined, "%s:%d", host[0] ? host : "0.0.0.0", port);
    if (n < 0 || static_cast<size_t>(n) >= capacity) return -1;
    std::memcpy(text, joined, static_cast<size_t>(n) + 1);
    return 0;
}
