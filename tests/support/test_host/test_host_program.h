// The test host's program inside a test's own folder. The launcher keeps some
// files beside its executable (the game path cache), so every test runs its
// own link or copy of the host rather than the shared one in the build tree.
#ifndef PALVO_TEST_HOST_PROGRAM_H
#define PALVO_TEST_HOST_PROGRAM_H

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

inline std::string test_host_program(const std::string &dir) {
    const std::string to = dir + "/test_host";
    if (access(to.c_str(), X_OK) == 0) return to;
    if (link(TEST_HOST_BINARY, to.c_str()) != 0) {
        std::ifstream from(TEST_HOST_BINARY, std::ios::binary);
        std::ofstream(to, std::ios::binary) << from.rdbuf();
        chmod(to.c_str(), 0755);
    }
    return to;
}

#endif
