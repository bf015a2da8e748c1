#pragma once

#include <optional>

#include <vector>

#include "common/screens/code_field.h"
#include "common/screens/pickers/pickers.h"

namespace obcustomers {

/// Narrows the loaded list by staff, district and kind of job.
class FilterPanel : public QWidget {
public:
    FilterPanel(db::Connection& shared, common::Pickers& pickers);

    Event<> on_change;

    /// The columns of the list, with the codes that are asked for; none while a code typed is none, such as abc or
    /// -5, by which the list cannot be filtered.
    std::optional<db::Values> filter() const;
    /// Refuses such a code by the caption of its field.
    void check() const;

private:
    std::vector<common::CodeField*> fields_;
};

}  // namespace obcustomers
