#include "estimating/store/work_estimate.h"

#include <algorithm>
#include <iterator>

#include "estimating/store/line_tables.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"

namespace estimating {
namespace {

const std::pair<const char*, QString Cover::*> text_columns[] = {
    {"NAME01", &Cover::customer},   {"NAME02", &Cover::job},         {"NAME03", &Cover::site},
    {"NAME04", &Cover::validity},   {"NAME07", &Cover::salesperson}, {"NAME08", &Cover::estimator},
    {"JU_BAN", &Cover::job_number},
};

const std::pair<const char*, int Cover::*> code_columns[] = {
    {"M_NO", &Cover::number},
    {"T_CD", &Cover::customer_code},
    {"TANTOU_CD1", &Cover::salesperson_code},
    {"TANTOU_CD2", &Cover::estimator_code},
};

const std::pair<const char*, double CoverTerms::*> term_columns[] = {
    {"KIN_01", &CoverTerms::amount},
    {"KIN_02", &CoverTerms::discount},
    {"KIN_05", &CoverTerms::cost},
    {"ZEI_RITU", &CoverTerms::tax_rate},
};

/// The first two memos are stored twice, and read from here.
const char* const remark_columns[] = {"NAME05", "NAME06"};

QString memo_column(int index) {
    return QString::asprintf("MEMO%02d", index + 1);
}

/// In a few slices of whole positions, one after the other in the copy's order, so that it can be counted. Each
/// slice reads every line to find its own, so there are only a few.
void copy_to_history(db::Connection& local, db::Transaction& tx, const Progress& progress) {
    constexpr qsizetype slices = 4;
    constexpr qsizetype least_slice = 1000;
    const db::Rows positions = local.rows("select CNT, count(*) as LINES from M_2W group by CNT order by CNT");
    qsizetype total = 0;
    for (const db::Row& position : positions) total += position["LINES"].integer();
    const qsizetype slice_lines = std::max(least_slice, (total + slices - 1) / slices);
    const QString copy =
        "insert into DAT_MITUMORI_M select * from M_2W where %1 "
        "order by CNT, BL_KUBUN, BM_KUBUN, L_KUBUN, M_KUBUN";
    qsizetype copied = 0;
    for (auto first = positions.begin(); first != positions.end();) {
        auto last = first;
        qsizetype lines = (*last++)["LINES"].integer();
        if ((*first)["CNT"].is_null()) {
            tx.run(copy.arg("CNT is null"));
        } else {
            while (last != positions.end() && lines < slice_lines) lines += (*last++)["LINES"].integer();
            tx.run(copy.arg("CNT between :FIRST and :LAST"),
                   {{"FIRST", (*first)["CNT"]}, {"LAST", (*std::prev(last))["CNT"]}});
        }
        copied += lines;
        if (progress) progress(copied, total);
        first = last;
    }
}

}  // namespace

db::Values cover_values(const Cover& cover) {
    const CoverFigures figures = cover_figures(cover.terms);
    db::Values values{{"CD_SITEN", cover.office},         {"KIN_03", figures.tax},   {"KIN_04", figures.total},
                      {"KU_TAX_K", cover.terms.tax_mode}, {"MITU_KU", cover.status}, {"E_DATE01", sys::today()},
                      {"E_DATE02", sys::today()},         {"E_DATE03", cover.date},  {"PC_NAME", sys::computer_name()}};
    for (const auto& [column, member] : text_columns) values.push_back({column, db::null_if_empty(cover.*member)});
    for (const auto& [column, member] : code_columns) values.push_back({column, cover.*member});
    for (const auto& [column, member] : term_columns) values.push_back({column, cover.terms.*member});
    for (int index = 0; index < Cover::memo_count; ++index) {
        const db::Value memo = db::null_if_empty(cover.memos[index]);
        values.push_back({memo_column(index), memo});
        if (index < std::ssize(remark_columns)) values.push_back({remark_columns[index], memo});
    }
    return values;
}

Cover cover_of(const db::Row& header) {
    Cover cover{.date = header["E_DATE03"].date(),
                .status = static_cast<common::EstimateStatus>(header["MITU_KU"].integer()),
                .office = header["CD_SITEN"].optional_integer()};
    for (const auto& [column, member] : text_columns) cover.*member = header[column].text();
    for (const auto& [column, member] : code_columns) cover.*member = header[column].integer();
    for (const auto& [column, member] : term_columns) cover.terms.*member = header[column].number();
    for (int index = 0; index < Cover::memo_count; ++index) {
        cover.memos[index] =
            header[index < std::ssize(remark_columns) ? remark_columns[index] : memo_column(index)].text();
    }
    const int tax_mode = header["KU_TAX_K"].integer();
    cover.terms.tax_mode = tax_mode == 0 ? TaxMode::half : static_cast<TaxMode>(tax_mode);
    return cover;
}

std::optional<Cover> saved_cover(db::Connection& local) {
    const auto row = local.first("select * from M_1");
    return row ? std::optional{cover_of(*row)} : std::nullopt;
}

void save_cover(db::Connection& local, const Cover& cover) {
    db::Transaction tx{local};
    tx.run("delete from M_1");
    tx.insert("M_1", cover_values(cover));
    tx.commit();
}

bool has_lines(db::Connection& local) {
    return local.first("select first 1 CNT from M_2W").has_value();
}

Amounts estimate_total(db::Connection& local) {
    return total_of(read_lines(local, all_lines, page_lines({})));
}

double non_taxable_total(db::Connection& local) {
    return non_taxable_sum(read_lines(local, all_lines, {"KU_TAX > 0"}));
}

void replace_lines(db::Connection& local, const Lines& lines, const Progress& progress) {
    db::Transaction tx{local};
    for (const Level level : all_levels) delete_lines(local, page_table(level));
    delete_lines(local, all_lines);
    const auto counted = [&](qsizetype written) { progress(written, std::ssize(lines)); };
    insert_lines(local, all_lines, lines, progress ? std::function<void(qsizetype)>{counted} : nullptr);
    tx.commit();
}

void keep_history(db::Connection& local, int number, const Progress& progress) {
    const db::Values values{{"NUMBER", number}, {"TODAY", sys::today()}};
    db::Transaction tx{local};
    tx.run("update M_2W set M_NO = :NUMBER where M_NO is distinct from :NUMBER", values);
    // The copies stamped today keep their rows: rewriting them again cost more at every closing.
    tx.run("update DAT_MITUMORI_M set E_DATE04 = :TODAY where M_NO = :NUMBER and E_DATE04 is distinct from :TODAY",
           values);
    copy_to_history(local, tx, progress);
    tx.commit();
}

}  // namespace estimating
