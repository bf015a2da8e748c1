#include "estimating/rules/edition.h"

#include <QStringList>
#include <algorithm>

namespace estimating {
namespace {

/// A key that is not configured selects nothing.
bool contains_any(const QString& text, const QStringList& keys) {
    return std::ranges::any_of(
        keys, [&](const QString& key) { return !key.isEmpty() && text.contains(key, Qt::CaseInsensitive); });
}

}  // namespace

Edition edition_of(const Installation& installation) {
    const auto& [program, title, company, setting] = installation;
    const auto named = [&](const QStringList& keys) { return contains_any(program, keys); };
    const QString job_number = setting("job_number_edition_key");
    const QString all_taxable = setting("all_taxable_edition_key");
    const QString short_cover = setting("short_cover_edition_key");
    const QString partner = setting("partner_edition_key");

    Edition edition;
    edition.by_job_number = named({job_number});
    edition.all_taxable = named({all_taxable});
    edition.short_cover =
        named({job_number, all_taxable, short_cover, setting("short_cover_edition_key2")}) || title.contains("X8");
    edition.imports_only = named({setting("import_edition_key")});
    edition.read_only = edition.imports_only && !title.contains("本部");
    edition.costs_locked = named({"_L"}) && !named({"H_LIGHT", partner});
    edition.lite_masters = named({"HOLVENTA_M", "H_LIGHT", "_L", "QU"});
    edition.tax_column = contains_any(title, {"X9", "X8", "20", "21"});
    edition.names_by_work_type = contains_any(company, {setting("work_type_company_key")});

    // These installations reach the masters from the launch menu instead of the cover.
    const QStringList plain_names{"estimating",
                                  "estimating_L",
                                  "DEVU",
                                  "estimating_R",
                                  "_" + job_number,
                                  "estimating_" + all_taxable,
                                  "estimating_" + short_cover + "_L"};
    const bool plain = plain_names.contains(program, Qt::CaseInsensitive) || title.contains("X8") ||
                       contains_any(company, {setting("master_hiding_company")});
    const bool light = named({"estimating_L"}) || edition.by_job_number;
    edition.standard = !plain && named({"estimatestd"});
    edition.marks_housing_variant = !plain;
    edition.product_colors = !plain && named({"HOLVENTA"}) && !named({partner});
    const bool has_buttons = !plain && !light && !edition.standard;
    edition.master_buttons = has_buttons && !edition.imports_only;
    edition.upkeep_buttons = has_buttons && !(edition.product_colors && named({"HOLVENTA_X"}));
    edition.takeoff_button = !light && (edition.standard || !edition.all_taxable);
    edition.material_hints = !light;
    return edition;
}

}  // namespace estimating
