// A small BPS encoder of the tests' own, written apart from the launcher's
// decoder: a writer for hand-made action lists (also malformed ones) and a
// greedy diff that turns a source and a target into a valid patch.
#ifndef BPS_ENCODER_H
#define BPS_ENCODER_H

#include <cstdint>
#include <string>
#include <vector>

namespace bps_test {

void put_number(std::vector<uint8_t> &out, uint64_t value);

class BpsWriter {
public:
    BpsWriter(uint64_t source_size, uint64_t target_size, const std::string &metadata = "");
    BpsWriter &source_read(uint64_t length);
    BpsWriter &target_read(const std::vector<uint8_t> &bytes);
    BpsWriter &source_copy(int64_t move, uint64_t length);
    BpsWriter &target_copy(int64_t move, uint64_t length);
    BpsWriter &raw(const std::vector<uint8_t> &bytes);
    // Only the action number, for patches that leave out what follows it.
    BpsWriter &action_only(uint64_t length, int kind);
    // Appends the source and target CRC-32 and the patch's own CRC-32.
    std::vector<uint8_t> finish(uint32_t source_crc, uint32_t target_crc) const;

private:
    std::vector<uint8_t> bytes_;
};

// Appends the footer to any body that starts with the magic.
std::vector<uint8_t> bps_seal(std::vector<uint8_t> body, uint32_t source_crc, uint32_t target_crc);

std::vector<uint8_t> bps_encode(const std::vector<uint8_t> &source, const std::vector<uint8_t> &target);

}  // namespace bps_test

#endif
