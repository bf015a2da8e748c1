#include "ordering/screens/issue_page.h"

#include <QSplitter>

#include "common/screens/pickers/trader_picker.h"
#include "ordering/reports/slips/forms.h"
#include "ordering/rules/slips/clauses.h"
#include "ordering/screens/job_header.h"
#include "ordering/screens/order_grids.h"
#include "ordering/store/slips/slip_texts.h"
#include "platform/report/output.h"
#include "platform/system/settings.h"
#include "platform/ui/errors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::keys;
using namespace ui::layout;

const ui::GridColumn line_columns[] = {
    {.field = "T_NAME01", .title = "名　称"},
    {.field = "T_NAME02", .title = "摘　要"},
    {.field = "J_KAZU", .title = "数 量", .width = 90},
    {.field = "TAN", .title = "単位", .width = 48},
    {.field = "KIN_01", .title = "単　価", .width = 100},
    {.field = "KIN_03", .title = "金　額", .width = 109},
};

bool has_revenue_stamp_box(const Letterhead& company) {
    const QString name_part = sys::setting("stamp_box_company");
    return !name_part.isEmpty() && company.name.contains(name_part);
}

}  // namespace

IssuePage::IssuePage(Desk& desk, JobHeader& job_header, SlipHeader& header)
    : DeskPage{desk, "TabSheet3", "発注書発行"},
      job_header_{job_header},
      header_{&header},
      run_{desk, header},
      slip_list_{new ui::Grid{"DBGrid6", run_.rows, order_columns(false), ui::Grid::Kind::list}},
      line_grid_{new LineGrid{"DBGrid5", run_.lines, line_columns, ui::Grid::Kind::list}} {
    for (ui::Grid* grid : {slip_list_, line_grid_}) grid->setFont(ui::font(ui::mincho, 16));
    auto* read = new ui::Button{"Button16", "業者集計読込", [this] { read_orders(); }};
    auto* terms =
        new ui::Button{"Button18", "注文書要領", [this] { terms_.edit(header_->format() == SlipFormat::landscape); }};
    Column{header_, Row{read, stretch, terms}, Grow{Split{Qt::Vertical, {Grow{slip_list_}, Grow{line_grid_}}}}}.fill(
        this, 6);

    on_show += [this] {
        run_.close();
        header_->refresh();
    };
}

std::vector<ui::PageKey> IssuePage::keys() {
    return {
        {F5, "検　索", [this] { find_trader(); }},
        {F10, "ファイル", [this] { export_lines(); }},
        {F11, "印　刷", [this] { print(); }},
    };
}

void IssuePage::read_orders() {
    run_.read();
    share_room();
}

// The list of orders takes the room that its rows need, as far as the lines of the current one keep a few rows in
// sight; the lines have what is left.
void IssuePage::share_room() {
    auto* split = qobject_cast<QSplitter*>(slip_list_->parentWidget());
    if (!split) return;
    const int room = split->height() - split->handleWidth();
    const int lines = line_grid_->height_for_rows(std::clamp(run_.lines.count(), 3, 6));
    const int list = std::min(slip_list_->height_for_rows(std::max(run_.rows.count(), 1)), room - lines);
    split->setSizes({list, room - list});
}

void IssuePage::find_trader() {
    job_header_.focus_number();
    desk_.pickers.trader().place_at(desk_.window.at(50, 150));
    const auto trader = desk_.pickers.trader().pick();
    if (!trader || run_.rows.locate({{"T_CD_2", trader->T_CD}})) return;
    ui::inform("該当無し。");
    run_.rows.first();
}

void IssuePage::export_lines() {
    export_grid(*line_grid_, "発内訳");
    run_.lines.first();
}

// The list is read again after a failure too, since the orders before it have been stamped.
void IssuePage::print() {
    desk_.prepare_printing();
    // The slips' taxes go by the rate as it is typed: one that is no number, or no rate, is refused before any order
    // is stamped.
    header_->checked_tax_rate();
    if (header_->format() == SlipFormat::statutory) {
        if (report::choose_printer()) statutory_.run();
    } else {
        header_->check_planned_dates();  // these slips print them; the statutory form does not
        if (recipients_.ask()) {
            if (run_.marks().empty() || !header_->checked_order_date().isValid()) return;
            if (report::choose_printer()) ui::guarded([this] { print_marked(); });
        }
    }
    read_orders();
}

// The marked orders are one request: one preview, or one file. A new order takes the number after the one before it,
// which stamping then gives it in turn; a number that another PC takes meanwhile stops the stamping there.
void IssuePage::print_marked() {
    if (header_->format() == SlipFormat::continuous) return;  // it has no form
    const QStringList checks = own_text(completion_checks_file).value_or(completion_checks());
    std::vector<std::pair<Order*, Slip>> slips;
    std::vector<report::Document> papers;
    int last_number = 0;
    for (const int record : run_.marks()) {
        Order& order = run_.order(record);
        Slip slip = run_.slip_of(order);
        if (!order.key.is_ordered() && slip.number > 0)
            slip.number = last_number = std::max(slip.number, last_number + 1);
        std::ranges::move(papers_of(slip), std::back_inserter(papers));
        for (const SlipLine& line : slip.lines) {
            if (header_->completion_report().checked() && line.kind == SlipLine::Kind::heading) {
                papers.push_back(completion_report(slip, line, checks));
            }
        }
        slips.emplace_back(&order, std::move(slip));
    }
    const QString of_whom = slips.size() == 1 ? slips.front().first->trader_name : desk_.job.K_NAME1;
    if (!run_.put_out(papers.empty() ? QString{} : papers.front().name + " " + of_whom, papers)) return;
    run_.stamp(slips);
}

std::vector<report::Document> IssuePage::papers_of(const Slip& slip) const {
    switch (header_->format()) {
        case SlipFormat::confirmation: return {order_form(slip, ReturnPart::confirmation)};
        case SlipFormat::acceptance_and_invoice: return {order_form(slip, ReturnPart::acceptance_and_invoice)};
        case SlipFormat::acceptance: return {order_form(slip, ReturnPart::acceptance)};
        case SlipFormat::settlement: return {settlement_sheet(slip)};
        default: break;
    }
    std::vector<report::Document> set;
    for (const SlipPaper paper : recipients_.papers()) {
        set.push_back(header_->format() == SlipFormat::landscape
                          ? landscape_slip(slip, paper)
                          : portrait_slip(slip, paper, has_revenue_stamp_box(slip.company)));
    }
    return set;
}

}  // namespace ordering
