// Ready-made mods for the fake provider: a feature with an editor of every
// kind, a feature that needs files, installed packages with versions and
// links, and a package with an option of every kind. The window tests name them in the test host's file;
// the page tests build them directly.
#ifndef PALVO_TEST_FAKE_MOD_FIXTURES_H
#define PALVO_TEST_FAKE_MOD_FIXTURES_H

#include <stdint.h>

#include <string>

#include "core/api/palvo_launcher_api.h"
#include "fake_mod_provider.h"

namespace fake_mods {

inline void add_option(FakeModScenario &s, const char *package, const char *feature, PalvoLauncherCModOption o,
                       std::vector<PalvoLauncherCModChoice> choices = {}) {
    o.choice_count = int32_t(choices.size());
    s.options.push_back({package, feature, o, std::move(choices)});
}

inline PalvoLauncherCModOption number(const char *key, const char *label, const char *value, int64_t min, int64_t max,
                                      int64_t step) {
    PalvoLauncherCModOption o = FakeModProvider::option(key, 2, label, value);
    o.min = min;
    o.max = max;
    o.step = step;
    return o;
}

inline PalvoLauncherCModOption grouped(PalvoLauncherCModOption o, const char *group, const char *description = "") {
    FakeModProvider::put(o.group, group);
    FakeModProvider::put(o.description, description);
    return o;
}

// "fake.editors" / "all-kinds" ("Every Editor"): an on/off, a choice, two
// texts (one with a browse spec), a binding, a read-only number, a number
// field and a slider, and two files with paths chosen (an optional file or
// folder and a required folder); "fake.editors" /
// "numbers": boundary numbers, a slider and a scaled slider;
// "psx.audio.low-latency" / "low-latency-audio" with its audio buffer. Texts
// hold "%s%n" and "###x", which must show as they stand.
inline void add_editors(FakeModScenario &s) {
    const char *P = "fake.editors", *F = "all-kinds", *N = "numbers";
    PalvoLauncherCModFeature f = FakeModProvider::feature(P, F, "Every Editor");
    FakeModProvider::put(f.category, "Editors");
    FakeModProvider::put(f.package_title, "Editor Pack");
    FakeModProvider::put(f.version, "2.0.0");
    FakeModProvider::put(f.description, "Shows an editor of every kind. Literal: %s%n ###x");
    s.features.push_back(f);
    add_option(s, P, F, grouped(FakeModProvider::option("sharp", 0, "Sharp pixels", "true"), "Switches", "Draw pixels sharp."));
    add_option(s, P, F, grouped(FakeModProvider::option("palette", 1, "Palette %s%n", "warm"), "Switches"),
               {FakeModProvider::choice("warm", "Warm"), FakeModProvider::choice("cool", "Cool ###x"),
                FakeModProvider::choice("mono", "")});
    add_option(s, P, F, grouped(FakeModProvider::option("name", 3, "Save name", "slot-a"), "Text"));
    add_option(s, P, F, grouped(FakeModProvider::option("script", 3, "Script file", ""), "Text"));
    s.text_paths.push_back({P, F, "script", "Lua scripts", {"*.lua"}});
    PalvoLauncherCModOption hotkey = FakeModProvider::option("hotkey", 4, "Hotkey", "key:4,mouse:3");
    FakeModProvider::put(hotkey.default_value, "key:5");
    hotkey.allow_wheel = 1;
    add_option(s, P, F, grouped(hotkey, "Keys"));
    PalvoLauncherCModOption locked = number("locked", "Locked", "5", 0, 9, 1);
    locked.read_only = 1;
    add_option(s, P, F, grouped(locked, "Keys", "Cannot be changed."));
    add_option(s, P, F, grouped(number("frames", "Frame skip", "1", 0, 4, 1), "Numbers"));
    PalvoLauncherCModOption zoom = number("zoom", "Zoom", "2", 1, 8, 1);
    zoom.slider = 1;
    add_option(s, P, F, grouped(zoom, "Numbers"));
    // Files with a path chosen: every button of the Files section shows.
    PalvoLauncherCModResource art = FakeModProvider::resource("art", "Cover art", "file-or-directory", 0);
    FakeModProvider::put(art.path, "/art/cover.png");
    FakeModProvider::put(art.status, "Verified");
    art.valid = 1;
    s.resources.push_back({P, F, art});
    PalvoLauncherCModResource tracks = FakeModProvider::resource("tracks", "Music folder", "folder", 1);
    FakeModProvider::put(tracks.path, "/music");
    FakeModProvider::put(tracks.description, "The folder of the remixed tracks.");
    s.resources.push_back({P, F, tracks});

    PalvoLauncherCModFeature numbers = FakeModProvider::feature(P, N, "Number Editors");
    FakeModProvider::put(numbers.category, "Editors");
    FakeModProvider::put(numbers.package_title, "Editor Pack");
    s.features.push_back(numbers);
    add_option(s, P, N, number("count", "Count", "50", 0, 100, 10));
    add_option(s, P, N, number("wide", "Whole range", "0", INT64_MIN, INT64_MAX, 1));
    add_option(s, P, N, number("top", "Near the top", "9223372036854775800", 9223372036854775800, INT64_MAX, 10));
    PalvoLauncherCModOption level = number("level", "Level", "3", 0, 10, 1);
    level.slider = 1;
    add_option(s, P, N, level);
    PalvoLauncherCModOption gamma = number("gamma", "Gamma", "100", 50, 300, 1);
    gamma.slider = 1;
    gamma.scale = 100;
    add_option(s, P, N, gamma);

    PalvoLauncherCModFeature audio = FakeModProvider::feature("psx.audio.low-latency", "low-latency-audio", "Low-latency audio");
    FakeModProvider::put(audio.category, "Editors");
    s.features.push_back(audio);
    add_option(s, "psx.audio.low-latency", "low-latency-audio", number("target_ms", "Audio buffer", "70", 20, 180, 5));
}

// "fake.files" / "needs-files", off: two required files (a data file and a
// music folder) and an optional file or folder. Commits refuse while it is
// on and a required file is missing.
inline void add_files(FakeModScenario &s) {
    PalvoLauncherCModFeature f = FakeModProvider::feature("fake.files", "needs-files", "Needs Files", 0);
    FakeModProvider::put(f.category, "Files");
    s.features.push_back(f);
    PalvoLauncherCModResource data = FakeModProvider::resource("data", "Game data", "file", 1);
    FakeModProvider::put(data.patterns, ",*.bin,,*.dat,");
    FakeModProvider::put(data.filter, "Data files");
    FakeModProvider::put(data.description, "The data file of the other game.");
    s.resources.push_back({"fake.files", "needs-files", data});
    s.resources.push_back({"fake.files", "needs-files", FakeModProvider::resource("music", "Music folder", "folder", 1)});
    s.resources.push_back(
        {"fake.files", "needs-files", FakeModProvider::resource("extra", "Extra content", "file-or-directory", 0)});
    s.commit_needs_files = true;
}

// Two installed packages: "fake.alpha" with two versions, author links, a
// licence and a source, removable; "fake.beta" with a problem and two
// versions of its own.
inline void add_packages(FakeModScenario &s) {
    PalvoLauncherCModPackage alpha = FakeModProvider::package("fake.alpha", "Alpha Pack", "1.2.0");
    FakeModProvider::put(alpha.author, "Ann and Bob");
    FakeModProvider::put(alpha.author_links[0].name, "Bob");
    FakeModProvider::put(alpha.author_links[0].url, "https://example.org/bob");
    FakeModProvider::put(alpha.author_links[1].name, "Ann");
    FakeModProvider::put(alpha.author_links[1].url, "https://example.org/ann");
    alpha.author_link_count = 2;
    FakeModProvider::put(alpha.description, "Sharper sprites and a remixed title theme.");
    FakeModProvider::put(alpha.license, "MIT");
    FakeModProvider::put(alpha.source_url, "https://example.org/alpha");
    alpha.removable = 1;
    alpha.enabled = 1;
    s.packages.push_back(alpha);
    PalvoLauncherCModPackage beta = FakeModProvider::package("fake.beta", "Beta Pack", "0.3.0");
    FakeModProvider::put(beta.status, "Needs a newer launcher.");
    beta.attention = 1;
    s.packages.push_back(beta);
    PalvoLauncherCModVersion v;
    std::memset(&v, 0, sizeof v);
    FakeModProvider::put(v.version, "1.1.0");
    s.versions.push_back({"fake.alpha", v});
    FakeModProvider::put(v.version, "1.2.0");
    v.current = 1;
    s.versions.push_back({"fake.alpha", v});
    FakeModProvider::put(v.version, "0.3.0");
    s.versions.push_back({"fake.beta", v});
    FakeModProvider::put(v.version, "0.2.0");
    v.current = 0;
    s.versions.push_back({"fake.beta", v});
}

// "fake.tuning" ("Tuning Pack"), an installed package with an option of
// every kind (on/off, choice, number field, slider, text with a browse spec
// and binding). A provider shows package options only when it has no
// features (the scenario's packages_only).
inline void add_package_editors(FakeModScenario &s) {
    const char *P = "fake.tuning";
    PalvoLauncherCModPackage tuning = FakeModProvider::package(P, "Tuning Pack", "1.0.0");
    FakeModProvider::put(tuning.description, "Options of every kind for a package.");
    tuning.enabled = 1;
    s.packages.push_back(tuning);
    add_option(s, P, "", grouped(FakeModProvider::option("crt", 0, "CRT look", "false"), "Look"));
    add_option(s, P, "", grouped(FakeModProvider::option("tint", 1, "Tint", "none"), "Look"),
               {FakeModProvider::choice("none", "None"), FakeModProvider::choice("amber", "Amber")});
    add_option(s, P, "", grouped(number("speed", "Speed", "3", 1, 5, 1), "Play"));
    PalvoLauncherCModOption volume = number("volume", "Volume", "50", 0, 100, 5);
    volume.slider = 1;
    add_option(s, P, "", grouped(volume, "Play"));
    add_option(s, P, "", grouped(FakeModProvider::option("patch", 3, "Patch file", ""), "Files"));
    s.text_paths.push_back({P, "", "patch", "Patch files", {"*.ips"}});
    PalvoLauncherCModOption turbo = FakeModProvider::option("turbo", 4, "Turbo key", "key:44");
    FakeModProvider::put(turbo.default_value, "none");
    add_option(s, P, "", grouped(turbo, "Keys"));
}

// Registers the scenario's browse specs for the provider, as a host does
// before the window runs (undone with palvo_launcher_unregister_mod_text_paths).
inline void register_text_paths(const FakeModScenario &s, const PalvoLauncherCModProvider *provider) {
    for (const FakeModTextPath &path : s.text_paths) {
        PalvoLauncherCModTextPath spec;
        std::memset(&spec, 0, sizeof spec);
        FakeModProvider::put(spec.label, path.label);
        for (const std::string &pattern : path.patterns) FakeModProvider::put(spec.patterns[spec.count++], pattern);
        palvo_launcher_register_mod_text_path_v1(provider, path.package.c_str(), path.feature.c_str(), path.key.c_str(),
                                                 &spec);
    }
}

// Adds the fixture of that name; false for an unknown name.
inline bool add_fixture(FakeModScenario &s, const std::string &name) {
    if (name == "editors") add_editors(s);
    else if (name == "files") add_files(s);
    else if (name == "packages") add_packages(s);
    else if (name == "package-editors") add_package_editors(s);
    else return false;
    return true;
}

}  // namespace fake_mods

#endif
