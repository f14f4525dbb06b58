/*
 * Builds file requests for a game image, one disc of a set and a BIOS image, and hands them to
 * ui_pick. The game and disc pickers share rom_pick_request, which fills in everything but the
 * callback, so they differ only in where the answer is stored. The callbacks capture the bare
 * model pointer, so the model must outlive a request that is still open.
 */
#include "ui/settings/pick_requests.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "model/launcher_model.h"
#include "model/model_discs.h"
#include "model/model_gates.h"
#include "model/model_rom.h"
#include "platform/files/launcher_files.h"

const char *const kDiscPatterns[] = {"*.cue", "*.bin", "*.img", "*.iso", "*.car", "*.chd"};
// Counted here because the header declares the array without a bound, so sizeof would not compile
// elsewhere. Six patterns give 6. The filter text below spells out the same extensions and has to
// be changed along with the array.
const int kDiscPatternCount = int(sizeof kDiscPatterns / sizeof kDiscPatterns[0]);
const char kDiscFilter[] = "Disc image (.cue .bin .img .iso .car .chd)";

namespace {

// A null array adds nothing, whatever count says.
void add_patterns(PickRequest *request, const char *const *patterns, int count) {
    for (int i = 0; patterns && i < count; ++i) {
        if (patterns[i]) request->patterns.emplace_back(patterns[i]);
    }
}

}  // namespace

PickRequest rom_pick_request(LauncherModel *model, const char *title, const char *const *patterns, int count,
                             const char *filter, bool embedded) {
    PickRequest request;
    request.kind = PICK_OPEN_FILE;
    request.title = title && *title ? title : "Select game file";
    add_patterns(&request, patterns, count);
    if (filter) request.filter = filter;
    const char *selected = model ? launcher_model_rom_path(model) : "";
    const char *hint = std::getenv("PALVO_DISC_HINT");
    // start_dir receives the path of a file here, not of a folder. A selected path that is no
    // longer a regular file gives way to the hint, and if neither fits start_dir keeps its
    // default.
    if (launcher_path_is_regular_file(selected)) {
        request.start_dir = selected;
    } else if (launcher_path_is_regular_file(hint)) {
        request.start_dir = hint;
    }
    request.fill_name = true;
    request.embedded = embedded;
    return request;
}

PickDone rom_chosen_callback(LauncherModel *model) {
    return [model](const char *path) {
        if (path) launcher_model_set_rom(model, path);
    };
}

void request_rom_picker(LauncherModel *model, const char *title, const char *const *patterns, int count,
                        const char *filter, bool embedded) {
    PickRequest request = rom_pick_request(model, title, patterns, count, filter, embedded);
    request.on_done = rom_chosen_callback(model);
    ui_pick(model, std::move(request));
}

void request_disc_slot_picker(LauncherModel *model, int slot, const char *title, const char *const *patterns,
                              int count, const char *filter, bool embedded) {
    PickRequest request = rom_pick_request(model, title, patterns, count, filter, embedded);
    // The slot is captured by value, so the answer goes to the disc that was asked for.
    request.on_done = [model, slot](const char *path) {
        if (path) launcher_model_set_disc_path(model, slot, path);
    };
    ui_pick(model, std::move(request));
}

void request_bios_picker(LauncherModel *model, const char *title, bool embedded) {
    PickRequest request;
    request.kind = PICK_OPEN_FILE;
    request.title = title && *title ? title : "Select BIOS file";
    // Patterns and label are taken as a pair: without usable host patterns the host's label is
    // ignored too, so the filter text matches what is listed.
    if (model && model->bios_patterns && model->bios_pattern_count > 0) {
        add_patterns(&request, model->bios_patterns, model->bios_pattern_count);
        request.filter = model->bios_pattern_label && *model->bios_pattern_label ? model->bios_pattern_label
                                                                                   : "BIOS image";
    } else {
        request.patterns = {"*.bin", "*.rom"};
        request.filter = "BIOS image (.bin .rom)";
    }
    if (model && model->settings.bios_path[0]) request.start_dir = model->settings.bios_path;
    request.embedded = embedded;
    request.on_done = [model](const char *path) {
        if (path) launcher_model_request_bios_path(model, path);
    };
    ui_pick(model, std::move(request));
}
