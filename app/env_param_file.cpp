#include "app/env_param_file.h"

#include "engine/services/env_param.h"

#include <cctype>

namespace {

constexpr std::size_t kValueLength = 2;

// Two characters read as a decimal number: leading blanks and zeros are allowed, nothing else.
bool parseValue(std::string_view chars, std::int32_t& value) {
    std::size_t i = 0;
    while (i < chars.size() && chars[i] == ' ') ++i;
    if (i == chars.size()) return false;
    value = 0;
    for (; i < chars.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(chars[i]))) return false;
        value = value * 10 + (chars[i] - '0');
    }
    return true;
}

} // namespace

TParamRead readParamText(std::string_view text, const TParamValues& fallback) {
    TParamRead read;
    read.values = fallback;
    // The bytes are taken one at a time until those taken end with the key, so a key may begin
    // within the bytes already taken for the previous one.
    std::size_t taken = 0;
    for (std::size_t k = 0; k < kParamKeys.size(); ++k) {
        const std::string_view key = kParamKeys[k];
        const std::size_t from = taken >= key.size() ? taken - key.size() + 1 : 0;
        const std::size_t at = text.find(key, from);
        if (at == std::string_view::npos) {
            read.error = "the key " + std::string(key) + " is missing";
            return read;
        }
        const std::size_t valueAt = at + key.size();
        if (text.size() - valueAt < kValueLength) {
            read.error = "the value of " + std::string(key) + " is cut short";
            return read;
        }
        std::int32_t value = 0;
        if (!parseValue(text.substr(valueAt, kValueLength), value)) {
            read.error = "the value of " + std::string(key) + " is no number";
            return read;
        }
        read.values[k] = value;
        read.keysRead = static_cast<int>(k) + 1;
        taken = valueAt + kValueLength;
    }
    return read;
}

void storeParamValues(const TParamValues& v, TEnvParam& env) {
    env.tableModel = v[0] % 10;
    env.reflection = v[1];
    env.tbreite = v[2];
    env.thoehe = v[3];
    env.kbreite = v[4];
    env.bbreite = v[5];
    env.bhoehe = v[6];
    env.blight = v[7];
    env.wbreite = v[8];
    env.whoehe = v[9];
    env.wlight = v[10];
    env.gray = v[11];
    env.transparenz = v[12];
    env.ref_weg = v[13];
    env.reflectionOn = env.reflection > 0 ? 1 : 0;
}
