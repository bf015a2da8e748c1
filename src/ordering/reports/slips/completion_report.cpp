#include "ordering/reports/slips/forms.h"

namespace ordering {
namespace {

using namespace report;

Band signatures(const Slip& slip, double width) {
    const double half = width / 2;
    Band band{190, mincho(11)};
    band.cell({0, 0, half, band.height}, {});
    band.text({10, 12}, "検査日　　　　年　　月　　日");
    band.text({10, 46}, "検査担当");
    band.horizontal(10, 63, half - 20);
    band.text({10, 76}, "コメント");

    const double x = half + 10;
    const TextStyle fitted{.font = mincho(10), .shrink = true};
    const TextStyle name{.font = mincho(12), .align = Align::centre, .shrink = true};
    band.cell({half, 0, half, band.height}, {});
    band.text({x, 12}, "完了報告日　　　　年　　月　　日");
    band.text({x, 50}, "〒" + slip.of_trader("T_ZIP_CD"), fitted);
    band.text({x, 68, half - 20}, slip.of_trader("T_ADD_1"), fitted);
    band.text({x, 86, half - 20}, slip.of_trader("T_ADD_2"), fitted);
    band.text({x, 126, half - 60}, slip.of_current_trader("T_NAME01"), name);
    band.text({x, 146, half - 60}, slip.of_current_trader("T_NAME02"), name);
    seal_mark(band, width - 45, 126, 10);
    return band;
}

}  // namespace

Document completion_report(const Slip& slip, const SlipLine& heading, const QStringList& checks) {
    Form form{.name = "工事完了報告書", .margins_mm = {.top = 20, .bottom = 15, .left = 20, .right = 15}};
    const double width = form.width();
    Band& sheet = form.title = Band{150, mincho(11)};
    sheet.text({0, 0, width}, "工事完了報告書", {.font = bold(gothic(20)), .align = Align::centre});
    sheet.text({0, 62, width}, slip.company.name + " 御中", {.font = mincho(14), .shrink = true, .underline = true});
    sheet.text({0, 116, width}, "下記の通り工事の完了報告を致しますので完了検査をお願いします。",
               {.align = Align::centre});
    sheet.append(
        fields(width, mm(28),
               {{"工事名称", slip.job.K_NAME1},
                {"工事場所", slip.job.K_BASYO1},
                {"施工内容", Cell{heading.name + "　発注番号;" + slip.job.K_NO + "-" + QString::number(slip.number)}},
                {"工　　期", "自　　　　年　　月　　日　～　至　　　　年　　月　　日"}},
               {.font = mincho(11), .row_height = mm(11)}));

    Band checklist{440, mincho(12)};
    checklist.cell({0, 0, width, checklist.height}, {});
    checklist.text({16, 16, width - 32, checklist.height - 32}, checks.join('\n'), {.wrap = true, .leading = 4});
    sheet.append(checklist, mm(4));
    sheet.append(signatures(slip, width), mm(4));
    return lay_out(form);
}

}  // namespace ordering
