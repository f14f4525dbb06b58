// A netplay service for tests: accepts or refuses a launch record and hands
// out a fixed session whose every byte is set.
#ifndef PALVO_TEST_FAKE_NETPLAY_H
#define PALVO_TEST_FAKE_NETPLAY_H

#include <string.h>

#include <string>

#include "netplay/palvo_netplay_api.h"

struct FakeNetplay {
    PalvoLauncherCNetplayCallbacks table;
    PalvoLauncherCNetplaySession session;
    int apply_result = 0;           // 0 accepts the record
    std::string refusal;            // written into the error buffer on refusal
    int pending_result = 1;         // 0: no session to hand out
    const char *error = nullptr;    // the last_error text
    std::string record;             // the record text received
    int taken = 0;                  // session_taken calls

    FakeNetplay() {
        memset(&table, 0, sizeof table);
        table.user_data = this;
        table.apply_launch_record = [](void *u, const char *text, char *err, int32_t cap) -> int32_t {
            FakeNetplay *f = static_cast<FakeNetplay *>(u);
            f->record = text;
            if (f->apply_result != 0) snprintf(err, static_cast<size_t>(cap), "%s", f->refusal.c_str());
            return f->apply_result;
        };
        table.pending_session = [](void *u, PalvoLauncherCNetplaySession *out) -> int32_t {
            FakeNetplay *f = static_cast<FakeNetplay *>(u);
            if (f->pending_result) memcpy(out, &f->session, sizeof *out);
            return f->pending_result;
        };
        table.session_taken = [](void *u) { static_cast<FakeNetplay *>(u)->taken++; };
        table.last_error = [](void *u) { return static_cast<FakeNetplay *>(u)->error; };
        unsigned char *bytes = reinterpret_cast<unsigned char *>(&session);
        for (size_t i = 0; i < sizeof session; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
        session.valid = 1;
        session.local_seat = 1;
        session.session_number = 4242;
    }
};

#endif
