// The first-run setup wizard drawn without a window: when it shows, what it
// says for each console and state, why its buttons are disabled, and its
// own file completions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "drawn_text.h"
#include "headless_imgui.h"
#include "item_report.h"
#include "launcher_look.h"
#include "model/model_gates.h"
#include "setup_fixture.h"
#include "ui/settings/builtin_picker.h"
#include "ui/settings/setup_wizard.h"
#include "ui/settings/setup_wizard_texts.h"
#include "utf8_check.h"

namespace {

// ImGui keeps a window findable by name after code stops drawing it, so a non-null result proves
// nothing by itself. Active is cleared at the start of a frame and set again by Begin, which makes
// this mean "drawn in the latest frame".
bool active(const char *name) {
    const ImGuiWindow *w = ImGui::FindWindowByName(name);
    return w && w->Active;
}

// ImGui sizes an auto-fitting window from what it measured the frame before, so one frame is not
// enough for a stable result. Tests that read a width ask for three. The pointer sits at (-1, -1),
// outside the display, so nothing is hovered.
void draw(HeadlessImGui &gui, LauncherModel *m, int frames = 2) {
    for (int i = 0; i < frames; ++i) gui.frame([&] { draw_setup_wizard_modal(m, nullptr); }, ImVec2(-1, -1), false, true);
}

// A kind is found by a piece of the name, not the whole: "my ps1 box" counts because it contains
// "ps1". An empty or null name must fall through to the generic kind without being read.
TEST(SetupConsoleKind, NamesAreMatchedWithoutRegardToCase) {
    const struct {
        const char *name;
        int kind;
    } cases[] = {{"PLAYSTATION", kSetupPlayStation}, {"Sony PlayStation 2", kSetupPlayStation},
                 {"psx", kSetupPlayStation},         {"my ps1 box", kSetupPlayStation},
                 {"GAME BOY ADVANCE", kSetupGba},    {"gba", kSetupGba},
                 {"SUPER NINTENDO", kSetupSnes},     {"Snes", kSetupSnes},
                 {"NINTENDO DS", kSetupGeneric},     {"", kSetupGeneric},
                 {nullptr, kSetupGeneric}};
    for (const auto &c : cases) EXPECT_EQ(setup_console_kind(c.name), c.kind) << (c.name ? c.name : "(null)");
    // The empty needle is the odd case: it is found in "abc" but not in an empty haystack, so an
    // empty name matches nothing at all.
    EXPECT_TRUE(setup_plat_contains_ci("abc", ""));
    EXPECT_FALSE(setup_plat_contains_ci("", ""));
    // In UTF-8 the two accented letters end in 0xA9 and 0x89, which differ by 0x20 exactly as
    // ASCII cases do. Folding that bit on bytes outside A-Z would wrongly make them equal.
    EXPECT_FALSE(setup_plat_contains_ci("caf\xC3\xA9", "CAF\xC3\x89")) << "only ASCII letters fold";
}

TEST(SetupWizard, AHostWithoutSetupNeverSeesItButAJobStillShowsProgress) {
    SetupBench b("NINTENDO DS");
    LauncherModel *m = b.init();
    HeadlessImGui gui;
    draw(gui, m);
    EXPECT_FALSE(active("First-run setup"));
    EXPECT_FALSE(active("Setup progress"));
    // The busy flag alone brings up the progress window. It is set straight on the model, so the
    // window can't depend on how the job was started.
    m->job_busy = 1;  // a job started elsewhere
    draw(gui, m);
    EXPECT_FALSE(active("First-run setup"));
    EXPECT_TRUE(active("Setup progress"));
}

// The width is compared after three frames in each state, going 640, 720 and back to 640. The last
// step matters: the wider size must follow the open browser and not stick once it has gone.
TEST(SetupWizard, OpensWithoutAGameImageAt640AndGrowsForTheEmbeddedBrowser) {
    SetupBench b;
    b.d.setup_enabled = 1;
    LauncherModel *m = b.init();
    ASSERT_TRUE(m->setup_open);
    HeadlessImGui gui;
    draw(gui, m, 3);
    ASSERT_TRUE(active("First-run setup"));
    EXPECT_FLOAT_EQ(ImGui::FindWindowByName("First-run setup")->Size.x, 640.0f);

    PickRequest request;
    request.embedded = true;
    open_builtin_picker(m, std::move(request));
    draw(gui, m, 3);
    EXPECT_FLOAT_EQ(ImGui::FindWindowByName("First-run setup")->Size.x, 720.0f);
    // A null path ends the request as a cancel. It also clears the browser's global state, which
    // would otherwise outlive this test.
    builtin_picker_finish(nullptr);
    draw(gui, m, 3);
    EXPECT_FLOAT_EQ(ImGui::FindWindowByName("First-run setup")->Size.x, 640.0f);
}

// Drawing the wizard is what closes it, so every change to the model is followed by a draw before
// setup_open is read. The states run from nothing generated, through generated with an action
// still pending, to generated with no action.
TEST(SetupWizard, AGeneratedGameClosesItByItselfUnlessARelaunchIsDue) {
    SetupBench b;
    b.d.setup_enabled = 1;
    b.d.needs_generation = 1;
    b.d.setup_required = 1;
    LauncherModel *m = b.init(b.file("game.cue").c_str());
    HeadlessImGui gui;
    draw(gui, m);
    EXPECT_TRUE(m->setup_open) << "nothing generated yet";
    m->media_prepared = 1;
    // A non-zero action must hold the wizard open even though the media is now prepared. Without
    // this step, closing on media_prepared alone would pass.
    m->action = 3;
    draw(gui, m);
    EXPECT_TRUE(m->setup_open);
    m->action = 0;
    draw(gui, m);
    EXPECT_FALSE(m->setup_open);
    // The frame that cleared setup_open may already have submitted the window, so one more draw is
    // needed before its absence can be checked.
    draw(gui, m);
    EXPECT_FALSE(active("First-run setup"));
}

// The facts are taken afresh on each call, so the texts follow the model as it stands then. Pass
// null for body when the title is enough.
std::string header(LauncherModel *m, std::string *body) {
    char title[160], text[640];
    setup_media_header(m, setup_facts(m), title, sizeof title, text, sizeof text);
    if (body) *body = text;
    return title;
}

// Each console gets a bench of its own, so no state carries over. The longer bodies are compared
// with rfind(..., 0), which can match only at position 0: it tests how the text begins and leaves
// its tail free to change.
TEST(SetupWizardTexts, HeaderFollowsConsoleModeAndSystemFile) {
    std::string body;
    SetupBench psx;
    psx.d.setup_enabled = 1;
    psx.d.media_noun = "Disc";
    psx.d.bios_required = 1;
    LauncherModel *m = psx.init();
    EXPECT_EQ(header(m, &body), "Setup required");
    EXPECT_EQ(body, "Test Game needs a Disc to launch. You must legally own the dumps.");

    SetupBench gba("GAME BOY ADVANCE");
    gba.d.setup_enabled = 1;
    gba.d.bios_required = 1;
    // An empty title must not leave a hole in the sentence: the body then begins with "this game".
    gba.d.title = "";
    header(gba.init(), &body);
    EXPECT_EQ(body.rfind("this game needs a Game Boy Advance BIOS dump and a playable ROM", 0), 0u) << body;

    SetupBench snes("SUPER NINTENDO");
    snes.d.setup_enabled = 1;
    // The host claims a required BIOS here, yet the Super Nintendo text must not mention one, so
    // the console kind outweighs the flag.
    snes.d.bios_required = 1;
    header(snes.init(), &body);
    EXPECT_EQ(body.rfind("Test Game needs a playable Super Nintendo ROM", 0), 0u) << "no BIOS wording: " << body;

    SetupBench confirm;
    confirm.d.setup_enabled = 1;
    confirm.d.media_noun = "Disc";
    confirm.d.bios_required = 1;
    // A prepare hook together with no pending generation is what makes this the confirm-only mode.
    // The assertion below checks that first, since the expected texts mean nothing in another
    // mode.
    confirm.d.prepare_disc_progress = answer_job;
    LauncherModel *c = confirm.init();
    ASSERT_TRUE(launcher_model_setup_media_confirm_only(c));
    EXPECT_EQ(header(c, &body), "Confirm BIOS and Disc");
    EXPECT_EQ(body.rfind("This build is already generated. Select a PlayStation BIOS (or keep OpenBIOS)", 0), 0u)
        << body;
    char label[64];
    // The button has to carry the same words as the title, so a player can tell which button the
    // header speaks of.
    setup_continue_label(setup_facts(c), label, sizeof label);
    EXPECT_STREQ(label, "Confirm BIOS and Disc");
}

// The texts depend on whether the host supplies this hook, not on what it answers, so a bare
// success is enough.
int32_t prepare_bios(const char *, char *, int32_t, PalvoLauncherCProgressFn, void *) { return 1; }

TEST(SetupWizardTexts, ARebuildForTheChosenBiosTakesOverTheHeaderAndMaybeTheButtons) {
    // The rebuild gets a row of its own in all cases but the second, where a prepare hook and a
    // pending generation together already put a generate step in the Continue row. The title
    // changes only when the host has its own BIOS hook.
    const struct {
        bool prepare_disc, generated, bios_prepare;
        bool regen_row;
        const char *title;
    } cases[] = {
        {false, false, false, true, "Rebuild required for this BIOS"},  // nothing to rebuild from: its own row
        {true, true, false, false, "Rebuild required for this BIOS"},   // Continue row with the generate step
        {true, false, false, true, "Rebuild required for this BIOS"},   // confirm-only
        {false, false, true, true, "Prepare this BIOS"},                // the host prepares the BIOS itself
    };
    for (const auto &c : cases) {
        SetupBench b;
        b.d.setup_enabled = 1;
        b.d.bios_required = 1;
        if (c.prepare_disc) b.d.prepare_disc_progress = answer_job;
        b.d.needs_generation = c.generated ? 1 : 0;
        if (c.bios_prepare) b.d.bios_prepare = prepare_bios;
        LauncherModel *m = b.init();
        // Path and rebuild flag are written after init, straight into the model, to reach the
        // state of a chosen retail BIOS without going through its check. The facts must therefore
        // be taken after both writes.
        snprintf(m->settings.bios_path, sizeof m->settings.bios_path, "%s", b.file("retail.bin").c_str());
        m->bios_needs_rebuild = 1;
        const SetupFacts f = setup_facts(m);
        ASSERT_TRUE(f.regen);
        EXPECT_EQ(setup_regen_row(f), c.regen_row) << c.title << c.prepare_disc << c.generated;
        std::string body;
        EXPECT_EQ(header(m, &body), c.title);
        if (!c.bios_prepare) {
            EXPECT_NE(body.find("or switch back to OpenBIOS to play now."), std::string::npos) << body;
        }
    }
}

// Step numbers are not fixed to a step. With a system file step the image is "2" and generating is
// "3"; on a console without one they move up to "1" and "2", so headings must take their number
// from the facts.
TEST(SetupWizardTexts, TheSystemFileStepPerConsole) {
    SetupBench gba("GAME BOY ADVANCE");
    gba.d.bios_required = 1;
    LauncherModel *m = gba.init();
    SetupFacts f = setup_facts(m);
    SetupBiosTexts t = setup_bios_texts(f);
    EXPECT_STREQ(t.heading, "1. GBA BIOS (required)");
    // The last three bytes are the UTF-8 ellipsis: the help shows just the start of the hash and
    // marks it as shortened.
    EXPECT_NE(std::string(t.help).find(std::string("SHA-1 ") + kGbaBiosSha1Prefix + "\xE2\x80\xA6"), std::string::npos)
        << t.help;
    EXPECT_STREQ(t.picker_title, "Select GBA BIOS (gba_bios.bin)");
    EXPECT_STREQ(setup_step_image(f), "2");
    EXPECT_STREQ(setup_step_generate(f), "3");

    SetupBench psx;
    psx.d.bios_required = 1;
    f = setup_facts(psx.init());
    // With a built-in BIOS on offer the heading says "optional" although bios_required is set,
    // because an empty choice then still leaves a BIOS to run with.
    ASSERT_TRUE(f.builtin_bios) << "no inspector: the build's own BIOS is offered";
    t = setup_bios_texts(f);
    EXPECT_STREQ(t.heading, "1. PlayStation BIOS (optional)");
    EXPECT_STREQ(t.empty_label, "OpenBIOS");

    SetupBench ds("NINTENDO DS");
    f = setup_facts(ds.init());
    EXPECT_FALSE(f.bios);
    EXPECT_STREQ(setup_step_image(f), "1");
    char heading[128];
    setup_generate_heading(ds.m.get(), f, heading, sizeof heading);
    EXPECT_STREQ(heading, "2. Convert raw dump (optional)");
}

// One blocker is raised at a time and taken away before the next, so each text is tied to a single
// cause. A null answer means nothing is in the way, and the model's own can_finish check must
// agree with it.
TEST(SetupWizardTexts, ContinueTooltipNamesTheFirstMissingPiece) {
    SetupBench b;
    b.d.setup_enabled = 1;
    b.d.media_noun = "Disc";
    b.d.bios_required = 1;
    LauncherModel *m = b.init();
    char out[96];
    // These facts are taken once and reused while the model changes. The later answers can differ
    // only because the tooltip reads the image, job and BIOS flags from the model itself.
    const SetupFacts f = setup_facts(m);
    EXPECT_STREQ(setup_continue_tooltip(m, f, out, sizeof out), "Select a Disc first");
    launcher_model_set_rom(m, b.file("game.cue").c_str());
    m->job_busy = 1;
    EXPECT_STREQ(setup_continue_tooltip(m, f, out, sizeof out), "Wait for the current job to finish");
    m->job_busy = 0;
    m->bios_needs_rebuild = 1;
    EXPECT_STREQ(setup_continue_tooltip(m, f, out, sizeof out),
                 "Generate & rebuild with this BIOS first, or switch to OpenBIOS");
    m->bios_needs_rebuild = 0;
    m->bios_usable = 0;
    EXPECT_STREQ(setup_continue_tooltip(m, f, out, sizeof out), "BIOS check required");
    m->bios_usable = 1;
    EXPECT_EQ(setup_continue_tooltip(m, f, out, sizeof out), nullptr);
    EXPECT_TRUE(launcher_model_can_finish_setup(m));
}

// A null blocker means generating is allowed. The image must have been read as well as chosen, so
// the test moves from no path, to a good file, to a path whose size could not be told.
TEST(SetupWizardTexts, GenerateNeedsAReadableImageAndAUsableBios) {
    SetupBench b;
    b.d.setup_enabled = 1;
    b.d.media_noun = "Disc";
    LauncherModel *m = b.init();
    char out[96];
    SetupFacts f = setup_facts(m);
    EXPECT_STREQ(setup_generate_blocker(m, f, out, sizeof out), "Select a verified Disc first");
    EXPECT_TRUE(setup_image_needed(m, f));
    launcher_model_set_rom(m, b.file("game.cue").c_str());
    EXPECT_EQ(setup_generate_blocker(m, f, out, sizeof out), nullptr);
    EXPECT_FALSE(setup_image_needed(m, f)) << "the built-in check verifies it";
    // "--" in the size label stands for an image that could not be read. The path is still set, so
    // a check of the path alone would let generating start.
    snprintf(m->rom_size_label, sizeof m->rom_size_label, "--");
    EXPECT_STREQ(setup_generate_blocker(m, f, out, sizeof out), "Select a verified Disc first");
    EXPECT_TRUE(setup_image_needed(m, f));
}

// The label is 40 times 5 bytes, so with "Select " the text passes 200 bytes and is cut at all
// tested sizes. At size 11 there is room for 10 bytes: the prefix and the first letter take 9, and
// the next character needs 3, so the cut must not fall at 10.
TEST(SetupWizardTexts, FormattedTextsAreCutAtWholeCharacters) {
    std::string label;
    for (int i = 0; i < 40; ++i) label += "\xC3\xA9\xE3\x83\x87";  // two- and three-byte characters
    for (size_t size = 1; size <= 96; ++size) {
        char title[96];
        setup_format(title, size, "Select %s (.cue/.bin/.car/.chd)", label.c_str());
        const std::string got = title;
        // Strictly less, because the terminating zero needs a byte too; at size 1 the result has
        // to be empty.
        ASSERT_LT(got.size(), size);
        ASSERT_TRUE(valid_utf8(got)) << size;
        ASSERT_EQ(std::string("Select " + label).compare(0, got.size(), got), 0) << size;
        // Ends before a lead byte or at the end: never inside a character.
        const std::string whole = "Select " + label;
        // UTF-8 continuation bytes have the form 10xxxxxx, hence the 0xC0 mask and 0x80. If the
        // first byte left out is one of them, its character was split.
        ASSERT_TRUE(got.size() == whole.size() || (static_cast<unsigned char>(whole[got.size()]) & 0xC0) != 0x80)
            << size;
    }
}

// How far below its control's centre the first glyph `c` inside the
// control whose drawn text is `label` sits; NAN when none is drawn there.
float glyph_drop(const std::string &label, char c) {
    // Spaces are dropped from the label before comparing, because the control's text comes back
    // without them. A glyph counts only if its centre lies in the control's rectangle, so a
    // clipped or misplaced label ends as NAN instead of borrowing a letter from elsewhere.
    for (const AddedItem &item : frame_items()) {
        if (control_text(item) != unspaced(label)) continue;
        for (const DrawnGlyph &g : drawn_glyphs())
            if (g.c == c && item.rect.Contains(g.centre)) return g.centre.y - item.rect.GetCenter().y;
    }
    return NAN;
}

// The label is checked both enabled and disabled, since a disabled button may be drawn another
// way. The second disc decides which: an existing file disables the button, a missing one leaves
// it enabled.
TEST(SetupWizardLook, FindOtherDiscsCentresItsLabelAsTheOtherButtonsDo) {
    const struct {
        const char *case_name;
        bool second_ready;  // both discs located: the button is disabled
    } cases[] = {{"one of two located", false}, {"both located", true}};
    for (const auto &c : cases) {
        SetupBench b;
        b.d.setup_enabled = 1;
        b.d.setup_required = 1;
        const std::string one = b.file("game.cue"), two = b.file("game2.cue");
        // The rows hold bare pointers into the two path strings, so those strings must live as
        // long as the model that reads the rows.
        const LauncherDiscRow rows[] = {{0, "Disc 1", one.c_str()},
                                        {0, "Disc 2", c.second_ready ? two.c_str() : "absent2.cue"}};
        b.d.disc_set = rows;
        b.d.disc_set_count = 2;
        LauncherModel *m = b.init(one.c_str());
        HeadlessImGui gui(ImVec2(640, 480));
        LauncherTheme theme;
        use_launcher_look(&theme, PALVO_RELEASE_DIR "/assets/fonts/LatoLatin-Regular.ttf", "psx");
        for (int i = 0; i < 4; ++i) gui.frame([&] { draw_setup_wizard_modal(m, &theme); }, ImVec2(-1, -1), false, true);
        ASSERT_TRUE(drew("Find other discs")) << c.case_name;
        // Both labels are measured at the same letter, so its height above the baseline cancels
        // out. What remains is how far each label is from its own frame's middle, with one pixel
        // allowed for rounding.
        const float quit = glyph_drop("Quit", 'i');
        ASSERT_FALSE(std::isnan(quit)) << c.case_name;
        const float find = glyph_drop("Find other discs", 'i');
        ASSERT_FALSE(std::isnan(find)) << c.case_name << ": its label is cut off or outside its frame";
        EXPECT_NEAR(find, quit, 1.0f) << c.case_name << ": the label sits off its frame's middle";
    }
}

TEST(SetupWizardPicks, CompletionsIgnoreACancel) {
    SetupBench b;
    LauncherModel *m = b.init();
    // An error is planted first so that a cancel which clears it would show. A real choice does
    // clear it.
    snprintf(m->error_text, sizeof m->error_text, "Choose a toolchain first.");
    setup_toolchain_zip_chosen(m, nullptr);
    EXPECT_STREQ(m->error_text, "Choose a toolchain first.");
    setup_toolchain_zip_chosen(m, "/media/usb/cmake-clang-v1-linux.zip");
    EXPECT_STREQ(m->toolchain_zip_path, "/media/usb/cmake-clang-v1-linux.zip");
    EXPECT_STREQ(m->error_text, "");
    // No job may start from a cancelled dump choice: there is no file to convert.
    setup_raw_dump_chosen(m, nullptr);
    EXPECT_FALSE(m->job_busy);
}

TEST(SetupWizardPicks, AZipPathThatDoesNotFitIsRefusedNotCut) {
    SetupBench b;
    LauncherModel *m = b.init();
    setup_toolchain_zip_chosen(m, "/media/usb/cmake-clang-v1-linux.zip");
    // The built-in browser hands over paths up to 1023 bytes; a cut one would
    // name another file for the install job.
    const std::string longer = "/media/" + std::string(sizeof m->toolchain_zip_path, 'd') + "/cmake-clang-v1.zip";
    setup_toolchain_zip_chosen(m, longer.c_str());
    EXPECT_STREQ(m->toolchain_zip_path, "/media/usb/cmake-clang-v1-linux.zip");
    EXPECT_STREQ(m->error_text, "The path is too long (at most 511 bytes).");
    // 1 + 506 + 4 = 511 bytes, the longest path that still leaves room for the terminating zero.
    // Accepting it shows that the limit is not one too low, and that success clears the old error.
    const std::string fits = "/" + std::string(sizeof m->toolchain_zip_path - 6, 'z') + ".zip";
    setup_toolchain_zip_chosen(m, fits.c_str());
    EXPECT_EQ(m->toolchain_zip_path, fits);
    EXPECT_STREQ(m->error_text, "");
}

}  // namespace
