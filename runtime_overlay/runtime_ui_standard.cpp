// The standard settings menu: a fixed catalogue of common settings, placed
// by feature bit, so that every runtime names and groups them alike.
#include <cstdlib>
#include <cstring>

#include "runtime_ui_internal.h"

namespace {

// Builds a settings menu by filtering a fixed table through a feature mask: a row whose bit is set
// becomes one item, in table order, and the caller's extra items follow.
// palvo_runtime_ui_create_standard sizes and allocates the arrays, fills them, then passes the
// items to palvo_runtime_ui_create in a copy of the caller's description. Until that call succeeds
// the arrays belong to the local Tables; afterwards the menu record holds their pointers. Labels
// and keys are literals or the caller's own pointers, so no text is duplicated here.
const char *const kFullscreenChoices[] = {"Windowed", "Borderless", "Exclusive"};
// The length of each list is repeated by hand as choice_count in set_choices and as max = length -
// 1 in kCatalogue, so adding a choice means changing all three.
const char *const kTextureFilterChoices[] = {"Nearest", "Linear"};
const char *const kFmvFilterChoices[] = {"Nearest", "Bilinear", "Sharp", "Bicubic"};

// Where an item's upper bound comes from: kFixed uses the row's own max, the others a field of the
// config, which is why those rows carry a max of 0.
enum Limit { kFixed, kWindowScaleMax, kResolutionScaleMax, kStateSlotMax };
// kViewModes stands apart from the other lists: its labels depend on the config and are built at
// run time by fill_view_modes, not by set_choices.
enum Choices { kNoChoices, kFullscreen, kTextureFilter, kFmvFilter, kViewModes };

// The rows of kCatalogue fill this by position, so the order of the fields is part of the table's
// format.
struct CatalogueEntry {
    // Not unique: bit 19 places two rows, which the slot count in palvo_runtime_ui_create_standard
    // adds by hand.
    int bit;
    const char *key;
    const char *section;
    const char *label;
    int32_t kind;
    int32_t min;
    int32_t max;  // for kFixed
    int32_t step;
    Limit limit;
    Choices choices;
    // Null for an item without confirmation. A row with a prompt needs its bit in the condition
    // that allocates the prompts array.
    const char *prompt;
    const char *help;
};

constexpr int32_t kToggle = PALVO_RUNTIME_UI_TOGGLE, kRange = PALVO_RUNTIME_UI_RANGE,
                  kChoice = PALVO_RUNTIME_UI_CHOICE, kAction = PALVO_RUNTIME_UI_ACTION;

// In the order the items are placed.
const CatalogueEntry kCatalogue[] = {
    {0, "display.fullscreen", "Display", "Fullscreen", kChoice, 0, 2, 1, kFixed, kFullscreen, nullptr,
     "Choose windowed or fullscreen output."},
    {1, "display.window_scale", "Display", "Window scale", kRange, 1, 0, 1, kWindowScaleMax, kNoChoices, nullptr,
     "Resize the window in native-size steps."},
    {2, "display.view_mode", "Display", "View mode", kChoice, 0, 2, 1, kFixed, kViewModes, nullptr,
     "Native, fixed widescreen, or live window aspect."},
    {3, "display.widescreen_hud", "Display", "Edge HUD", kToggle, 0, 1, 1, kFixed, kNoChoices, nullptr,
     "Anchor status groups to widescreen edges."},
    {19, "display.menu_dim", "Display", "Game dimming", kRange, 0, 100, 10, kFixed, kNoChoices, nullptr,
     "How dark the game gets behind a menu."},
    {19, "display.menu_opacity", "Display", "Menu opacity", kRange, 0, 100, 10, kFixed, kNoChoices, nullptr,
     "How solid the menus' backgrounds are."},
    {4, "graphics.integer_scale", "Graphics", "Integer scaling", kToggle, 0, 1, 1, kFixed, kNoChoices, nullptr,
     "Snap output to whole native-pixel multiples."},
    {5, "graphics.linear_filter", "Graphics", "Linear filter", kToggle, 0, 1, 1, kFixed, kNoChoices, nullptr,
     "Smooth the final game image."},
    {6, "graphics.texture_filter", "Graphics", "Texture filtering", kChoice, 0, 1, 1, kFixed, kTextureFilter,
     nullptr, "Choose nearest or linear sampling."},
    {16, "graphics.fmv_filter", "Graphics", "FMV filtering", kChoice, 0, 3, 1, kFixed, kFmvFilter, nullptr,
     "Choose how full-motion video is scaled up."},
    {7, "graphics.resolution_scale", "Graphics", "Resolution scale", kRange, 1, 0, 1, kResolutionScaleMax,
     kNoChoices, nullptr, "Set the internal rendering resolution."},
    {8, "graphics.color_correction", "Graphics", "Color correction", kToggle, 0, 1, 1, kFixed, kNoChoices, nullptr,
     "Use display-aware handheld color correction."},
    {9, "graphics.lcd_ghosting", "Graphics", "LCD ghosting", kToggle, 0, 1, 1, kFixed, kNoChoices, nullptr,
     "Simulate the original LCD response."},
    {10, "audio.enabled", "Audio", "Audio", kToggle, 0, 1, 1, kFixed, kNoChoices, nullptr,
     "Enable or mute game audio output."},
    {11, "audio.volume", "Audio", "Volume", kRange, 0, 100, 5, kFixed, kNoChoices, nullptr,
     "Set the in-game mixer volume."},
    {12, "system.resume", "System", "Resume game", kAction, 0, 0, 0, kFixed, kNoChoices, nullptr,
     "Close settings and return to the game."},
    {21, "system.state_slot", "System", "State slot", kRange, 1, 0, 1, kStateSlotMax, kNoChoices, nullptr,
     "The slot Save state and Load state use."},
    {13, "system.save_state", "System", "Save state", kAction, 0, 0, 0, kFixed, kNoChoices, nullptr,
     "Save the current state."},
    {14, "system.load_state", "System", "Load state", kAction, 0, 0, 0, kFixed, kNoChoices, nullptr,
     "Load the current state slot."},
    {20, "system.pause_in_menu", "System", "Pause in menu", kToggle, 0, 1, 1, kFixed, kNoChoices, nullptr,
     "Hold the game while a menu is open."},
    {15, "system.reset", "System", "Reset game", kAction, 0, 0, 0, kFixed, kNoChoices, nullptr,
     "Reset the emulated machine."},
    {17, "system.return_to_launcher", "System", "Return to launcher", kAction, 0, 0, 0, kFixed, kNoChoices,
     "Press again for the launcher", "Close the game, open the launcher. Press twice."},
    {18, "system.quit", "System", "Quit game", kAction, 0, 0, 0, kFixed, kNoChoices, "Press again to quit",
     "Close the game. Press twice."},
};

// The 1 is widened before the shift because the mask has 64 bits; n must stay within 0 to 63.
constexpr uint64_t bit(int n) { return uint64_t(1) << n; }

// Zero and negative values count as unset: or_default(0, 8) gives 8, or_default(4, 8) gives 4.
int32_t or_default(int32_t v, int32_t fallback) { return v > 0 ? v : fallback; }

// A config that leaves window_scale_max at 0 gets a window scale from 1 to 8; taking the row's max
// of 0 instead would put the upper bound below the minimum of 1.
int32_t limit_of(const CatalogueEntry &e, const PalvoRuntimeUiStandardConfig &config) {
    switch (e.limit) {
    case kWindowScaleMax:
        return or_default(config.window_scale_max, 8);
    case kResolutionScaleMax:
        return or_default(config.resolution_scale_max, 8);
    case kStateSlotMax:
        return or_default(config.state_slot_max, 10);
    default:
        return e.max;
    }
}

// Relies on the item being zeroed beforehand: choice_values stays null for these lists, and an
// item without choices keeps a null label list and a count of 0.
void set_choices(PalvoRuntimeUiItem *item, Choices choices) {
    switch (choices) {
    case kFullscreen:
        item->choice_labels = kFullscreenChoices;
        item->choice_count = 3;
        break;
    case kTextureFilter:
        item->choice_labels = kTextureFilterChoices;
        item->choice_count = 2;
        break;
    case kFmvFilter:
        item->choice_labels = kFmvFilterChoices;
        item->choice_count = 4;
        break;
    default:
        break;
    }
}

// The view-mode lists: Native, then each offered mode, with the values 0, 1 and 2.
uint64_t fill_view_modes(const PalvoRuntimeUiStandardConfig &config, const char **labels, int32_t *values) {
    // Both arrays need room for three entries and run in parallel. With only the adaptive mode
    // offered they hold {"Native", "Adaptive"} and {0, 2} and the result is 2, so a position in
    // the list is not the mode's value.
    uint64_t n = 0;
    labels[n] = config.native_label ? config.native_label : "Native";
    values[n++] = 0;
    if (config.view_modes & PALVO_RUNTIME_UI_VIEW_FIXED) {
        labels[n] = config.fixed_label ? config.fixed_label : "16:9 fixed";
        values[n++] = 1;
    }
    if (config.view_modes & PALVO_RUNTIME_UI_VIEW_ADAPTIVE) {
        labels[n] = config.adaptive_label ? config.adaptive_label : "Adaptive";
        values[n++] = 2;
    }
    return n;
}

// Has no destructor on purpose of ownership: the pointers must outlive this struct once the menu
// takes them, so each failing path has to call free_all itself.
struct Tables {
    PalvoRuntimeUiItem *items = nullptr;
    const char **prompts = nullptr;
    const char **view_labels = nullptr;
    int32_t *view_values = nullptr;

    // free accepts null, so this also works when only some of the arrays were allocated.
    void free_all() {
        std::free(items);
        std::free(prompts);
        std::free(view_labels);
        std::free(view_values);
    }
};

}  // namespace

// Returns null for a null config, when there is nothing to place, when the size would overflow, or
// when an allocation or palvo_runtime_ui_create fails; the failing paths after the first
// allocation free what was taken.
extern "C" PalvoRuntimeUi *palvo_runtime_ui_create_standard(const PalvoRuntimeUiStandardConfig *config) {
    if (!config) return nullptr;
    const uint64_t features = config->features;
    // A null extra_items makes its count irrelevant, so the copy below never reads from null.
    const uint64_t extra = config->extra_items ? config->extra_item_count : 0;
    // One slot per set bit, plus one for the second row of bit 19: bits 0 and 19 give 2 + 1 = 3
    // slots. Bits without a row are counted too, so this is an upper bound and the real count is
    // kept in filled.
    uint64_t slots = uint64_t(__builtin_popcountll(features)) + ((features & bit(19)) ? 1 : 0);
    // Tested by subtraction before the addition, so that neither the sum nor the later byte size
    // can wrap. slots is at most 65 here.
    if (extra > SIZE_MAX / sizeof(PalvoRuntimeUiItem) - slots) return nullptr;
    slots += extra;
    if (slots == 0) return nullptr;

    Tables t;
    // The zero fill matters: fields that the loop does not set, such as the choice fields of a
    // toggle, must read as null or 0.
    t.items = static_cast<PalvoRuntimeUiItem *>(std::calloc(size_t(slots), sizeof(PalvoRuntimeUiItem)));
    bool ok = t.items != nullptr;
    // Bits 17 and 18 are those of the rows with a prompt. The array has a place for each item
    // slot, so that an item and its prompt share one index.
    if (ok && (features & (bit(17) | bit(18)))) {
        t.prompts = static_cast<const char **>(std::calloc(size_t(slots), sizeof(const char *)));
        ok = t.prompts != nullptr;
    }
    // Three places: Native and the two optional modes. If just one of the two allocations
    // succeeds, free_all releases it.
    if (ok && (features & bit(2))) {
        t.view_labels = static_cast<const char **>(std::calloc(3, sizeof(const char *)));
        t.view_values = static_cast<int32_t *>(std::calloc(3, sizeof(int32_t)));
        ok = t.view_labels && t.view_values;
    }
    if (!ok) {
        t.free_all();
        return nullptr;
    }

    uint64_t filled = 0;
    for (const CatalogueEntry &e : kCatalogue) {
        if (!(features & bit(e.bit))) continue;
        PalvoRuntimeUiItem &item = t.items[filled];
        item.key = e.key;
        item.section = e.section;
        item.label = e.label;
        item.help = e.help;
        item.kind = e.kind;
        item.min = e.min;
        item.max = limit_of(e, *config);
        item.step = e.step;
        if (e.choices == kViewModes) {
            item.choice_count = fill_view_modes(*config, t.view_labels, t.view_values);
            item.choice_labels = t.view_labels;
            item.choice_values = t.view_values;
        } else {
            set_choices(&item, e.choices);
        }
        // Writes without a null check, which holds only while each row with a prompt has a bit
        // that the allocation of t.prompts tests for.
        if (e.prompt) t.prompts[filled] = e.prompt;
        ++filled;
    }
    // The extra items are copied as they are, so pointers inside them still refer to the caller's
    // data. Their places in the prompts array stay null.
    if (extra) std::memcpy(t.items + filled, config->extra_items, size_t(extra) * sizeof(PalvoRuntimeUiItem));
    filled += extra;

    // Working on a copy leaves the caller's config untouched; any items already named in its desc
    // are replaced by the combined array.
    PalvoRuntimeUiDesc desc = config->desc;
    desc.items = t.items;
    desc.item_count = filled;
    PalvoRuntimeUi *ui = palvo_runtime_ui_create(&desc);
    if (!ui) {
        t.free_all();
        return nullptr;
    }
    // Handed over only after creation succeeded, so the failure path above can free the arrays
    // without a menu record also holding them.
    ui->owned_items = t.items;
    ui->prompts = t.prompts;
    ui->view_mode_labels = t.view_labels;
    ui->view_mode_values = t.view_values;
    return ui;
}
