// What a test host file can switch on beyond the game and its records: the
// host's scripted jobs, its disc verifier and fake host services. Each one is
// a section of the file named after it, written in a file of its own and
// listed once in host_services.cpp.
#ifndef PALVO_TEST_HOST_SERVICES_H
#define PALVO_TEST_HOST_SERVICES_H

#include <cstdint>
#include <string>
#include <vector>

#include "core/api/palvo_launcher_api.h"
#include "model/launcher_model.h"
#include "nav_walk.h"

struct HostService {
    const char *section;
    void *(*open)();
    // One "key = value" line of the section; false with a message when it
    // is not understood.
    bool (*line)(void *state, const std::string &key, const std::string &value, std::string *error);
    // Into the descriptor, once the whole file is read.
    void (*plug)(void *state, PalvoLauncherCGameDescriptor *descriptor);
    // Optional: called from the host's frame hook after its own reports.
    void (*frame)(void *state, LauncherModel *model, int32_t phase);
    // Optional: what it reports on standard output once the window closed.
    void (*report)(void *state);
    void (*close)(void *state);
    // Optional: what the launcher has asked it to do so far (the calls that
    // act, not those that read or poll), one a line, numbered: the walks
    // read it before and after each move (host_walk.h).
    std::string (*acts)(void *state);
    // Optional: the lists it shows that a walk may change while it runs, as
    // a live service changes them (nav_walk.h): added to `lists`.
    void (*walk_lists)(void *state, std::vector<WalkList> *lists) = nullptr;
};

// The service of that section, or null.
const HostService *host_service(const std::string &section);

// Every report line starts with this.
#define TEST_HOST_TAG "[test-host] "

#endif
