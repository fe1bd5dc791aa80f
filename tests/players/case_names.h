// Names of the table-driven tests' cases, readable in test listings instead of the cases'
// bytes: GoogleTest takes letters, digits and underscores, so every other run of characters
// becomes one underscore. GoogleTest refuses a list with a name twice.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

inline std::string caseName(const std::string& text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

// The name generator of cases that say what they are in their `what` text.
struct NamedByWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(info.param.what);
    }
};
