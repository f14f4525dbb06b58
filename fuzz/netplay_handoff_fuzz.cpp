// The netplay hand-off: a launch record of any bytes, answered by a netplay
// service whose answers the first input byte picks; the rest is the record.
// The service refuses with the record's own text as its message, so the
// reply's escaping sees every byte.
// - The run launches exactly when the service accepts and settles the match,
//   and only then is the session copied; otherwise the settings' session
//   stays as it was.
// - The .status reply is one line of valid JSON: {"ok":true} or
//   {"ok":false,"why":"..."} where the message has control characters as
//   spaces, quotes and backslashes escaped and bytes that are no UTF-8 as
//   U+FFFD.
#include <string.h>

#include <string>

#include "core/launcher_netplay_handoff.h"
#include "fuzz_files.h"
#include "core/api/palvo_netplay_api.h"

using fuzz_files::check;

namespace {

struct Service {
    uint8_t flags;
    std::string record;
    bool taken;
};

enum {
    kRefuse = 1,      // apply_launch_record refuses
    kQuietRefusal = 2,
    kNoSession = 4,   // pending_session has none
    kInvalid = 8,     // the session it gives is not valid
    kLastError = 16,  // last_error gives the record's text
    kModsFail = 32,   // the mods cannot be cleared
    kNoTable = 64,
};

int32_t apply(void *user, const char *text, char *error, int32_t capacity) {
    Service *s = static_cast<Service *>(user);
    s->record = text;
    if (!(s->flags & kRefuse)) return 0;
    if (!(s->flags & kQuietRefusal)) snprintf(error, size_t(capacity), "%s", text);
    return 1;
}

int32_t pending(void *user, PalvoLauncherCNetplaySession *out) {
    Service *s = static_cast<Service *>(user);
    if (s->flags & kNoSession) return 0;
    memset(out, 0xA5, sizeof *out);
    out->valid = (s->flags & kInvalid) ? 0 : 1;
    return 1;
}

const char *last_error(void *user) {
    Service *s = static_cast<Service *>(user);
    return (s->flags & kLastError) ? s->record.c_str() : nullptr;
}

// Strict JSON string contents: UTF-8 throughout, no control characters, and
// a backslash only before a quote or a backslash. Returns the decoded text.
bool json_string(const std::string &s, std::string *decoded) {
    decoded->clear();
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == '"') return false;
        if (c == '\\') {
            if (++i == s.size() || (s[i] != '"' && s[i] != '\\')) return false;
            *decoded += s[i];
            continue;
        }
        size_t n = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        uint32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        for (size_t k = 1; k < n; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = cp << 6 | (t & 0x3F);
        }
        const uint32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        decoded->append(s, i, n);
        i += n - 1;
    }
    return true;
}

// The message as the reply must carry it, decoded.
std::string carried(const std::string &message) {
    std::string out;
    for (size_t i = 0; i < message.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(message[i]);
        if (c < 0x20) {
            out += ' ';
        } else if (c < 0x80) {
            out += char(c);
        } else {
            std::string decoded;
            size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            if (i + n <= message.size() && json_string(message.substr(i, n), &decoded) && !decoded.empty()) {
                out += decoded;
                i += n - 1;
            } else {
                out += "\xEF\xBF\xBD";
            }
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1) return 0;
    static const std::string path = fuzz_files::path("launch record");
    const std::string record(reinterpret_cast<const char *>(data) + 1, size - 1);
    fuzz_files::write(path, record);
    std::remove((path + ".status").c_str());

    Service service{data[0], "", false};
    PalvoLauncherCNetplayCallbacks table;
    memset(&table, 0, sizeof table);
    table.user_data = &service;
    table.apply_launch_record = apply;
    table.pending_session = pending;
    table.last_error = last_error;
    table.session_taken = [](void *user) { static_cast<Service *>(user)->taken = true; };
    PalvoLauncherCModProvider mods;
    memset(&mods, 0, sizeof mods);
    mods.match_mods = [](void *, const char *) -> int32_t { return 0; };
    PalvoLauncherCGameDescriptor d;
    memset(&d, 0, sizeof d);
    if (!(service.flags & kNoTable)) d.netplay = &table;
    if (service.flags & kModsFail) d.mod_provider = &mods;
    PalvoLauncherCSettings settings;
    memset(&settings, 0x11, sizeof settings);
    const PalvoLauncherCSettings before = settings;
    char out[64] = "untouched";

    const int result = launcher_netplay_handoff_run(path.c_str(), &settings, &d, "game.nds", out, sizeof out);

    const std::string text = record.substr(0, record.find('\0'));
    const uint8_t f = service.flags;
    const bool launches = !(f & kNoTable) && !record.empty() && !(f & kRefuse) && !(f & kNoSession) &&
                          !(f & kInvalid) && !(f & kModsFail);
    check(result == (launches ? PALVO_LAUNCHER_RESULT_LAUNCH : PALVO_LAUNCHER_RESULT_QUIT), "launch or quit");
    check(service.taken == launches, "the session is taken only on a launch");
    if (launches) {
        check(settings.netplay_session.valid == 1 && strcmp(out, "game.nds") == 0, "the session and path are out");
    } else {
        check(memcmp(&settings, &before, sizeof settings) == 0, "a failed hand-off leaves the settings alone");
    }
    if (!(f & kNoTable) && !record.empty()) check(service.record == text, "the service gets the record's text");

    std::string reply;
    check(fuzz_files::read(path + ".status", &reply), "the reply is written");
    if (launches) {
        check(reply == "{\"ok\":true}\n", "success is {\"ok\":true}");
        return 0;
    }
    const std::string head = "{\"ok\":false,\"why\":\"", tail = "\"}\n";
    check(reply.size() >= head.size() + tail.size() && reply.compare(0, head.size(), head) == 0 &&
              reply.compare(reply.size() - tail.size(), tail.size(), tail) == 0,
          "a failure has the fixed frame");
    std::string why;
    check(json_string(reply.substr(head.size(), reply.size() - head.size() - tail.size()), &why),
          "the message is a valid JSON string");
    if ((f & kRefuse) && !(f & kQuietRefusal) && !(f & kNoTable) && !record.empty() && !text.empty()) {
        check(why == carried(text.substr(0, 511)), "the service's message is carried");
    }
    return 0;
}
