// The option editors drawn without a window: each kind writes through the
// provider's slot with the value a player's input gives, at the ends of its
// range too.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "drawn_text.h"
#include "item_report.h"
#include "launcher_look.h"
#include "mod_page_bench.h"
#include "model/model_capture.h"
#include "model/mod_records.h"
#include "ui/mods/mod_option_editors.h"
#include "ui/settings/capture_events.h"
#include "ui/settings/settings_rows.h"

namespace {

const char kPackage[] = "fake.editors";

// The audio buffer is its own package's feature; every other editor is in
// the editors package.
std::string package_of(const std::string &feature) {
    return feature == "low-latency-audio" ? "psx.audio.low-latency" : kPackage;
}

FakeModScenario editors() {
    FakeModScenario s;
    fake_mods::add_editors(s);
    return s;
}

// One option of the editors fixture, drawn alone at the top of the window.
class Editor {
  public:
    Editor(ModPageBench &bench, const char *feature, const char *key) : b_(bench), feature_(feature), key_(key) {
        show();
        b_.frames(2);
    }
    // Draws the editor from the next frame on.
    void show() {
        b_.draw([this] {
            PalvoLauncherCModFeature f = *b_.fake.find_feature(package_of(feature_).c_str(), feature_);
            PalvoLauncherCModOption o = b_.fake.find_option(package_of(feature_).c_str(), feature_, key_)->option;
            draw_mod_feature_option(b_.model.get(), &f, &o);
            rect_ = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        });
    }
    // The control's box: the last 230 units of the first row.
    ImVec2 control(float from_left) const { return ImVec2(rect_.Max.x - 230.0f + from_left, row_y()); }
    ImVec2 from_right(float x) const { return ImVec2(rect_.Max.x - x, row_y()); }
    ImVec2 at(float x) const { return ImVec2(rect_.Min.x + x, row_y()); }
    float row_y() const { return rect_.Min.y + ImGui::GetFrameHeight() * 0.5f; }
    std::string value() const { return b_.fake.find_option(package_of(feature_).c_str(), feature_, key_)->option.value; }
    void set_value(const std::string &v) {
        FakeModProvider::put(b_.fake.find_option(package_of(feature_).c_str(), feature_, key_)->option.value, v);
        b_.frames(2);
    }

  private:
    ModPageBench &b_;
    std::string feature_, key_;
    ImRect rect_;
};

std::vector<std::string> writes(const ModPageBench &b) { return b.fake.args_of("feature_set_option"); }

SDL_Event key_event(SDL_Keycode key, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event pad_event(SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.which = 0;
    e.cbutton.button = Uint8(button);
    return e;
}

SDL_Event mouse_event(int button) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = Uint8(button);
    return e;
}

SDL_Event wheel_event(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

bool offer(ModPageBench &b, const SDL_Event &e) { return try_capture(b.model.get(), &e); }

// One step of a table: what the player does to the editor.
struct Step {
    const char *feature, *key, *start;
    std::function<void(ModPageBench &, Editor &)> act;
    std::optional<std::string> written;  // the value handed to the provider, if any
};

TEST(ModEditors, EachKindWritesWhatThePlayerChoseThroughTheFeatureSlot) {
    const float frame_h = 19.0f, inner = 4.0f;
    auto plus = [&](Editor &e) { return e.from_right(frame_h * 0.5f); };
    auto minus = [&](Editor &e) { return e.from_right(frame_h * 1.5f + inner); };
    auto typed = [](std::string text) {
        return [text](ModPageBench &b, Editor &e) {
            b.click_field(e.control(20));
            b.type(text.c_str());
        };
    };
    auto pick = [](std::string item) {
        return [item](ModPageBench &b, Editor &e) {
            b.click(e.control(100));
            b.frames(2);
            b.click(drawn_at(item));
        };
    };
    const std::vector<Step> steps = {
        // on/off: only exactly "true" is on
        {"all-kinds", "sharp", "true", [](ModPageBench &b, Editor &e) { b.click(e.at(9)); }, "false"},
        {"all-kinds", "sharp", "TRUE", [](ModPageBench &b, Editor &e) { b.click(e.at(9)); }, "true"},
        // choice: the item picked in the list, also from a value no item holds
        {"all-kinds", "palette", "warm", pick("Cool"), "cool"},
        {"all-kinds", "palette", "gone", pick("Warm"), "warm"},
        // audio buffer: the slider's ends are 20 and 180 ms
        {"low-latency-audio", "target_ms", "70", [](ModPageBench &b, Editor &e) { b.click(e.control(228)); }, "180"},
        {"low-latency-audio", "target_ms", "70", [](ModPageBench &b, Editor &e) { b.click(e.control(2)); }, "20"},
        // numbers: typed values land on the grid and inside the bounds
        {"numbers", "count", "50", typed("57"), "50"},
        {"numbers", "count", "50", typed("1000"), "100"},
        {"numbers", "count", "50", typed("-5"), "0"},
        {"numbers", "wide", "0", typed("9223372036854775807"), "9223372036854775807"},
        {"numbers", "wide", "0", typed("-9223372036854775808"), "-9223372036854775808"},
        // +/- at the ends of int64 and past a bound: no wrap-around
        {"numbers", "wide", "9223372036854775807", [&](ModPageBench &b, Editor &e) { b.click(plus(e)); },
         "9223372036854775807"},
        {"numbers", "wide", "-9223372036854775808", [&](ModPageBench &b, Editor &e) { b.click(minus(e)); },
         "-9223372036854775808"},
        {"numbers", "top", "9223372036854775800", [&](ModPageBench &b, Editor &e) { b.click(plus(e)); },
         "9223372036854775800"},
        {"numbers", "count", "90", [&](ModPageBench &b, Editor &e) { b.click(plus(e)); }, "100"},
        // sliders: the ends of the range; the scaled one stores whole numbers
        {"numbers", "level", "3", [](ModPageBench &b, Editor &e) { b.click(e.control(228)); }, "10"},
        {"numbers", "gamma", "100", [](ModPageBench &b, Editor &e) { b.click(e.control(2)); }, "50"},
        {"numbers", "gamma", "100", [](ModPageBench &b, Editor &e) { b.click(e.control(228)); }, "300"},
        // text: the edit is stored when the field is left
        {"all-kinds", "name", "slot-a", typed("%s%n ###x"), "%s%n ###x"},
        {"all-kinds", "name", "slot-a", typed(std::string(200, 'z')), std::string(127, 'z')},  // the field's 127 bytes
        // binding: a captured key, a cleared slot, the default back
        {"all-kinds", "hotkey", "key:4,mouse:3",
         [](ModPageBench &b, Editor &e) {
             b.click(e.at(260 + 60));
             offer(b, key_event(SDLK_1, SDL_SCANCODE_1));
             b.frames(2);
         },
         "key:30,mouse:3"},
        {"all-kinds", "hotkey", "key:4,mouse:3",
         [](ModPageBench &b, Editor &e) {
             b.click(e.at(260 + 128 * 2 + 60));
             offer(b, wheel_event(1));
             b.frames(2);
         },
         "key:4,mouse:3,wheel:up"},
        {"all-kinds", "hotkey", "key:4,mouse:3", [](ModPageBench &b, Editor &e) { b.right_click(e.at(260 + 128 + 60)); },
         "key:4"},
        {"all-kinds", "hotkey", "none,key:7", [](ModPageBench &b, Editor &e) { b.right_click(e.at(260 + 60)); },
         "none,key:7"},
        {"all-kinds", "hotkey", "key:4,mouse:3", [](ModPageBench &b, Editor &e) { b.click(e.from_right(20)); },
         "key:5"},
        // read-only: drawn, never written
        {"all-kinds", "locked", "5", [&](ModPageBench &b, Editor &e) { b.click(plus(e)); }, std::nullopt},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step &s = steps[i];
        ModPageBench bench(editors());
        Editor editor(bench, s.feature, s.key);
        editor.set_value(s.start);
        s.act(bench, editor);
        bench.frames(2);
        const std::vector<std::string> seen = writes(bench);
        if (!s.written) {
            EXPECT_TRUE(seen.empty()) << "step " << i << " " << s.key << " wrote " << (seen.empty() ? "" : seen[0]);
            continue;
        }
        ASSERT_EQ(seen.size(), 1u) << "step " << i << " " << s.key;
        EXPECT_EQ(seen[0], package_of(s.feature) + "|" + s.feature + "|" + s.key + "|" + *s.written) << "step " << i;
    }
}

TEST(ModEditors, ACaptureEndsUnchangedOnEscapeWhenItsEditorGoesAwayOrTheWindowLosesTheKeyboard) {
    for (int way = 0; way < 3; ++way) {
        ModPageBench bench(editors());
        Editor editor(bench, "all-kinds", "hotkey");
        bench.click(editor.at(260 + 60));
        ASSERT_NE(s_mod_binding_capture.owner_id, 0) << way;
        if (way == 0) {
            EXPECT_TRUE(offer(bench, key_event(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)));
        } else if (way == 1) {
            bench.draw([] {});
            bench.frames(2);
            editor.show();
        } else {
            mod_binding_set_focus_probe([] { return false; });
        }
        bench.frames(1);
        EXPECT_EQ(s_mod_binding_capture.owner_id, 0) << way;
        mod_binding_set_focus_probe([] { return true; });
        EXPECT_FALSE(offer(bench, key_event(SDLK_1, SDL_SCANCODE_1))) << way;  // too late: nobody waits for it
        bench.frames(2);
        EXPECT_TRUE(writes(bench).empty()) << way;
        EXPECT_EQ(editor.value(), "key:4,mouse:3") << way;
    }
}

// A binding option's capture goes through the filter every capture goes
// through, under the same rule: every event is the capture's while it
// waits; by keys Escape cancels and Backspace unbinds the slot; armed from a
// pad, B ends it keeping the binding, X unbinds the slot, other pad input
// waits with it, and it ends by itself after five quiet seconds. A key, a
// mouse button or, where allowed, a wheel step binds the slot.
TEST(ModEditors, ABindingCaptureTakesItsInputAsEveryCaptureDoes) {
    struct Case {
        const char *name;
        bool from_pad;
        std::vector<SDL_Event> events;
        bool quiet;           // left alone longer than a capture armed from a pad waits
        const char *written;  // the value handed to the provider; null: none
        bool waits;           // the slot still shows "Press..."
    } cases[] = {
        {"a key", false, {key_event(SDLK_f, SDL_SCANCODE_F)}, false, "key:9,mouse:3", false},
        {"a key's repeat", false, {key_event(SDLK_f, SDL_SCANCODE_F, true)}, false, nullptr, true},
        {"a mouse button", false, {mouse_event(SDL_BUTTON_MIDDLE)}, false, "mouse:2,mouse:3", false},
        {"a wheel step", false, {wheel_event(1)}, false, "wheel:up,mouse:3", false},
        {"Escape", false, {key_event(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE)}, false, nullptr, false},
        {"Backspace", false, {key_event(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)}, false, "none,mouse:3", false},
        {"B armed by the keys", false, {pad_event(SDL_CONTROLLER_BUTTON_B)}, false, nullptr, true},
        {"quiet armed by the keys", false, {}, true, nullptr, true},
        {"B armed from the pad", true, {pad_event(SDL_CONTROLLER_BUTTON_B)}, false, nullptr, false},
        {"X armed from the pad", true, {pad_event(SDL_CONTROLLER_BUTTON_X)}, false, "none,mouse:3", false},
        {"the d-pad armed from the pad", true, {pad_event(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}, false, nullptr, true},
        {"quiet armed from the pad", true, {}, true, nullptr, false},
        {"a key armed from the pad", true, {key_event(SDLK_f, SDL_SCANCODE_F)}, false, "key:9,mouse:3", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModPageBench bench(editors());
        Editor editor(bench, "all-kinds", "hotkey");
        bench.click(editor.at(260 + 60));
        if (c.from_pad) launcher_model_capture_from_pad(bench.model.get());
        bench.frames(1);
        ASSERT_TRUE(drew("Press..."));
        for (const SDL_Event &e : c.events) EXPECT_TRUE(offer(bench, e));
        if (c.quiet) {
            ImGui::GetIO().DeltaTime = 6.0f;
            bench.frames(1);
            ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        }
        bench.frames(2);
        const std::vector<std::string> seen = writes(bench);
        if (c.written) {
            EXPECT_EQ(seen, std::vector<std::string>{std::string("fake.editors|all-kinds|hotkey|") + c.written});
        } else {
            EXPECT_TRUE(seen.empty()) << seen[0];
        }
        EXPECT_EQ(drew("Press..."), c.waits);
    }
}

TEST(ModEditors, TheBindingRowsResetStandsInItsRowWithRoomAroundItsLabel) {
    ModPageBench bench(editors());
    LauncherTheme theme;
    use_launcher_look(&theme, PALVO_RELEASE_DIR "/assets/fonts/LatoLatin-Regular.ttf");
    Editor editor(bench, "all-kinds", "hotkey");
    bench.frames(2);
    const AddedItem *reset = nullptr, *slot = nullptr;
    for (const AddedItem &item : frame_items()) {
        if (control_text(item) == "Reset") reset = &item;
        if (control_text(item) == "Add...") slot = &item;
    }
    ASSERT_TRUE(reset && slot);
    const float pad = ImGui::GetStyle().FramePadding.y;
    EXPECT_GE(reset->rect.GetHeight(), ImGui::GetFontSize() + pad) << "its frame lies on its label";
    EXPECT_NEAR(reset->rect.GetCenter().y, slot->rect.GetCenter().y, 1.0f) << "it sits off the row's middle";
    for (const DrawnGlyph &g : drawn_glyphs()) {
        if (!reset->rect.Contains(g.centre)) continue;
        EXPECT_NEAR(g.centre.y, reset->rect.GetCenter().y, pad) << g.c;
    }
}

TEST(ModEditors, ATextOptionWithABrowseSpecOffersItsPickerAndClear) {
    ModPageBench bench(editors());
    Editor plain(bench, "all-kinds", "name");
    EXPECT_FALSE(drew("Browse"));
    EXPECT_FALSE(drew("Clear"));

    Editor script(bench, "all-kinds", "script");
    script.set_value("old.lua");
    bench.click(drawn_at("Browse"));
    ASSERT_TRUE(g_picker.open);
    EXPECT_STREQ(g_picker.title, "Script file");
    EXPECT_EQ(g_picker.patterns, std::vector<std::string>{"*.lua"});
    EXPECT_EQ(g_picker.filter, "Lua scripts");
    EXPECT_TRUE(writes(bench).empty());  // the browser's answer stores the value
    builtin_picker_finish("/scripts/new.lua");
    EXPECT_EQ(writes(bench), std::vector<std::string>{"fake.editors|all-kinds|script|/scripts/new.lua"});
    bench.frames(2);
    bench.click(drawn_at("Clear"));
    EXPECT_EQ(writes(bench).back(), "fake.editors|all-kinds|script|");
    // A cancelled pick stores nothing.
    bench.click(drawn_at("Browse"));
    builtin_picker_finish(nullptr);
    EXPECT_EQ(writes(bench).size(), 2u);
}

TEST(ModEditors, InTheCardLayoutTheControlSitsBesideALabelColumn) {
    ModPageBench bench(editors());
    ImRect control;
    bench.draw([&] {
        ImGui::BeginChild("card", ImVec2(300, 200));
        g_psx_compact_settings = true;
        PalvoLauncherCModFeature f = *bench.fake.find_feature(kPackage, "numbers");
        PalvoLauncherCModOption o = bench.fake.find_option(kPackage, "numbers", "level")->option;
        draw_mod_feature_option(bench.model.get(), &f, &o);
        g_psx_compact_settings = false;
        control = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        ImGui::EndChild();
    });
    bench.frames(2);
    // 300 wide inside the card (a child without border has no padding): a
    // label column of min(0.48 x 300, 190) and a control of min(300 - 144,
    // 230) right after it.
    const float start = 8.0f, column = 0.48f * 300.0f;
    EXPECT_NEAR(control.Max.x - (300.0f - column), start + column, 1.0f);
    EXPECT_NEAR(control.Max.x, start + 300.0f, 1.0f);
}

}  // namespace

// The feature's two text options drawn together, as its details draw them:
// Escape ends the edit of one keeping what was typed there, stored as that
// option's value alone, and the other keeps its own.
TEST(ModEditors, EscapeEndsATextEditStoringWhatWasTypedThereBesideAnotherTextOption) {
    for (const char *edited : {"name", "script"}) {
        SCOPED_TRACE(edited);
        ModPageBench bench(editors());
        ImRect name_box, script_box;
        bench.draw([&] {
            PalvoLauncherCModFeature f = *bench.fake.find_feature(kPackage, "all-kinds");
            PalvoLauncherCModOption name = bench.fake.find_option(kPackage, "all-kinds", "name")->option;
            draw_mod_feature_option(bench.model.get(), &f, &name);
            name_box = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
            PalvoLauncherCModOption script = bench.fake.find_option(kPackage, "all-kinds", "script")->option;
            draw_mod_feature_option(bench.model.get(), &f, &script);
            script_box = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
        });
        bench.frames(2);
        const bool name = std::string(edited) == "name";
        const ImRect &box = name ? name_box : script_box;
        // Past the text's end, inside the field's box: the last 230 units of
        // the row, or left of the script's Browse and Clear.
        bench.click_field(ImVec2(name ? box.Max.x - 20.0f : box.Min.x + 280.0f, box.GetCenter().y));
        ASSERT_NE(GImGui->ActiveId, 0u);
        ImGuiIO &io = ImGui::GetIO();
        io.AddInputCharactersUTF8("42");
        bench.frames(2);
        io.KeysDown[41] = true;  // Escape
        bench.frames(1);
        io.KeysDown[41] = false;
        bench.frames(3);
        EXPECT_EQ(GImGui->ActiveId, 0u) << "Escape ended the edit";
        const std::string kept = name ? "slot-a42" : "42";
        EXPECT_EQ(writes(bench), std::vector<std::string>{"fake.editors|all-kinds|" + std::string(edited) + "|" + kept});
        EXPECT_TRUE(drew(kept)) << "the field shows what was typed";
    }
}
