#pragma once

#include <gtest/gtest.h>

#include "common/screens/focus_rules.h"
#include "platform/system/clock.h"
#include "platform/ui/edit.h"
#include "platform/ui/layout.h"
#include "support/driver.h"

/// A window of a few controls below an edit named "first", which has the focus. Today is 15 June 2024.
class OnAForm : public testing::Test {
protected:
    struct Form : ui::Window {
        Form(std::vector<ui::layout::Item> items, common::FocusRules rules) : Window{"form", "入力"} {
            items.insert(items.begin(), new ui::Edit{"first"});
            ui::layout::Column{items}.fill(this);
            common::install_focus_rules(*this, std::move(rules));
        }
    };

    Form& open(std::vector<ui::layout::Item> items, common::FocusRules rules = {}) {
        return user.start<Form>(std::move(items), std::move(rules));
    }

    const QDate today{2024, 6, 15};
    sys::FixedClock clock{today};
    test::Driver user;
};
