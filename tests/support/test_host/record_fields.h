// Members of the game descriptor and the settings record by name, so a test
// host file can set any of them and the host can report what changed.
#ifndef PALVO_TEST_HOST_RECORD_FIELDS_H
#define PALVO_TEST_HOST_RECORD_FIELDS_H

#include <stddef.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/api/palvo_launcher_api.h"

enum class FieldKind {
    I32,
    U32,
    U8,
    I64,
    F32,
    Text,        // char[capacity] inside the record
    Str,         // const char *
    StrList,     // const char *const *, its length in another member
    I32List,     // const int32_t *, its length in another member or none
    Sha256List,  // const uint8_t (*)[32], its length in another member
    Bytes,       // a fixed record kept byte for byte, written in hex
};

// One member: `size` is the bytes of one element (a text's capacity), and
// an array member holds rows x cols elements (1 x 1 for a plain one).
struct RecordField {
    const char *name;
    size_t offset;
    FieldKind kind;
    size_t size;
    int rows, cols;
    bool has_count;
    size_t count_offset;
    FieldKind count_kind;
};

// What the pointers of the descriptor point into; lives as long as the
// descriptor is used.
struct FieldStorage {
    std::deque<std::string> texts;
    std::deque<std::vector<const char *>> lists;
    std::deque<std::vector<int32_t>> numbers;
    std::deque<std::vector<std::array<uint8_t, 32>>> digests;
};

const std::vector<RecordField> &descriptor_fields();
const std::vector<RecordField> &settings_fields();

// The items of a list written "a|b|c", each trimmed; none for an empty text.
std::vector<std::string> split_list(const std::string &value);

// Sets the member named `name` ("source" for all of an array, "source[1]"
// or "key_binds[0][5]" for one element) of the record at `record`. List
// values are separated by "|". False with a message when the name or the
// value does not fit.
bool record_set(const std::vector<RecordField> &fields, void *record, FieldStorage *storage, const std::string &name,
                const std::string &value, std::string *error);

// "name=value" for every element of a record-held member (numbers, texts,
// bytes) that differs between the two records.
std::vector<std::string> record_differences(const std::vector<RecordField> &fields, const void *before,
                                            const void *after);

#endif
