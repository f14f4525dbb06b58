/*
 * Bounds the texts that cross over from the netplay service. Single strings go through the copy,
 * formatted ones are built in a local buffer and then take the same copy, and whole records are
 * sealed field by field. A record has to be sealed before its fields are read as C strings.
 */
#include "netplay/netplay_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/utf8_cut.h"

char *np_text_copy(char *out, size_t size, const char *text) {
    utf8_copy(out, size, text);
    return out;
}

char *np_text_printf(char *out, size_t size, const char *format, ...) {
    if (!out || size == 0) return out;
    // Formatting goes here first because vsnprintf cuts at a byte, while the copy into out cuts at
    // a whole character. It also means out itself may be among the arguments.
    char wide[2048];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(wide, sizeof wide, format, args);
    va_end(args);
    // After a formatting error the buffer's content is not relied on, and the result is an empty
    // text.
    if (n < 0) wide[0] = '\0';
    return np_text_copy(out, size, wide);
}

// The overload is picked by record type, and r must not be null. A text field added to a record
// needs its own line here.
void np_seal(PalvoLauncherCNetplayLobby *r) {
    utf8_seal(r->id);
    utf8_seal(r->name);
    utf8_seal(r->country);
}

void np_seal(PalvoLauncherCNetplayMember *r) {
    utf8_seal(r->name);
    utf8_seal(r->account_id);
    utf8_seal(r->country);
    utf8_seal(r->needed_files);
}

void np_seal(PalvoLauncherCNetplayOnlinePlayer *r) {
    utf8_seal(r->name);
    utf8_seal(r->account_id);
    utf8_seal(r->country);
    utf8_seal(r->lobby_name);
}

void np_seal(PalvoLauncherCNetplayAddress *r) {
    utf8_seal(r->address);
    utf8_seal(r->label);
}

void np_seal(PalvoLauncherCNetplayQueue *r) {
    utf8_seal(r->id);
    utf8_seal(r->label);
    utf8_seal(r->description);
    utf8_seal(r->release);
}

void np_seal(PalvoLauncherCNetplayMatchOffer *r) {
    utf8_seal(r->name);
    utf8_seal(r->handle);
    utf8_seal(r->country);
    utf8_seal(r->queue);
}

void np_seal(PalvoLauncherCNetplayPlanEntry *r) {
    utf8_seal(r->id);
    utf8_seal(r->version);
    utf8_seal(r->title);
    utf8_seal(r->note);
    utf8_seal(r->host_runs);
    utf8_seal(r->needed_files);
}

void np_seal(PalvoLauncherCNetplayChatLine *r) {
    utf8_seal(r->name);
    utf8_seal(r->message_id);
    utf8_seal(r->account_id);
    utf8_seal(r->text);
}
