// Fixed-capacity string of a stored record: a length byte, then N bytes (cp1252).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace plat {

template <int N>
struct ShortString {
    static_assert(N >= 1 && N <= 255);
    std::uint8_t len;
    char chars[N];

    static constexpr int capacity = N;

    // Longer texts are cut to the capacity, as a fixed record stores them.
    void assign(std::string_view s) {
        len = static_cast<std::uint8_t>(std::min<std::size_t>(s.size(), N));
        if (len > 0) std::memcpy(chars, s.data(), len);
    }
    ShortString& operator=(std::string_view s) {
        assign(s);
        return *this;
    }
    // A length byte read from a file may exceed the capacity; it never reads past the record.
    std::size_t size() const { return std::min<std::size_t>(len, N); }
    std::string_view view() const { return {chars, size()}; }
    std::string str() const { return std::string(view()); }
    bool empty() const { return size() == 0; }
    bool operator==(std::string_view s) const { return view() == s; }
};

static_assert(sizeof(ShortString<25>) == 26);
static_assert(sizeof(ShortString<255>) == 256);

} // namespace plat
