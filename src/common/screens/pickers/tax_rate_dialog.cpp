#include "common/screens/pickers/tax_rate_dialog.h"

#include <set>

#include "common/store/tax_rates.h"
#include "platform/ui/buttons.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

using namespace ui::layout;

const ui::GridColumn columns[] = {
    {.field = "E_DATE01", .title = "開始日", .width = 90, .input = ui::InputMode::disabled},
    // A rate outside a percentage would be taken up by every new estimate, and refused only when it is registered.
    {.field = "RATE",
     .title = "税率",
     .width = 66,
     .input = ui::InputMode::disabled,
     .range = text::NumberRange{.min = 0, .max = 100}},
};

}  // namespace

TaxRateDialog::TaxRateDialog(db::Connection& shared) : Dialog{"FROM_TAX_RATE", "税率表"}, shared_{shared} {
    // A rate of 0 is shown as 0: left blank, it would read as a start without its rate.
    rates_.set_format("RATE", "0.##", "#");
    grid_ = new ui::Grid{"DBGrid1", rates_, columns};
    grid_->setFont(ui::font(ui::mincho, 16));
    Column{Row{stretch, new ui::ToolButton{"SpeedButton1", "登　録", [this] { register_rates(); }}}, grid_}.fill(this);
    resize(230, 280);

    // Escape first takes back what was typed, and only then closes.
    on_key += [this](ui::Key& key) {
        if (key.is(Qt::Key_Escape) && (grid_->is_editor_open() || rates_.is_editing())) key.leave_to_control();
    };
    on_show += [this] { load(); };
}

void TaxRateDialog::load() {
    ensure_tax_rates(shared_);
    std::vector<std::vector<db::Value>> rows;
    version_ = tax_rates_version(shared_);
    for (const db::Row& rate : tax_rates(shared_)) rows.push_back({rate["E_DATE01"], rate["RATE"]});
    rates_.fill({{"E_DATE01", db::Type::date}, {"RATE", db::Type::number}}, std::move(rows));
}

void TaxRateDialog::register_rates() {
    rates_.finish_editing();
    db::Rows rates;
    for (const db::Record rate : rates_.records()) rates.push_back(rate.row());
    // A rate without its start, or a start without its rate, is refused at its row, which may be any of the list:
    // a start alone would give every estimate from that day on a rate of 0.
    for (int record = 1; record <= rates_.count(); ++record) {
        const db::Record rate = rates_.record(record);
        const bool has_start = !rate["E_DATE01"].is_null();
        if (has_start == !rate["RATE"].is_null()) continue;
        rates_.go_to(record);
        grid_->select_field(has_start ? "RATE" : "E_DATE01");
        grid_->set_focus();
        throw Failure{has_start ? start_without_rate : rate_without_start};
    }
    // A start is the key of its rate, so that a second row of the same start would take the place of the first.
    std::set<QDate> starts;
    for (int record = 1; record <= rates_.count(); ++record) {
        const db::Value start = rates_.record(record)["E_DATE01"];
        if (start.is_null() || starts.insert(start.date()).second) continue;
        rates_.go_to(record);
        grid_->select_field("E_DATE01");
        grid_->set_focus();
        throw Failure{start_twice};
    }
    replace_tax_rates(shared_, rates, version_);
    accept();
}

}  // namespace common
