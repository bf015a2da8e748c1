#pragma once

#include <gmock/gmock.h>

#include "common/screens/focus_rules.h"
#include "common/screens/main_window.h"
#include "common/store/databases.h"
#include "figures.h"
#include "platform/system/clock.h"
#include "salesassist/rules/funding/fields.h"
#include "salesassist/screens/funding/funding_tabs.h"
#include "salesassist/screens/funding/sheet_controls.h"
#include "support/office.h"

namespace salesassist::funding {

/// The funding tabs beside a page that holds nothing but the customer's fields that they use.
class FundingWindow : public common::MainWindow {
public:
    FundingWindow() : MainWindow{"資金計画", {1280, 720}} {
        using namespace ui::layout;
        std::vector<Item> fields{new ui::Button{"SpeedButton13", "不安疑問", [this] { funding.open_simulation(); }}};
        for (const QString& name : record_inputs() + record_results())
            fields.emplace_back(tie_to(funding.plan(), new ui::Edit{name}));
        auto* record = new ui::Page{"TabSheet2", "詳細情報"};
        Scroll{Column{fields}}.fill(record);
        auto* pages = new ui::Pages{"PageControl1"};
        pages->add(record);
        for (ui::Page* page : funding.pages()) pages->add(page);
        set_contents(pages);
        common::install_focus_rules(*this);
        keys_.set(ui::keys::F8, "初期登録", [this] { funding.register_defaults(); });
        on_show += [this] {
            funding.ensure_tables();
            funding.show_plan_of({});
        };
    }

    common::LocalDatabase local{"SOVAN.fdb"};
    FundingTabs funding{shared(), local};
};

struct FundingOffice : testing::Test, test::Office {
    FundingOffice() {
        expect_message("登録しました。");
        window = &start<FundingWindow>();
    }

    void go_to(const QString& tab) { choose("PageControl1", tab); }

    void fill_in(const Figures& figures) {
        for (const auto& [name, text] : figures) fill(name, text);
    }

    void expect_shown(const Figures& figures) const {
        for (const auto& [name, shown] : figures) EXPECT_EQ(text(name), QString{shown}) << name;
    }

    sys::FixedClock clock{QDate{2025, 6, 15}};
    FundingWindow* window;
};

}  // namespace salesassist::funding
