// Every call of a single-console store works on the file it names: a store
// that has one file loaded reads and writes another file's own bindings when
// a call names that one, and each file keeps what was set in it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bindings/tox_gb_binds.h"
#include "bindings/tox_genesis_binds.h"
#include "bindings/tox_n64_binds.h"
#include "bindings/tox_nes_binds.h"
#include "bindings/tox_psx_binds.h"
#include "test_files.h"

namespace {

struct Store {
    const char *name;
    const char *file;
    void (*init)(const char *path);
    void (*set)(const char *path, int code);  // one input of player 1
    int (*get)(const char *path);
};

int n64_get(const char *path) {
    int kind = 0, value = 0;
    tox_n64_binds_get(path, 0, 0, 0, &kind, &value);
    return kind == 1 ? value : -kind;
}

const Store kStores[] = {
    {"NES", "keybinds.ini", tox_nes_binds_init, [](const char *p, int c) { tox_nes_binds_set(p, 0, 4, c); },
     [](const char *p) { return tox_nes_binds_get(p, 0, 4); }},
    {"Game Boy", "runtime_prefs.ini", tox_gb_binds_init, [](const char *p, int c) { tox_gb_binds_set(p, 0, c); },
     [](const char *p) { return tox_gb_binds_get(p, 0); }},
    {"Genesis", "settings.ini", tox_genesis_binds_init,
     [](const char *p, int c) { tox_genesis_binds_set_key(p, 0, 0, c); },
     [](const char *p) { return tox_genesis_binds_get_key(p, 0, 0); }},
    {"N64", "input.cfg", tox_n64_binds_init, [](const char *p, int c) { tox_n64_binds_set(p, 0, 0, 0, 1, c); },
     n64_get},
    {"PlayStation", "keybinds.ini", tox_psx_binds_init, [](const char *p, int c) { tox_psx_binds_set(p, 0, 0, c); },
     [](const char *p) { return tox_psx_binds_get(p, 0, 0); }},
};

// Letter keys A..F, one per file: more files than a store keeps at once.
const int kCodes[] = {4, 5, 6, 7, 8, 9};
const size_t kFiles = sizeof kCodes / sizeof kCodes[0];

TEST(StorePaths, EachCallWorksOnTheFileItNames) {
    for (const Store &store : kStores) {
        SCOPED_TRACE(store.name);
        std::vector<std::unique_ptr<testfs::TempDir>> dirs;
        std::vector<std::string> paths;
        for (size_t i = 0; i < kFiles; ++i) {
            dirs.push_back(std::make_unique<testfs::TempDir>());
            paths.push_back(dirs.back()->file(store.file));
        }
        store.init(paths[0].c_str());
        for (size_t i = 0; i < kFiles; ++i) store.set(paths[i].c_str(), kCodes[i]);
        // Asked in another order than they were set, each file answers with
        // its own key, from memory or from the file once it gave way.
        for (size_t i = kFiles; i-- > 0;) EXPECT_EQ(store.get(paths[i].c_str()), kCodes[i]) << paths[i];
        for (size_t i = 0; i < kFiles; ++i) {
            store.init(paths[i].c_str());
            EXPECT_EQ(store.get(paths[i].c_str()), kCodes[i]) << "as read back from " << paths[i];
        }
    }
}

// A file the store has not seen yet is read when a call first names it, even
// while another file is loaded.
TEST(StorePaths, ASecondFileIsReadNotTakenForTheFirst) {
    for (const Store &store : kStores) {
        SCOPED_TRACE(store.name);
        testfs::TempDir first, second;
        const std::string a = first.file(store.file), b = second.file(store.file);
        store.set(b.c_str(), kCodes[1]);
        store.init(a.c_str());
        store.set(a.c_str(), kCodes[0]);
        const std::string before = testfs::read_file(b);
        EXPECT_EQ(store.get(b.c_str()), kCodes[1]);
        EXPECT_EQ(store.get(a.c_str()), kCodes[0]);
        EXPECT_EQ(testfs::read_file(b), before) << "the second file keeps its own lines";
    }
}

}  // namespace
