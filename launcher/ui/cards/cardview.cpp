/*
 * Turns the card service's raw report into the launcher's own copy, so that drawing never touches
 * the service's memory. take_report builds a complete new View, bringing texts through
 * service_text and saves through take_save, and replaces the old one only at the end. Until then
 * the old copy is still needed: save_key names its selected save, which is then looked up among
 * the new ones.
 */
#include "ui/cards/cardview.h"

#include <string.h>

#include "core/utf8_cut.h"

namespace cardview {

namespace {

// Longest texts taken from a report: a path, a line of the service, and the
// short texts of a save.
constexpr size_t kPathLimit = 4096;
constexpr size_t kLineLimit = 1024;
constexpr size_t kSaveTextLimit = 256;

template <typename T> T at_most(T value, T limit) { return value < limit ? value : limit; }

Save take_save(const CardServiceSave &s) {
    Save save;
    save.file_name = service_text(s.file_name, kSaveTextLimit);
    save.title = service_text(s.title, kSaveTextLimit);
    save.region = service_text(s.region, kSaveTextLimit);
    save.game_id = service_text(s.game_id, kSaveTextLimit);
    save.raw_title = service_text(s.raw_title, kSaveTextLimit);
    save.size = s.size;
    save.block_count = at_most<size_t>(s.block_count, kBlocks);
    // Frames past the third are ignored, as the report may count more than a save keeps here.
    const uint32_t frames = at_most<uint32_t>(s.icon_frame_count, kIconFrames);
    for (uint32_t f = 0; f < frames; ++f) {
        std::array<uint8_t, kIconBytes> frame;
        memcpy(frame.data(), s.icon_frames[f], kIconBytes);
        save.icon_frames.push_back(frame);
    }
    return save;
}

}  // namespace

std::string utf8_bytes(const std::filesystem::path &path) { return path.string(); }

std::string service_text(const char *text, size_t limit) {
    if (!text) return std::string();
    const size_t length = strnlen(text, limit);
    // If no NUL turns up within limit, at most limit - 1 bytes are kept, so limit has to be at
    // least 1. With limit 256, a 300-byte text keeps up to 255.
    return std::string(text, utf8_fit(text, length, length < limit ? length : limit - 1));
}

void take_report(View *view, const CardServiceView &report) {
    View next;
    next.path = service_text(report.path, kPathLimit);
    next.writable = report.writable != 0;
    next.message = service_text(report.unavailable, kLineLimit);
    next.loaded = report.loaded != 0;
    next.dirty = report.dirty != 0;
    next.revision = report.revision;
    Card &card = next.card;
    card.valid = report.valid != 0;
    card.structure_ok = report.structure_ok != 0;
    card.free_blocks = report.free_blocks < 0 ? 0 : at_most<int32_t>(report.free_blocks, kBlocks);
    const std::string note = service_text(report.note, kLineLimit);
    if (!note.empty()) card.notes.push_back(note);
    // Bit i stands for data block i: a mask of 5 marks blocks 0 and 2.
    for (int i = 0; i < kBlocks; ++i) card.used[i] = (report.used_blocks >> i) & 1u;
    // A null array means no saves, whatever save_count says.
    const uint64_t count = report.saves ? at_most<uint64_t>(report.save_count, kMaxSaves) : 0;
    for (uint64_t i = 0; i < count; ++i) card.saves.push_back(take_save(report.saves[i]));
    next.selected = view->selected;
    if (view->selected >= 0 && size_t(view->selected) < view->card.saves.size()) {
        const SaveKey kept = save_key(view->card, size_t(view->selected));
        for (size_t i = 0; i < card.saves.size(); ++i) {
            const SaveKey key = save_key(card, i);
            // Name and repeat together are unique within a card, so at most one save matches.
            if (key.file_name == kept.file_name && key.repeat == kept.repeat) next.selected = int32_t(i);
        }
    }
    // Reached with the old index when the save is gone: index 4 among 3 saves becomes -1, while
    // index 1 stays and now points to another save.
    if (next.selected >= int32_t(card.saves.size())) next.selected = -1;
    *view = std::move(next);
}

SaveKey save_key(const Card &card, size_t index) {
    SaveKey key;
    if (index >= card.saves.size()) return key;
    key.file_name = card.saves[index].file_name;
    // For the names A, B, A, index 2 gives A with repeat 1 and index 0 gives A with repeat 0.
    for (size_t i = 0; i < index; ++i) key.repeat += card.saves[i].file_name == key.file_name ? 1 : 0;
    return key;
}

}  // namespace cardview
