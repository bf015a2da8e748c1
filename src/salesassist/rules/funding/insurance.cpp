#include "salesassist/rules/funding/insurance.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/text/failure.h"
#include "platform/text/number.h"
#include "salesassist/rules/funding/annuity.h"

namespace salesassist::funding {
namespace {

constexpr int prefecture_count = 47;
constexpr int first_fire_field = 2;
constexpr int first_earthquake_field = 6;
constexpr int factor_field = 1;
constexpr int first_fire_period_line = 53;
constexpr int first_earthquake_period_line = 69;
constexpr int longest_earthquake_period = 5;
/// The years at which the next line of fire periods begins.
constexpr int fire_period_bands[] = {3, 5, 10, 15, 20, 25, 30, 35};

/// The file is edited by hand, so a blank separates fields as well as a comma does.
QStringList fields_of(const QString& line) {
    static const QRegularExpression field{R"re( *(?:"([^"]*)"|([^, ]*)) *,?)re"};
    QStringList fields;
    for (const QRegularExpressionMatch& match : field.globalMatch(line))
        fields << match.captured(1) + match.captured(2);
    return fields;
}

double number_at(const QStringList& rates, int line, int field) {
    const auto number = text::parse_double(fields_of(rates.value(line)).value(field));
    if (!number) throw Failure{QString{"%1 の %2 行目の料率を読み取れません。"}.arg(insurance_file_name).arg(line + 1)};
    return *number;
}

/// Yen a year for 1,000 yen insured.
double rate_of(const QStringList& rates, const Cover& cover, int first_field) {
    const int prefecture = cover.prefecture.contains(u',') ? text::int_or(cover.prefecture.section(u',', 0, 0)) : 0;
    const int structure = int(structures.indexOf(cover.structure));
    if (prefecture < 1 || prefecture > prefecture_count || structure < 0) return 0;
    return number_at(rates, prefecture, first_field + structure);
}

double percent_payable(const QString& discount) {
    static const QHash<QString, double> percents{
        {no_earthquake_cover, 100}, {"", 100},          {"建築年割引", 90},
        {"耐震等級１", 90},         {"耐震等級２", 80}, {"耐震等級３", 70},
    };
    return percents.value(discount);
}

}  // namespace

QStringList prefectures() {
    QStringList items = built_in_insurance_rates().mid(1, prefecture_count);
    for (QString& item : items) item = item.section(u',', 0, 1);
    return items;
}

double fire_premium(const QStringList& rates, const Cover& cover) {
    const double rate = rate_of(rates, cover, first_fire_field);
    const double amount = std::trunc(cover.amount);
    if (rate <= 0 || amount <= 0) return 0;
    const int band = int(std::ranges::count_if(fire_period_bands, [&](int from) { return cover.years >= from; }));
    const double factor = number_at(rates, first_fire_period_line + band, factor_field);
    if (factor <= 0) return 0;
    // Always the next thousand, also for a base that is one already; the hundredth keeps binary error out of that.
    return (std::floor((amount * rate / 1000 * factor + 0.01) / 1000) + 1) * 1000;
}

double earthquake_premium(const QStringList& rates, const Cover& cover, const QString& discount) {
    const double rate = rate_of(rates, cover, first_earthquake_field);
    const double amount = std::trunc(cover.amount);
    if (rate <= 0 || amount <= 0 || cover.years < 1 || cover.years > longest_earthquake_period) return 0;
    const double factor = number_at(rates, first_earthquake_period_line + cover.years - 1, factor_field);
    if (factor <= 0) return 0;
    return raise_to_whole(factor * rate * (percent_payable(discount) / 100) * amount / 1'000'000) * 1000;
}

}  // namespace salesassist::funding
