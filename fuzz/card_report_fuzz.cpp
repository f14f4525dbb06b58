// A card service's report as the launcher copies it: whatever the service
// hands over (any counts, any bytes in its texts), the copy holds at most what
// a card can, every text is a prefix of the service's that never grows past
// its limit nor splits a character of valid UTF-8, and the selection points
// into the saves or nowhere.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "ui/cards/cardview.h"

namespace {

bool valid_utf8(const std::string &s) {
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// The copy of text is its prefix, shorter than limit, and whole when the
// service's text was valid UTF-8.
void check_text(const std::string &copy, const std::string &service, size_t limit) {
    if (copy.size() >= limit || service.compare(0, copy.size(), copy) != 0) abort();
    if (valid_utf8(service) && !valid_utf8(copy)) abort();
    if (service.size() < limit && copy != service) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzedDataProvider in(data, size);
    std::deque<std::string> texts;  // stable addresses for the report's pointers
    auto text = [&](size_t most) -> const char * {
        if (in.ConsumeBool()) return nullptr;
        std::string t = in.ConsumeRandomLengthString(most);
        t.erase(std::find(t.begin(), t.end(), '\0'), t.end());
        texts.push_back(t);
        return texts.back().c_str();
    };
    // Long texts are built by repeating a fuzzed piece, so the limits are met.
    auto long_text = [&]() -> const char * {
        const char *piece = text(64);
        if (!piece) return nullptr;
        std::string t;
        const size_t times = in.ConsumeIntegralInRange<size_t>(1, 300);
        for (size_t k = 0; k < times; ++k) t += piece;
        texts.push_back(t);
        return texts.back().c_str();
    };
    CardServiceView report{};
    report.path = long_text();
    report.unavailable = long_text();
    report.note = long_text();
    report.loaded = in.ConsumeIntegral<int32_t>();
    report.valid = in.ConsumeIntegral<int32_t>();
    report.structure_ok = in.ConsumeIntegral<int32_t>();
    report.writable = in.ConsumeIntegral<int32_t>();
    report.dirty = in.ConsumeIntegral<int32_t>();
    report.free_blocks = in.ConsumeIntegral<int32_t>();
    report.used_blocks = in.ConsumeIntegral<uint16_t>();
    report.revision = in.ConsumeIntegral<uint64_t>();
    // The service may claim more saves than it lists; the launcher reads at
    // most a card's worth, so only that many are backed.
    const size_t listed = in.ConsumeIntegralInRange<size_t>(0, cardview::kMaxSaves);
    std::vector<CardServiceSave> saves(listed);
    for (CardServiceSave &s : saves) {
        s.file_name = long_text();
        s.title = text(300);
        s.region = text(16);
        s.game_id = text(32);
        s.raw_title = text(300);
        s.size = in.ConsumeIntegral<uint64_t>();
        s.block_count = in.ConsumeIntegral<uint32_t>();
        s.icon_frame_count = in.ConsumeIntegral<uint32_t>();
        for (auto &frame : s.icon_frames) memset(frame, in.ConsumeIntegral<uint8_t>(), sizeof frame);
    }
    const bool backed = in.ConsumeBool();
    report.saves = backed ? saves.data() : nullptr;
    if (!backed) {
        report.save_count = in.ConsumeIntegral<uint64_t>();
    } else if (listed == cardview::kMaxSaves) {
        report.save_count = std::max<uint64_t>(listed, in.ConsumeIntegral<uint64_t>());
    } else {
        report.save_count = listed;
    }

    cardview::View view;
    view.selected = in.ConsumeIntegralInRange<int32_t>(-1, 40);
    const int32_t selected_before = view.selected;
    cardview::take_report(&view, report);

    const cardview::Card &card = view.card;
    if (card.saves.size() > cardview::kMaxSaves) abort();
    if (card.saves.size() != (backed ? listed : 0)) abort();
    if (card.free_blocks < 0 || card.free_blocks > cardview::kBlocks) abort();
    if (view.selected < -1 || view.selected >= static_cast<int32_t>(card.saves.size())) abort();
    if (view.selected != -1 && view.selected != selected_before) abort();
    check_text(view.path.string(), report.path ? report.path : "", 4096);
    check_text(view.message, report.unavailable ? report.unavailable : "", 1024);
    if (card.notes.size() > 1) abort();
    if (!card.notes.empty()) check_text(card.notes[0], report.note, 1024);
    for (size_t i = 0; i < card.saves.size(); ++i) {
        const cardview::Save &save = card.saves[i];
        const CardServiceSave &s = saves[i];
        check_text(save.file_name, s.file_name ? s.file_name : "", 256);
        check_text(save.title, s.title ? s.title : "", 256);
        check_text(save.region, s.region ? s.region : "", 256);
        check_text(save.game_id, s.game_id ? s.game_id : "", 256);
        check_text(save.raw_title, s.raw_title ? s.raw_title : "", 256);
        if (save.block_count > cardview::kBlocks || save.icon_frames.size() > cardview::kIconFrames) abort();
        for (size_t f = 0; f < save.icon_frames.size(); ++f)
            if (memcmp(save.icon_frames[f].data(), s.icon_frames[f], cardview::kIconBytes) != 0) abort();
    }
    return 0;
}
