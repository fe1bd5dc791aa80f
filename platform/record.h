// Compile-time checks of fixed records whose raw image is stored or sent.
#pragma once

#include <cstddef>

#define KESTROVA_RECORD_SIZE(Type, bytes) static_assert(sizeof(Type) == (bytes), #Type " must be " #bytes " bytes")
#define KESTROVA_RECORD_OFFSET(Type, field, offset)                                                                    \
    static_assert(offsetof(Type, field) == (offset), #Type "." #field " must lie at " #offset)
