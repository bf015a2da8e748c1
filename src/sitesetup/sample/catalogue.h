#pragma once

#include <QString>
#include <vector>

// What the company builds with. The masters are filled from it, and so are the estimates.
namespace sitesetup::sample {

struct Material {
    QString name;
    QString description;
    QString unit;
    double cost;
    double price;
    double quantity;  ///< In a house of 100 square metres.

    /// A length, area or volume, whose quantity grows with the house and has decimals.
    bool is_measured() const { return unit == "m" || unit == "㎡" || unit == "m3"; }
};

struct WorkType {
    QString name;
    int account;
    int trader;
    std::vector<Material> materials;
};

struct Category {
    QString name;
    std::vector<WorkType> work_types;
};

/// At each level, the codes are the positions counted from 1.
const std::vector<Category>& catalogue();

/// The code that the materials master gives a material without one.
QString material_code(int major, int middle, int number);

}  // namespace sitesetup::sample
