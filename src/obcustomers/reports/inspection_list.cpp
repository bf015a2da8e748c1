#include "obcustomers/reports/inspection_list.h"

#include "platform/db/field_text.h"
#include "platform/report/report.h"
#include "platform/text/date.h"

namespace obcustomers {
namespace {

using namespace report;

/// A field of the targets that the list shows, found once: the list reads it from tens of thousands of them.
class ShownField {
public:
    ShownField(const db::Dataset& targets, const QString& name)
        : read_{targets.field_reader(name)}, format_{targets.display_format(name)} {}

    db::Value value(const db::Record& job) const { return read_(job); }
    /// As the dataset displays it.
    QString text(const db::Record& job) const { return db::format_value(read_(job), format_); }

private:
    std::function<db::Value(const db::Record&)> read_;
    QString format_;
};

/// The fields of a row's cells, which show them stacked a line each.
struct RowFields {
    explicit RowFields(const db::Dataset& targets) : targets_{targets} {}

    QString stacked(const db::Record& job, const ShownField& first, const ShownField& second) const {
        return first.text(job) + '\n' + second.text(job);
    }
    QString stacked(const db::Record& job, const ShownField& first, const ShownField& second,
                    const ShownField& third) const {
        return first.text(job) + '\n' + second.text(job) + '\n' + third.text(job);
    }

    const db::Dataset& targets_;
    const ShownField job{targets_, "K_NO"}, job_name{targets_, "K_NAME1"}, customer_name{targets_, "T_NAME01"};
    const ShownField zip_code{targets_, "ZIP_CD"}, place{targets_, "K_BASYO1"}, place_more{targets_, "K_BASYO2"};
    const ShownField customer{targets_, "T_CD_1"}, telephone{targets_, "T_TEL"};
    const ShownField sales{targets_, "EIGYOU"}, works{targets_, "KOUMU"};
    const ShownField completed{targets_, "X_DATE07"}, amount{targets_, "KIN_05"}, reason{targets_, "TEKIYOU"};
};

}  // namespace

Document inspection_list(db::Dataset& targets, const std::function<QString(int)>& mobile_of, QDate today,
                         const std::function<void(int set)>& on_target) {
    const List list{.title = "定期点検工事一覧表",
                    .note = "発行日；" + text::format_date(today),
                    .paper = a4_landscape,
                    .columns = {{"工事番号/工事名称/請負先名", 80},
                                {"工事場所", 80},
                                {"TEL", 30},
                                {"営業担当/工務担当", 32},
                                {"完成日付", 20, Align::centre},
                                {"請負金額", 25, Align::right}},
                    .page_text = [](PageNumber page) { return "P_" + QString::number(page.number); }};
    // The rows are set here, one target at a time, since setting them is most of the paper's work. Each goes onto its
    // page as it is set, so that only the pages are held.
    Form form = list.form();
    const Table table{form.width(), list.columns, list.style};
    // The reason for the visit stands at the top right of the first cell.
    const double first_cell_end = form.width() * 80 / 267 - cell_padding;
    const RowFields fields{targets};
    int number = 0;
    return lay_out(std::move(form), [&]() -> std::optional<Band> {
        if (targets.fetch_to(number + 1) < number + 1) return std::nullopt;
        ++number;
        const db::Record job = targets.record(number);
        Band row = table.row(
            {fields.stacked(job, fields.job, fields.job_name, fields.customer_name),
             fields.stacked(job, fields.zip_code, fields.place, fields.place_more),
             mobile_of(fields.customer.value(job).integer()) + '\n' + fields.telephone.value(job).text(),
             fields.stacked(job, fields.sales, fields.works), fields.completed.text(job), fields.amount.text(job)});
        row.text({first_cell_end, 3}, fields.reason.value(job).text(), {.font = gothic(9), .align = Align::right});
        targets.forget_rows_before(number + 1);
        if (on_target) on_target(number);
        return row;
    });
}

}  // namespace obcustomers
