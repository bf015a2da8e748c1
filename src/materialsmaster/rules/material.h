#pragma once

#include <QString>

namespace materialsmaster {

/// A middle category: the place of a material in the master.
struct Category {
    int major = 0;
    int middle = 0;
};

// What the master keeps of a text: its first line, as far as that fits.
QString name_line(const QString& name);
QString remark_line(const QString& remark_or_code);
QString unit_line(const QString& unit);
/// The unit's line without its blanks.
QString stored_unit(const QString& unit);

/// Whether quantities in this unit are whole numbers: "本", but also "本/組".
bool counts_pieces(const QString& unit);

/// What the codes begin with that a registration makes, and therefore makes afresh.
QString generated_code_prefix(int major);
/// "2-5-00030" for position 3. Empty where five digits no longer hold the position.
QString generated_code(Category category, int position);

/// In percent of the unit price; 0 without one.
double profit_rate(double cost, double unit_price);

}  // namespace materialsmaster
