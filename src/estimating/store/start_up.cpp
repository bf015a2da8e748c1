#include "estimating/store/start_up.h"

#include "common/store/company_settings.h"
#include "common/store/tax_rates.h"
#include "estimating/rules/cover.h"
#include "estimating/store/line_tables.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"
#include "platform/system/settings.h"

namespace estimating {
namespace {

using common::CompanySetting;

const QString housing_variant = "JUTAKU";

const QString settings_columns =
    "CD smallint, NAME varchar(255), JOUHOU varchar(20), HELP_CHK smallint, E_DATE01 date, E_DATE02 date";

const QString line_texts = "NAME01 varchar(80), NAME02 varchar(80), NAME03 varchar(80)";

QString line_columns(const QString& ninth = "S_KETA smallint") {
    return QString{R"(
        CNT integer, M_NO integer, L_KUBUN smallint, M_KUBUN smallint, S_KUBUN integer,
        BL_KUBUN smallint, BM_KUBUN smallint, BS_KUBUN integer, %1, %2, B_CD varchar(20), TAN varchar(12),
        J_KAZU double precision, M_KAZU double precision, KIN_01 double precision, KIN_02 double precision,
        KIN_03 double precision, KIN_04 double precision, KIN_05 double precision, KIN_06 double precision,
        G_MODE double precision, KAMOKU smallint, S_CD integer, KEISAN_1 varchar(255), KEISAN_2 varchar(255),
        KU_S_KETA smallint, KU_TAX smallint, KU_TAX_K smallint, S_NAME varchar(20),
        E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date, PC_NAME varchar(40))"}
        .arg(ninth, line_texts);
}

QString text_columns(const char* prefix, int count) {
    QStringList columns;
    for (int number = 1; number <= count; ++number) columns << QString::asprintf("%s%02d varchar(80)", prefix, number);
    return columns.join(", ");
}

QString cover_columns() {
    return QString{R"(
        M_NO integer, T_CD integer, CD_SITEN smallint, %1, %2,
        TANTOU_CD1 smallint, TANTOU_CD2 smallint, JU_BAN varchar(80),
        KIN_01 double precision, KIN_02 double precision, KIN_03 double precision, KIN_04 double precision,
        KIN_05 double precision, KIN_06 double precision, ZEI_RITU double precision,
        KU_TAX smallint, KU_TAX_K smallint, MITU_KU smallint,
        E_DATE01 date, E_DATE02 date, E_DATE03 date, E_DATE04 date, PC_NAME varchar(40))"}
        .arg(text_columns("NAME", 8), text_columns("MEMO", Cover::memo_count));
}

const QString registration_columns = "M_NO2 integer, KU_ROCK smallint";

void create_work_tables(db::Connection& local) {
    db::ensure_table(local, "LOOK_KIHON", settings_columns);
    db::ensure_table(local, "M_1", cover_columns());
    db::ensure_table(local, "M_VERSION", "M_NO integer, VERSION varchar(200), REGISTERING varchar(200)");
    db::ensure_table(local, "DAT_MITUMORI_H", cover_columns() + ", " + registration_columns);
    for (const char* table : {"DAT_MITUMORI_M", "M_2X2", "M_2W"}) db::ensure_table(local, table, line_columns());
    db::ensure_table(local, "M_2X", line_columns("KETA integer"));
    const QString keyed = line_columns().replace("CNT integer", "CNT integer not null") + ", primary key (CNT)";
    for (const Level level : all_levels) db::ensure_table(local, page_table(level), keyed);

    // With these a page costs the same in an estimate of any size.
    db::ensure_index(local, "M_2W_BRANCH", all_lines, "L_KUBUN, M_KUBUN");
    db::ensure_index(local, "M_2W_SUMMARY", all_lines, "M_KUBUN");
    db::ensure_index(local, "DAT_MITUMORI_M_ESTIMATE", "DAT_MITUMORI_M", "M_NO");
}

bool is_housing_variant(db::Connection& shared) {
    return common::company_setting(shared, CompanySetting::business) == housing_variant;
}

void seed_tax_rates(db::Connection& shared) {
    const QDate ten_percent{2019, 10, 1};
    common::ensure_tax_rates(shared);
    db::Transaction tx{shared};
    const auto seed = [&](QDate since, double rate) {
        if (shared.first("select RATE from LOOK_TAX_RATE where E_DATE01 = :SINCE", {{"SINCE", since}})) return;
        tx.insert("LOOK_TAX_RATE", {{"E_DATE01", since}, {"RATE", rate}});
    };
    seed(ten_percent, 10);
    if (!common::tax_rate_on(shared, sys::today())) {
        seed({1997, 4, 1}, 5);
        seed({2014, 4, 1}, 8);
    }
    tx.commit();
}

}  // namespace

void upgrade_shared_tables(db::Connection& shared) {
    db::ensure_table(shared, "LOOK_KIHON", settings_columns);
    db::ensure_columns(shared, "DAT_MITUMORI_H",
                       "CD_SITEN smallint, " + text_columns("MEMO", Cover::memo_count) + ", " + registration_columns);
    db::ensure_columns(shared, "DAT_MITUMORI_M", line_texts);
}

void prepare_tables(db::Connection& shared, db::Connection& local) {
    upgrade_shared_tables(shared);
    prepare_work_tables(local);
}

void prepare_work_tables(db::Connection& local) {
    create_work_tables(local);
    db::Transaction tx{local};
    for (const char* table : {"M_2X", "M_2X2", "M_2W1", "M_2W2", "M_2W3"}) delete_lines(local, table);
    if (!local.first("select CD from LOOK_KIHON where CD = 0")) tx.insert("LOOK_KIHON", {{"CD", CompanySetting::name}});
    tx.commit();
}

QString company_name(db::Connection& shared) {
    try {
        return common::company_setting(shared, CompanySetting::name);
    } catch (const db::Error& error) {
        // The window takes its shape from the settings before the start brings the tables up, which reads the whole
        // catalogue: only a database from before the settings had a table of their own needs that at once. One that
        // cannot be reached is not asked again, which would keep the user waiting as long once more.
        if (error.kind() != db::Error::Kind::other || db::has_table(shared, "LOOK_KIHON")) throw;
        upgrade_shared_tables(shared);
        return common::company_setting(shared, CompanySetting::name);
    }
}

Edition read_edition(db::Connection& shared, const QString& title, const QString& company_name) {
    Edition edition =
        edition_of({sys::program_name(), title, company_name, [](const QString& key) { return sys::setting(key); }});
    edition.composite_items = sys::setting_flag("composite_items");
    edition.composite_buttons = edition.composite_items || (!edition.short_cover && !is_housing_variant(shared));
    return edition;
}

void mark_housing_variant(db::Connection& shared) {
    if (is_housing_variant(shared)) return;
    db::Transaction tx{shared};
    tx.update_or_insert("LOOK_KIHON", {{"NAME", housing_variant}}, {{"CD", CompanySetting::business}});
    tx.commit();
}

double seed_and_read_tax_rate(db::Connection& shared) {
    constexpr double usual_rate = 10;
    try {
        seed_tax_rates(shared);
        return common::tax_rate_on(shared, sys::today()).value_or(0);
    } catch (const db::Error&) {
        // The rate is on the cover for the user to see and correct, so this need not stop the start.
        return usual_rate;
    }
}

bool explanations_are_off(db::Connection& local) {
    return local.value("select HELP_CHK from LOOK_KIHON where CD = 0").integer() > 0;
}

void set_explanations_off(db::Connection& local, bool off) {
    local.run("update LOOK_KIHON set HELP_CHK = :OFF where CD = 0", {{"OFF", off}});
}

}  // namespace estimating
