// The memory-card file dialogs: the platform's open and save dialogs with
// the card and single-save filters.
#include <system_error>

#include "platform/launcher_file_dialog.h"
#include "ui/cards/card_manager_ui.h"

namespace cardpicker {

namespace {

// Size of the buffer that carries the proposed name in and the chosen path out, terminating NUL
// included.
constexpr size_t kNameCapacity = 32768;

const char *const kCardPatterns[] = {"*.mcd", "*.mcr", "*.mc", "*.srm"};
const char *const kSavePatterns[] = {"*.mcs"};
const char *const kAllPatterns[] = {"*"};

// The number after each pattern array is its element count and has to change with the array;
// filter_count in choose counts the rows.
const LauncherFileFilter kCardFilters[] = {{"PS1 memory cards", kCardPatterns, 4}, {"All files", kAllPatterns, 1}};
const LauncherFileFilter kSaveFilters[] = {{"PS1 single saves", kSavePatterns, 1}, {"All files", kAllPatterns, 1}};

bool is_folder(const std::filesystem::path &path) {
    std::error_code ec;
    // The error_code overload keeps a missing or unreadable path from throwing; it simply counts
    // as no folder.
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

}  // namespace

const char *title_of(Kind kind) {
    switch (kind) {
    case kOpenCard: return "Open Card";
    case kSaveCardAs: return "Save Card As";
    case kExportSave: return "Export PS1 save";
    case kImportSave: return "Import PS1 save";
    }
    return "";
}

Result choose(const Request &request, DialogFn dialog, ErrorFn error) {
    Result result;
    const bool cards = request.kind == kOpenCard || request.kind == kSaveCardAs;
    const bool save = request.kind == kSaveCardAs || request.kind == kExportSave;
    std::string name(kNameCapacity, '\0');
    std::string folder;
    const std::string start = cardview::utf8_bytes(request.start);
    // A file to open is one the choice replaces: its folder is shown, the
    // name left empty; a file to save to is proposed by its name.
    if (is_folder(request.start)) {
        folder = start;
    } else {
        folder = cardview::utf8_bytes(request.start.parent_path());
        // The replaced span is as long as start, so the buffer keeps its size and at least one NUL
        // follows the text. A start that would not leave room for that NUL is dropped and the name
        // stays empty.
        if (save && start.size() < kNameCapacity) name.replace(0, start.size(), start);
    }
    LauncherFileDialog d{};
    d.title = title_of(request.kind);
    d.folder = folder.c_str();
    d.file = &name[0];
    d.file_size = name.size();
    d.filters = cards ? kCardFilters : kSaveFilters;
    d.filter_count = 2;
    d.default_extension = cards ? "mcd" : "mcs";
    // A null dialog means the platform's own, save or open by the kind of request.
    if (!dialog) dialog = save ? launcher_get_save_file_name : launcher_get_open_file_name;
    if (dialog(&d)) {
        // c_str() ends the path at the first NUL, so the unused rest of the buffer stays out of
        // it.
        result.path = std::filesystem::path(name.c_str());
        return result;
    }
    // Without an error function, or with code 0, the result goes back with neither a path nor an
    // error text, as for a dialog that was closed without a choice.
    const unsigned long code = error ? error() : 0;
    if (code == LAUNCHER_FILE_DIALOG_NO_PROGRAM) {
        result.no_dialog = true;
    } else if (code != 0) {
        result.error = "The Windows file dialog failed (code " + std::to_string(code) + "). No card was changed.";
    }
    return result;
}

}  // namespace cardpicker
