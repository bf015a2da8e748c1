#pragma once

#include <vector>

#include "obcustomers/rules/check_items.h"
#include "platform/db/dataset.h"
#include "platform/report/form.h"
#include "platform/report/table.h"

namespace obcustomers {

/// 定期点検訪問チェックシート: what the visitor takes to one house. The sheets of one print share their headings,
/// margins and the rows of each period's items, which are set once.
class CheckSheets {
public:
    CheckSheets();

    /// The rows of the items, for every sheet that shows them.
    std::vector<report::Band> rows(const std::vector<CheckItem>& items) const;
    report::Document sheet(const db::Record& job, const QString& mobile, std::vector<report::Band> rows) const;

private:
    report::Form form_;
    report::Table table_;
    report::Table title_table_;
    report::Band legend_;
};

}  // namespace obcustomers
