// The netplay network settings file: "key=value" lines for the lobby
// server URL and the address and port a host advertises. No files are
// touched here.
#ifndef PALVO_NETWORK_SETTINGS_FILE_H
#define PALVO_NETWORK_SETTINGS_FILE_H

#include <stddef.h>

#include <string>

// Values read from the file; an empty field was absent or empty there.
struct NetworkSettings {
    char lobby_url[256];
    char preferred_ip[64];
    char preferred_port[16];
};

// Lines of up to 319 bytes (longer ones are skipped whole) with their CR and
// LF cut off; the key before the first '=' must match exactly; empty values,
// unknown keys and lines without '=' are ignored; values are cut to fit.
void network_settings_parse(const char *text, size_t length, NetworkSettings *out);

// "lobby_url=...\npreferred_ip=...\npreferred_port=...\n"; each value ends
// at its first CR or LF, so a value can never start a line of its own.
std::string network_settings_format(const char *lobby_url, const char *preferred_ip, const char *preferred_port);

#endif
