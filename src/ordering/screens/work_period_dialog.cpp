#include "ordering/screens/work_period_dialog.h"

#include <algorithm>

#include "common/screens/focus_rules.h"
#include "ordering/store/slips/orders.h"
#include "ordering/store/work_periods.h"
#include "platform/text/cp932.h"
#include "platform/text/failure.h"
#include "platform/text/stored_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace ordering {
namespace {

using namespace ui::layout;

constexpr int name_box_pixels = 332;

QString two_digits(int number) {
    return QString::number(number).rightJustified(2, '0');
}

/// The characters that each stage's name column holds.
constexpr std::array<int, stages_per_order> name_lengths{40, 40, 20, 20, 40};

/// Invalid where the edits are empty. A date filled in part, a year of letters and three numbers that are no date are
/// refused by the caption of their column; a day past the month's end is its last day, as the edits then show.
QDate entered_date(common::DateField& field, const QString& caption) {
    if (field.is_filled()) field.set_texts(text::edits_to_date(field.texts(), {}).edits);
    return field.stored_date(caption).value_or(QDate{});
}

/// A stage's share of the order, in whole percent; and its amount, in whole yen of no more than fifteen digits.
constexpr text::NumberRange stage_percent{0, 100, true};
constexpr text::NumberRange stage_amount{0, 999999999999999, true};

}  // namespace

WorkPeriodDialog::StageFields WorkPeriodDialog::make_stage(int stage) {
    const QString number = two_digits(stage + 1);
    const auto date = [](int place, const QString& caption) {
        auto* field =
            new common::DateField{two_digits(place), {.end_key = common::EndKey::moves_caret, .day_caption = caption}};
        for (ui::Edit* edit : field->edits()) edit->set_align(ui::Align::center);
        return field;
    };
    return {new ui::Edit{"KOUTEI_" + number,
                         {.width = 200, .max_length = name_lengths[stage], .input = ui::InputMode::hiragana}},
            date(stage + 1, "日～"), date(stage + 1 + stages_per_order, "日迄"),
            new ui::Edit{"E_KINSATEI_" + number, {.width = 44, .digits_only = true, .align = ui::Align::right}},
            new ui::Edit{"E_KIN_DEKI_" + number, {.width = 110, .align = ui::Align::right}}};
}

WorkPeriodDialog::WorkPeriodDialog(WorkDatabase& local) : Dialog{"Form_KOUKI2", "工期設定"}, local_{local} {
    std::vector<Table::Line> table{{"工事内容", "開始日", "完了日", "出来高", "出来高金額"}};
    for (int stage = 0; stage < stages_per_order; ++stage) {
        const StageFields& fields = stages_[stage] = make_stage(stage);
        table.push_back({fields.name, fields.start, fields.end, Row{fields.percent, "％"}, fields.amount});
        fields.percent->on_change += [=, this] { follow_percentage_of(stage); };
    }
    auto* close = new ui::Button{"BitBtn3", "閉じる", [this] { reject(); }};
    auto* reset_button = new ui::Button{"BitBtn2", "工程取消", [this] { reset(); }};
    for (ui::Button* button : {close, reset_button}) button->set_tab_stop(false);
    Column{
        Table{{Grow{work_type_}, "発注金額", order_amount_},
              {trader_, "差　　額", new ui::Edit{"E_KINSAGAKU", {.width = 110, .read_only = true}}}},
        Table{table},
        Row{close, reset_button, stretch, new ui::Button{"BitBtn1", "OK", [this] { save(); }}},
    }
        .spacing(10)
        .fill(this);
    set_cancel_button(reset_button);
    arrows_move_focus = true;
    common::install_focus_rules(*this);
}

void WorkPeriodDialog::edit(const db::Row& budget_row, Opener opener) {
    row_ = budget_row;
    in_breakdown_ = opener == Opener::breakdown;
    stages_[0].name->set_focus();
    show_row();
    // The lists of the whole job show the amounts that the percentages give today.
    if (!in_breakdown_) show_progress(reopened(progress(), order_amount_->number()));
    called_up_ = progress();
    run();
}

void WorkPeriodDialog::show_row() {
    const auto quiet = writing_.hold();
    work_type_->set_text("工種名;" + row_["KOUSYUMEI"].text());
    trader_->set_text("発注先;" + row_["S_NAME"].text());
    order_amount_->set_number(row_["KIN_04"].number(), amount_format);
    const Stages stages = stages_of(row_);
    for (int i = 0; i < stages_per_order; ++i) {
        stages_[i].name->set_text(stages[i].name);
        stages_[i].start->set_date(stages[i].start);
        stages_[i].end->set_date(stages[i].end);
        stages_[i].percent->set_text(row_[stage_columns()[i].percent].text());
        stages_[i].amount->set_number(stages[i].amount.value_or(0), amount_format);
    }
}

Progress WorkPeriodDialog::progress() const {
    Progress boxes;
    for (int i = 0; i < stages_per_order; ++i) {
        boxes.percent[i] = stages_[i].percent->text();
        boxes.amount[i] = stages_[i].amount->text();
    }
    return boxes;
}

void WorkPeriodDialog::show_progress(const Progress& progress) {
    const auto quiet = writing_.hold();
    for (int i = 0; i < stages_per_order; ++i) {
        stages_[i].percent->set_text(progress.percent[i]);
        stages_[i].amount->set_text(progress.amount[i]);
    }
}

void WorkPeriodDialog::follow_percentage_of(int stage) {
    if (!writing_) show_progress(follow_percentage(progress(), stage, order_amount_->number()));
}

db::Values WorkPeriodDialog::dates() {
    db::Values values;
    // A date that was emptied is taken away, as the boxes show it; the order's period goes with the last of them.
    const auto add = [&](const QString& column, QDate date) {
        if (date.isValid() || !row_[column].is_null())
            values.push_back({column, date.isValid() ? db::Value{date} : db::null});
    };
    QDate first;
    QDate last;
    for (int i = 0; i < stages_per_order; ++i) {
        const QString stage = QString{"%1段階目の"}.arg(i + 1);
        const QDate start = entered_date(*stages_[i].start, stage + "開始日");
        QDate end = entered_date(*stages_[i].end, stage + "完了日");
        if (start.isValid() && end.isValid() && end < start) {
            throw text::Refusal{
                Failure{
                    "「" + stage + "完了日」が「" + stage +
                    "開始日」より前になっています。\n完了日には開始日と同じか、それより後の日付を入力してください。"},
                stages_[i].end->year->objectName()};
        }
        if (!end.isValid()) end = start;
        add(stage_columns()[i].start, start);
        add(stage_columns()[i].end, end);
        if (start.isValid() && (!first.isValid() || start < first)) first = start;
        last = std::max({last, end, i == 0 ? start : QDate{}});
    }
    add("S_DATE_0", first);
    add("E_DATE_0", last);
    return values;
}

db::Values WorkPeriodDialog::names_and_figures() const {
    db::Values values;
    for (int i = 0; i < stages_per_order; ++i) {
        const StageFields& fields = stages_[i];
        const StageColumns& columns = stage_columns()[i];
        // A name that was emptied is taken away, as an emptied figure is.
        values.push_back(
            {columns.name, db::null_if_empty(text::first_display_line(fields.name->text(), name_box_pixels))});
        const QString stage = QString{"%1段階目の"}.arg(i + 1);
        // What the boxes show is what comes back: one emptied, by the user or by the arithmetic, is taken away.
        for (const auto& [column, edit, caption, range] :
             {std::tuple{columns.percent, fields.percent, stage + "出来高", stage_percent},
              {columns.amount, fields.amount, stage + "出来高金額", stage_amount}}) {
            if (!edit->is_empty()) values.push_back({column, *edit->stored_number(caption, range)});
            if (edit->is_empty() && !row_[column].is_null()) values.push_back({column, db::null});
        }
    }
    return values;
}

// Figures left as they were called up stand: the breakdown shows the amounts of an earlier order amount.
void WorkPeriodDialog::check_progress() const {
    const Progress typed = progress();
    if (typed == called_up_) return;
    if (const auto mismatch = progress_mismatch(typed, order_amount_->number())) {
        const StageFields& fields = stages_[mismatch->stage];
        const QString caption =
            QString{"「%1段階目の%2」は、"}.arg(mismatch->stage + 1).arg(mismatch->of_amount ? "出来高金額" : "出来高");
        throw text::Refusal{Failure{caption + mismatch->why},
                            (mismatch->of_amount ? fields.amount : fields.percent)->objectName()};
    }
}

void WorkPeriodDialog::save() {
    db::Values values = dates();
    std::ranges::move(names_and_figures(), std::back_inserter(values));
    check_progress();
    const bool has_amount =
        std::ranges::any_of(stages_, [](const StageFields& each) { return !each.amount->is_empty(); });
    store_stages(local_, row_, values, has_amount, in_breakdown_);
    accept();
}

void WorkPeriodDialog::reset() {
    if (ui::confirm("該当行の日付・出来高金額のデーターをリセットしてよろしいですか？")) {
        reset_stages(local_, row_, in_breakdown_);
    }
    reject();
}

}  // namespace ordering
