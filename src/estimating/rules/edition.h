#pragma once

#include <QString>
#include <functional>

#include "estimating/rules/amounts.h"

namespace estimating {

/// What an edition is recognised by.
struct Installation {
    QString program;  ///< The name that the program was started by.
    QString title;
    QString company;
    std::function<QString(const QString& key)> setting;
};

/// How this installation differs from the standard one. It is worked out once, at the start.
struct Edition {
    bool by_job_number = false;  ///< An estimate has its job's number and no lock.
    bool all_taxable = false;
    bool short_cover = false;
    bool imports_only = false;  ///< The grids take no typing.
    bool read_only = false;     ///< Nor do the line commands work; they do at the head office.
    bool standard = false;      ///< Sold without the master programs.
    bool costs_locked = false;
    bool lite_masters = false;
    bool tax_column = false;
    bool product_colors = false;
    bool marks_housing_variant = false;
    bool master_buttons = false;
    bool upkeep_buttons = false;
    bool takeoff_button = false;
    bool material_hints = true;
    bool names_by_work_type = false;
    bool composite_items = false;
    bool composite_buttons = false;

    PriceUnit price_unit() const { return by_job_number ? PriceUnit::tenth : PriceUnit::yen; }
    bool uses_work_categories() const { return !by_job_number; }
};

Edition edition_of(const Installation& installation);

}  // namespace estimating
