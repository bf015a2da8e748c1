#include "obcustomers/reports/check_sheet.h"

#include "platform/db/field_text.h"
#include "platform/report/report.h"
#include "platform/text/kana.h"

namespace obcustomers {
namespace {

using namespace report;

const TableStyle small_print{.font = mincho(8), .row_height = mm(5.3)};

constexpr QStringView title_fields[] = {
    u"K_NO",     u"K_NAME1",    u"T_NAME01",      u"T_TEL",       u"MEN_TOTI",   u"TEKIYOU",        u"YOUSEKI_RITU",
    u"X_DATE07", u"MEN_1F",     u"TEKIYOU_YOUTO", u"KENPEI_RITU", u"MEN_2F",     u"TEKIYOU_KOUZOU", u"DOURO_HABA",
    u"MEN_3F",   u"youtotiiki", u"KOUMU",         u"MENSEKI",     u"boukasitei", u"EIGYOU",         u"dourosyubetu",
};

}  // namespace

TargetFields::TargetFields(const db::Dataset& targets) {
    for (const QStringView name : title_fields) fields_.insert(name, {-1, targets.display_format(name)});
}

QString TargetFields::shown(const db::Record& job, QStringView name) const {
    const db::Row& row = job.row();
    if (&row.columns() != columns_) {
        columns_ = &row.columns();
        for (auto field = fields_.begin(); field != fields_.end(); ++field) field->column = columns_->find(field.key());
    }
    const auto field = fields_.constFind(name);
    if (field == fields_.cend() || field->column < 0) return job.display_text(name);
    return db::format_value(row.at(field->column), field->format);
}

namespace {

Table title_table(double width) {
    return {width,
            {{{}, 19}, {{}, 19}, {{}, 17}, {{}, 42}, {{}, 17}, {{}, 26}, {{}, 40}},
            {.font = mincho(8), .row_height = mm(5.2)}};
}

Band legend(double width) {
    Band legend{mm(5)};
    legend.text({0, mm(1), width, mm(4)},
                "＜評価の基準＞5:至急改善が必要－＞3:改善が必要－＞1:使用上問題無し－＞0:良好な状態　処置；1:修繕・2:"
                "取替・3:再工事を要する",
                {.font = gothic(7.5), .shrink = true});
    return legend;
}

Band title_block(double width, const Table& table, const Band& legend, const TargetFields& fields,
                 const db::Record& job, const QString& mobile) {
    const auto shown = [&](const char16_t* field) { return Cell{fields.shown(job, field)}; };
    const auto figure = [&](const char16_t* field) { return shown(field).aligned(Align::right); };
    Band block = table.rows({
        {label("工事番号"), shown(u"K_NO"), label("工事名称"), shown(u"K_NAME1").spanning(3),
         "点検実施日　　年　月　日"},
        {label("施主様名"), Cell{fields.shown(job, u"T_NAME01") + " 様"}.spanning(3), label("TEL;"), shown(u"T_TEL"),
         mobile},
        {label("敷地 面 積"), figure(u"MEN_TOTI"), label("摘要"), shown(u"TEKIYOU"), label("容 積 率"),
         figure(u"YOUSEKI_RITU"), "完成引渡日；" + fields.shown(job, u"X_DATE07")},
        {label("１Ｆ床面積"), figure(u"MEN_1F"), label("主要用途"), shown(u"TEKIYOU_YOUTO"), label("建ペイ率"),
         figure(u"KENPEI_RITU")},
        {label("２Ｆ床面積"), figure(u"MEN_2F"), label("工法構造"), shown(u"TEKIYOU_KOUZOU"), label("道路幅員"),
         figure(u"DOURO_HABA")},
        {label("３Ｆ床面積"), figure(u"MEN_3F"), label("用途地域"), shown(u"youtotiiki"), label("工務担当"),
         shown(u"KOUMU")},
        {label("延床 面 積"), figure(u"MENSEKI"), label("防火指定"), shown(u"boukasitei"), label("営業担当"),
         shown(u"EIGYOU")},
        {label("道路種別"), shown(u"dourosyubetu").spanning(5)},
    });
    const double row = block.height / 8;
    const Rect signature{width * 140 / 180, 3 * row, width * 40 / 180, 5 * row};
    block.cell(signature, "お客様サイン", {.font = mincho(8), .valign = VAlign::top, .fill = Qt::white});

    block.append(legend);
    return block;
}

/// The page number lies between the title and the notice in the margin, as they are drawn.
PerPage margins() {
    Band title{0, mincho(9)};
    title.text(mm(110, 9), "定期点検訪問チェックシート", {.font = bold(gothic(15)), .align = Align::centre});
    Band notice{0, mincho(9)};
    notice.text(mm(10, 80), "お客様の情報が記載されています\n取り扱い厳重注意！",
                {.font = gothic(10), .vertical = true});
    notice.ellipse(mm(7.5, 175, 8.5, 8.5));
    notice.text(mm(7.5, 175, 8.5, 8.5), "秘", {.font = gothic(14), .align = Align::centre, .valign = VAlign::middle});
    return [title = std::move(title), notice = std::move(notice)](PageNumber page) {
        Band band{0, mincho(9)};
        band.place(0, 0, title);
        band.text(
            mm(200, 12),
            "全" + text::to_full_width(QString::number(page.total)) + "ページの内の" + QString::number(page.number),
            {.align = Align::right});
        band.place(0, 0, notice);
        return band;
    };
}

Form sheet_form() {
    return {.name = "定期点検訪問チェックシート",
            .margins_mm = {.top = 18, .bottom = 10, .left = 20, .right = 10},
            .rows_per_page = {.first = 40, .later = 47},
            .overlay = margins()};
}

}  // namespace

CheckSheets::CheckSheets(const db::Dataset& targets)
    : fields_{targets},
      form_{sheet_form()},
      table_{form_.width(),
             {{"場所", 28}, {"方法等", 42}, {"点検項目", 46}, {"評価", 11}, {"処置", 11}, {"所見等", 42}},
             small_print},
      title_table_{title_table(form_.width())},
      legend_{legend(form_.width())} {
    form_.header = table_.heading();
}

std::vector<Band> CheckSheets::rows(const std::vector<CheckItem>& items) const {
    std::vector<Band> rows;
    rows.reserve(items.size());
    for (const auto& [part, method, point] : items) rows.push_back(table_.row({part, method, point}));
    return rows;
}

Document CheckSheets::sheet(const db::Record& job, const QString& mobile, const std::vector<Band>& rows) const {
    Form form = form_;
    form.title = title_block(form.width(), title_table_, legend_, fields_, job, mobile);
    return lay_out(std::move(form), rows);
}

}  // namespace obcustomers
