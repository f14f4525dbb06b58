// Every field of the host-interface records at its contract offset and width.
#include <gtest/gtest.h>

#include <stddef.h>

#include "core/api/palvo_launcher_api.h"

#include "api_layout_table.h"

namespace {

// Holds the measured numbers beside the contract's, with both names as text for the failure
// message.
struct FieldRow {
    const char *record;
    const char *field;
    size_t offset, size, expected_offset, expected_size;
};

struct SizeRow {
    const char *record;
    size_t size, expected;
};

// The comma at the end belongs to the row, so the table can expand straight into an array
// initialiser.
#define FIELD_ROW(rec, f, off, sz) {#rec, #f, offsetof(rec, f), sizeof(((rec *)nullptr)->f), off, sz},
#define SIZE_ROW(rec, sz) {#rec, sizeof(rec), sz},

const FieldRow kFields[] = {PALVO_LAYOUT_ALL(FIELD_ROW)};
const SizeRow kSizes[] = {PALVO_LAYOUT_SIZES(SIZE_ROW)};

} // namespace

// EXPECT_EQ does not stop the loop, so one run lists every field that is out of place.
TEST(ApiLayout, FieldsSitAtTheirOffsets) {
    for (const FieldRow &r : kFields) {
        EXPECT_EQ(r.offset, r.expected_offset) << r.record << "." << r.field;
        EXPECT_EQ(r.size, r.expected_size) << r.record << "." << r.field;
    }
}

TEST(ApiLayout, RecordSizes) {
    for (const SizeRow &r : kSizes) EXPECT_EQ(r.size, r.expected) << r.record;
}
