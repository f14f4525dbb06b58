// Display, renderer, sound and rewind options of the working settings.
#include <gtest/gtest.h>

#include <limits.h>
#include <memory>
#include <string.h>
#include <string>
#include <vector>

#include "model/launcher_model.h"
#include "model/model_content_options.h"
#include "model/model_options.h"

namespace {

// Each test fills d and s first and then calls init(), which hands both to the model. After that,
// set() reaches the working settings and m-> the copied offers, so a test can change either
// without starting the model again.
struct Options : ::testing::Test {
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();

    Options() {
        // Zeroed structs mean that no row is offered and no list is given, so a test turns on just
        // what it needs. The descriptor pointers are then null on the platforms in plain use.
        memset(&d, 0, sizeof d);
        memset(&s, 0, sizeof s);
        d.console_name = "NINTENDO DS";
    }
    // May run several times in one test: it loads d and s afresh into the same model, so edits
    // made through set() are replaced by what s holds.
    void init() { launcher_model_init(m.get(), &s, &d, ""); }
    // Writing through this reference bypasses the setters. The tests use that to plant values a
    // setter would refuse or clamp, such as a window scale of 8.
    PalvoLauncherCSettings &set() { return m->settings; }
    // Runs op and tells whether every setting is as it was.
    template <typename Op> bool keeps_settings(Op op) {
        // memcpy and memcmp work on the whole struct, padding included. A plain assignment need
        // not copy padding bytes, and the comparison could then fail although no setting changed.
        PalvoLauncherCSettings before;
        memcpy(&before, &m->settings, sizeof before);
        op();
        return memcmp(&before, &m->settings, sizeof before) == 0;
    }
};

// Gathers the labels in the order the walk reports them. The lambda captures nothing so that it
// can serve as a C callback; the vector travels through the user pointer, and each text is copied
// into a std::string during the call.
std::vector<std::string> labels_of(LauncherModel *m, LauncherCycleFn cycle, LauncherLabelFn label) {
    std::vector<std::string> out;
    launcher_model_each_cycle_label(
        m, cycle, label, [](const char *text, void *user) { static_cast<std::vector<std::string> *>(user)->push_back(text); },
        &out);
    return out;
}

// Follows the real model through n presses of a cycle, collecting labels.
std::vector<std::string> press(LauncherModel *m, LauncherCycleFn cycle, LauncherLabelFn label, int n) {
    // The label is read after each press, so the label the model starts with is missing from the
    // result until the cycle comes round to it again.
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        cycle(m);
        out.push_back(label(m));
    }
    return out;
}

// Index 0 mentions OpenGL without being the OpenGL entry, and index 1 is Software, where the
// built-in list has OpenGL. A search by fixed index or by the first mention of the word would
// therefore pick the wrong row; the right one is 2.
const char *const kThisHostRenderers[] = {"Automatic (OpenGL preferred)", "Software", "OpenGL 4.3"};

} // namespace

// init() is not needed here, as no call touches m. The setters pass by returning at all, and the
// getters must give a usable text or number instead of reading through the null pointer.
TEST_F(Options, NullModelGivesFallbacks) {
    launcher_model_cycle_scale(nullptr);
    launcher_model_set_shader_path(nullptr, "x");
    launcher_model_volume_delta(nullptr, 5);
    EXPECT_STREQ(launcher_model_scaling_filter_label(nullptr), "Nearest");
    EXPECT_STREQ(launcher_model_view_mode_label(nullptr), "Native");
    EXPECT_STREQ(launcher_model_fmv_filter_label(nullptr), "Bicubic");
    EXPECT_STREQ(launcher_model_vsync_label(nullptr), "On");
    EXPECT_STREQ(launcher_model_rewind_depth_label(nullptr), "50");
    EXPECT_STREQ(launcher_model_rewind_interval_label(nullptr), "15");
    EXPECT_STREQ(launcher_model_renderer_id(nullptr), "");
    EXPECT_EQ(launcher_model_scanline_strength_pct(nullptr), 50);
    EXPECT_EQ(launcher_model_vsync_forced_off_by(nullptr), nullptr);
    // With no model there is nothing to walk: no label is reported and the count is 0.
    EXPECT_EQ(launcher_model_each_cycle_label(nullptr, launcher_model_toggle_skip_fmv,
                                              launcher_model_aa_label, [](const char *, void *) {}, nullptr),
              0);
}

TEST_F(Options, WindowScaleCyclesAndClampsOnlyInAWindow) {
    init();
    struct Case {
        int from, cycled;
    } cases[] = {{1, 2}, {5, 6}, {6, 1}, {7, 1}, {8, 1}, {0, 1}, {-3, 1}};
    // A press counts 1 to 6 and wraps to 1. Stored values outside that range also land on 1, from
    // below (0, -3) as well as from above (7, 8).
    for (const Case &c : cases) {
        set().window_scale = c.from;
        launcher_model_cycle_scale(m.get());
        EXPECT_EQ(set().window_scale, c.cycled) << c.from;
    }
    // Setting clamps where cycling wraps: 9 becomes 6 here, while a press from 7 gives 1.
    launcher_model_set_scale(m.get(), 9);
    EXPECT_EQ(set().window_scale, 6);
    launcher_model_set_scale(m.get(), 0);
    EXPECT_EQ(set().window_scale, 1);
    set().fullscreen = 1;
    set().window_scale = 8;
    // The planted 8 lies outside 1..6, so a press, a set or a stray clamp would each show. In
    // fullscreen the stored scale has to survive untouched.
    launcher_model_cycle_scale(m.get());
    launcher_model_set_scale(m.get(), 2);
    EXPECT_EQ(set().window_scale, 8);
}

TEST_F(Options, SmallCyclesFollowTheirSequences) {
    init();
    struct Case {
        const char *name;
        // Points into m->settings, which stays in place for the whole test. The table is built
        // after init(), so that the start values planted through it are not overwritten.
        int32_t *field;
        // The lambdas in the table give their calls the one signature this pointer type asks for;
        // functions that already match it are listed directly.
        LauncherCycleFn cycle;
        std::vector<int> from, to;
    } cases[] = {
        {"freq", &set().audio_freq, [](LauncherModel *x) { launcher_model_cycle_freq(x); },
         {32000, 44100, 48000, 32040, 22050}, {44100, 48000, 32040, 32000, 32000}},
        {"window size", &set().window_size, [](LauncherModel *x) { launcher_model_cycle_window_size(x); },
         {960, 1280, 1600, 1920, 1000}, {1280, 1600, 1920, 960, 1280}},
        {"aa", &set().antialiasing, [](LauncherModel *x) { launcher_model_cycle_aa(x); }, {0, 2, 4, 8, 3},
         {2, 4, 8, 0, 0}},
        {"supersampling", &set().supersampling, launcher_model_cycle_supersampling, {1, 3, 4, 0, 9}, {2, 4, 1, 2, 1}},
        {"interp fps", &set().interp_fps, launcher_model_cycle_interp_fps, {0, 165, 240, 60}, {90, 240, 0, 90}},
        {"fullscreen", &set().fullscreen, [](LauncherModel *x) { launcher_model_cycle_fullscreen(x); }, {0, 2, 7},
         {1, 0, 0}},
    };
    for (const Case &c : cases) {
        // from[i] pairs with to[i], and the last entry of each row but interp fps is a value off
        // the list. Where such a value goes differs by setting: 22050 goes to the first frequency,
        // 32000, but window size 1000 goes to 1280, the second size.
        for (size_t i = 0; i < c.from.size(); ++i) {
            *c.field = c.from[i];
            c.cycle(m.get());
            EXPECT_EQ(*c.field, c.to[i]) << c.name << " from " << c.from[i];
        }
    }
    set().volume = 50;
    // Both steps are far larger than the range, so the result shows the clamp at each end: 50 -
    // 500 stops at 0, and 0 + 500 stops at 100.
    launcher_model_volume_delta(m.get(), -500);
    EXPECT_EQ(set().volume, 0);
    launcher_model_volume_delta(m.get(), 500);
    EXPECT_EQ(set().volume, 100);
}

TEST_F(Options, GatedCyclesWaitForTheirOffer) {
    init();
    set().fmv_filter = 2;
    set().rewind_depth = 50;
    set().vsync = 1;
    // The zeroed descriptor offers none of these rows, so all four calls must leave their fields
    // alone. The values planted above would each move if a gate were missing.
    launcher_model_cycle_fmv_filter(m.get());
    launcher_model_cycle_rewind_depth(m.get());
    launcher_model_cycle_vsync(m.get());
    launcher_model_toggle_scanlines(m.get());
    EXPECT_EQ(set().fmv_filter, 2);
    EXPECT_EQ(set().rewind_depth, 50);
    EXPECT_EQ(set().vsync, 1);
    EXPECT_EQ(set().scanlines, 0);
    // The offers are set on the model itself, not through d and init(), because a new init() would
    // replace the values planted above.
    m->offers_fmv_filter = m->offers_rewind = m->offers_vsync = m->offers_scanlines = 1;
    launcher_model_cycle_fmv_filter(m.get());
    launcher_model_cycle_rewind_depth(m.get());
    launcher_model_toggle_scanlines(m.get());
    EXPECT_EQ(set().fmv_filter, 3);
    EXPECT_EQ(set().rewind_depth, 100);
    EXPECT_EQ(set().scanlines, 1);
    // s was zeroed, so this 50 is supplied by the model and not by the stored settings.
    EXPECT_EQ(set().scanline_strength_pct, 50);
}

TEST_F(Options, VsyncReachesVrrOnlyWhenOffered) {
    d.offers_vsync = 1;
    init();
    EXPECT_EQ(press(m.get(), launcher_model_cycle_vsync, launcher_model_vsync_label, 4),
              (std::vector<std::string>{"Off", "Adaptive", "On", "Off"}));
    // While the extra modes are not offered, a request for 4 is stored as 2.
    launcher_model_set_vsync(m.get(), 4);
    EXPECT_EQ(set().vsync, 2);
    // From here one press from 3 reaches VRR, which the four presses above never showed.
    m->offers_vsync_modes = 1;
    set().vsync = 3;
    launcher_model_cycle_vsync(m.get());
    EXPECT_STREQ(launcher_model_vsync_label(m.get()), "VRR");
    set().vsync = 9;
    // A stored 9 is on no list, and a press brings it back into the cycle at 2. The plain toggle
    // then goes from 2 to 1.
    launcher_model_cycle_vsync(m.get());
    EXPECT_EQ(set().vsync, 2);
    launcher_model_toggle_vsync(m.get());
    EXPECT_EQ(set().vsync, 1);
}

TEST_F(Options, ViewModeWithHostLabelsPassesThroughAdaptive) {
    static const char *const aspects[] = {"Wide A", "Wide B", "Wide C"};
    d.aspect_labels = aspects;
    d.aspect_count = 3;
    d.offers_adaptive_view = 1;
    init();
    // The model starts at the first label, so the first press shows the second. Adaptive is one
    // extra stop after the last host label, and the press after it wraps to Wide A.
    EXPECT_EQ(press(m.get(), launcher_model_cycle_view_mode, launcher_model_view_mode_label, 4),
              (std::vector<std::string>{"Wide B", "Wide C", "Adaptive", "Wide A"}));
    // Adaptive is kept in a flag of its own. Leaving that stop has to clear it, or the model would
    // hold an aspect and the adaptive view at once.
    EXPECT_EQ(set().adaptive_view, 0);
}

TEST_F(Options, ViewModeFromTheMaskAndWithoutLists) {
    // Bit n of the mask offers aspect n: 4 is 1 << 2, which is 21:9. Aspect 0, the native 4:3, is
    // in the cycle although bit 0 is not set.
    d.aspect_mask = 4;
    init();
    EXPECT_EQ(press(m.get(), launcher_model_cycle_view_mode, launcher_model_view_mode_label, 2),
              (std::vector<std::string>{"21:9 (Ultrawide)", "4:3 (Native)"}));
    // With neither labels nor a mask, the cycle is built from the widescreen and adaptive flags.
    // The presses above ended on Native, so the next list starts from there.
    m->aspect_mask = 0;
    m->offers_widescreen = 1;
    EXPECT_EQ(press(m.get(), launcher_model_cycle_view_mode, launcher_model_view_mode_label, 2),
              (std::vector<std::string>{"16:9 fixed", "Native"}));
    m->offers_adaptive_view = 1;
    EXPECT_EQ(press(m.get(), launcher_model_cycle_view_mode, launcher_model_view_mode_label, 3),
              (std::vector<std::string>{"16:9 fixed", "Adaptive", "Native"}));
    m->offers_widescreen = m->offers_adaptive_view = 0;
    // With nothing offered the press has nowhere to go and the label stays Native.
    launcher_model_cycle_view_mode(m.get());
    EXPECT_STREQ(launcher_model_view_mode_label(m.get()), "Native");
}

TEST_F(Options, AspectCycleAndWindowSizeHeight) {
    d.aspect_mask = 2;
    init();
    EXPECT_EQ(press(m.get(), launcher_model_cycle_aspect, launcher_model_aspect_label, 2),
              (std::vector<std::string>{"16:9 (Widescreen)", "4:3 (Native)"}));
    // The mask 2 is 1 << 1, so aspect 1 is offered and aspect 2 is not.
    EXPECT_EQ(launcher_model_aspect_offered(m.get(), 1), 1);
    EXPECT_EQ(launcher_model_aspect_offered(m.get(), 2), 0);
    set().window_size = 1920;
    // The height follows from the width and the aspect: 1920 * 3 / 4 = 1440, 1920 * 9 / 16 = 1080,
    // and 1920 * 9 / 21 = 822.86, cut to 822. The bytes C3 97 are the multiplication sign in
    // UTF-8.
    const char *expected[] = {"1920 \xC3\x97 1440", "1920 \xC3\x97 1080", "1920 \xC3\x97 822"};
    for (int aspect = 0; aspect < 3; ++aspect) {
        set().display_aspect = aspect;
        EXPECT_STREQ(launcher_model_window_size_label(m.get()), expected[aspect]);
    }
}

TEST_F(Options, RendererArrangements) {
    d.offers_renderer = 1;
    d.renderer_labels = kThisHostRenderers;
    d.renderer_count = 3;
    init();
    EXPECT_EQ(launcher_model_renderer_count(m.get()), 3);
    // An index past the end is clamped to the last entry, so 7 becomes 2. Asking for the label of
    // an index past the end, as below with 3, gives an empty string instead.
    launcher_model_set_renderer(m.get(), 7);
    EXPECT_EQ(set().renderer_index, 2);
    EXPECT_STREQ(launcher_model_renderer_label(m.get()), "OpenGL 4.3");
    EXPECT_STREQ(launcher_model_renderer_label_at(m.get(), 3), "");
    EXPECT_EQ(launcher_model_opengl_renderer_index(m.get()), 2);

    static const char *const ids[] = {"soft", "gl", "vk"};
    static const char *const labels[] = {"Software", "", "Vulkan"};
    d.renderer_ids = ids;
    d.renderer_labels = labels;
    // Where the host lists ids, the stored id decides the choice and the index follows it. This
    // one matches no entry.
    strcpy(s.renderer_id, "gone");
    init();
    EXPECT_EQ(set().renderer_index, 0) << "an id no longer listed falls back to the first";
    EXPECT_STREQ(set().renderer_id, "soft");
    EXPECT_STREQ(launcher_model_renderer_label_at(m.get(), 1), "gl") << "an empty label shows its id";
    launcher_model_set_renderer_id(m.get(), "vk");
    EXPECT_STREQ(launcher_model_renderer_label(m.get()), "Vulkan");
    // An unknown id given to the setter is ignored and Vulkan at index 2 stays. At startup the
    // same mismatch falls back to entry 0, as there is no earlier choice to keep.
    launcher_model_set_renderer_id(m.get(), "nope");
    EXPECT_EQ(set().renderer_index, 2);
    // From the last entry the toggle wraps to the first, and the stored id changes along with the
    // index.
    launcher_model_toggle_renderer(m.get());
    EXPECT_STREQ(set().renderer_id, "soft");

    // Without a host list the model has its own pair, Software at 0 and OpenGL at 1, and the
    // stored index 5 is clamped to 1. The id still left in s plays no part, as there are no ids to
    // match.
    d.renderer_ids = nullptr;
    d.renderer_labels = nullptr;
    d.renderer_count = 0;
    s.renderer_index = 5;
    init();
    EXPECT_EQ(set().renderer_index, 1);
    EXPECT_STREQ(launcher_model_renderer_label(m.get()), "OpenGL");
    EXPECT_STREQ(launcher_model_renderer_label_at(m.get(), 0), "Software");
}

// A shader is drawn through OpenGL: the renderer follows by what it is.
TEST_F(Options, ShaderChoosesTheOpenGlRendererByName) {
    d.offers_shaders = 1;
    d.offers_renderer = 1;
    d.renderer_labels = kThisHostRenderers;
    d.renderer_count = 3;
    init();
    // Starting from the Automatic entry shows that a shader moves the choice to the entry that is
    // OpenGL itself, even though this label names OpenGL too.
    launcher_model_set_renderer(m.get(), 0);
    launcher_model_set_shader_path(m.get(), "assets/shaders/crt.glsl");
    EXPECT_STREQ(set().shader, "assets/shaders/crt.glsl");
    EXPECT_EQ(set().output_method, 2);
    EXPECT_EQ(set().renderer_index, 2) << "not index 1, which is Software here";
    // Clearing empties the path but does not bring back the renderer chosen before the shader: the
    // index stays 2 and does not return to 0.
    launcher_model_clear_shader_path(m.get());
    EXPECT_STREQ(set().shader, "");
    EXPECT_EQ(set().renderer_index, 2);

    static const char *const ids[] = {"software", "opengl", "vulkan"};
    // With the labels gone, the ids alone must identify the OpenGL entry. The choice is first
    // moved to vulkan so that the change to index 1 can be seen.
    m->renderer_ids = ids;
    m->renderer_labels = nullptr;
    launcher_model_set_renderer(m.get(), 2);
    launcher_model_set_shader_path(m.get(), "a.glslp");
    EXPECT_EQ(set().renderer_index, 1);
    EXPECT_STREQ(set().renderer_id, "opengl");

    static const char *const none_gl[] = {"Software", "Vulkan"};
    m->renderer_ids = nullptr;
    m->renderer_labels = none_gl;
    m->renderer_count = 2;
    set().renderer_index = 0;
    launcher_model_set_shader_path(m.get(), "b.glsl");
    EXPECT_EQ(set().renderer_index, 0) << "no renderer says it is OpenGL: the choice stays";

    const std::string long_path(600, 'p');
    launcher_model_set_shader_path(m.get(), long_path.c_str());
    EXPECT_STREQ(set().shader, "b.glsl") << "a path that does not fit is refused, not cut";
    EXPECT_NE(m->error_text[0], '\0');
    // This short path would fit, so the missing offer alone is what keeps b.glsl in place.
    m->offers_shaders = 0;
    launcher_model_set_shader_path(m.get(), "c.glsl");
    EXPECT_STREQ(set().shader, "b.glsl");
}

TEST_F(Options, RewindIntervalAndDepthSurviveARestartOnlyWhenListed) {
    d.offers_rewind = 1;
    s.rewind_interval = 30;
    s.rewind_depth = 200;
    init();
    // 30 and 200 are on their lists and are kept. On the second init(), 20 and 600 are not, and
    // each falls back to its default, 15 and 50.
    EXPECT_EQ(set().rewind_interval, 30);
    EXPECT_EQ(set().rewind_depth, 200);
    s.rewind_interval = 20;
    s.rewind_depth = 600;
    init();
    EXPECT_EQ(set().rewind_interval, 15);
    EXPECT_EQ(set().rewind_depth, 50);
    set().rewind_interval = 7;
    // A press from the unlisted 7 gives 30 and not the default 15, so the press does more than
    // repair the value.
    launcher_model_cycle_rewind_interval(m.get());
    EXPECT_EQ(set().rewind_interval, 30);
}

TEST_F(Options, DeadzoneStepsBothPlayers) {
    init();
    struct Case {
        int from, to;
    } cases[] = {{48, 50}, {50, 0}, {0, 5}, {-4, 5}, {77, 0}};
    // Steps are multiples of 5 up to 50, then 0 again. 48 moves up to the next multiple, 50; a
    // negative value counts as 0 and goes to 5; 77 is past the top and wraps to 0.
    for (const Case &c : cases) {
        set().deadzone[0] = c.from;
        EXPECT_EQ(launcher_model_cycle_deadzone_pct(m.get()), c.to) << c.from;
        // Player two is not given a value of its own here: one press writes the same result to
        // both entries.
        EXPECT_EQ(set().deadzone[1], c.to);
    }
    EXPECT_STREQ(launcher_model_deadzone_pct_label(m.get()), "0%");
}

TEST_F(Options, LabelWalkVisitsEachLabelOnceOnAScratchCopy) {
    init();
    set().skip_fmv = 0;
    // The walk reports the current label first, then presses until a label comes back. From Play
    // it gives Play and Skip and stops when Play returns.
    EXPECT_EQ(labels_of(m.get(), launcher_model_toggle_skip_fmv,
                        [](const LauncherModel *x) { return x->settings.skip_fmv ? "Skip" : "Play"; }),
              (std::vector<std::string>{"Play", "Skip"}));
    EXPECT_EQ(set().skip_fmv, 0) << "the model itself never changes";
    set().antialiasing = 0;
    EXPECT_EQ(labels_of(m.get(), [](LauncherModel *x) { launcher_model_cycle_aa(x); }, launcher_model_aa_label),
              (std::vector<std::string>{"Off", "2x", "4x", "8x"}));
    // A label that never repeats stops at 64.
    set().volume = 0;
    const auto counter = [](const LauncherModel *x) {
        // Static, so that the returned pointer outlives the call. The next call overwrites the
        // text, which is why labels_of has to copy each label as it arrives.
        static char text[16];
        snprintf(text, sizeof text, "%d", x->settings.volume);
        return static_cast<const char *>(text);
    };
    // Adding to the field directly goes round the 0..100 clamp of the volume setter, so the labels
    // run 0, 1, 2 and so on with no repeat. Only the limit on the walk ends it, with 64 labels
    // from 0 to 63.
    EXPECT_EQ(labels_of(m.get(), [](LauncherModel *x) { x->settings.volume += 1; }, counter).size(), 64u);
}

TEST_F(Options, TextureFilterWithAndWithoutAList) {
    static const char *const labels[] = {"Point", "Smooth", "xBR"};
    static const int32_t values[] = {0, 4, 9};
    init();
    // Without a host list the filter is plainly off or on, and a stray 7 counts as on.
    EXPECT_EQ(launcher_model_normalize_texture_filter(m.get(), 7), 1);
    EXPECT_EQ(launcher_model_toggle_texture_filter(m.get()), 1);
    EXPECT_STREQ(launcher_model_texture_filter_label(m.get()), "Bilinear");
    m->texture_filter_labels = labels;
    m->texture_filter_values = values;
    m->texture_filter_count = 3;
    // With a list, the setting holds one of the listed values and not an index. 7 is not among 0,
    // 4 and 9 and becomes the first, while 9 is kept. The toggle steps through the values in list
    // order: 4 to 9, then back to 0.
    EXPECT_EQ(launcher_model_normalize_texture_filter(m.get(), 7), 0);
    EXPECT_EQ(launcher_model_normalize_texture_filter(m.get(), 9), 9);
    set().texture_filter = 4;
    EXPECT_EQ(launcher_model_toggle_texture_filter(m.get()), 9);
    EXPECT_STREQ(launcher_model_texture_filter_label(m.get()), "xBR");
    EXPECT_EQ(launcher_model_toggle_texture_filter(m.get()), 0);
}

TEST_F(Options, InternalResolutionFromTheHostList) {
    static const char *const labels[] = {"Native", "1080p", ""};
    static const int32_t values[] = {1, 1080, 1440};
    d.offers_supersampling = 1;
    d.internal_resolution_labels = labels;
    d.internal_resolution_values = values;
    d.internal_resolution_count = 3;
    s.internal_resolution = 720;
    init();
    EXPECT_EQ(set().internal_resolution, 1) << "a value not listed becomes the first";
    // The setter takes an index while the setting holds the value: index 1 selects 1080p, whereas
    // the stored 1 checked above is the value of Native.
    launcher_model_set_internal_resolution(m.get(), 1);
    EXPECT_STREQ(launcher_model_internal_resolution_label(m.get()), "1080p");
    // Index 3 is one past the end and is refused instead of clamped, so the choice stays at 1.
    launcher_model_set_internal_resolution(m.get(), 3);
    EXPECT_EQ(launcher_model_internal_resolution_index(m.get()), 1);
    // The list depends on the supersampling offer. Once that is withdrawn, the count is 0 and the
    // note is null, although the host arrays are still there.
    m->offers_supersampling = 0;
    EXPECT_EQ(launcher_model_internal_resolution_count(m.get()), 0);
    EXPECT_EQ(launcher_model_internal_resolution_note(m.get()), nullptr);
}

TEST_F(Options, ScreenKindsOfTheProfileOrBuiltIn) {
    d.offers_screen_kind = 1;
    init();
    EXPECT_EQ(launcher_model_screen_kind_count(m.get()), 4);
    set().screen_kind = -2;
    launcher_model_cycle_screen_kind(m.get());
    EXPECT_STREQ(launcher_model_screen_kind_label(m.get()), "CRT");
    launcher_model_set_screen_kind(m.get(), 40);
    EXPECT_STREQ(launcher_model_screen_kind_label(m.get()), "Trinitron");
    // The set of kinds follows the console name: the fixture's console has 4 and this one 5. The
    // name for an index out of range is a real kind, not an empty text.
    d.console_name = "GAME BOY ADVANCE";
    init();
    EXPECT_EQ(launcher_model_screen_kind_count(m.get()), 5);
    EXPECT_STREQ(launcher_model_screen_kind_name(m.get(), 99), "Classic");
}

TEST_F(Options, VsyncForcedOffByTheFirstEnabledFeature) {
    // Features 1 and 2 are enabled and all three force vsync off. Feature 0 must be passed over
    // because it is disabled, and feature 1 must win over 2 because it comes first.
    struct Fake {
        static int32_t count(void *) { return 3; }
        static int32_t get(void *, int32_t i, PalvoLauncherCModFeature *out) {
            snprintf(out->id, sizeof out->id, "feature-%d", i);
            // Just this one feature gets a title. The others leave the field untouched, so they
            // count as untitled only if the caller hands in a cleared struct.
            if (i == 1) snprintf(out->title, sizeof out->title, "Fast Frames");
            out->enabled = i != 0;
            out->forces_vsync_off = 1;
            return 1;
        }
    };
    PalvoLauncherCModProvider provider;
    memset(&provider, 0, sizeof provider);
    provider.feature_count = Fake::count;
    provider.feature_get = Fake::get;
    d.mod_provider = &provider;
    init();
    EXPECT_STREQ(launcher_model_vsync_forced_off_by(m.get()), "Fast Frames");
    // The model reads the provider through the pointer given in d, so the new callback takes
    // effect without another init(). All features are enabled now, but only index 2 forces vsync
    // off.
    provider.feature_get = [](void *, int32_t i, PalvoLauncherCModFeature *out) {
        snprintf(out->id, sizeof out->id, "feature-%d", i);
        out->enabled = 1;
        out->forces_vsync_off = i == 2;
        return int32_t(1);
    };
    EXPECT_STREQ(launcher_model_vsync_forced_off_by(m.get()), "feature-2") << "an untitled feature shows its id";
    // The count still says 3, but with no getter the features cannot be read. The answer is then
    // that nothing forces vsync off.
    provider.feature_get = nullptr;
    EXPECT_EQ(launcher_model_vsync_forced_off_by(m.get()), nullptr);
}

TEST_F(Options, SoundDeviceAndLanguage) {
    static const char *const languages[] = {"English", "Deutsch"};
    d.languages = languages;
    d.language_count = 2;
    s.language = 9;
    init();
    EXPECT_STREQ(launcher_model_language_label(m.get()), "Deutsch");
    launcher_model_cycle_language(m.get());
    EXPECT_STREQ(launcher_model_language_label(m.get()), "English");
    EXPECT_STREQ(launcher_model_audio_device_label(m.get()), "(system default)");
    // 126 bytes plus a two-byte character make 128. Filling the field to 127 bytes would leave
    // half a character at the end, so the name stops at 126.
    const std::string name = std::string(126, 'a') + "\xC3\xA9";  // the last character would not fit whole
    launcher_model_set_audio_device(m.get(), name.c_str());
    EXPECT_EQ(strlen(set().audio_device), 126u);
    // Null is accepted and clears the device, leaving the empty name that stands for the system
    // default.
    launcher_model_set_audio_device(m.get(), nullptr);
    EXPECT_STREQ(set().audio_device, "");
}

// The name from the identity panel is stored without control characters or
// line breaks, and never cut inside a character.
TEST_F(Options, PlayerNameLosesControlsAndLineBreaks) {
    init();
    struct Case {
        const char *typed, *stored;
    } cases[] = {
        {"Ann", "Ann"},
        {"An\nn\r", "Ann"},
        {"\tA\x1b[31mnn", "A[31mnn"},
        {"A\x7fnn", "Ann"},
        {"A\xC2\x85nn\xE2\x80\xA8!", "Ann!"},   // NEL and the line separator
        {"Zo\xC3\xAB \xE2\x98\x85", "Zo\xC3\xAB \xE2\x98\x85"},
    };
    // The filter works on characters, not bytes. The star in the last name ends in byte 85, just
    // like the NEL before it, yet it is kept whole. From an escape sequence only the ESC itself
    // goes; its printable rest, [31m, stays.
    for (const Case &c : cases) {
        launcher_model_set_identity_name(m.get(), c.typed);
        EXPECT_STREQ(set().identity_name, c.stored) << c.typed;
    }
    // 62 bytes plus a three-byte star make 65. The star does not fit whole and is dropped
    // altogether.
    const std::string long_name = std::string(62, 'x') + "\xE2\x98\x85";
    launcher_model_set_identity_name(m.get(), long_name.c_str());
    EXPECT_EQ(std::string(set().identity_name), std::string(62, 'x'));
}

TEST_F(Options, SolarSettersClampAndTrimWhenOffered) {
    init();
    // Not offered yet, so the field keeps its 0; the same call below stores the lower bound, 300.
    launcher_model_set_solar_full_sun(m.get(), 100);
    EXPECT_EQ(set().solar_full_sun, 0);
    m->offers_solar_sensor = 1;
    launcher_model_set_solar_full_sun(m.get(), 100);
    launcher_model_set_solar_manual_step(m.get(), 12);
    launcher_model_set_solar_source(m.get(), 5);
    launcher_model_set_solar_zip(m.get(), " \t10115 \t");
    // The blanks are trimmed before the text is cut to 7 bytes. Cutting first would leave only
    // "de-lo" after the two leading spaces.
    launcher_model_set_solar_country(m.get(), "  de-long-code ");
    EXPECT_EQ(set().solar_full_sun, 300);
    EXPECT_EQ(set().solar_manual_step, 8);
    EXPECT_EQ(set().solar_source, 1);
    EXPECT_STREQ(set().solar_zip, "10115");
    EXPECT_STREQ(set().solar_country, "de-long");
}

// The MSU-1 music and HD pack rows: each switch flips only when the host
// offers it, each folder is kept whole or refused whole (never cut and used),
// and a cleared folder is empty.
TEST_F(Options, MusicAndHdPackSwitchesFollowTheirOfferAndFoldersStayWhole) {
    // Member pointers let one loop body drive both rows. The type of dir fixes the array size, so
    // a row compiles only if its folder field is exactly 512 bytes: 511 for the path and one for
    // the terminator.
    const struct {
        const char *name;
        int32_t PalvoLauncherCGameDescriptor::*offer;
        void (*toggle)(LauncherModel *);
        void (*set_dir)(LauncherModel *, const char *);
        int32_t PalvoLauncherCSettings::*enabled;
        char (PalvoLauncherCSettings::*dir)[512];
    } rows[] = {
        {"msu1", &PalvoLauncherCGameDescriptor::offers_msu1, launcher_model_toggle_msu1, launcher_model_set_msu1_dir, &PalvoLauncherCSettings::msu1_enabled,
         &PalvoLauncherCSettings::msu1_dir},
        {"hdpack", &PalvoLauncherCGameDescriptor::offers_hd_pack, launcher_model_toggle_hdpack, launcher_model_set_hdpack_dir,
         &PalvoLauncherCSettings::hdpack_enabled, &PalvoLauncherCSettings::hdpack_dir},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Changing d has no effect until init() loads it. That call also puts the switch and the
        // folder back to the zeroed values of s before the offered half begins.
        d.*r.offer = 0;
        init();
        r.toggle(m.get());
        EXPECT_EQ(set().*r.enabled, 0) << "not offered: the switch stays off";
        // The folder is a plain setting: kept even while the switch is not offered.
        r.set_dir(m.get(), "/music/Lantern Vale");
        EXPECT_STREQ(set().*r.dir, "/music/Lantern Vale");

        d.*r.offer = 1;
        init();
        r.toggle(m.get());
        EXPECT_EQ(set().*r.enabled, 1);
        r.toggle(m.get());
        EXPECT_EQ(set().*r.enabled, 0);

        // One slash and 510 letters make 511 bytes, the longest path that fits with its
        // terminator. One more letter gives 512 and is refused, leaving this path stored.
        const std::string longest = "/" + std::string(510, 'f');
        r.set_dir(m.get(), longest.c_str());
        EXPECT_EQ(std::string(set().*r.dir), longest) << "511 characters fit";
        // In the second row this also shows that the message left by the first row's refused path
        // is gone.
        EXPECT_STREQ(m->error_text, "");
        const std::string too_long = longest + "g";
        r.set_dir(m.get(), too_long.c_str());
        EXPECT_EQ(std::string(set().*r.dir), longest) << "a folder that does not fit is refused, not cut";
        EXPECT_STREQ(m->error_text, "The path is too long (at most 511 bytes).");
        r.set_dir(m.get(), nullptr);
        EXPECT_STREQ(set().*r.dir, "");
    }
    // The null model is a no-op for each.
    launcher_model_toggle_msu1(nullptr);
    launcher_model_set_msu1_dir(nullptr, "/x");
    launcher_model_toggle_hdpack(nullptr);
    launcher_model_set_hdpack_dir(nullptr, "/x");
}

// Each on/off row flips its own field and no other; a stored value other
// than 0 or 1 counts as on. A row the game does not offer changes nothing.
TEST_F(Options, OnOffTogglesFlipOnlyTheirFieldAndOnlyWhenOffered) {
    using D = PalvoLauncherCGameDescriptor;
    using S = PalvoLauncherCSettings;
    const struct {
        const char *name;
        int32_t D::*offer;  // null: every game has the row
        void (*toggle)(LauncherModel *);
        int32_t S::*field;
    } rows[] = {
        {"widescreen", &D::offers_widescreen, launcher_model_toggle_widescreen, &S::widescreen},
        {"adaptive view", &D::offers_adaptive_view, launcher_model_toggle_adaptive_view, &S::adaptive_view},
        {"affine filter", &D::offers_affine_filter, launcher_model_toggle_affine_filter, &S::affine_filter},
        {"integer scale", &D::offers_integer_scale, launcher_model_toggle_integer_scale, &S::integer_scale},
        {"frame blend", &D::offers_frame_blend, launcher_model_toggle_frame_blend, &S::frame_blend},
        {"automatic quality", &D::offers_automatic_quality, launcher_model_toggle_automatic_quality,
         &S::automatic_quality},
        {"rewind", &D::offers_rewind, launcher_model_toggle_rewind_enabled, &S::rewind_enabled},
        {"frame interp", nullptr, launcher_model_toggle_frame_interp, &S::frame_interp},
        {"spu hq", nullptr, launcher_model_toggle_spu_hq, &S::spu_hq},
        {"skip fmv", nullptr, launcher_model_toggle_skip_fmv, &S::skip_fmv},
        {"turbo loads", nullptr, [](LauncherModel *x) { launcher_model_toggle_turbo_loads(x); }, &S::turbo_loads},
    };
    const struct {
        int from, to;
    } flips[] = {{0, 1}, {1, 0}, {5, 0}, {-1, 0}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // A null member pointer marks a row without an offer flag, so the half that checks a
        // withheld row is skipped for it.
        if (r.offer) {
            d.*r.offer = 0;
            init();
            // The whole struct is compared, so a withheld row may not even tidy a stray 5 into 0
            // or 1.
            for (const int from : {0, 1, 5}) {
                set().*r.field = from;
                EXPECT_TRUE(keeps_settings([&] { r.toggle(m.get()); })) << "not offered, from " << from;
            }
            d.*r.offer = 1;
        }
        init();
        for (const auto &f : flips) {
            set().*r.field = f.from;
            // The snapshot is taken with the start value already planted. After the flip that
            // field is put back by hand, so whatever still differs must be another setting the
            // toggle touched.
            PalvoLauncherCSettings before;
            memcpy(&before, &set(), sizeof before);
            r.toggle(m.get());
            EXPECT_EQ(set().*r.field, f.to) << "from " << f.from;
            set().*r.field = f.from;
            EXPECT_EQ(memcmp(&before, &set(), sizeof before), 0) << "another setting changed, from " << f.from;
        }
        // d lives through the whole loop. Withdrawing the offer again means each row is tested
        // with no other row offered.
        if (r.offer) d.*r.offer = 0;
    }
    init();
    set().turbo_loads = 0;
    EXPECT_EQ(launcher_model_toggle_turbo_loads(m.get()), 1) << "the new value is returned";
    EXPECT_EQ(launcher_model_toggle_turbo_loads(m.get()), 0);
    EXPECT_EQ(launcher_model_toggle_turbo_loads(nullptr), 0);
}

// Two flags make the scaling filter; a file that sets both means Sharp.
TEST_F(Options, ScalingFilterCyclesNearestLinearSharpOnlyWhenOffered) {
    d.offers_sharp_scaling = 1;
    init();
    struct Case {
        int linear, sharp;
        const char *label;
        int next_linear, next_sharp;
        const char *next_label;
    } cases[] = {
        {0, 0, "Nearest", 1, 0, "Linear"},
        {1, 0, "Linear", 0, 1, "Sharp fractional"},
        {0, 1, "Sharp fractional", 0, 0, "Nearest"},
        {1, 1, "Sharp fractional", 0, 0, "Nearest"},
    };
    // Both flags set is read as Sharp, so one press from there clears both and gives Nearest, just
    // as from sharp alone.
    for (const Case &c : cases) {
        set().linear_filtering = c.linear;
        set().sharp_scaling = c.sharp;
        EXPECT_STREQ(launcher_model_scaling_filter_label(m.get()), c.label) << c.linear << c.sharp;
        launcher_model_cycle_scaling_filter(m.get());
        EXPECT_EQ(set().linear_filtering, c.next_linear) << c.linear << c.sharp;
        EXPECT_EQ(set().sharp_scaling, c.next_sharp) << c.linear << c.sharp;
        EXPECT_STREQ(launcher_model_scaling_filter_label(m.get()), c.next_label) << c.linear << c.sharp;
    }
    set().linear_filtering = set().sharp_scaling = 0;
    EXPECT_EQ(labels_of(m.get(), launcher_model_cycle_scaling_filter, launcher_model_scaling_filter_label),
              (std::vector<std::string>{"Nearest", "Linear", "Sharp fractional"}));

    // The plain filter switch turns Sharp off when it turns Linear on.
    set().sharp_scaling = 1;
    // Sharp wins when both flags are set, so without clearing it the switch to Linear would not
    // show.
    launcher_model_toggle_filter(m.get());
    EXPECT_EQ(set().linear_filtering, 1);
    EXPECT_EQ(set().sharp_scaling, 0);
    launcher_model_toggle_filter(m.get());
    EXPECT_STREQ(launcher_model_scaling_filter_label(m.get()), "Nearest");

    d.offers_sharp_scaling = 0;
    init();
    // Here the flags must come through unchanged, even the pair with both set, which is not tidied
    // up.
    for (const Case &c : cases) {
        set().linear_filtering = c.linear;
        set().sharp_scaling = c.sharp;
        EXPECT_TRUE(keeps_settings([&] { launcher_model_cycle_scaling_filter(m.get()); })) << c.linear << c.sharp;
    }
}

// The cells step from the stored count, 0 standing for 8, and stay in 1..16
// whatever the step; a console without the cells keeps its value.
TEST_F(Options, WidescreenCellsStepWithinTheirRangeOnlyOnConsolesWithCells) {
    d.console_name = "SEGA GENESIS";
    init();
    struct Case {
        int from, delta, to;
    } cases[] = {
        {0, 1, 9},    {0, -1, 7},   {0, 0, 8},  {8, 1, 9},        {16, 1, 16},     {1, -1, 1},
        {3, 100, 16}, {40, -1, 16}, {-5, 1, 1}, {3, INT_MAX, 16}, {3, INT_MIN, 1},
    };
    // The step is added first and the sum clamped: 40 - 1 = 39 gives 16, not 15. 3 + INT_MAX does
    // not fit in an int, so the sum must not wrap to a negative number and end up at 1.
    for (const Case &c : cases) {
        set().ws_cells = c.from;
        EXPECT_EQ(launcher_model_ws_cells_delta(m.get(), c.delta), c.to) << c.from << " + " << c.delta;
        EXPECT_EQ(set().ws_cells, c.to) << c.from << " + " << c.delta;
        EXPECT_EQ(launcher_model_ws_cells_label(m.get()), std::to_string(c.to) + " cells");
    }
    set().ws_cells = 0;
    EXPECT_STREQ(launcher_model_ws_cells_label(m.get()), "8 cells");
    set().ws_cells = 40;
    EXPECT_STREQ(launcher_model_ws_cells_label(m.get()), "16 cells");
    EXPECT_STREQ(launcher_model_ws_cells_label(nullptr), "8 cells");
    EXPECT_EQ(launcher_model_ws_cells_delta(nullptr, 1), 0);

    d.console_name = "NINTENDO DS";
    init();
    set().ws_cells = 5;
    // Starts at -1 so that the 0 checked below must have come from the call.
    int result = -1;
    EXPECT_TRUE(keeps_settings([&] { result = launcher_model_ws_cells_delta(m.get(), 1); }));
    EXPECT_EQ(result, 0) << "not offered";
}

// The render-pipeline rows belong to the OpenGL renderer (index 1) of a game
// that offers them; their sub-rows work only while the render thread is on.
TEST_F(Options, RenderPipelineRowsNeedTheOfferTheOpenGlRendererAndTheThread) {
    struct Case {
        int offered, renderer, thread;
        int shown, children;
    } cases[] = {
        {0, 1, 1, 0, 0}, {1, 0, 1, 0, 0}, {1, 2, 1, 0, 0}, {1, -1, 1, 0, 0},
        {1, 1, 0, 1, 0}, {1, 1, 1, 1, 1}, {1, 1, 3, 1, 1},
    };
    // The renderer and thread are planted after init(), which would otherwise replace them. The
    // row itself shows with the thread off (1, 1, 0 gives 1 and 0); a thread value of 3 counts as
    // on.
    for (const Case &c : cases) {
        d.offers_render_pipeline = c.offered;
        init();
        set().renderer_index = c.renderer;
        set().render_thread = c.thread;
        EXPECT_EQ(launcher_model_render_pipeline_offered(m.get()), c.shown)
            << c.offered << " " << c.renderer << " " << c.thread;
        EXPECT_EQ(launcher_model_render_pipeline_children_enabled(m.get()), c.children)
            << c.offered << " " << c.renderer << " " << c.thread;
    }
    EXPECT_EQ(launcher_model_render_pipeline_offered(nullptr), 0);
    EXPECT_EQ(launcher_model_render_pipeline_children_enabled(nullptr), 0);
}

// Fullscreen holds 0..2 whatever is asked; the toggle goes from either
// fullscreen kind to a window and from a window to Borderless.
TEST_F(Options, FullscreenSetLabelAndToggle) {
    init();
    struct Case {
        int asked, stored;
        const char *label;
        int toggled;
        const char *toggled_label;
    } cases[] = {
        {0, 0, "Off", 1, "Borderless"},        {1, 1, "Borderless", 0, "Off"}, {2, 2, "Exclusive", 0, "Off"},
        {-4, 0, "Off", 1, "Borderless"},       {9, 2, "Exclusive", 0, "Off"},  {INT_MIN, 0, "Off", 1, "Borderless"},
        {INT_MAX, 2, "Exclusive", 0, "Off"},
    };
    // Each case sets, then toggles what was stored: 9 is held as 2 and toggles to 0, while -4 is
    // held as 0 and toggles to 1. INT_MIN and INT_MAX check the clamp at the ends of the int
    // range.
    for (const Case &c : cases) {
        launcher_model_set_fullscreen(m.get(), c.asked);
        EXPECT_EQ(set().fullscreen, c.stored) << c.asked;
        EXPECT_STREQ(launcher_model_fullscreen_label(m.get()), c.label) << c.asked;
        EXPECT_EQ(launcher_model_toggle_fullscreen(m.get()), c.toggled) << c.asked;
        EXPECT_EQ(set().fullscreen, c.toggled) << c.asked;
        EXPECT_STREQ(launcher_model_fullscreen_label(m.get()), c.toggled_label) << c.asked;
    }
    // A stored value out of range (a hand-edited file) is named as its clamp.
    set().fullscreen = 7;
    EXPECT_STREQ(launcher_model_fullscreen_label(m.get()), "Exclusive");
    set().fullscreen = -1;
    EXPECT_STREQ(launcher_model_fullscreen_label(m.get()), "Off");
    set().fullscreen = 0;
    // Cycling from a window passes through both fullscreen kinds, while the toggle above never
    // chooses Exclusive.
    EXPECT_EQ(press(m.get(), [](LauncherModel *x) { launcher_model_cycle_fullscreen(x); },
                    launcher_model_fullscreen_label, 3),
              (std::vector<std::string>{"Borderless", "Exclusive", "Off"}));
    launcher_model_set_fullscreen(nullptr, 1);
    EXPECT_EQ(launcher_model_toggle_fullscreen(nullptr), 0);
    EXPECT_STREQ(launcher_model_fullscreen_label(nullptr), "Off");
}
