// 1-based (or any-based) arrays whose out-of-range index is the range error the program
// treats as behaviour: it travels up to the application-wide error handler.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace plat {

class ERangeError : public std::out_of_range {
public:
    ERangeError() : std::out_of_range("Range check error") {}
    explicit ERangeError(const std::string& what) : std::out_of_range(what) {}
};

// A plain aggregate so that it can be a field of a packed, raw-copied record.
template <class T, int Lo, int Hi>
struct CArray {
    static_assert(Hi >= Lo);
    static constexpr int low = Lo;
    static constexpr int high = Hi;
    static constexpr int count = Hi - Lo + 1;

    T items[count];

    T& operator[](int i) {
        if (i < Lo || i > Hi) throw ERangeError();
        return items[i - Lo];
    }
    const T& operator[](int i) const {
        if (i < Lo || i > Hi) throw ERangeError();
        return items[i - Lo];
    }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }
};

// Stores a value into a narrower integer field; a value the field cannot hold is a range error.
template <class Narrow, class Wide>
Narrow checkedNarrow(Wide value) {
    if (value < static_cast<Wide>(std::numeric_limits<Narrow>::min()) ||
        value > static_cast<Wide>(std::numeric_limits<Narrow>::max()))
        throw ERangeError();
    return static_cast<Narrow>(value);
}

} // namespace plat
