// A zeroed descriptor and settings record and a model built from them, for
// the disc, gate, BIOS and job tests.
#ifndef PALVO_TEST_GATES_FIXTURE_H
#define PALVO_TEST_GATES_FIXTURE_H

#include <memory>
#include <string.h>
#include <string>

#include "model/launcher_model.h"
#include "test_files.h"

struct ModelBench {
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    testfs::TempDir dir;

    explicit ModelBench(const char *console = "NINTENDO DS") {
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.console_name = console;
        // Sidecars would land beside the test binary, where every test
        // process reads them back as the remembered game image.
        d.no_sidecar_files = 1;
    }
    LauncherModel *init(const char *game_path = "") {
        launcher_model_init(m.get(), &s, &d, game_path);
        return m.get();
    }
    // A file with some bytes in the temporary folder; returns its path.
    std::string file(const std::string &name, const std::string &bytes = "data") const {
        std::string p = dir.file(name);
        testfs::write_file(p, bytes);
        return p;
    }
};

#endif
