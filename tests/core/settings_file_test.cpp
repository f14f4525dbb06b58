/*
 * Checks how launcher settings travel between the settings struct and an ini file. Loading fills
 * the fields whose lines are readable and in range and leaves the others as they were; saving
 * compares the struct with a baseline and writes the keys that differ. Fields the game does not
 * offer are skipped by both, and so are consoles without a settings file of this kind. The last
 * test runs the same rules with a file and a key table supplied by the host. Loading back after a
 * save is the main proof that reader and writer agree.
 */
#include <gtest/gtest.h>
#include <errno.h>
#include <stddef.h>
#include <string.h>
#include <sys/stat.h>

#include "core/launcher_save_notice.h"
#include "core/launcher_settings_file.h"
#include "test_files.h"

namespace {

const std::string kFixtures = PALVO_TEST_FIXTURES "/settings/";

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        memset(&settings, 0, sizeof settings);
        // These values stand for what the caller had before the load; a test that finds one of
        // them afterwards knows that the file did not change the field.
        settings.window_scale = 1;
        settings.audio_freq = 32768;
        settings.volume = 100;
        settings.enable_audio = 1;
        settings.vsync = 1;
        settings.rewind_interval = 15;
        memset(&descriptor, 0, sizeof descriptor);
        descriptor.console_name = "super nintendo";
        path = dir.file("config.ini");
        descriptor.settings_path = path.c_str();
    }
    // Without these flags the loader leaves the matching fields alone, whatever the file says.
    void open_gates() {
        descriptor.offers_vsync = 1;
        descriptor.offers_display_aspect = 1;
        descriptor.offers_shaders = 1;
        descriptor.offers_frame_blend = 1;
        descriptor.offers_rewind = 1;
    }

    testfs::TempDir dir;
    std::string path;
    PalvoLauncherCSettings settings;
    PalvoLauncherCGameDescriptor descriptor;
};

TEST_F(SettingsFile, SupportedOnlyForSuperNintendoInAnyCase) {
    EXPECT_EQ(launcher_settings_supported(&descriptor), 1);
    descriptor.console_name = "SUPER NINTENDO";
    EXPECT_EQ(launcher_settings_supported(&descriptor), 1);
    descriptor.console_name = "NINTENDO DS";
    EXPECT_EQ(launcher_settings_supported(&descriptor), 0);
    descriptor.console_name = "";
    EXPECT_EQ(launcher_settings_supported(&descriptor), 0);
    // A missing descriptor is answered like an unsupported console.
    EXPECT_EQ(launcher_settings_supported(nullptr), 0);
}

TEST_F(SettingsFile, LoadsTheFixtureWithGatesOpen) {
    open_gates();
    testfs::write_file(path, testfs::read_file(kFixtures + "load.ini"));
    launcher_settings_load(&settings, &descriptor);
    EXPECT_EQ(settings.vsync, 3);
    EXPECT_EQ(settings.output_method, 2);
    EXPECT_EQ(settings.window_scale, 4);
    EXPECT_EQ(settings.display_aspect, 2);
    // A text value runs to the end of its line, so ";" and "#" belong to it. A number may be
    // followed by a note, as the host file test further down shows.
    EXPECT_STREQ(settings.shader, "shaders/crt;scanlines.glsl # kept whole");
    EXPECT_EQ(settings.frame_blend, 1);
    EXPECT_EQ(settings.volume, 55);
    EXPECT_EQ(settings.audio_freq, 32768);
    EXPECT_EQ(settings.enable_audio, 0);
    EXPECT_EQ(settings.skip_launcher, 1);
    EXPECT_EQ(settings.rewind_depth, 600);
    EXPECT_EQ(settings.rewind_interval, 15);
    EXPECT_EQ(settings.source[1], 2);
    EXPECT_STREQ(settings.gamepad_guid[0], "030000005e0400008e02000014010000");
    EXPECT_EQ(settings.deadzone[1], 15);
    EXPECT_EQ(settings.deadzone[0], 0);
}

TEST_F(SettingsFile, ClosedGatesLeaveTheirFieldsAlone) {
    testfs::write_file(path, testfs::read_file(kFixtures + "load.ini"));
    launcher_settings_load(&settings, &descriptor);
    // Still 1 from SetUp, although the same fixture gives 3 when the gate is open.
    EXPECT_EQ(settings.vsync, 1);
    EXPECT_EQ(settings.display_aspect, 0);
    EXPECT_STREQ(settings.shader, "");
    EXPECT_EQ(settings.frame_blend, 0);
    EXPECT_EQ(settings.rewind_depth, 0);
    // Volume has no gate, so it loads even here.
    EXPECT_EQ(settings.volume, 55);
}

TEST_F(SettingsFile, OtherConsolesNeitherReadNorWrite) {
    testfs::write_file(path, "[Sound]\nVolume = 5\n");
    descriptor.console_name = "NINTENDO DS";
    PalvoLauncherCSettings before = settings;
    launcher_settings_load(&settings, &descriptor);
    EXPECT_EQ(memcmp(&before, &settings, sizeof settings), 0);
    // Gives the save a real difference to the baseline; otherwise an unchanged file would prove
    // nothing.
    settings.volume = 80;
    launcher_settings_save(&settings, &before, &descriptor);
    EXPECT_EQ(testfs::read_file(path), "[Sound]\nVolume = 5\n");
}

TEST_F(SettingsFile, OverlongLinesAndTextsAreSkippedWhole) {
    open_gates();
    // "Volume = 33" has 11 characters and the blanks bring the line to 2,047, one more than can be
    // read. The next line has to be read normally again.
    std::string text = "[Sound]\nVolume = 33" + std::string(2047 - 11, ' ') + "\nEnableAudio = 0\n";
    // A shader text of 512 characters is too long for its field; it is dropped and not cut to fit.
    text += "[Graphics]\nShader = " + std::string(512, 'x') + "\n";
    testfs::write_file(path, text);
    launcher_settings_load(&settings, &descriptor);
    EXPECT_EQ(settings.volume, 100);
    EXPECT_EQ(settings.enable_audio, 0);
    EXPECT_STREQ(settings.shader, "");
}

TEST_F(SettingsFile, ANulByteDoesNotShortenATooLongLine) {
    // 2,057 bytes with the line feed; the reader once stopped at the NUL and
    // took the tail as a line of its own.
    std::string line = std::string("#\0", 2) + std::string(2045, 'x') + "Volume=50\n";
    ASSERT_EQ(line.size(), 2057u);
    testfs::write_file(path, "[Sound]\n" + line);
    launcher_settings_load(&settings, &descriptor);
    EXPECT_EQ(settings.volume, 100);
}

// A line too long to read is skipped whole, whatever it starts with: a long
// blank line or a long "[" line ends no section, in the loader as in the
// key writer, so the key after it still counts and a saved value loads back
// from both lines.
TEST_F(SettingsFile, ALineTooLongToReadEndsNoSection) {
    const std::string blank(2100, ' '), bracket = "[General" + std::string(3000, ' ') + "]";
    // In the last case 2,047 blanks are too long even without the carriage return, which is kept
    // in the saved file.
    const struct {
        std::string long_line;
        std::string saved;
    } cases[] = {
        {blank, "[Sound]\nVolume = 80\n" + blank + "\nVolume = 80\n"},
        {"\t" + blank, "[Sound]\nVolume = 80\n\t" + blank + "\nVolume = 80\n"},
        {bracket, "[Sound]\nVolume = 80\n" + bracket + "\nVolume = 80\n"},
        {std::string(2047, ' ') + "\r", "[Sound]\nVolume = 80\n" + std::string(2047, ' ') + "\r\nVolume = 80\n"},
    };
    for (const auto &c : cases) {
        // With two entries in one section the later one counts, so the result is 7. A 5 would mean
        // that the long line had ended [Sound].
        testfs::write_file(path, "[Sound]\nVolume = 5\n" + c.long_line + "\nVolume = 7\n");
        PalvoLauncherCSettings loaded = settings;
        launcher_settings_load(&loaded, &descriptor);
        EXPECT_EQ(loaded.volume, 7) << c.long_line.size();
        PalvoLauncherCSettings changed = loaded;
        changed.volume = 80;
        // The baseline is 7 and the new value 80. Both Volume lines are rewritten, the one before
        // and the one after the long line.
        launcher_settings_save(&changed, &loaded, &descriptor);
        EXPECT_EQ(testfs::read_file(path), c.saved) << c.long_line.size();
        launcher_settings_load(&loaded, &descriptor);
        EXPECT_EQ(loaded.volume, 80) << c.long_line.size();
    }
}

// Whatever the file looks like, a saved value is the value the next load
// gives: the writer changes the lines the loader takes.
TEST_F(SettingsFile, ASavedVolumeLoadsBack) {
    const std::string unreadable_section = "[General" + std::string(3000, ' ') + "]";
    // Among these are repeated keys and sections, a header without its closing bracket, blanks
    // inside the brackets, vertical tab and form feed as blanks, lines too long to read, and a
    // section that holds only a commented key.
    const std::string cases[] = {
        "[Sound]\nVolume = 50\nVolume = 60\n",
        "[Sound]\nVolume = 50\n[General]\nSkipLauncher = 0\n[Sound]\nVolume = 60\n",
        "[Sound\nVolume = 50\n",
        "[Sound]\nVolume = 50\n[Sound\nVolume = 60\n",
        "[ Sound ]\nVolume = 50\n",
        "\v[Sound]\nVolume\f= 50\n",
        "[Sound]\n" + unreadable_section + "\nVolume = 60\n",
        "[Sound]\n" + std::string(3000, ' ') + "\nVolume = 60\n",
        "[Sound]\n# Volume = 10\n[Sound]\n",
    };
    for (const std::string &text : cases) {
        testfs::write_file(path, text);
        // Baseline and change both start from the values of SetUp and not from the file, so 100
        // against 80 is a difference in all the cases.
        PalvoLauncherCSettings baseline = settings;
        PalvoLauncherCSettings changed = settings;
        changed.volume = 80;
        launcher_settings_save(&changed, &baseline, &descriptor);
        // Starts at 100 again, so an 80 has to come from the file.
        PalvoLauncherCSettings loaded = settings;
        launcher_settings_load(&loaded, &descriptor);
        EXPECT_EQ(loaded.volume, 80) << text << "\n-> " << testfs::read_file(path);
    }
}

// A line just too long to read keeps its carriage return when the file is
// rewritten; without it the line would be read and change what the file says.
TEST_F(SettingsFile, ALineTooLongToReadStaysUnread) {
    // The header has 7 characters and 2,039 blanks, 2,046 in all, which could just be read. Its
    // carriage return makes 2,047 and so too long. Dropped in the rewrite, it would turn the line
    // into a real [Sound] header and bring Volume = 50 into force.
    const std::string sound = "[Sound]" + std::string(2039, ' ');
    testfs::write_file(path, "[Graphics]\r\n" + sound + "\r\nVolume = 50\r\n");
    PalvoLauncherCSettings baseline = settings;
    settings.window_scale = 3;
    launcher_settings_save(&settings, &baseline, &descriptor);
    // Skipped whole, the line ends no section: [Graphics] runs to the end.
    EXPECT_EQ(testfs::read_file(path), "[Graphics]\n" + sound + "\r\nVolume = 50\nWindowScale = 3\n");
    launcher_settings_load(&baseline, &descriptor);
    EXPECT_EQ(baseline.window_scale, 3);
    // Volume = 50 lies within [Graphics], where it means nothing, so the 100 from SetUp remains.
    EXPECT_EQ(baseline.volume, 100);
}

TEST_F(SettingsFile, SaveWritesOnlyChangedKeysIntoTheFixture) {
    descriptor.offers_vsync = 1;
    testfs::write_file(path, testfs::read_file(kFixtures + "save.before"));
    // Set before the baseline is copied, so the window scale is equal in both and is no change to
    // save. The source goes from 2 to 1 after the copy and is one.
    settings.window_scale = 2;
    settings.source[0] = 2;
    PalvoLauncherCSettings baseline = settings;
    settings.volume = 80;
    settings.vsync = 2;
    settings.source[0] = 1;
    settings.frame_blend = 1;                              // gate closed
    snprintf(settings.shader, sizeof settings.shader, "x"); // gate closed
    launcher_settings_save(&settings, &baseline, &descriptor);
    EXPECT_EQ(testfs::read_file(path), testfs::read_file(kFixtures + "save.after"));
}

TEST_F(SettingsFile, SaveSkipsValuesOutOfRangeAndTextsWithLineBreaks) {
    open_gates();
    PalvoLauncherCSettings baseline = settings;
    settings.vsync = 4;
    settings.volume = 101;
    snprintf(settings.shader, sizeof settings.shader, "a.glsl\n[General]");
    launcher_settings_save(&settings, &baseline, &descriptor);
    // With all three changes rejected there is nothing to write, and the file is not even created.
    EXPECT_FALSE(testfs::exists(path));
    // 3 is the highest vsync value accepted and is written by its name, "adaptive". Volume 101 and
    // the shader with the line break are still set and are skipped again. The expected order of
    // the keys differs from the order of these assignments, so the writer goes by its own.
    settings.vsync = 3;
    settings.display_aspect = 1;
    settings.output_method = 1;
    launcher_settings_save(&settings, &baseline, &descriptor);
    EXPECT_EQ(testfs::read_file(path), "[Graphics]\nOutputMethod = SDL-Software\nDisplayAspect = 8:7\nVSync = adaptive\n");
}

TEST_F(SettingsFile, WithoutASettingsPathTheFileIsConfigIniInTheWorkingFolder) {
    // The fallback is relative to the working folder, so the test has to run inside the temporary
    // one.
    testfs::ScopedCwd cwd(dir.path());
    descriptor.settings_path = "";
    testfs::write_file(dir.file("config.ini"), "[Sound]\nVolume = 42\n");
    launcher_settings_load(&settings, &descriptor);
    EXPECT_EQ(settings.volume, 42);
    PalvoLauncherCSettings baseline = settings;
    settings.volume = 43;
    launcher_settings_save(&settings, &baseline, &descriptor);
    EXPECT_EQ(testfs::read_file(dir.file("config.ini")), "[Sound]\nVolume = 43\n");
}

// A host's own file works for any console, with the host's whole-number keys
// beside the common ones, by the same rules.
TEST_F(SettingsFile, AHostFileHoldsItsOwnKeysForAnyConsole) {
    descriptor.console_name = "NINTENDO DS";
    // The file name is passed to the calls directly, so the descriptor needs no path.
    descriptor.settings_path = nullptr;
    // The names are indexed from the lowest value of the key: with a range of -1 to 1, "false"
    // stands for -1 and "true" for both 0 and 1. Other bounds would need another array.
    static const char *const kStylus[] = {"false", "true", "true"};
    // An entry gives section, key, offset of the field, lowest and highest value, and optional
    // names. The offset of pad_binds points at its first element, so Up lands in pad_binds[0][0].
    const LauncherSettingsKey keys[] = {
        {"NintendoDS", "Supersampling", offsetof(PalvoLauncherCSettings, supersampling), 1, 4, nullptr},
        {"NintendoDS", "ScreenLayout", offsetof(PalvoLauncherCSettings, display_layout), 0, 1, nullptr},
        {"NintendoDS", "Stylus", offsetof(PalvoLauncherCSettings, virtual_stylus), -1, 1, kStylus},
        {"Pad", "Up", offsetof(PalvoLauncherCSettings, pad_binds), 0, 0x7fffffff, nullptr},
    };
    const int count = 4;
    const std::string file = dir.file("host.ini");
    const std::string text = "# mine\n[General]\nSkipLauncher = true\n[nintendods]\nsupersampling = 3 ; note\n"
                             "ScreenLayout = 2\nStylus = FALSE\n[Pad]\nUp = 1016\n[Other]\nkept = 1\n";
    testfs::write_file(file, text);
    // Set to 1 beforehand so that the rejected 2 can be told from a field that was cleared.
    settings.display_layout = 1;
    launcher_settings_file_load(file.c_str(), &settings, &descriptor, keys, count);
    EXPECT_EQ(settings.skip_launcher, 1);
    EXPECT_EQ(settings.supersampling, 3);
    EXPECT_EQ(settings.display_layout, 1); // 2 is out of range
    EXPECT_EQ(settings.virtual_stylus, -1);  // by its name
    EXPECT_EQ(settings.pad_binds[0][0], 1016);

    PalvoLauncherCSettings baseline = settings;
    // Nothing differs from the baseline, which still counts as success, and the file keeps its
    // bytes, the note after the 3 included.
    EXPECT_EQ(launcher_settings_file_save(file.c_str(), &settings, &baseline, &descriptor, keys, count), 1);
    EXPECT_EQ(testfs::read_file(file), text);
    settings.supersampling = 4;
    settings.display_layout = 0;
    settings.volume = 70;
    settings.virtual_stylus = 1;
    settings.pad_binds[0][0] = 12;
    EXPECT_EQ(launcher_settings_file_save(file.c_str(), &settings, &baseline, &descriptor, keys, count), 1);
    // A rewritten line takes the spelling of the table and loses its note, while the header
    // [nintendods] and the untouched lines stay as they were. [Sound] was not there, so it is
    // added at the end after an empty line.
    EXPECT_EQ(testfs::read_file(file), "# mine\n[General]\nSkipLauncher = true\n[nintendods]\nSupersampling = 4\n"
                                       "ScreenLayout = 0\nStylus = true\n[Pad]\nUp = 12\n[Other]\nkept = 1\n\n"
                                       "[Sound]\nVolume = 70\n");
    // A number in range reads too.
    testfs::write_file(file, "[NintendoDS]\nStylus = 0\n");
    launcher_settings_file_load(file.c_str(), &settings, &descriptor, keys, count);
    EXPECT_EQ(settings.virtual_stylus, 0);

    // A write that cannot be made says so, with the reason, and the window
    // is told which file and why.
    launcher_save_notices_reset();
    const std::string blocked = dir.file("folder");
    ASSERT_EQ(mkdir(blocked.c_str(), 0755), 0);
    // Cleared first, so that the value checked afterwards comes from the save.
    errno = 0;
    EXPECT_EQ(launcher_settings_file_save(blocked.c_str(), &settings, &baseline, &descriptor, keys, count), 0);
    EXPECT_EQ(errno, EISDIR);
    // Five fields differ from the baseline here, but they fail on the same file for the same
    // reason and share one notice.
    ASSERT_EQ(launcher_save_notice_count(), 1) << "one notice for every key that failed the same way";
    char notice[512];
    ASSERT_EQ(launcher_save_notice_text(0, notice, sizeof notice), 1);
    EXPECT_EQ(std::string(notice), "Could not save " + blocked + ": Is a directory.");
    // Leaves no notice behind for tests that run later in the same process.
    launcher_save_notices_reset();
}

} // namespace
