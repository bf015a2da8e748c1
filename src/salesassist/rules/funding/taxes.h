#pragma once

#include <optional>

#include "salesassist/rules/funding/plan.h"

namespace salesassist::funding {

/// The fields of a yearly tax on the building: a part of the floor area is relieved, unless the house is large.
struct BuildingTax {
    const char *rate, *relieved_area, *fraction, *large_above, *relieved_tax, *full_tax;
};

/// The fields of a yearly tax on the land, which has one fraction up to an area and another above one.
struct LandTax {
    const char *rate, *small_area, *small_fraction, *small_tax, *rest_above, *rest_fraction, *rest_tax;
};

struct YearlyTax {
    const char* name;
    BuildingTax building;
    LandTax land;
};

inline constexpr YearlyTax property_tax{
    "固定資産税",
    {"kin1_zei_ritu03", "kin_zei_s06", "E_zei_ritu01", "kin_zei_s07", "kin_zei09", "kin_zei11"},
    {"kin1_zei_ritu04", "kin_zei_s08", "E_zei_ritu02", "kin_zei10", "kin_zei_s09", "E_zei_ritu03", "kin_zei12"},
};

inline constexpr YearlyTax city_planning_tax{
    "都市計画税",
    {"kin1_zei_ritu05", "kin_zei_s10", "E_zei_ritu04", "kin_zei_s11", "kin_zei13", "kin_zei15"},
    {"kin1_zei_ritu06", "kin_zei_s12", "E_zei_ritu05", "kin_zei14", "kin_zei_s13", "E_zei_ritu06", "kin_zei16"},
};

/// A tax's reduction to a part of it, written as a fraction such as 1/6 or as a number from 0 to 1; none for a text
/// that is neither, which would tax a house at nothing or at more than the whole tax.
std::optional<double> tax_fraction(const QString& text);

/// The taxes that follow the purchase, the loan balance at the end of the first year, and the tax relief on it.
void calculate_tax_table(Plan& plan);

/// Switches the deduction and the relief between an ordinary house and 認定長期優良住宅.
void set_long_life_housing(Plan& plan, bool certified);

}  // namespace salesassist::funding
