// The fake netplay service as the host's, offered by a [netplay] section
// (which also sets netplay_enabled): "apply_result" (0 accepts a launch
// record), "refusal" (its message otherwise), "pending" (0: no session to
// hand out) and "error" (the last error text). At exit it reports how often
// the session was taken.
#include <cstdio>
#include <cstdlib>

#include "fake_netplay.h"
#include "host_services.h"

namespace {

struct NetplayState {
    FakeNetplay fake;
    std::string error;
};

bool line(void *state, const std::string &key, const std::string &value, std::string *error) {
    NetplayState *s = static_cast<NetplayState *>(state);
    if (key == "apply_result") s->fake.apply_result = std::atoi(value.c_str());
    else if (key == "refusal") s->fake.refusal = value;
    else if (key == "pending") s->fake.pending_result = std::atoi(value.c_str());
    else if (key == "error") s->error = value;
    else {
        *error = "no netplay line " + key;
        return false;
    }
    return true;
}

void plug(void *state, PalvoLauncherCGameDescriptor *d) {
    NetplayState *s = static_cast<NetplayState *>(state);
    s->fake.error = s->error.empty() ? nullptr : s->error.c_str();
    d->netplay = &s->fake.table;
    d->netplay_enabled = 1;
}

void report(void *state) {
    const NetplayState *s = static_cast<NetplayState *>(state);
    std::printf(TEST_HOST_TAG "netplay taken=%d\n", s->fake.taken);
}

}  // namespace

extern const HostService kFakeNetplay = {
    "netplay",
    [] { return static_cast<void *>(new NetplayState()); },
    line,
    plug,
    nullptr,
    report,
    [](void *state) { delete static_cast<NetplayState *>(state); },
};
