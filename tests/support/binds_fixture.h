// A model of a chosen console whose binding glue is loaded in a temporary
// working folder, where the stores keep their files.
#ifndef PALVO_TEST_BINDS_FIXTURE_H
#define PALVO_TEST_BINDS_FIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "bindings/launcher_binds.h"
#include "bindings/palvoui_keybinds.h"
#include "model/launcher_model.h"
#include "platform/launcher_input.h"
#include "test_files.h"

// A connected pad as the gamepad poll lists it.
inline LauncherGamepadInfo test_pad(int instance, const char *name, const char *guid) {
    LauncherGamepadInfo row{};
    row.instance_id = uint32_t(instance);
    snprintf(row.name, sizeof row.name, "%s", name);
    snprintf(row.guid, sizeof row.guid, "%s", guid);
    return row;
}

class BindsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        old_cwd_ = here;
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
        // The generic store lives for the process: each test starts from its defaults.
        for (int player = 1; player <= 8; ++player) palvoui_keybinds_reset_player(player);
    }
    void TearDown() override { (void)chdir(old_cwd_.c_str()); }

    // A fresh model of the console, loaded as the driver does at start; the
    // standard output of the load is kept in load_output_.
    LauncherModel *start(const LauncherSystemProfile *profile, int assist_rows = 0, const char *config = nullptr,
                         const char *binds = nullptr) {
        model_ = std::make_unique<LauncherModel>();
        model_->profile = profile;
        model_->host_shortcut_count = assist_rows;
        config_ = config ? config : "";
        binds_ = binds ? binds : "";
        ::testing::internal::CaptureStdout();
        launcher_binds_load(model_.get(), config ? config_.c_str() : nullptr, binds ? binds_.c_str() : nullptr);
        load_output_ = ::testing::internal::GetCapturedStdout();
        return model_.get();
    }

    std::string file(const std::string &name) const { return testfs::read_file(dir_.file(name)); }
    void write(const std::string &name, const std::string &bytes) const { testfs::write_file(dir_.file(name), bytes); }

    testfs::TempDir dir_;
    std::unique_ptr<LauncherModel> model_;
    std::string load_output_;

  private:
    std::string old_cwd_, config_, binds_;
};

#endif
