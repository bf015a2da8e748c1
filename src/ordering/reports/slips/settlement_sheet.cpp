#include "ordering/reports/slips/forms.h"

namespace ordering {
namespace {

using namespace report;

constexpr int first_page_rows = 20;

int fillers_after(int lines) {
    return lines <= first_page_rows ? first_page_rows - lines : filler_count(lines, {.first = 10, .later = 20});
}

void write_amount(Band& band, const Slip& slip) {
    const TaxSplit tax = slip.tax();
    const QString amount = yen(slip.order.amount);
    const QStringList lines =
        slip.adds_tax()
            ? QStringList{"税込合計金額  " + yen(tax.with_tax) + " 円", "　　　　　 課税対象額;" + amount + "円",
                          "消費税額;(" + slip.rate() + "%) " + yen(tax.added) + "円"}
            : QStringList{"清算金額  " + amount + " 円", "単価･金額は、全て税込です。",
                          "（上記金額の内消費税額; 税率(" + slip.rate() + "%) " + yen(tax.contained) + "円）"};
    const TextStyle note{.font = mincho(9), .align = Align::right};
    band.text({12, 160, 330}, lines[0], {.font = gothic(14), .align = Align::right});
    band.horizontal(12, 182, 336);
    band.text({342, 186}, lines[1], note);
    band.text({342, 201}, lines[2], note);
}

void write_approvals(Band& band, const QStringList& captions) {
    for (int box = 0; box < captions.size(); ++box) {
        if (captions[box].isEmpty()) continue;
        const double x = 382 + 56 * box;
        band.cell({x, 138, 56, 20}, captions[box], {.font = mincho(9), .align = Align::centre, .shrink = true});
        band.cell({x, 158, 56, 54}, {});
    }
}

Band title_of(const Slip& slip) {
    const TextStyle fitted{.font = mincho(11), .shrink = true};
    Band band{223, mincho(10)};
    band.text({0, 8, 669}, "工事代金清算書", {.font = bold(gothic(18)), .align = Align::centre, .underline = true});
    band.text({662, 42}, " 申請日付;  " + text::kanji_date(slip.date), {.align = Align::right});
    band.text({12, 60, 440}, "工事番号；" + slip.job.K_NO + " - " + QString::number(slip.number), fitted);
    band.text({12, 82, 440}, "工事名称；" + slip.job.K_NAME1, fitted);
    band.text({12, 104, 440}, "仕入先名；" + slip.of_current_trader("T_NAME01"), fitted);
    band.text({462, 104, 200}, "担当者；" + slip.site_staff, fitted);
    band.text({12, 136}, "□下記の通り申告します。");
    write_amount(band, slip);
    write_approvals(band, slip.approvals);
    return band;
}

}  // namespace

Document settlement_sheet(const Slip& slip) {
    return lay_out(Form{.name = "工事代金清算書",
                        .margins_mm = {.top = 17, .bottom = 17, .left = 20, .right = 13},
                        .frame = Pen{},
                        .title = title_of(slip),
                        .header = six_column_titles(),
                        .rows = six_column_rows(with_fillers(slip.lines, fillers_after(std::ssize(slip.lines))))});
}

}  // namespace ordering
