// param.txt of a table set: fourteen keys, each followed by a two-character decimal value,
// searched strictly in their order; every other byte (line breaks, comments, unknown keys)
// is passed over.
#pragma once

#include "app/table_sets.h"

#include <string>
#include <string_view>

struct TEnvParam;

struct TParamRead {
    TParamValues values{};
    int keysRead = 0;  // keys found with a number, in order; 14 when the whole file was good
    std::string error; // why reading stopped early, empty when it did not
};

// Reads the values of `text`. Where a key is missing (also when it stands before the key that
// precedes it) or its value is no number, reading stops: the keys read so far keep their
// values, the others take those of `fallback`.
TParamRead readParamText(std::string_view text, const TParamValues& fallback);

// The values into the environment record: each key's field, the table model rund mod 10 and
// the reflection switch.
void storeParamValues(const TParamValues& values, TEnvParam& env);
