#include <QLineEdit>
#include <map>

#include "harness.h"
#include "platform/text/failure.h"
#include "salesassist/rules/funding/plan.h"
#include "salesassist/screens/sales_window.h"
#include "salesassist/store/funding/default_plan.h"
#include "support/office.h"

namespace {

/// The fields of a tab and their texts.
std::map<QWidget*, QString> texts_of(QWidget& tab) {
    std::map<QWidget*, QString> texts;
    for (QLineEdit* field : tab.findChildren<QLineEdit*>()) texts[field] = field->text();
    return texts;
}

// A digit typed into the building works recalculates the whole plan, and must still feel like typing. The least that
// it needs is that recalculation and the fields that it changes drawn again.
void type_into_building_works(bench::Comparison& comparison) {
    test::Office office;
    {
        common::LocalDatabase local{"SOVAN.fdb"};
        salesassist::funding::save_default_plan(office.shared(), local, salesassist::funding::Plan{});
    }
    auto& window = office.start<salesassist::SalesWindow>();
    office.choose("PageControl1", "詳細情報");
    office.fill("E_KIN_03", "10000000");
    office.fill("E_KIN_05", "30000000");
    office.choose("PageControl1", "資金計画");
    office.choose("PageControl1", "詳細情報");

    QWidget& tab = office.find("TabSheet2");
    office.fill("E_KIN_05", "3000000");
    const std::map<QWidget*, QString> before = texts_of(tab);
    office.type("0");
    std::vector<QWidget*> changed;
    for (const auto& [field, text] : texts_of(tab)) {
        if (before.at(field) != text) changed.push_back(field);
    }
    if (changed.size() < 2) throw Failure{"the keystroke changed no other field"};

    const auto recalculate_and_draw = [&] {
        window.desk().funding.calculator().recalculate_all();
        for (QWidget* field : changed) field->repaint();
    };
    QString costs;
    comparison.run({.measured = [&] { office.type("0"); },
                    .floor = recalculate_and_draw,
                    .before_measured =
                        [&] {
                            office.fill("E_KIN_05", "3000000");
                            costs = office.text("E_KIN_SYOHIYOU_KEI");
                        }});
    if (office.text("E_KIN_SYOHIYOU_KEI") == costs) throw Failure{"the costs did not follow"};
}

const bench::Case funding_keystroke{"funding_keystroke", 2.0, type_into_building_works, 30};

}  // namespace
