#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "salesassist/rules/funding/sheet.h"
#include "support/printers.h"

namespace salesassist::funding {

/// Fields and their texts.
using Figures = std::vector<std::pair<const char*, const char*>>;

inline void enter(Sheet& sheet, const Figures& figures) {
    for (const auto& [name, text] : figures) sheet.set_text(name, text);
}

inline void expect_figures(const Sheet& sheet, const Figures& figures) {
    for (const auto& [name, text] : figures) EXPECT_EQ(sheet.text(name), QString{text}) << name;
}

struct WorkedExample {
    const char* title;
    Figures entered;
    Figures expected;
};

/// Each example starts from a fresh sheet.
template <typename Make, typename Calculate>
void check_examples(Make make, Calculate calculate, const std::vector<WorkedExample>& examples) {
    for (const WorkedExample& example : examples) {
        SCOPED_TRACE(example.title);
        auto sheet = make();
        enter(sheet, example.entered);
        calculate(sheet);
        expect_figures(sheet, example.expected);
    }
}

}  // namespace salesassist::funding
