// A game host for the mod window tests: a Nintendo DS game whose image is
// base/game.nds, with the fake mod provider answering from the scenario in
// FAKE_MODS. It reports on standard output every change of the mods status
// line and the view, the window's result and each provider call with the
// thread it came from ("main" or "worker").
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "core/palvo_launcher_api.h"
#include "fake_mod_provider.h"
#include "model/launcher_model.h"
#include "ui/shell/launcher_backend.h"

namespace {

struct Watch {
    std::string status;
    int view = -1;
};

void frame_hook(void *context, LauncherModel *model, LauncherPlatform *, int32_t phase) {
    Watch *watch = static_cast<Watch *>(context);
    if (phase != 1 || !model) return;
    if (watch->status != model->mod_status) {
        watch->status = model->mod_status;
        std::printf("[mods-host] status \"%s\"\n", watch->status.c_str());
    }
    if (watch->view != model->view) {
        watch->view = model->view;
        std::printf("[mods-host] view %d\n", watch->view);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    const std::string base = argc > 1 ? argv[1] : ".";
    const std::string game = base + "/game.nds";
    FakeModScenario scenario = FakeModProvider::parse(std::getenv("FAKE_MODS"));
    scenario.features.push_back(FakeModProvider::feature("fake-pkg", "one", "Fake Feature One"));
    scenario.features.push_back(FakeModProvider::feature("fake-pkg", "two", "Fake Feature Two", 0));
    FakeModProvider fake(scenario);

    PalvoLauncherCSettings settings;
    std::memset(&settings, 0, sizeof settings);
    PalvoLauncherCGameDescriptor descriptor;
    std::memset(&descriptor, 0, sizeof descriptor);
    descriptor.title = "Mods Test";
    descriptor.console_name = "NINTENDO DS";
    descriptor.console_key = "nds";
    descriptor.media_noun = "ROM";
    descriptor.mod_provider = &fake.table;

    Watch watch;
    palvo_launcher_set_host_frame_hook(frame_hook, &watch);
    char chosen[1024] = {};
    const std::thread::id main_thread = std::this_thread::get_id();
    const int result = palvo_launcher_run_window("Mods Test", &settings, &descriptor, base.c_str(), game.c_str(),
                                                 chosen, sizeof chosen);
    palvo_launcher_set_host_frame_hook(nullptr, nullptr);
    for (const FakeModCall &call : fake.calls()) {
        if (call.slot == "prepare" || call.slot.compare(0, 6, "commit") == 0)
            std::printf("[mods-host] call %s %s\n", call.slot.c_str(), call.thread == main_thread ? "main" : "worker");
    }
    std::printf("[mods-host] prepare=%d commit=%d commit_with_progress=%d\n", fake.count("prepare"),
                fake.count("commit"), fake.count("commit_with_progress"));
    std::printf("[mods-host] result=%d\n", result);
    return 0;
}
