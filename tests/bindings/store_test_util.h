// Fixture paths and small file checks shared by the console store tests.
#ifndef PALVO_STORE_TEST_UTIL_H
#define PALVO_STORE_TEST_UTIL_H

#include <string>

#include "test_files.h"

inline std::string store_fixture(const std::string &name) {
    return testfs::read_file(std::string(PALVO_STORE_FIXTURES) + "/" + name);
}

// Copies a fixture into dir under file_name and returns the copy's path.
inline std::string place_fixture(const testfs::TempDir &dir, const std::string &fixture, const std::string &file_name) {
    std::string path = dir.file(file_name);
    testfs::write_file(path, store_fixture(fixture));
    return path;
}

inline int count_of(const std::string &text, const std::string &needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

#endif
