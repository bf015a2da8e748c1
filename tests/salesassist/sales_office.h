#pragma once

#include <gmock/gmock.h>

#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "salesassist/screens/sales_window.h"
#include "support/grid_driver.h"
#include "support/office.h"

namespace salesassist {

using namespace ui::keys;
using testing::ElementsAre;
using testing::IsEmpty;

/// The program, running on a site where it has not run before.
struct SalesOffice : testing::Test, test::Office {
    using Texts = std::vector<std::pair<const char*, const char*>>;

    explicit SalesOffice(Contents contents = Contents::empty) : Office{contents} {
        expect_message("登録しました。");  // the default plan
        restart();
    }

    void restart() { window = &start<SalesWindow>(); }
    void go_to(const QString& tab) { choose("PageControl1", tab); }

    void fill_in(const Texts& texts) {
        for (const auto& [name, typed] : texts) fill(name, typed);
    }
    void expect_shown(const Texts& texts) const {
        for (const auto& [name, shown] : texts) EXPECT_EQ(text(name), QString{shown}) << name;
    }

    void register_customer() {
        expect_message("登録しました。");
        press(F3);
    }
    void search(int customer) {
        expect_dialog("KYAKU_SEL", [=, this] {
            ASSERT_TRUE(grid("DBGrid1").dataset().locate({{"T_CD", customer}}));
            click("BitBtn2");
        });
        press(F5);
    }
    void type_into(const QString& grid_name, int record, const QString& field, const QString& typed) {
        test::click_cell(grid(grid_name), record, field);
        type(typed);
    }

    /// Until the end of the test, or the next call.
    void fail_statements_with(const QString& words) {
        window->shared().set_observer([words](const QString& sql) {
            if (!words.isEmpty() && sql.contains(words)) throw db::Error{db::Error::Kind::other, "読み書きの失敗"};
        });
    }

    SalesWindow* window = nullptr;
};

struct SampleSalesOffice : SalesOffice {
    SampleSalesOffice() : SalesOffice{Contents::sample} {}
};

}  // namespace salesassist
