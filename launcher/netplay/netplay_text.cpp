#include "netplay/netplay_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ui/shell/utf8_cut.h"

namespace {

template <size_t N>
void seal(char (&field)[N]) {
    field[N - 1] = '\0';
}

}  // namespace

char *np_text_copy(char *out, size_t size, const char *text) {
    utf8_copy(out, size, text);
    return out;
}

char *np_text_printf(char *out, size_t size, const char *format, ...) {
    if (!out || size == 0) return out;
    char wide[2048];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(wide, sizeof wide, format, args);
    va_end(args);
    if (n < 0) wide[0] = '\0';
    return np_text_copy(out, size, wide);
}

void np_seal(PalvoLauncherCNetplayLobby *r) {
    seal(r->id);
    seal(r->name);
    seal(r->country);
}

void np_seal(PalvoLauncherCNetplayMember *r) {
    seal(r->name);
    seal(r->account_id);
    seal(r->country);
    seal(r->needed_files);
}

void np_seal(PalvoLauncherCNetplayOnlinePlayer *r) {
    seal(r->name);
    seal(r->account_id);
    seal(r->country);
    seal(r->lobby_name);
}

void np_seal(PalvoLauncherCNetplayAddress *r) {
    seal(r->address);
    seal(r->label);
}

void np_seal(PalvoLauncherCNetplayQueue *r) {
    seal(r->id);
    seal(r->label);
    seal(r->description);
    seal(r->release);
}

void np_seal(PalvoLauncherCNetplayMatchOffer *r) {
    seal(r->name);
    seal(r->handle);
    seal(r->country);
    seal(r->queue);
}

void np_seal(PalvoLauncherCNetplayPlanEntry *r) {
    seal(r->id);
    seal(r->version);
    seal(r->title);
    seal(r->note);
    seal(r->host_runs);
    seal(r->needed_files);
}

void np_seal(PalvoLauncherCNetplayChatLine *r) {
    seal(r->name);
    seal(r->message_id);
    seal(r->account_id);
    seal(r->text);
}
