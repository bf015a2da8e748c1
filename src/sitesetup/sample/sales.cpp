#include <algorithm>

#include "sitesetup/sample/projects.h"

namespace sitesetup::sample {
namespace {

struct Step {
    int code;
    int rank;  ///< A customer of this rank has done it.
    QString task;
    QString points;
};

const Step steps[] = {
    {1001, 1, "アンケート用紙記入", "家族構成・連絡先・年齢・年収"},
    {1002, 2, "現在の住まい", "家賃・間取り"},
    {1003, 2, "資金計画", "総予算・月々の支払金額"},
    {1004, 2, "住宅計画", "希望間取り・坪数"},
    {1005, 3, "会社・商品のＰＲ", "カタログ提示"},
    {2001, 3, "建物案内", "構造見学・完成見学会"},
    {2002, 4, "現地調査", "接道状況・上下水・境界確認"},
    {2003, 4, "プラン打ち合わせ", "間取り・外観の決定"},
    {2004, 5, "プレゼン提出", ""},
    {3001, 5, "仕様　打合せ", "設備・内外装"},
    {3002, 5, "見積提出", ""},
    {3003, 9, "契約", "契約書・委任状へ捺印"},
    {4001, 9, "着工前打ち合わせ", "施主・工務・設計"},
    {4002, 10, "引渡し", "決済日確認"},
};

/// Every customer has a record, which repeats the master's columns.
void add_records(const Books& books) {
    books.tx.run(R"(
        insert into DAT_SOVAN_S (T_CD, T_CD2, CD_TANTOU_1, CD_TIKU, KU_04, KU_05, KU_06, T_KEY, T_NAME01, T_TEL,
                                 T_ZIP_CD, T_ADD_1, M_TEL, E_MAIL, DATE_BIRTH, E_DATE01, KAZOKU_SU, KIN_13, KIN_15)
        select T_CD, T_CD, CD_TANTOU_1, CD_TIKU, KU_EIGYOU, KU_MENDAN, KU_RANK, T_KEY, T_NAME01, T_TEL,
               T_ZIP_CD, T_ADD_1, BIKOU_02, BIKOU_04, DATE_BIRTH, E_DATE01, '3', 480 + mod(T_CD * 7, 10) * 30,
               200 + mod(T_CD * 3, 7) * 100
        from MAS_TOKUI order by 1)");

    for (const Project& project : projects(books.today)) {
        const db::Row estimate =
            books.shared.first("select * from DAT_MITUMORI_H where T_CD = :T_CD", {{"T_CD", project.customer}}).value();
        books.tx.update("DAT_SOVAN_S",
                        {{"K_NAME1", project.name},
                         {"TEKIYOU_01", "専用住宅"},
                         {"TEKIYOU_02", "木造軸組"},
                         {"TEKIYOU_05", estimate["NAME03"]},
                         {"MEN_1F", project.ground_floor_area()},
                         {"MEN_2F", project.upper_floor_area()},
                         {"MENSEKI", project.floor_area},
                         {"KIN_05", estimate["KIN_01"].number() - estimate["KIN_02"].number()},
                         {"E_DATE03", project.contracted}},
                        {{"T_CD2", project.customer}});
    }
}

/// The done steps are spread from the first meeting to the contract, or to today; the next two are planned.
void add_steps(const Books& books, const db::Row& record) {
    const int rank = record["KU_06"].integer();
    const QDate first = record["E_DATE01"].date();
    const QDate last = record["E_DATE03"].is_null() ? books.today : record["E_DATE03"].date();
    const int done_count = std::ranges::count_if(steps, [&](const Step& step) { return step.rank <= rank; });

    int index = 0;
    for (const Step& step : steps) {
        const QDate done =
            index < done_count ? first.addDays(first.daysTo(last) * index / std::max(done_count - 1, 1)) : QDate{};
        const int ahead = index - done_count + 1;
        const QDate planned = ahead == 1 || ahead == 2 ? books.today.addDays(4 * ahead) : done;
        books.tx.insert("DAT_E_KOUTEI", {{"CNT", books.tx.next_id("KOUTEI_ID")},
                                         {"T_CD2", record["T_CD2"]},
                                         {"CD", step.code},
                                         {"E_KOUTEI_1", step.task},
                                         {"E_KOUTEI_2", db::null_if_empty(step.points)},
                                         {"S_DATE1", planned},
                                         {"E_DATE1", done}});
        ++index;
    }
}

QString percent_done(int step_class) {
    return QString{
        "(select 100 * count(E_DATE1) / count(*) from DAT_E_KOUTEI where T_CD2 = r.T_CD2 and CD / 1000 = %1)"}
        .arg(step_class);
}

}  // namespace

void add_sales(const Books& books) {
    add_records(books);

    const QString negotiating = "KU_06 between 1 and 9";
    for (const db::Row& record :
         books.shared.rows("select * from DAT_SOVAN_S where " + negotiating + " order by T_CD2")) {
        add_steps(books, record);
    }
    books.tx.run(
        QString{"update DAT_SOVAN_S r set TASK_1 = %1, TASK_2 = %2, TASK_3 = %3, "
                "LAST_DATE = (select max(E_DATE1) from DAT_E_KOUTEI where T_CD2 = r.T_CD2) where %4"}
            .arg(percent_done(1), percent_done(2), percent_done(3), negotiating));
}

}  // namespace sitesetup::sample
