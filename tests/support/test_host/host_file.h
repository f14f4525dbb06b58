// The test host's game, records and services as its file describes them.
#ifndef PALVO_TEST_HOST_FILE_H
#define PALVO_TEST_HOST_FILE_H

#include <string>
#include <utility>
#include <vector>

#include "core/api/palvo_launcher_api.h"
#include "host_services.h"
#include "host_walk.h"
#include "record_fields.h"

struct TestHost {
    PalvoLauncherCGameDescriptor descriptor;
    PalvoLauncherCSettings settings;  // the record the first window starts from
    FieldStorage storage;
    std::string game_path;
    std::vector<LauncherDiscRow> discs;
    std::vector<LauncherKnownDump> known_dumps;
    // [descriptor] lines, applied again once the services are plugged in.
    std::vector<std::pair<std::string, std::string>> descriptor_lines;
    std::vector<int> windows_frames;
    std::vector<int> text_frames;
    std::vector<int> controls_frames;
    std::vector<int> page_down_frames;
    struct Find {
        int frame;
        std::string text;
        int occurrence;  // 0: the first drawing of the text
        std::string window;  // only in windows whose name holds it; empty: anywhere
    };
    std::vector<Find> finds;  // find_at
    struct WaitFor {
        int frame;
        std::string path;
    };
    std::vector<WaitFor> waits;  // wait_for
    int runs = 1;
    // Moments (host_moments.h), 0 for none: the run lines' frames or marks.
    int view_frame = 0, view = 0;
    int browser_frame = 0;
    int quit_frame = 0;
    bool nav = false;  // report the focus whenever it changes
    bool tooltips = false;  // report what the tooltip on screen covers whenever that changes
    std::string runtime;  // started in the working folder after a launch
    HostWalks walks;      // one window run each
    std::vector<std::pair<const HostService *, void *>> services;

    TestHost();
    ~TestHost();
    TestHost(const TestHost &) = delete;
    TestHost &operator=(const TestHost &) = delete;
};

// Reads the file into host and plugs its services into the descriptor;
// false with "line N: ..." in error.
bool test_host_load(TestHost *host, const char *path, std::string *error);

#endif
