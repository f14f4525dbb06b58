// The standard settings menu built from feature bits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "overlay_fixture.h"

using Strings = std::vector<std::string>;

namespace {

// Builds settings menus from feature bits and checks what they hold. config_for starts from a
// value-initialised config and fills in the runtime's description and the bits, so a test sets
// just the limits, view modes or extra items it is about. palvo_runtime_ui_create_standard then
// gives a menu or null, and the tests read a menu through its pages with catalogue, or straight
// from a named section. A finished test destroys its menu while the FakeRuntime behind it is still
// alive.
PalvoRuntimeUiStandardConfig config_for(FakeRuntime &rt, uint64_t features) {
    PalvoRuntimeUiStandardConfig config{};
    config.desc = rt.desc();
    config.features = features;
    return config;
}

// Every item of every section, "section:key" each, in page order.
Strings catalogue(PalvoRuntimeUi *ui) {
    Strings keys;
    palvo_runtime_ui_open(ui);
    // The row count stands for the sections while no section is entered, and the condition asks
    // for it again before each pass. The body therefore has to leave the section it entered, or
    // the count would be asked for from inside it.
    for (uint64_t s = 0; s < palvo_runtime_ui_view_row_count(ui); ++s) {
        palvo_runtime_ui_enter_section(ui, s);
        char name[64];
        palvo_runtime_ui_page_title(ui, name, sizeof name);
        for (uint64_t i = 0; i < palvo_runtime_ui_page_entry_count(ui); ++i)
            keys.push_back(std::string(name) + ":" + palvo_runtime_ui_page_entry(ui, i, nullptr, 0)->key);
        palvo_runtime_ui_leave_section(ui);
    }
    return keys;
}

}  // namespace

// All 64 bits are set, so bits with no setting behind them must be passed over. The expected list
// holds 23 keys: 6 for Display, 7 for Graphics, 2 for Audio and 8 for System. The comparison
// covers order as well as presence, so a new setting has to be added at its exact place.
TEST(StandardMenu, EveryBitPlacesItsSettingInCatalogueOrder) {
    FakeRuntime rt;
    PalvoRuntimeUiStandardConfig config = config_for(rt, ~uint64_t(0));
    PalvoRuntimeUi *ui = palvo_runtime_ui_create_standard(&config);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(catalogue(ui),
              (Strings{"Display:display.fullscreen", "Display:display.window_scale", "Display:display.view_mode",
                       "Display:display.widescreen_hud", "Display:display.menu_dim", "Display:display.menu_opacity",
                       "Graphics:graphics.integer_scale", "Graphics:graphics.linear_filter",
                       "Graphics:graphics.texture_filter", "Graphics:graphics.fmv_filter",
                       "Graphics:graphics.resolution_scale", "Graphics:graphics.color_correction",
                       "Graphics:graphics.lcd_ghosting", "Audio:audio.enabled", "Audio:audio.volume",
                       "System:system.resume", "System:system.state_slot", "System:system.save_state",
                       "System:system.load_state", "System:system.pause_in_menu", "System:system.reset",
                       "System:system.return_to_launcher", "System:system.quit"}));
    palvo_runtime_ui_destroy(ui);
}

TEST(StandardMenu, LimitsDefaultWhenUnset) {
    struct LimitCase {
        uint64_t bit;
        const char *section;
        int32_t configured;
        int32_t expected_max;
    };
    // Zero and -1 both count as unset: the two scales then end at 8 and the state slot at 10. The
    // configured 3 and 99 are taken as they are, so a default is not an upper bound.
    const LimitCase cases[] = {
        {PALVO_RUNTIME_UI_STD_WINDOW_SCALE, "Display", 0, 8},
        {PALVO_RUNTIME_UI_STD_WINDOW_SCALE, "Display", 3, 3},
        {PALVO_RUNTIME_UI_STD_RESOLUTION_SCALE, "Graphics", -1, 8},
        {PALVO_RUNTIME_UI_STD_STATE_SLOT, "System", 0, 10},
        {PALVO_RUNTIME_UI_STD_STATE_SLOT, "System", 99, 99},
    };
    for (const LimitCase &c : cases) {
        FakeRuntime rt;
        PalvoRuntimeUiStandardConfig config = config_for(rt, c.bit);
        // The three limits share one number, but the single feature bit places one item, so just
        // that item's limit shows in the result.
        config.window_scale_max = config.resolution_scale_max = config.state_slot_max = c.configured;
        PalvoRuntimeUi *ui = palvo_runtime_ui_create_standard(&config);
        ASSERT_EQ(palvo_runtime_ui_section_item_count(ui, c.section), 1u);
        const PalvoRuntimeUiItem *item = palvo_runtime_ui_section_item(ui, c.section, 0);
        EXPECT_EQ(item->kind, PALVO_RUNTIME_UI_RANGE);
        EXPECT_EQ(item->min, 1);
        EXPECT_EQ(item->max, c.expected_max) << item->key;
        palvo_runtime_ui_destroy(ui);
    }
}

TEST(StandardMenu, ViewModesListOnlyTheOfferedModes) {
    struct ModeCase {
        uint32_t offered;
        const char *fixed_label;
        Strings expected;  // label=value
    };
    // Native is listed even when no mode is offered. The values belong to the modes and not to
    // their positions: Adaptive keeps 2 when it is the second entry because the fixed mode is
    // absent.
    const ModeCase cases[] = {
        {0, nullptr, {"Native=0"}},
        {PALVO_RUNTIME_UI_VIEW_ADAPTIVE, nullptr, {"Native=0", "Adaptive=2"}},
        {PALVO_RUNTIME_UI_VIEW_FIXED | PALVO_RUNTIME_UI_VIEW_ADAPTIVE, "Wide", {"Native=0", "Wide=1", "Adaptive=2"}},
    };
    for (const ModeCase &c : cases) {
        FakeRuntime rt;
        PalvoRuntimeUiStandardConfig config = config_for(rt, PALVO_RUNTIME_UI_STD_VIEW_MODE);
        config.view_modes = c.offered;
        config.fixed_label = c.fixed_label;
        PalvoRuntimeUi *ui = palvo_runtime_ui_create_standard(&config);
        const PalvoRuntimeUiItem *item = palvo_runtime_ui_section_item(ui, "Display", 0);
        Strings modes;
        for (uint64_t i = 0; i < item->choice_count; ++i)
            modes.push_back(std::string(item->choice_labels[i]) + "=" + std::to_string(item->choice_values[i]));
        EXPECT_EQ(modes, c.expected);
        palvo_runtime_ui_destroy(ui);
    }
}

// An extra joins the section it names when the menu already has it, after the standard items:
// a.more lands behind audio.volume although x.one comes first in the table. Sections new to the
// menu follow in the order of the extras, here Extras and then Other.
TEST(StandardMenu, ExtraItemsFollowWithTheirOwnSections) {
    PalvoRuntimeUiItem extras[] = {toggle("x.one", "Extras"), toggle("a.more", "Audio"), toggle("y.two", "Other")};
    FakeRuntime rt;
    PalvoRuntimeUiStandardConfig config =
        config_for(rt, PALVO_RUNTIME_UI_STD_VOLUME | PALVO_RUNTIME_UI_STD_FULLSCREEN);
    config.extra_items = extras;
    config.extra_item_count = 3;
    PalvoRuntimeUi *ui = palvo_runtime_ui_create_standard(&config);
    EXPECT_EQ(catalogue(ui), (Strings{"Display:display.fullscreen", "Audio:audio.volume", "Audio:a.more",
                                      "Extras:x.one", "Other:y.two"}));
    palvo_runtime_ui_destroy(ui);
}

TEST(StandardMenu, NothingToPlaceGivesNoMenu) {
    FakeRuntime rt;
    EXPECT_EQ(palvo_runtime_ui_create_standard(nullptr), nullptr);
    PalvoRuntimeUiStandardConfig config = config_for(rt, 0);
    EXPECT_EQ(palvo_runtime_ui_create_standard(&config), nullptr);
    config.features = uint64_t(1) << 40;  // bits beyond the catalogue place nothing
    EXPECT_EQ(palvo_runtime_ui_create_standard(&config), nullptr);
    // The feature bits are still the ones that place nothing, so the extras alone decide the
    // result from here on.
    config.extra_item_count = UINT64_MAX;  // without a table
    EXPECT_EQ(palvo_runtime_ui_create_standard(&config), nullptr);
    PalvoRuntimeUiItem extra = toggle("x", "S");
    config.extra_items = &extra;
    EXPECT_EQ(palvo_runtime_ui_create_standard(&config), nullptr);  // a count no table can hold
}
