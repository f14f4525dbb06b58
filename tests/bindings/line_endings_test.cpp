// Runtime binding files edited on another system may end their lines in
// several carriage returns; each store must bring such a file to its own
// form at the first write, so that writing the same binding again changes
// nothing.
#include <gtest/gtest.h>

#include <functional>

#include "bindings/tox_gb_binds.h"
#include "bindings/tox_genesis_binds.h"
#include "bindings/tox_nes_binds.h"
#include "store_test_util.h"

namespace {

struct Store {
    const char *name;
    const char *file;  // a runtime line and a binding line, each ending in CRs
    std::function<void(const char *path)> init, write;
};

TEST(StoreLineEndings, AFileOfSeveralCarriageReturnsSettlesAtTheFirstWrite) {
    const Store stores[] = {
        {"gb", "volume = 3\r\r\r\nkeyboard.a.0=key:4\r\r\n", tox_gb_binds_init,
         [](const char *p) { tox_gb_binds_set_slot(p, 4, 0, 29); }},
        {"genesis", "[audio]\r\r\r\nvolume = 3\r\r\r\n[input.p1]\r\r\nkey.A = 4\r\r\n", tox_genesis_binds_init,
         [](const char *p) { tox_genesis_binds_set_key(p, 0, 4, 29); }},
        {"nes", "[player1]\r\r\r\n# kept\r\r\r\na = Z\r\r\n", tox_nes_binds_init,
         [](const char *p) { tox_nes_binds_set(p, 0, 4, 29); }},
    };
    for (const Store &s : stores) {
        testfs::TempDir dir;
        const std::string path = dir.file("binds.ini");
        testfs::write_file(path, s.file);
        s.init(path.c_str());
        s.write(path.c_str());
        const std::string once = testfs::read_file(path);
        EXPECT_EQ(once.find('\r'), std::string::npos) << s.name << ":\n" << once;
        s.write(path.c_str());
        EXPECT_EQ(testfs::read_file(path), once) << s.name;
    }
}

}  // namespace
