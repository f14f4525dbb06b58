// The cases of a test that walks the test host's steps (host_walk_run.h):
// each window size of kWalkSizes, by the arrow keys and by the d-pad.
#ifndef PALVO_TEST_WALK_CASES_H
#define PALVO_TEST_WALK_CASES_H

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>

const char *const kWalkSizes[] = {"800x600", "640x480"};

using WalkCase = std::tuple<int, bool>;  // index into kWalkSizes, by pad

inline auto walk_cases() {
    return ::testing::Combine(::testing::Range(0, int(std::size(kWalkSizes))), ::testing::Bool());
}

// "800_600_pad", "640_480_keys".
inline std::string walk_case_name(const ::testing::TestParamInfo<WalkCase> &info) {
    std::string name = std::string(kWalkSizes[std::get<0>(info.param)]) + (std::get<1>(info.param) ? "_pad" : "_keys");
    for (char &c : name)
        if (c == 'x') c = '_';
    return name;
}

#endif
