// Shader presets found under a folder at any depth: which files count, their
// labels and order, the path stored when one is chosen, and the row's Browse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "drawn_text.h"
#include "fake_dialog.h"
#include "headless_imgui.h"
#include "model/launcher_model.h"
#include "test_files.h"
#include "ui/settings/shader_presets.h"
#include "ui/shell/theme/launcher_theme.h"

namespace {

// The root folder is named but not created, which the missing-folder test relies on; tests that
// add files create it first. Members are initialised in order, so dir must stay above root.
struct Presets : ::testing::Test {
    testfs::TempDir dir;
    std::string root = dir.file("shaders");

    // Folders are made one level at a time because mkdir does not create parents. For
    // "crt/_old/z.glsl" the loop makes crt, then crt/_old, and stops when no slash is left. An
    // existing folder makes mkdir fail harmlessly, so files can share one.
    void add(const std::string &relative) {
        std::string path = root;
        size_t at = 0;
        for (size_t slash; (slash = relative.find('/', at)) != std::string::npos; at = slash + 1) {
            path += "/" + relative.substr(at, slash - at);
            mkdir(path.c_str(), 0755);
        }
        testfs::write_file(root + "/" + relative, "void main() {}\n");
    }
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const ShaderPresetEntry &e : shader_presets_scan(root)) out.push_back(e.label);
        return out;
    }
};

// A leading dot or underscore hides a file, and a folder with all it holds, at any depth; a
// trailing underscore, as in "wip_", does not. There both the underscore and the slash turn into
// spaces, hence the two in "Wip  Y".
TEST_F(Presets, NestedFilesAreFoundAndHiddenOnesSkipped) {
    mkdir(root.c_str(), 0755);
    for (const char *file : {"crt/scanline-soft.glslp", "_template.glsl", ".hidden/x.glsl", "wip_/y.glslp",
                             "CRT.GLSLP", "notes.txt", "deep/er/still/lcd_grid.glsl", "crt/_old/z.glsl"}) {
        add(file);
    }
    EXPECT_EQ(labels(), (std::vector<std::string>{"CRT", "Crt Scanline Soft", "Deep Er Still Lcd Grid", "Wip  Y"}));
    const std::vector<ShaderPresetEntry> found = shader_presets_scan(root);
    // Files were added in another order, so this ties the first label to its own path and keeps
    // the file's upper-case extension.
    EXPECT_EQ(found[0].path, root + "/CRT.GLSLP");
}

TEST_F(Presets, AMissingFolderGivesNoPresets) { EXPECT_TRUE(shader_presets_scan(root).empty()); }

// Names are bytes: one that is not UTF-8 and a path of 300 characters are
// listed like any other, their labels kept byte for byte.
TEST_F(Presets, OddNamesAreListedAsTheyAre) {
    mkdir(root.c_str(), 0755);
    add("caf\xE9-\xFF.glsl");
    // 150 + 1 + 143 + 6 makes the 300 characters, while each single name stays below the usual
    // limit of 255 bytes.
    const std::string long_dir(150, 'd'), long_file(143, 'f');
    add(long_dir + "/" + long_file + ".glslp");
    const std::vector<std::string> got = labels();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], "Caf\xE9 \xFF");
    EXPECT_EQ(got[1], "D" + long_dir.substr(1) + " F" + long_file.substr(1));
}

// A letter is raised only where a run begins; the others keep their case, so "mIxed" becomes
// "MIxed". Separators are replaced one for one and not merged.
TEST(PresetLabels, EveryRunStartsUpperCase) {
    EXPECT_EQ(shader_preset_label("crt/scanline-soft"), "Crt Scanline Soft");
    EXPECT_EQ(shader_preset_label("a__b"), "A  B");
    EXPECT_EQ(shader_preset_label("x2/mIxed_Case"), "X2 MIxed Case");
}

TEST_F(Presets, ChosenPresetPathAndMatching) {
    mkdir(root.c_str(), 0755);
    add("crt/scanline-soft.glslp");
    auto m = std::make_unique<LauncherModel>();
    m->console_name = "NINTENDO DS";
    // The stored path is relative to the working directory, so the directory has to change before
    // the path is asked for. Matching must then accept the relative and the absolute form as the
    // same file.
    testfs::ScopedCwd cwd(dir.path());
    const std::string preset = root + "/crt/scanline-soft.glslp";
    EXPECT_EQ(shader_preset_stored_path(m.get(), preset), "shaders/crt/scanline-soft.glslp");
    EXPECT_TRUE(shader_path_matches(preset, "shaders/crt/scanline-soft.glslp"));
    EXPECT_FALSE(shader_path_matches(preset, ""));
    EXPECT_FALSE(shader_path_matches(preset, "shaders/missing.glsl"));
}

// Browse asks the desktop's dialog for a GLSL file; the file chosen is
// stored as it stands and, being no preset, shows as Custom with its path on
// hover. A cancelled pick keeps what was stored.
TEST_F(Presets, BrowseStoresThePickedFileAndShowsItAsCustom) {
    auto m = std::make_unique<LauncherModel>();
    m->console_name = "NINTENDO DS";
    m->offers_shaders = 1;
    LauncherTheme theme;
    launcher_theme_for_game(&theme, "nds");
    HeadlessImGui ui;
    const auto row = [&] { draw_shader_row(m.get(), &theme); };
    ui.frame(row);
    ui.frame(row);
    EXPECT_TRUE(drew("None")) << drawn_text();

    // The name is awkward on purpose: "%s" would be taken as a format and "##" hides the rest of
    // an ImGui label. The tooltip has to show both as they are.
    const std::string picked = dir.file("my shaders/crt-%s##x.glslp");
    {
        FakeZenity zenity(0, picked);
        ui.click(row, drawn_at("Browse"));
        const std::vector<std::string> args = zenity.args();
        EXPECT_NE(std::find(args.begin(), args.end(), "--title=Select GLSL shader"), args.end());
        EXPECT_NE(std::find(args.begin(), args.end(), "--file-filter=GLSL shader (.glsl .glslp) | *.glsl *.glslp"),
                  args.end());
    }
    EXPECT_STREQ(m->settings.shader, picked.c_str());
    EXPECT_EQ(m->settings.output_method, 2) << "a shader is drawn through OpenGL";
    ui.frame(row);
    EXPECT_TRUE(drew("Custom")) << drawn_text();
    EXPECT_FALSE(drew("None"));
    const ImVec2 combo = drawn_at("Custom");
    // The pointer rests on the combo for two frames because ImGui works out hovering from the
    // windows of the previous frame.
    ui.frame(row, combo);
    ui.frame(row, combo);
    EXPECT_TRUE(drew(picked)) << drawn_text();

    {
        // Exit status 1 is how the dialog reports a cancel. ran() shows that it was really asked,
        // so the unchanged path below is no accident.
        FakeZenity cancelled(1, "");
        ui.click(row, drawn_at("Browse"));
        EXPECT_TRUE(cancelled.ran());
    }
    EXPECT_STREQ(m->settings.shader, picked.c_str());

    ui.click(row, drawn_at("Clear"));
    EXPECT_STREQ(m->settings.shader, "");
    ui.frame(row);
    EXPECT_TRUE(drew("None"));
}

}  // namespace
