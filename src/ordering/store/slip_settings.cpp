#include "ordering/store/slip_settings.h"

#include <algorithm>
#include <functional>

#include "common/store/offices.h"
#include "ordering/store/settings.h"
#include "platform/db/rows_version.h"
#include "platform/db/transaction.h"
#include "platform/text/number.h"

namespace ordering {
namespace {

QString name_or(db::Connection& shared, Setting code, const QString& usual = {}) {
    const QString name = setting_row(shared, code)["NAME"].text();
    return name.isEmpty() ? usual : name;
}

/// The rows of the options of the slips, in the order of `SlipOptions`.
constexpr std::array slip_option_settings{Setting::payment_terms, Setting::slip_note, Setting::slip_format,
                                          Setting::slip_totalling};

db::RowSet setting_rows(Setting code) {
    return {"LOOK_KIHON", "CD = :CD", {{"CD", static_cast<int>(code)}}};
}

db::Value setting_version(db::Connection& shared, Setting code) {
    const db::RowSet rows[] = {setting_rows(code)};
    return db::version_of(shared, rows);
}

QString labelled(const char* label, const db::Value& value) {
    return value.text().isEmpty() ? QString{} : label + value.text();
}

}  // namespace

Letterhead company_letterhead(db::Connection& shared) {
    return {name_or(shared, Setting::company_name), name_or(shared, Setting::representative),
            name_or(shared, Setting::address1), name_or(shared, Setting::address2),
            name_or(shared, Setting::telephone) + "  " + name_or(shared, Setting::fax)};
}

Letterhead branch_letterhead(db::Connection& shared) {
    return {name_or(shared, Setting::branch_name), name_or(shared, Setting::branch_representative),
            name_or(shared, Setting::branch_address1), name_or(shared, Setting::branch_address2)};
}

std::optional<Letterhead> office_letterhead(db::Connection& shared, int code) {
    db::Rows offices = common::offices(shared).all();
    std::erase_if(offices, [&](const db::Row& office) { return office["CD"].integer() != code; });
    if (offices.size() != 1) return std::nullopt;

    const db::Row& office = offices.front();
    const QString postcode = labelled("〒", office["ZIP"]);
    return Letterhead{office["NAME"].text(), office["DAIHYOU"].text(),
                      postcode + (postcode.isEmpty() ? "" : " ") + office["ADD1"].text(), office["ADD2"].text(),
                      labelled("TEL:", office["TEL"]) + labelled(" FAX:", office["FAX"])};
}

Letterhead office_lines(db::Connection& shared, int code) {
    const db::Row office = common::offices(shared).find(code).value_or(db::Row{});
    return {office["NAME"].text(), office["DAIHYOU"].text(), office["ADD1"].text(), office["ADD2"].text()};
}

void ensure_first_office(db::Connection& shared, const Letterhead& company) {
    common::CodeTable offices = common::offices(shared);
    if (company.name.isEmpty() || !offices.all().empty()) return;
    offices.replace(1, {{"NAME", company.name},
                        {"DAIHYOU", db::null_if_empty(company.representative)},
                        {"ADD1", db::null_if_empty(company.address1)},
                        {"ADD2", db::null_if_empty(company.address2)}});
}

SlipOptions load_slip_options(db::Connection& shared) {
    SlipOptions options;
    // The versions come first, so that a change between them and the values is refused rather than missed.
    for (int at = 0; const Setting code : slip_option_settings) options.versions[at++] = setting_version(shared, code);
    const auto choice = [&](Setting code) { return text::int_or(setting_row(shared, code)["JOUHOU"].text()); };
    options.payment_terms = name_or(shared, Setting::payment_terms, "支払条件：従来通り");
    options.note = name_or(shared, Setting::slip_note, "(＊)注文請書は４日以内にＦＡＸで返送してください。");
    options.format = choice(Setting::slip_format);
    options.totalling = choice(Setting::slip_totalling);
    return options;
}

void save_slip_options(db::Connection& shared, const SlipOptions& read, const SlipOptions& shown) {
    const std::array<bool, 4> changed{shown.payment_terms != read.payment_terms, shown.note != read.note,
                                      shown.format != read.format, shown.totalling != read.totalling};
    db::Transaction tx{shared};
    std::array<bool, 4> written{};
    for (int at = 0; at < 4; ++at) {
        const Setting code = slip_option_settings[at];
        if (changed[at]) {
            const db::RowSet rows[] = {setting_rows(code)};
            db::expect_version(
                shared, rows, read.versions[at],
                "発注書の条件・発注書式・集計方法は、他のパソコンで変更されています。\n"
                "このパソコンで変えたものは保存していません。もう一度起動してから設定し直してください。");
        }
        // An option that the company has no row for yet is kept as it was shown.
        written[at] = changed[at] || !shared.first("select CD from LOOK_KIHON where CD = :CD", {{"CD", code}});
    }
    if (std::ranges::none_of(written, std::identity{})) return;
    // Each option is a registration of its own, so that after a commit whose answer was lost each is found as this
    // PC's, whichever of them the next one changes.
    const auto replace = [&](Setting code, const QString& name, const db::Value& information) {
        db::Transaction option{shared};
        option.run("delete from LOOK_KIHON where CD = :CD", {{"CD", code}});
        option.insert("LOOK_KIHON", {{"CD", code}, {"NAME", db::null_if_empty(name)}, {"JOUHOU", information}});
        const db::RowSet rows = setting_rows(code);
        option.commit({&rows, 1});
    };
    if (written[0]) replace(Setting::payment_terms, shown.payment_terms, "CheckBox5");
    if (written[1]) replace(Setting::slip_note, shown.note, "CheckBox5");
    if (written[2]) replace(Setting::slip_format, {}, shown.format);
    if (written[3]) replace(Setting::slip_totalling, {}, shown.totalling);
    tx.commit();
}

bool orders_by_work_type(db::Connection& shared) {
    return !setting_row(shared, Setting::orders_by_work_type)["JOUHOU"].text().isEmpty();
}

}  // namespace ordering
