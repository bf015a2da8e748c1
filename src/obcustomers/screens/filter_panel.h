#pragma once

#include <vector>

#include "common/screens/code_field.h"
#include "common/screens/pickers/pickers.h"

namespace obcustomers {

/// Narrows the loaded list by staff, district and kind of job.
class FilterPanel : public QWidget {
public:
    FilterPanel(db::Connection& shared, common::Pickers& pickers);

    Event<> on_change;

    /// The columns of the list, with the codes that are asked for.
    db::Values filter() const;

private:
    std::vector<common::CodeField*> fields_;
};

}  // namespace obcustomers
