// A model built from a zeroed descriptor for the setup pages, with helpers
// to make image files and to give the host's disc check a chosen answer.
#ifndef PALVO_TEST_SETUP_FIXTURE_H
#define PALVO_TEST_SETUP_FIXTURE_H

#include <string.h>

#include <memory>
#include <string>

#include "model/launcher_model.h"
#include "test_files.h"

// The host's disc check answers with this record for every disc.
inline LauncherDiscVerifyResult &verify_answer() {
    static LauncherDiscVerifyResult r;
    return r;
}
inline int32_t answer_verify(const char *, LauncherDiscVerifyResult *out) {
    *out = verify_answer();
    return 1;
}

// A disc preparation that answers at once without an output.
inline int32_t answer_job(const char *, char *, int32_t, char *, int32_t, PalvoLauncherCProgressFn, void *) {
    return 0;
}

struct SetupBench {
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    testfs::TempDir dir;

    explicit SetupBench(const char *console = "PLAYSTATION") {
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.title = "Test Game";
        d.console_name = console;
        d.no_sidecar_files = 1;
        memset(&verify_answer(), 0, sizeof verify_answer());
    }
    LauncherModel *init(const char *game_path = "") {
        launcher_model_init(m.get(), &s, &d, game_path);
        return m.get();
    }
    std::string file(const std::string &name, const std::string &bytes = "data") const {
        std::string p = dir.file(name);
        testfs::write_file(p, bytes);
        return p;
    }
};

#endif
