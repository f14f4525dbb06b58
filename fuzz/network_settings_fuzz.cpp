// The netplay network settings file: any input reads into fields that end
// inside their buffers; what is written holds exactly its three lines and
// reads back as the same values, each cut at its first line break.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "netplay/network_settings_file.h"

namespace {

template <size_t N>
void check_ended(const char (&field)[N]) {
    if (!memchr(field, '\0', N)) abort();
}

template <size_t N>
std::string up_to_break(const char (&field)[N]) {
    return std::string(field, strcspn(field, "\r\n"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    NetworkSettings first;
    network_settings_parse(reinterpret_cast<const char *>(data), size, &first);
    check_ended(first.lobby_url);
    check_ended(first.preferred_ip);
    check_ended(first.preferred_port);
    const std::string written = network_settings_format(first.lobby_url, first.preferred_ip, first.preferred_port);
    if (std::count(written.begin(), written.end(), '\n') != 3 || written.find('\r') != std::string::npos) abort();
    NetworkSettings second;
    network_settings_parse(written.data(), written.size(), &second);
    if (up_to_break(first.lobby_url) != second.lobby_url || up_to_break(first.preferred_ip) != second.preferred_ip ||
        up_to_break(first.preferred_port) != second.preferred_port) {
        abort();
    }
    if (network_settings_format(second.lobby_url, second.preferred_ip, second.preferred_port) != written) abort();
    return 0;
}
