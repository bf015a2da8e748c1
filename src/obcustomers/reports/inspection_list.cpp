#include "obcustomers/reports/inspection_list.h"

#include "platform/report/report.h"
#include "platform/text/date.h"

namespace obcustomers {

using namespace report;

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
    int number = 0;
    return lay_out(std::move(form), [&]() -> std::optional<Band> {
        if (targets.fetch_to(number + 1) < number + 1) return std::nullopt;
        ++number;
        const db::Record job = targets.record(number);
        const auto stacked = [&](std::initializer_list<const char*> fields) {
            QStringList lines;
            for (const char* field : fields) lines << job.display_text(field);
            return lines.join('\n');
        };
        Band row = table.row({stacked({"K_NO", "K_NAME1", "T_NAME01"}), stacked({"ZIP_CD", "K_BASYO1", "K_BASYO2"}),
                              mobile_of(job["T_CD_1"].integer()) + '\n' + job["T_TEL"].text(),
                              stacked({"EIGYOU", "KOUMU"}), job.display_text("X_DATE07"), job.display_text("KIN_05")});
        row.text({first_cell_end, 3}, job["TEKIYOU"].text(), {.font = gothic(9), .align = Align::right});
        targets.forget_rows_before(number + 1);
        if (on_target) on_target(number);
        return row;
    });
}

}  // namespace obcustomers
