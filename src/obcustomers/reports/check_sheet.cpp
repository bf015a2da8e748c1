#include "obcustomers/reports/check_sheet.h"

#include "platform/report/report.h"
#include "platform/text/kana.h"

namespace obcustomers {
namespace {

using namespace report;

const TableStyle small_print{.font = mincho(8), .row_height = mm(5.3)};

Band title_block(double width, const db::Record& job, const QString& mobile) {
    const auto shown = [&](const char* field) { return Cell{job.display_text(field)}; };
    const auto figure = [&](const char* field) { return shown(field).aligned(Align::right); };
    const Table table{width,
                      {{{}, 19}, {{}, 19}, {{}, 17}, {{}, 42}, {{}, 17}, {{}, 26}, {{}, 40}},
                      {.font = mincho(8), .row_height = mm(5.2)}};
    Band block = table.rows({
        {label("工事番号"), shown("K_NO"), label("工事名称"), shown("K_NAME1").spanning(3), "点検実施日　　年　月　日"},
        {label("施主様名"), Cell{job["T_NAME01"].text() + " 様"}.spanning(3), label("TEL;"), shown("T_TEL"), mobile},
        {label("敷地 面 積"), figure("MEN_TOTI"), label("摘要"), shown("TEKIYOU"), label("容 積 率"),
         figure("YOUSEKI_RITU"), "完成引渡日；" + job.display_text("X_DATE07")},
        {label("１Ｆ床面積"), figure("MEN_1F"), label("主要用途"), shown("TEKIYOU_YOUTO"), label("建ペイ率"),
         figure("KENPEI_RITU")},
        {label("２Ｆ床面積"), figure("MEN_2F"), label("工法構造"), shown("TEKIYOU_KOUZOU"), label("道路幅員"),
         figure("DOURO_HABA")},
        {label("３Ｆ床面積"), figure("MEN_3F"), label("用途地域"), shown("youtotiiki"), label("工務担当"),
         shown("KOUMU")},
        {label("延床 面 積"), figure("MENSEKI"), label("防火指定"), shown("boukasitei"), label("営業担当"),
         shown("EIGYOU")},
        {label("道路種別"), shown("dourosyubetu").spanning(5)},
    });
    const double row = block.height / 8;
    const Rect signature{width * 140 / 180, 3 * row, width * 40 / 180, 5 * row};
    block.cell(signature, "お客様サイン", {.font = mincho(8), .valign = VAlign::top, .fill = Qt::white});

    Band legend{mm(5)};
    legend.text({0, mm(1), width, mm(4)},
                "＜評価の基準＞5:至急改善が必要－＞3:改善が必要－＞1:使用上問題無し－＞0:良好な状態　処置；1:修繕・2:"
                "取替・3:再工事を要する",
                {.font = gothic(7.5), .shrink = true});
    block.append(legend);
    return block;
}

Band margins(PageNumber page) {
    Band band{0, mincho(9)};
    band.text(mm(110, 9), "定期点検訪問チェックシート", {.font = bold(gothic(15)), .align = Align::centre});
    band.text(mm(200, 12),
              "全" + text::to_full_width(QString::number(page.total)) + "ページの内の" + QString::number(page.number),
              {.align = Align::right});
    band.text(mm(10, 80), "お客様の情報が記載されています\n取り扱い厳重注意！", {.font = gothic(10), .vertical = true});
    band.ellipse(mm(7.5, 175, 8.5, 8.5));
    band.text(mm(7.5, 175, 8.5, 8.5), "秘", {.font = gothic(14), .align = Align::centre, .valign = VAlign::middle});
    return band;
}

}  // namespace

Document check_sheet(const db::Record& job, const QString& mobile, const std::vector<CheckItem>& items) {
    Form form{.name = "定期点検訪問チェックシート",
              .margins_mm = {.top = 18, .bottom = 10, .left = 20, .right = 10},
              .rows_per_page = {.first = 40, .later = 47},
              .overlay = margins};
    const Table table{form.width(),
                      {{"場所", 28}, {"方法等", 42}, {"点検項目", 46}, {"評価", 11}, {"処置", 11}, {"所見等", 42}},
                      small_print};
    form.title = title_block(form.width(), job, mobile);
    form.header = table.heading();
    for (const auto& [part, method, point] : items) form.rows.push_back(table.row({part, method, point}));
    return lay_out(form);
}

}  // namespace obcustomers
