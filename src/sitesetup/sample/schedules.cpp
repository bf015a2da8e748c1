#include <algorithm>

#include "sitesetup/rows.h"
#include "sitesetup/sample/projects.h"

namespace sitesetup::sample {
namespace {

constexpr int default_method = 0;

struct Step {
    QString name;
    int first_day;  ///< Counted from 0 at the start of its section.
    int duration;
    int trader;
    QString inspection;
};

struct Section {
    QString name;
    std::vector<Step> steps;
};

// clang-format off
const Section sections[] = {
    {"基礎工事", {
        {"地縄・遣方", 0, 2, 102, "地縄検査・境界確認"},
        {"根切・砕石", 2, 4, 102},
        {"配筋・型枠", 6, 5, 102, "配筋検査"},
        {"ｺﾝｸﾘｰﾄ打設/養生", 11, 8, 102, "基礎検査"}}},
    {"建方工事", {
        {"仮設足場", 0, 1, 101, "安全確認検査"},
        {"土台敷き", 1, 2, 104},
        {"建方・上棟", 3, 4, 104},
        {"金物取付", 7, 4, 104, "構造躯体検査"}}},
    {"設備断熱/外部1", {
        {"屋根瓦葺き", 0, 6, 105},
        {"サッシ取付", 2, 3, 108, "防水検査"},
        {"給排水配管", 5, 4, 111, "配管検査"},
        {"電気配線", 6, 4, 110},
        {"断熱材充填", 10, 5, 104, "断熱・気密検査"}}},
    {"PB造作/外部2", {
        {"サイディング貼り", 0, 10, 106, "外壁検査"},
        {"ＰＢ貼り・造作", 0, 18, 104, "ボード検査"},
        {"外部塗装", 10, 3, 107},
        {"足場解体", 14, 1, 101}}},
    {"内装･電気/外構1", {
        {"クロス貼り", 0, 8, 109, "クロス仕上検査"},
        {"電気器具取付", 8, 3, 110}}},
    {"仕上造作/外構2", {
        {"住宅設備取付", 0, 5, 112, "通水・通電検査"},
        {"建具吊込", 4, 3, 108},
        {"屋外給排水", 5, 5, 111}}},
    {"最終仕上", {
        {"畳敷き・美装", 0, 3, 109},
        {"社内検査・手直し", 3, 5, 104, "完了検査"},
        {"施主検査・引渡し", 8, 2, 104}}},
};
// clang-format on

void add_master(const Books& books) {
    insert_rows(books.tx, "MAS_KOUTEI_KOUHOU", {"CD", "KOUJI_NAME"}, {{default_method, "住宅新築要標準工程"}});
    int section_number = 0;
    for (const Section& section : sections) {
        ++section_number;
        int position = 0;
        for (const Step& step : section.steps) {
            const db::Value trader_name = trader_short_name(books, step.trader);
            books.tx.insert("MAS_K_KOUTEI", {{"KU_KOUJI", default_method},
                                             {"KOUJI_NAME", section.name},
                                             {"CD1", section_number},
                                             {"CD2", ++position},
                                             {"CD3", step.duration},
                                             {"CD4", step.first_day},
                                             {"T_CD2", step.trader},
                                             {"E_KOUTEI_1", step.name},
                                             {"E_KOUTEI_2", db::null_if_empty(step.inspection)},
                                             {"E_KOUTEI_4", trader_name}});
        }
    }
}

/// The master laid out from the job's start, each section behind the one before; so far all has gone to plan.
void add_schedule(const Books& books, const Project& project) {
    const db::Rows working_days = books.shared.rows(
        "select E_DATE01 from LOOK_CALENDER where E_DATE01 >= :FIRST_DAY and K_OFF is null order by 1",
        {{"FIRST_DAY", project.start}});
    const auto date_of = [&](int day) { return working_days.at(day - 1).at(0).date(); };
    const auto once_past = [&](QDate date) { return date < books.today ? date : QDate{}; };

    int section_start = 0;
    int last_day = 0;
    for (const db::Row& step : books.shared.rows("select * from MAS_K_KOUTEI order by CD1, CD2")) {
        if (step["CD2"].integer() == 1) section_start = last_day + 1;
        const int first = section_start + step["CD4"].integer();
        const int last = first + step["CD3"].integer() - 1;
        last_day = std::max(last_day, last);
        books.tx.insert("DAT_K_KOUTEI", {{"CNT", step["CD2"]},
                                         {"K_NO", project.job},
                                         {"SUB_NO", default_method},
                                         {"CD1", step["CD1"]},
                                         {"CD2", step["CD2"]},
                                         {"CD3", step["CD3"]},
                                         {"CD4", first},
                                         {"CD5", last},
                                         {"E_KOUTEI_1", step["E_KOUTEI_1"]},
                                         {"E_KOUTEI_2", step["E_KOUTEI_2"]},
                                         {"E_KOUTEI_4", step["E_KOUTEI_4"]},
                                         {"S_DATE1", date_of(first)},
                                         {"E_DATE1", date_of(last)},
                                         {"S_DATE2", once_past(date_of(first))},
                                         {"E_DATE2", once_past(date_of(last))},
                                         {"S_DATE3", date_of(first)},
                                         {"E_DATE3", date_of(last)}});
    }
}

}  // namespace

void add_schedules(const Books& books) {
    add_master(books);
    for (const Project& project : projects(books.today)) {
        if (project.has_started(books.today) && project.finish >= books.today) add_schedule(books, project);
    }
}

}  // namespace sitesetup::sample
