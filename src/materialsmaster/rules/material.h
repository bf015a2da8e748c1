#pragma once

#include <QStringList>
#include <optional>
#include <span>
#include <utility>

namespace materialsmaster {

/// A middle category: the place of a material in the master.
struct Category {
    int major = 0;
    int middle = 0;
};

/// What a material is known by: the registration keeps one material of each, and a finishing item follows it.
struct MaterialName {
    QString name;
    QString description;
    QString unit;
};

/// The spellings of a name or description under which a registration finds the same material: as it stands, in
/// half width and in full width.
QStringList spellings_of(QString text);

/// Whether a registration would keep only one of the two.
bool registers_as_one(const MaterialName& one, const MaterialName& other);

/// A material as the messages name it: 「単管　4m　本」.
QString named(const MaterialName& material);

/// A material's name before and after a change.
struct Renaming {
    MaterialName before;
    MaterialName after;
};

/// Two materials of one category that the change makes one, where they were apart: they would be registered as one
/// and the other lost. Nothing when there are none.
std::optional<std::pair<MaterialName, MaterialName>> first_merge(std::span<const Renaming> category);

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
