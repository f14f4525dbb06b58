/*
 * Turns a launch record file into a settled netplay session and answers with a status file beside
 * the record. launcher_netplay_handoff_run passes the path to settle, which reads the record, has
 * the host's callbacks apply it and copies the resulting session into the settings. A failing step
 * leaves its reason in one shared message buffer, which goes both to standard error and, through
 * launcher_netplay_status_json, into the reply. The callbacks run in a fixed order: apply, fetch
 * the session, match the mods, then confirm the session as taken.
 */
#include "core/launcher_netplay_handoff.h"

#include <stdio.h>
#include <string.h>

#include "platform/files/launcher_files.h"

namespace {

const size_t kPathMax = 1023;
// Leaves room for the longest accepted path plus ".status" and its terminator: 1023 + 7 + 1 =
// 1031.
const size_t kStatusNameMax = 1100;
const int kMessageSize = 512;

void copy_out(char *out, size_t size, const char *text) {
    if (!out || size == 0) return;
    snprintf(out, size, "%s", text ? text : "");
}

// 1 on success; on failure message holds the reason.
int settle(const char *path, PalvoLauncherCSettings *settings, const PalvoLauncherCGameDescriptor *d,
           const char *default_game_path, char *message) {
    // Both callbacks are needed to get a session; last_error, session_taken and the mod provider
    // are optional and tested where they are used.
    const PalvoLauncherCNetplayCallbacks *np = d ? d->netplay : nullptr;
    if (!np || !np->apply_launch_record || !np->pending_session) {
        snprintf(message, kMessageSize,
                 "this build of the game cannot start a match it did not negotiate itself; update the game");
        return 0;
    }
    std::string record;
    LauncherReadResult read = launcher_file_read_all(path, &record, LAUNCHER_NETPLAY_RECORD_MAX);
    // An empty record is handled as a size error, so the callback is not given an empty string.
    if (read == LAUNCHER_READ_OK && record.empty()) read = LAUNCHER_READ_TOO_LARGE;
    if (read == LAUNCHER_READ_TOO_LARGE) {
        snprintf(message, kMessageSize, "the launch record %s is empty or too large", path);
        return 0;
    }
    if (read != LAUNCHER_READ_OK) {
        snprintf(message, kMessageSize, "cannot read the launch record %s", path);
        return 0;
    }
    // The callback returns 0 on success and may write its own reason into message; the next lines
    // force a terminator and supply a default when it wrote nothing.
    if (np->apply_launch_record(np->user_data, record.c_str(), message, kMessageSize) != 0) {
        message[kMessageSize - 1] = '\0';
        if (!message[0]) snprintf(message, kMessageSize, "the game refused the launch record");
        return 0;
    }
    // Drops whatever the callback wrote although it succeeded.
    message[0] = '\0';
    PalvoLauncherCNetplaySession session;
    memset(&session, 0, sizeof session);
    // A session counts only when the call succeeds and valid is set; the struct was zeroed first,
    // so an unfilled one reads as not valid.
    if (!np->pending_session(np->user_data, &session) || !session.valid) {
        const char *err = np->last_error ? np->last_error(np->user_data) : nullptr;
        bool have = err && *err;
        snprintf(message, kMessageSize, "the game could not settle the match%s%s", have ? ": " : "", have ? err : "");
        return 0;
    }
    const PalvoLauncherCModProvider *mods = d->mod_provider;
    if (mods && mods->match_mods &&
        mods->match_mods(mods->user_data, default_game_path ? default_game_path : "") == 0) {
        snprintf(message, kMessageSize, "the game's mods could not be cleared for the match");
        return 0;
    }
    // Reached only after the mods are settled, so a match that fails earlier is never confirmed to
    // the host as taken.
    if (np->session_taken) np->session_taken(np->user_data);
    if (settings) memcpy(&settings->netplay_session, &session, sizeof session);
    fprintf(stderr, "netplay handoff: %s -> session %u, slot %d\n", path, session.session_number,
            session.local_seat);
    return 1;
}

void write_status(const char *path, int ok, const char *message) {
    char name[kStatusNameMax];
    int n = snprintf(name, sizeof name, "%s.status", path);
    // A cut name would put the reply in another file, so none is written.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof name) return;
    std::string json = launcher_netplay_status_json(ok, message);
    launcher_file_replace(name, json.data(), json.size());
}

// Length of the well-formed UTF-8 sequence at p (n bytes left), 0 when there
// is none.
size_t utf8_sequence(const unsigned char *p, size_t n) {
    const unsigned char c = p[0];
    if (c < 0x80) return 1;
    // 0x80 to 0xC1 and 0xF5 upwards cannot start a sequence and give 0. E2 82 AC gives 3, while ED
    // A0 80, a surrogate, fails the second-byte range below.
    size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || n < len) return 0;
    // The second byte's range rules out overlong forms, surrogates and code
    // points past U+10FFFF.
    unsigned char low = 0x80, high = 0xBF;
    if (c == 0xE0) low = 0xA0;
    else if (c == 0xED) high = 0x9F;
    else if (c == 0xF0) low = 0x90;
    else if (c == 0xF4) high = 0x8F;
    // Reading p[1] is in bounds because n is at least len, which is 2 or more here.
    if (p[1] < low || p[1] > high) return 0;
    for (size_t i = 2; i < len; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    return len;
}

} // namespace

std::string launcher_netplay_status_json(int ok, const char *message) {
    if (ok) return "{\"ok\":true}\n";
    std::string json = "{\"ok\":false,\"why\":\"";
    const unsigned char *p = reinterpret_cast<const unsigned char *>(message ? message : "");
    size_t left = strlen(reinterpret_cast<const char *>(p));
    while (left > 0) {
        // The reply must stay JSON: bytes that are no UTF-8 (a path of other
        // bytes, a message cut inside a character) become U+FFFD.
        size_t n = utf8_sequence(p, left);
        if (n == 0) {
            json += "\xEF\xBF\xBD";
            // Only one byte is skipped, so a valid character right after the bad byte is still
            // found.
            ++p;
            --left;
            continue;
        }
        unsigned char c = p[0];
        // Changes only the local copy, which is what gets appended for single bytes; longer
        // sequences are copied from p unchanged.
        if (c < 32) c = ' ';
        if (c == '"' || c == '\\') json += '\\';
        if (n == 1) json += static_cast<char>(c);
        else json.append(reinterpret_cast<const char *>(p), n);
        p += n;
        left -= n;
    }
    json += "\"}\n";
    return json;
}

int launcher_netplay_handoff_run(const char *record_path, PalvoLauncherCSettings *settings,
                                 const PalvoLauncherCGameDescriptor *descriptor, const char *default_game_path,
                                 char *out_game_path, size_t out_size) {
    char message[kMessageSize] = {0};
    const char *path = record_path ? record_path : "";
    if (strlen(path) > kPathMax) {
        // A cut path would name another file; refuse it whole.
        fprintf(stderr, "netplay handoff: the launch record path is too long\n");
        // No status file is written here, since its name is built from the path.
        return PALVO_LAUNCHER_RESULT_QUIT;
    }
    if (settle(path, settings, descriptor, default_game_path, message)) {
        // The game path is handed out only on success; on the quit paths out_game_path is left
        // untouched.
        copy_out(out_game_path, out_size, default_game_path);
        write_status(path, 1, nullptr);
        return PALVO_LAUNCHER_RESULT_LAUNCH;
    }
    fprintf(stderr, "netplay handoff: %s\n", message);
    write_status(path, 0, message);
    return PALVO_LAUNCHER_RESULT_QUIT;
}
