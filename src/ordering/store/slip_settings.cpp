#include "ordering/store/slip_settings.h"

#include "common/store/offices.h"
#include "ordering/store/settings.h"
#include "platform/db/transaction.h"
#include "platform/text/number.h"

namespace ordering {
namespace {

QString name_or(db::Connection& shared, Setting code, const QString& usual = {}) {
    const QString name = setting_row(shared, code)["NAME"].text();
    return name.isEmpty() ? usual : name;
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
    const auto choice = [&](Setting code) { return text::int_or(setting_row(shared, code)["JOUHOU"].text()); };
    return {name_or(shared, Setting::payment_terms, "支払条件：従来通り"),
            name_or(shared, Setting::slip_note, "(＊)注文請書は４日以内にＦＡＸで返送してください。"),
            choice(Setting::slip_format), choice(Setting::slip_totalling)};
}

void save_slip_options(db::Connection& shared, const SlipOptions& options) {
    db::Transaction tx{shared};
    const auto replace = [&](Setting code, const QString& name, const db::Value& information) {
        tx.run("delete from LOOK_KIHON where CD = :CD", {{"CD", code}});
        tx.insert("LOOK_KIHON", {{"CD", code}, {"NAME", db::null_if_empty(name)}, {"JOUHOU", information}});
    };
    replace(Setting::payment_terms, options.payment_terms, "CheckBox5");
    replace(Setting::slip_note, options.note, "CheckBox5");
    replace(Setting::slip_format, {}, options.format);
    replace(Setting::slip_totalling, {}, options.totalling);
    tx.commit();
}

bool orders_by_work_type(db::Connection& shared) {
    return !setting_row(shared, Setting::orders_by_work_type)["JOUHOU"].text().isEmpty();
}

}  // namespace ordering
