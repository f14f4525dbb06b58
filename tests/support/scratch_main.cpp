// The main of every test binary: the tests run in a fresh folder of their
// own, removed afterwards, so whatever they write relative to the working
// folder never lands in the checkout or beside the test binary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "test_files.h"

int main(int argc, char **argv) {
    ::testing::InitGoogleMock(&argc, argv);
    testfs::TempDir scratch;
    if (chdir(scratch.path().c_str()) != 0) {
        std::perror("cannot enter the scratch folder");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    if (chdir("/") != 0) std::perror("cannot leave the scratch folder");
    return result;
}
