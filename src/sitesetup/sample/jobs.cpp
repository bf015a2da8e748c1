#include "sitesetup/sample/projects.h"

namespace sitesetup::sample {
namespace {

/// The estimate of a job, with its customer and the site manager of its office.
db::Row sources_of(const Books& books, const Project& project) {
    return books.shared
        .first(R"(select e.*, c.T_ZIP_CD, m.CD as MANAGER, m.NAME as MANAGER_NAME
                  from DAT_MITUMORI_H e
                  join MAS_TOKUI c on c.T_CD = e.T_CD
                  join MAS_SYAIN m on m.CD_SITEN = e.CD_SITEN and m.KU_K > 0
                  where e.JU_BAN = :K_NO)",
               {{"K_NO", project.job}})
        .value();
}

db::Values house_columns(const Project& project) {
    constexpr int low_rise_housing_zone = 1;
    return {{"X_DATE04", project.start.addDays(24)},
            {"X_DATE05", project.start.addDays(28)},
            {"TEKIYOU_YOUTO", "専用住宅"},
            {"TEKIYOU_KOUZOU", "木造軸組工法　2階建"},
            {"CD_YOUTO", low_rise_housing_zone},
            {"YOUSEKI_RITU", 100},
            {"KENPEI_RITU", 50},
            {"DOURO_HABA", 6},
            {"MEN_TOTI", project.ground_floor_area() * 3},
            {"MENSEKI", project.floor_area},
            {"MEN_1F", project.ground_floor_area()},
            {"MEN_2F", project.upper_floor_area()}};
}

void add_job(const Books& books, const Project& project) {
    constexpr int private_work = 1;
    constexpr int new_building = 1;
    constexpr int alteration = 2;
    const db::Row estimate = sources_of(books, project);
    const double amount = estimate["KIN_01"].number() - estimate["KIN_02"].number();
    const auto once_past = [&](QDate day) { return day < books.today ? day : QDate{}; };

    books.tx.insert("DAT_KOUJI", {{"K_NO", project.job},
                                  {"K_NO2", project.job.toInt()},
                                  {"T_CD_4", project.job.toInt()},
                                  {"T_CD_1", project.customer},
                                  {"T_NAME01", estimate["NAME01"]},
                                  {"M_NO", estimate["M_NO"]},
                                  {"K_NAME1", project.name},
                                  {"K_BIKOU1", project.name.section("　", 0, 0)},
                                  {"ZIP_CD", estimate["T_ZIP_CD"]},
                                  {"K_BASYO1", estimate["NAME03"]},
                                  {"KUBUN_11", estimate["CD_SITEN"]},
                                  {"KUBUN_02", private_work},
                                  {"KUBUN_03", project.is_house() ? new_building : alteration},
                                  {"TANTOU_CD1", estimate["TANTOU_CD1"]},
                                  {"TANTOU_NAME01", estimate["NAME07"]},
                                  {"TANTOU_CD2", estimate["TANTOU_CD2"]},
                                  {"TANTOU_NAME02", estimate["NAME08"]},
                                  {"TANTOU_CD3", estimate["MANAGER"]},
                                  {"TANTOU_NAME03", estimate["MANAGER_NAME"]},
                                  {"KIN_02", amount},
                                  {"KIN_03", 0},
                                  {"KIN_04", 0},
                                  {"KIN_05", amount},
                                  {"TAX_02", estimate["KIN_03"]},
                                  {"ZEI_RITU", estimate["ZEI_RITU"]},
                                  {"X_DATE01", project.contracted},
                                  {"X_DATE02", project.start},
                                  {"X_DATE03", project.contracted},
                                  {"X_DATE06", project.finish},
                                  {"X_DATE07", once_past(project.finish)},
                                  {"X_DATE09", once_past(project.finish.addDays(60))},
                                  {"X_DATE10", once_past(project.finish.addDays(7))},
                                  {"E_DATE01", project.contracted}});
    if (project.is_house()) books.tx.update("DAT_KOUJI", house_columns(project), {{"K_NO", project.job}});
}

}  // namespace

void add_jobs(const Books& books) {
    for (const Project& project : projects(books.today)) {
        if (!project.job.isEmpty()) add_job(books, project);
    }
}

}  // namespace sitesetup::sample
