// The launcher's copy of one memory-card slot as the host's card service
// reports it. The service owns the cards; the manager draws from this copy,
// which only the command layer replaces.
#ifndef PALVO_CARDVIEW_H
#define PALVO_CARDVIEW_H

#include <stddef.h>
#include <stdint.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/api/card_service_api.h"

namespace cardview {

enum {
    kBlocks = 15,        // data blocks of a card
    kMaxSaves = 15,      // a card's directory holds one save per block at most
    kIconFrames = 3,
    kIconBytes = 16 * 16 * 4,
};

struct Save {
    std::string file_name, title, region, game_id, raw_title;
    uint64_t size = 0;
    size_t block_count = 0;
    std::vector<std::array<uint8_t, kIconBytes>> icon_frames;  // RGBA, row by row
};

struct Card {
    std::vector<Save> saves;
    std::vector<std::string> notes;
    bool used[kBlocks] = {};
    int32_t free_blocks = 0;
    bool valid = false;
    bool structure_ok = false;
};

struct View {
    std::filesystem::path path;
    Card card;
    std::string message;  // why the slot cannot be used; empty when it can
    int32_t selected = -1;
    uint64_t revision = 0;
    bool loaded = false;
    bool dirty = false;
    bool writable = false;
};

// The UTF-8 text of a path; empty for an empty path.
std::string utf8_bytes(const std::filesystem::path &path);

// A text of the service read to its end but never past limit bytes, cut at a
// whole UTF-8 character; null reads as empty.
std::string service_text(const char *text, size_t limit);

// Replaces the copy with the service's report. Counts are limited to what
// their arrays can hold and texts to the lengths a card's fields can have;
// the selection follows its save (save_key) to where the report lists it,
// else stays unless it no longer points into the saves.
void take_report(View *view, const CardServiceView &report);

// What a save of the card is known by: its file name on the card, and how
// many saves before it have the same one (a damaged directory may repeat a
// name).
struct SaveKey {
    std::string file_name;
    int repeat = 0;
};
SaveKey save_key(const Card &card, size_t index);

}  // namespace cardview

#endif
