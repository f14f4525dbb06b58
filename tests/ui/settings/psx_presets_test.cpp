// The PlayStation picture presets against a provider that keeps option
// values, and the routing of runtime options to the settings cards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/launcher_model.h"
#include "model/model_options.h"
#include "ui/settings/psx_presets.h"
#include "ui/settings/psx_settings_pages.h"

namespace {

// The fixture fills this by position, as key, value, kind, choices, read_only, so reordering the
// fields would change the meaning of its tables.
struct Option {
    std::string key, value;
    int kind = 1;  // choice
    std::vector<std::string> choices;
    bool read_only = false;
};

struct Feature {
    std::string package, id;
    bool enabled = true;
    std::vector<Option> options;
};

// A provider whose features keep their options and switches.
struct KeptProvider {
    std::vector<Feature> features;
    int refuse_after = -1;  // writes answered 1 before refusing, -1 never
    std::vector<std::string> log;
    // The C callback table handed to the launcher. Its user_data points back at this object, so a
    // copied or moved provider would still call into the old one.
    PalvoLauncherCModProvider table;

    // Lambdas without captures convert to the plain function pointers the table needs, and each
    // gets its provider back through self(u). The memset leaves callbacks that are not assigned
    // here null.
    KeptProvider() {
        std::memset(&table, 0, sizeof table);
        table.user_data = this;
        table.feature_count = [](void *u) { return int32_t(self(u)->features.size()); };
        // Has no range check of its own, so i must lie between 0 and feature_count - 1. Text
        // longer than the output field is cut by snprintf.
        table.feature_get = [](void *u, int32_t i, PalvoLauncherCModFeature *out) {
            const Feature &f = self(u)->features[size_t(i)];
            std::snprintf(out->package_id, sizeof out->package_id, "%s", f.package.c_str());
            std::snprintf(out->id, sizeof out->id, "%s", f.id.c_str());
            std::snprintf(out->title, sizeof out->title, "%s", f.id.c_str());
            out->enabled = f.enabled;
            out->option_count = int32_t(f.options.size());
            return int32_t(1);
        };
        // Answers 0 for an unknown feature or an index out of range, and 1 once the entry is
        // filled. The value is read from the kept option, so an earlier feature_set_option shows
        // up here.
        table.feature_option_get = [](void *u, const char *p, const char *f, int32_t i, PalvoLauncherCModOption *out) {
            Feature *feature = self(u)->find(p, f);
            if (!feature || i < 0 || size_t(i) >= feature->options.size()) return int32_t(0);
            const Option &o = feature->options[size_t(i)];
            std::snprintf(out->key, sizeof out->key, "%s", o.key.c_str());
            std::snprintf(out->value, sizeof out->value, "%s", o.value.c_str());
            out->kind = o.kind;
            out->choice_count = int32_t(o.choices.size());
            out->read_only = o.read_only;
            return int32_t(1);
        };
        // Choices are looked up by option key and then by index. An option with an empty list,
        // such as "video.bloom", answers 0 for every index.
        table.feature_option_choice = [](void *u, const char *p, const char *f, const char *key, int32_t i,
                                         PalvoLauncherCModChoice *out) {
            Option *o = self(u)->option(p, f, key);
            if (!o || i < 0 || size_t(i) >= o->choices.size()) return int32_t(0);
            std::snprintf(out->value, sizeof out->value, "%s", o->choices[size_t(i)].c_str());
            return int32_t(1);
        };
        table.feature_set_option = [](void *u, const char *p, const char *f, const char *key, const char *value) {
            KeptProvider *k = self(u);
            // The permission is asked before anything is logged or stored, so log holds accepted
            // writes only, in the order they came.
            if (!k->write()) return int32_t(0);
            k->log.push_back(std::string(key) + "=" + value);
            // A key that is not found is still logged and answered with 1, but nothing is stored.
            if (Option *o = k->option(p, f, key)) o->value = value;
            return int32_t(1);
        };
        table.feature_enable = [](void *u, const char *p, const char *f, int32_t on) {
            KeptProvider *k = self(u);
            if (!k->write()) return int32_t(0);
            // Switches share the log with option writes, in another form: "crt-filter off" against
            // "smoothing=smooth".
            k->log.push_back(std::string(f) + (on ? " on" : " off"));
            if (Feature *feature = k->find(p, f)) feature->enabled = on != 0;
            return int32_t(1);
        };
        table.last_error = [](void *) { return "The provider said no."; };
    }
    static KeptProvider *self(void *u) { return static_cast<KeptProvider *>(u); }
    bool write() { return refuse_after < 0 || refuse_after-- > 0; }
    // Returns a pointer into features, so callers can change the kept entry in place. It is valid
    // only until the vector is reassigned or cleared.
    Feature *find(const char *p, const char *f) {
        for (Feature &x : features)
            if (x.package == p && x.id == f) return &x;
        return nullptr;
    }
    Option *option(const char *p, const char *f, const char *key) {
        Feature *feature = find(p, f);
        if (!feature) return nullptr;
        for (Option &o : feature->options)
            if (o.key == key) return &o;
        return nullptr;
    }
};

struct PicturePresets : ::testing::Test {
    KeptProvider provider;
    PalvoLauncherCGameDescriptor d;
    PalvoLauncherCSettings s;
    std::unique_ptr<LauncherModel> m = std::make_unique<LauncherModel>();
    // The first label also contains "OpenGL", so a search for that word anywhere in a label would
    // stop at index 0. The Best preset is expected to end at index 2.
    const char *const renderers[3] = {"Automatic (OpenGL preferred)", "Software", "OpenGL 4.3"};

    PicturePresets() {
        // The starting state differs from Best on purpose: image filtering is off, the CRT filter
        // is on and dithering is "on" instead of "fine". Applying the preset therefore has to
        // change each of them.
        provider.features = {
            {"psx.enhancement.image-filtering", "image-filtering", false,
             {{"smoothing", "sharp", 1, {"sharp", "smooth"}},
              {"texture_filtering", "nearest", 1, {"nearest", "bilinear"}},
              {"fmv_filtering", "nearest", 1, {"nearest", "bilinear"}}}},  // lacks "bicubic"
            {"psx.runtime.settings", "display", true,
             {{"video.geometry_correction", "false", 0, {}},
              {"video.dithering", "on", 1, {"on", "fine", "off"}},
              {"video.bloom", "3", 2, {}, true}}},
            {"psx.enhancement.crt-filter", "crt-filter", true, {}},
        };
        std::memset(&d, 0, sizeof d);
        std::memset(&s, 0, sizeof s);
        d.console_name = "PLAYSTATION";
        d.offers_renderer = 1;
        d.renderer_labels = renderers;
        d.renderer_count = 3;
        d.offers_frame_interp = 1;
        d.mod_provider = &provider.table;
    }
    // A verified disc, as the mods may change only then.
    void init() {
        // The model fields below are set by hand after the model is initialised, so no disc image
        // named game.cue has to exist.
        launcher_model_init(m.get(), &s, &d, "");
        m->rom_set = 1;
        std::snprintf(m->rom_path, sizeof m->rom_path, "game.cue");
        m->disc_check.verdict = 1;
    }
};

TEST_F(PicturePresets, RowsNeedAWritableOptionWithBothValues) {
    init();
    PalvoLauncherCModFeature f;
    PalvoLauncherCModOption o;
    // The last two values are the Faithful and the Best one, in that order. Both must be among the
    // option's choices: "sharp" and "smooth" are, whereas the next row asks for "bicubic" where
    // only "nearest" and "bilinear" are offered.
    const PsxPresetValue smoothing = {"psx.enhancement.image-filtering", "image-filtering", "smoothing", "sharp", "smooth"};
    const PsxPresetValue fmv = {"psx.enhancement.image-filtering", "image-filtering", "fmv_filtering", "nearest", "bicubic"};
    const PsxPresetValue bloom = {"psx.runtime.settings", nullptr, "video.bloom", "0", "0"};
    const PsxPresetValue missing = {"psx.runtime.settings", nullptr, "video.texture_lod", "off", "mipmap"};
    EXPECT_TRUE(psx_preset_entry(m.get(), smoothing, &f, &o));
    EXPECT_FALSE(psx_preset_entry(m.get(), fmv, &f, &o)) << "a choice without the Best value";
    EXPECT_FALSE(psx_preset_entry(m.get(), bloom, &f, &o)) << "read-only";
    EXPECT_FALSE(psx_preset_entry(m.get(), missing, &f, &o));
}

TEST_F(PicturePresets, BestThenFaithfulReadBackAsTheirNames) {
    init();
    ASSERT_TRUE(psx_preset_available(m.get()));
    EXPECT_STREQ(psx_current_preset(m.get()), "Custom") << "the renderer is not the OpenGL one yet";
    // Both start at 1 so that the zeros expected below prove the preset wrote them; after init
    // they could already have been 0.
    m->settings.widescreen = 1;
    m->settings.frame_interp = 1;
    // True applies Best and false applies Faithful. The name is not taken from this call alone:
    // psx_current_preset compares the present state, so one changed setting, such as
    // display_aspect below, turns it into "Custom".
    psx_apply_preset(m.get(), true);
    EXPECT_STREQ(psx_current_preset(m.get()), "Best");
    EXPECT_EQ(m->settings.renderer_index, 2) << "the OpenGL renderer, chosen by its name";
    EXPECT_EQ(m->settings.widescreen, 0);
    EXPECT_EQ(m->settings.frame_interp, 0);
    EXPECT_EQ(provider.option("psx.runtime.settings", "display", "video.dithering")->value, "fine");
    EXPECT_EQ(provider.option("psx.enhancement.image-filtering", "image-filtering", "fmv_filtering")->value, "nearest")
        << "the unusable row is left alone";
    EXPECT_TRUE(provider.find("psx.enhancement.image-filtering", "image-filtering")->enabled);
    EXPECT_FALSE(provider.find("psx.enhancement.crt-filter", "crt-filter")->enabled);
    psx_apply_preset(m.get(), false);
    EXPECT_STREQ(psx_current_preset(m.get()), "Faithful");
    m->settings.display_aspect = 1;
    EXPECT_STREQ(psx_current_preset(m.get()), "Custom");
}

TEST_F(PicturePresets, ModelResolutionListSelectsTheHeight) {
    // Static because the descriptor keeps pointers to these arrays and belongs to the fixture,
    // which outlives the test body. Labels and values are matched by index, so "1080p" stands for
    // 1080.
    static const char *const labels[] = {"Native", "720p", "1080p"};
    static const int32_t values[] = {1, 720, 1080};
    d.offers_supersampling = 1;
    d.internal_resolution_labels = labels;
    d.internal_resolution_values = values;
    d.internal_resolution_count = 3;
    // Without provider features, the resolution list alone has to make the presets available.
    provider.features.clear();
    init();
    ASSERT_TRUE(psx_preset_available(m.get())) << "both heights listed: available without provider rows";
    psx_apply_preset(m.get(), true);
    EXPECT_EQ(m->settings.internal_resolution, 1080);
    EXPECT_STREQ(psx_current_preset(m.get()), "Best");
    launcher_model_set_internal_resolution(m.get(), 1);
    EXPECT_STREQ(psx_current_preset(m.get()), "Custom");
}

TEST_F(PicturePresets, ARefusedWriteStopsThePresetWithTheProvidersError) {
    // One write is accepted, so "smoothing" goes through and the next is refused. The log must end
    // there, which shows that the preset stops instead of trying its other rows.
    provider.refuse_after = 1;
    init();
    // A marker: Best would set this to 0. It stays 1 because the provider's writes come before the
    // launcher's own settings, and a refusal ends the preset between the two.
    m->settings.widescreen = 1;
    psx_apply_preset(m.get(), true);
    EXPECT_EQ(provider.log, (std::vector<std::string>{"smoothing=smooth"}));
    EXPECT_STREQ(m->mod_status, "The provider said no.");
    EXPECT_EQ(m->settings.widescreen, 1) << "the launcher's own settings stay when the provider refused";
}

TEST_F(PicturePresets, UnavailableWithoutProviderOrOffers) {
    d.mod_provider = nullptr;
    init();
    EXPECT_FALSE(psx_preset_available(m.get()));
    EXPECT_STREQ(psx_current_preset(m.get()), "Custom");
    // Must do nothing when the presets are unavailable; had it run, renderer_index would be 2
    // instead of 0.
    psx_apply_preset(m.get(), true);
    EXPECT_EQ(m->settings.renderer_index, 0);
    d.mod_provider = &provider.table;
    // The provider is back and only this offer is withdrawn, so one missing offer is enough to
    // make the presets unavailable.
    d.offers_frame_interp = 0;
    init();
    EXPECT_FALSE(psx_preset_available(m.get()));
}

// The same key can land on different cards: "video.pgxp_depth" goes to "PGXP tuning" with the flag
// set and to "Display" without it. The feature matters too, since "pgxp" takes even the key
// "anything" to its own card, while the "general" rows are split by key among Audio, Input and
// System.
TEST(PsxCards, RuntimeOptionsGoToTheirCardByKey) {
    struct Case {
        const char *feature, *key;
        bool pgxp;
        const char *card;
    } cases[] = {
        {"pgxp", "anything", true, "PGXP"},
        {"display", "video.pgxp_depth", true, "PGXP tuning"},
        {"display", "video.pgxp_depth", false, "Display"},
        {"general", "audio.reverb", false, "Audio"},
        {"general", "controller.rumble", false, "Input"},
        {"display", "video.perspective_texturing", false, "Picture"},
        {"general", "video.fast_boot", false, "System"},
        {"general", "memcard.autosave", false, "System"},
        {"display", "video.dithering", false, "Image"},
        {"display", "video.scanline_glow", false, "Effects"},
    };
    for (const Case &c : cases) EXPECT_STREQ(psx_option_card(c.feature, c.key, c.pgxp), c.card) << c.key;
}

}  // namespace
