#pragma once

#include <gmock/gmock.h>

#include "figures.h"
#include "platform/system/clock.h"
#include "salesassist/screens/sales_window.h"
#include "support/office.h"

namespace salesassist::funding {

/// The program at its first start, which registers the built-in defaults.
struct FundingOffice : testing::Test, test::Office {
    FundingOffice() {
        expect_message("登録しました。");
        window = &start<SalesWindow>();
    }

    void go_to(const QString& tab) { choose("PageControl1", tab); }

    void fill_in(const Figures& figures) {
        for (const auto& [name, text] : figures) fill(name, text);
    }

    void expect_shown(const Figures& figures) const {
        for (const auto& [name, shown] : figures) EXPECT_EQ(text(name), QString{shown}) << name;
    }

    sys::FixedClock clock{QDate{2025, 6, 15}};
    SalesWindow* window;
};

}  // namespace salesassist::funding
