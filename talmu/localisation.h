// The localisation tables: short texts by name (fragments) and numbered message-box texts,
// each file holding two language columns. The records and the reader of their byte stream.
#pragma once

#include "platform/checked_array.h"
#include "platform/short_string.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct TTLMFragment {
    plat::ShortString<32> name;
    std::int32_t number; // read from the file, used by no lookup; -1 when empty
    plat::ShortString<64> text;
};

// Message kinds: 0 a box with one OK button, 4 a box with Yes and No.
struct TTLMMessage {
    std::int32_t id;
    std::int32_t kind;
    plat::ShortString<32> title;
    plat::ShortString<140> text;
};

using TTLMFragmentTable = plat::CArray<TTLMFragment, 0, 120>;
using TTLMMessageTable = plat::CArray<TTLMMessage, 0, 35>;

// A damaged localisation file: a record cut short or a number that is none.
class ELocalisationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a localisation file as a plain byte stream, field by field: a field runs up to the
// next "#" or CR, which it consumes; an LF is skipped wherever it stands; the end of the file
// also ends a field. Records are counted in fields, not lines.
class TLocFieldReader {
public:
    explicit TLocFieldReader(std::string_view bytes) : bytes(bytes) {}

    bool atEnd() const { return pos >= bytes.size(); }
    // Nothing but line breaks is left (the line end an editor leaves after the last record).
    bool onlyLineBreaksLeft() const;
    // The next field; reading at the end of the file is an error.
    std::string field();
    // The next field as a decimal number; an empty field is -1.
    std::int32_t number();

private:
    std::string bytes;
    std::size_t pos = 0;
};

// How far one file was read: the records stored, and what stopped the reader early (empty
// when it reached the end). Records read before a damaged one stay in the table.
struct TLocLoad {
    int count = 0;
    std::string problem;
};

// Records of 4 fields: name, number, text of column 1, text of column 2.
TLocLoad readFragments(std::string_view bytes, int column, TTLMFragmentTable& table);
// Records of 6 fields: "mb_yesno" or another kind, id, title and text of column 1, of column 2.
TLocLoad readMessages(std::string_view bytes, int column, TTLMMessageTable& table);
