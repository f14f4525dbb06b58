#include <gtest/gtest.h>

#include <memory>
#include <string.h>

#include "model/launcher_model.h"

namespace {

std::unique_ptr<LauncherModel> make_model() { return std::make_unique<LauncherModel>(); }

} // namespace

TEST(ModelInit, NullModelAndNullInputs) {
    launcher_model_init(nullptr, nullptr, nullptr, nullptr);
    launcher_model_commit(nullptr, nullptr);
    EXPECT_EQ(launcher_model_set_view(nullptr, 3), nullptr);
    launcher_model_open_config(nullptr, 3);
    launcher_model_restore_defaults(nullptr);
    launcher_model_request_restore_defaults(nullptr);
    launcher_model_cancel_restore_defaults(nullptr);
    EXPECT_EQ(launcher_model_can_restore_defaults(nullptr), 0);
    EXPECT_STREQ(launcher_model_user_dir(nullptr), "");

    auto m = make_model();
    launcher_model_init(m.get(), nullptr, nullptr, nullptr);
    EXPECT_STREQ(m->title, "Unknown Game");
    EXPECT_STREQ(m->region, "");
    EXPECT_STREQ(m->media_noun, "ROM");
    EXPECT_EQ(m->profile, &kSystemProfileSnes);
    EXPECT_EQ(m->max_players, 2);
    EXPECT_EQ(m->assist_pad_button_action, -1);
    EXPECT_EQ(m->start_selected, -1);
    EXPECT_EQ(m->disc_selected, -1);
    EXPECT_EQ(m->view, 0);
    EXPECT_EQ(m->rom_set, 0);
    launcher_model_commit(m.get(), nullptr);
}
