/*
 * Builds BPS patches byte by byte, either from actions a test spells out or from a greedy
 * comparison of two images. Writes append to one byte vector, so the order of calls is the order
 * in the patch: the header goes in at construction, then the actions, then the footer. The action
 * calls return the writer for chaining and do not check their arguments, which lets a test write
 * malformed patches. bps_encode drives the same writer but tracks the copy cursors itself, because
 * the writer only encodes the moves it is given.
 */
#include "bps_encoder.h"

#include <algorithm>
#include <unordered_map>

#include "media_test_util.h"

namespace bps_test {

// Writes seven bits to a byte, lowest first, and sets the top bit on the last one. Taking one off
// after each continued byte gives a value just one encoding: 127 becomes FF and 128 becomes 00 80.
void put_number(std::vector<uint8_t> &out, uint64_t value) {
    for (;;) {
        uint8_t low = value & 0x7F;
        value >>= 7;
        if (value == 0) {
            out.push_back(0x80 | low);
            return;
        }
        out.push_back(low);
        value--;
    }
}

// Keeps the sign in bit 0 and the distance above it: 8 becomes 16 and -3 becomes 7.
static uint64_t encode_move(int64_t move) {
    return move < 0 ? ((uint64_t)(-move) << 1 | 1) : (uint64_t)move << 1;
}

BpsWriter::BpsWriter(uint64_t source_size, uint64_t target_size, const std::string &metadata) {
    bytes_ = {'B', 'P', 'S', '1'};
    put_number(bytes_, source_size);
    put_number(bytes_, target_size);
    put_number(bytes_, metadata.size());
    bytes_.insert(bytes_.end(), metadata.begin(), metadata.end());
}

BpsWriter &BpsWriter::action_only(uint64_t length, int kind) {
    // The length is stored less one, above two bits of kind, so it must be at least 1; zero would
    // wrap round. A source read of 4 gives 3 << 2 | 0 = 12, the single byte 8C.
    put_number(bytes_, (length - 1) << 2 | (uint64_t)kind);
    return *this;
}

BpsWriter &BpsWriter::source_read(uint64_t length) {
    action_only(length, 0);
    return *this;
}

BpsWriter &BpsWriter::target_read(const std::vector<uint8_t> &bytes) {
    action_only(bytes.size(), 1);
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

BpsWriter &BpsWriter::source_copy(int64_t move, uint64_t length) {
    action_only(length, 2);
    put_number(bytes_, encode_move(move));
    return *this;
}

BpsWriter &BpsWriter::target_copy(int64_t move, uint64_t length) {
    action_only(length, 3);
    put_number(bytes_, encode_move(move));
    return *this;
}

BpsWriter &BpsWriter::raw(const std::vector<uint8_t> &bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

static void put_le32(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i)));
}

std::vector<uint8_t> bps_seal(std::vector<uint8_t> body, uint32_t source_crc, uint32_t target_crc) {
    put_le32(body, source_crc);
    put_le32(body, target_crc);
    // This CRC covers the body and the two CRCs before it, so it has to be added last.
    put_le32(body, media_test::zlib_crc32(body.data(), body.size()));
    return body;
}

std::vector<uint8_t> BpsWriter::finish(uint32_t source_crc, uint32_t target_crc) const {
    return bps_seal(bytes_, source_crc, target_crc);
}

// Greedy: at each target position take the longest of a source read (same
// position), a source copy (any position with the same next 4 bytes) and a
// target copy (a run of the previous byte); otherwise emit literal bytes.
std::vector<uint8_t> bps_encode(const std::vector<uint8_t> &source, const std::vector<uint8_t> &target) {
    BpsWriter w(source.size(), target.size());
    std::unordered_multimap<uint32_t, size_t> grams;
    auto gram = [](const std::vector<uint8_t> &v, size_t i) {
        return (uint32_t)v[i] | (uint32_t)v[i + 1] << 8 | (uint32_t)v[i + 2] << 16 | (uint32_t)v[i + 3] << 24;
    };
    for (size_t i = 0; i + 4 <= source.size(); i++) grams.emplace(gram(source, i), i);
    // A copy's move counts from the end of the previous copy of the same kind. Source reads and
    // literals leave both cursors alone.
    int64_t source_cursor = 0, target_cursor = 0;
    std::vector<uint8_t> literal;
    auto flush = [&] {
        // An empty literal would reach action_only with length 0, so it is skipped.
        if (!literal.empty()) w.target_read(literal);
        literal.clear();
    };
    size_t pos = 0;
    while (pos < target.size()) {
        size_t best = 0;
        int kind = -1;
        size_t from = 0;
        size_t same = 0;
        while (pos + same < target.size() && pos + same < source.size() && source[pos + same] == target[pos + same])
            same++;
        if (same > best) {
            best = same;
            kind = 0;
        }
        if (pos > 0) {
            size_t run = 0;
            while (pos + run < target.size() && target[pos + run] == target[pos - 1]) run++;
            if (run > best) {
                best = run;
                kind = 3;
                // The copy starts one byte back and overlaps its own output, repeating that byte
                // for the whole run.
                from = pos - 1;
            }
        }
        if (pos + 4 <= target.size()) {
            auto range = grams.equal_range(gram(target, pos));
            int tries = 0;
            // At most 64 candidates are tried, which bounds the time on repetitive sources; a
            // longer match beyond them is missed.
            for (auto it = range.first; it != range.second && tries < 64; ++it, ++tries) {
                size_t n = 0;
                while (pos + n < target.size() && it->second + n < source.size() &&
                       source[it->second + n] == target[pos + n])
                    n++;
                if (n > best) {
                    best = n;
                    kind = 2;
                    from = it->second;
                }
            }
        }
        if (best < 4) {
            literal.push_back(target[pos++]);
            continue;
        }
        // Pending literals belong before pos, so they must be written ahead of the action that
        // starts there.
        flush();
        if (kind == 0) {
            w.source_read(best);
        } else if (kind == 2) {
            w.source_copy((int64_t)from - source_cursor, best);
            source_cursor = (int64_t)(from + best);
        } else {
            w.target_copy((int64_t)from - target_cursor, best);
            target_cursor = (int64_t)(from + best);
        }
        pos += best;
    }
    flush();
    return w.finish(media_test::zlib_crc32(source.data(), source.size()),
                    media_test::zlib_crc32(target.data(), target.size()));
}

}  // namespace bps_test
