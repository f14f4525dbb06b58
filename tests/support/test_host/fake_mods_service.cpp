// The fake mod provider as the host's, offered by a [mods] section. Its
// lines are the provider's scenario keys (see FakeModProvider::parse), one a
// line, "feature = package|id|title|enabled|concealed|description"
// (repeatable; the last three default to 1, 0 and none) and "fixture = editors|files|packages|
// package-editors" (the ready-made mods of fake_mod_fixtures.h, repeatable;
// "packages_only = 1" with the last shows its options on the packages page). Each frame reports a
// change of the mods status line; at exit, every preparation and commit call
// with the thread it came from ("main" or "worker"), every write with its
// arguments ("mods write feature_set_option pkg|feature|key|value"), then
// the call counts. A frame in which a commit starts on the launcher's worker
// ends once that commit has reported once or ended. A walk may change its
// packages and features while it runs (fake_mod_lists.h).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "core/api/palvo_launcher_api.h"
#include "fake_mod_fixtures.h"
#include "fake_mod_lists.h"
#include "fake_mod_provider.h"
#include "host_services.h"
#include "record_fields.h"

namespace {

struct FakeMods {
    std::string scenario;
    std::vector<std::string> fixtures;
    std::vector<PalvoLauncherCModFeature> features;
    std::unique_ptr<FakeModProvider> provider;
    std::thread::id main_thread;
    std::string status;
    size_t scanned = 0;  // calls read into acted
    std::string acted;
    int acted_count = 0;
};

bool line(void *state, const std::string &key, const std::string &value, std::string *error) {
    FakeMods *mods = static_cast<FakeMods *>(state);
    if (key == "fixture") {
        FakeModScenario probe;
        if (!fake_mods::add_fixture(probe, value)) {
            *error = "no mods fixture " + value;
            return false;
        }
        mods->fixtures.push_back(value);
        return true;
    }
    if (key != "feature") {
        mods->scenario += key + "=" + value + ";";
        return true;
    }
    const std::vector<std::string> parts = split_list(value);
    if (parts.size() < 3 || parts.size() > 6) {
        *error = "a feature is package|id|title|enabled|concealed|description";
        return false;
    }
    PalvoLauncherCModFeature f = FakeModProvider::feature(parts[0].c_str(), parts[1].c_str(), parts[2].c_str(),
                                                          parts.size() > 3 ? std::atoi(parts[3].c_str()) : 1,
                                                          parts.size() > 4 ? std::atoi(parts[4].c_str()) : 0);
    if (parts.size() > 5) FakeModProvider::put(f.description, parts[5]);
    mods->features.push_back(f);
    return true;
}

void plug(void *state, PalvoLauncherCGameDescriptor *d) {
    FakeMods *mods = static_cast<FakeMods *>(state);
    FakeModScenario scenario = FakeModProvider::parse(mods->scenario.c_str());
    scenario.features = mods->features;
    for (const std::string &name : mods->fixtures) fake_mods::add_fixture(scenario, name);
    mods->provider.reset(new FakeModProvider(scenario));
    mods->main_thread = std::this_thread::get_id();
    d->mod_provider = &mods->provider->table;
    fake_mods::register_text_paths(scenario, d->mod_provider);
}

const char *const kWrites[] = {"feature_enable", "feature_set_option", "package_set_option", "package_enable",
                               "package_select_version", "resource_set", "resource_import", "install", "remove",
                               "set_quick"};

bool is_write(const std::string &slot) {
    for (const char *w : kWrites)
        if (slot == w) return true;
    return false;
}

// The writes, and the preparations and commits of a launch.
std::string acts(void *state) {
    FakeMods *mods = static_cast<FakeMods *>(state);
    if (!mods->provider) return "";
    for (const FakeModCall &call : mods->provider->calls_from(mods->scanned)) {
        ++mods->scanned;
        if (!is_write(call.slot) && call.slot != "prepare" && call.slot.compare(0, 6, "commit") != 0) continue;
        mods->acted += "mods #" + std::to_string(++mods->acted_count) + " " + call.slot + " " + call.args + "\n";
    }
    return mods->acted;
}

void frame(void *state, LauncherModel *model, int32_t phase) {
    FakeMods *mods = static_cast<FakeMods *>(state);
    if (phase != 1) return;
    // A commit this frame started has reported before the next frame is
    // drawn, so the script's count of frames meets what it reported.
    if (mods->provider) mods->provider->wait_for_commit_report(30000);
    if (mods->status == model->mod_status) return;
    mods->status = model->mod_status;
    std::printf(TEST_HOST_TAG "mods status \"%s\"\n", mods->status.c_str());
}

void report(void *state) {
    const FakeModProvider &fake = *static_cast<FakeMods *>(state)->provider;
    const std::thread::id main_thread = static_cast<FakeMods *>(state)->main_thread;
    for (const FakeModCall &call : fake.calls()) {
        if (call.slot == "prepare" || call.slot.compare(0, 6, "commit") == 0)
            std::printf(TEST_HOST_TAG "mods call %s %s\n", call.slot.c_str(),
                        call.thread == main_thread ? "main" : "worker");
        if (is_write(call.slot)) std::printf(TEST_HOST_TAG "mods write %s %s\n", call.slot.c_str(), call.args.c_str());
    }
    std::printf(TEST_HOST_TAG "mods prepare=%d commit=%d commit_with_progress=%d\n", fake.count("prepare"),
                fake.count("commit"), fake.count("commit_with_progress"));
}

}  // namespace

extern const HostService kFakeMods = {
    "mods",
    [] { return static_cast<void *>(new FakeMods()); },
    line,
    plug,
    frame,
    report,
    [](void *state) {
        FakeMods *mods = static_cast<FakeMods *>(state);
        if (mods->provider) palvo_launcher_unregister_mod_text_paths(&mods->provider->table);
        delete mods;
    },
    acts,
    [](void *state, std::vector<WalkList> *lists) {
        FakeMods *mods = static_cast<FakeMods *>(state);
        if (mods->provider) fake_mod_walk_lists(&mods->provider->scenario, lists);
    },
};
