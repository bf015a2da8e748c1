#pragma once

#include <QHash>
#include <QStringView>
#include <vector>

#include "obcustomers/rules/check_items.h"
#include "platform/db/dataset.h"
#include "platform/report/form.h"
#include "platform/report/table.h"

namespace obcustomers {

/// The fields of the targets that a sheet shows, found once for all sheets: a dataset looks a field up by its name
/// among all that it declares, which for some thousand sheets costs more than setting them. A calculated field has a
/// name that no column has.
class TargetFields {
public:
    explicit TargetFields(const db::Dataset& targets);

    /// As the dataset displays it.
    QString shown(const db::Record& job, QStringView name) const;

private:
    struct Field {
        int column;
        QString format;
    };

    mutable QHash<QStringView, Field> fields_;
    mutable const db::Columns* columns_ = nullptr;
};

/// 定期点検訪問チェックシート: what the visitor takes to one house. The sheets of one print share their headings,
/// margins and the rows of each period's items, which are set once.
class CheckSheets {
public:
    explicit CheckSheets(const db::Dataset& targets);

    /// The rows of the items, for every sheet that shows them.
    std::vector<report::Band> rows(const std::vector<CheckItem>& items) const;
    /// The rows are those of `rows()`, which stay for the next sheet.
    report::Document sheet(const db::Record& job, const QString& mobile, const std::vector<report::Band>& rows) const;

private:
    TargetFields fields_;
    report::Form form_;
    report::Table table_;
    report::Table title_table_;
    report::Band legend_;
};

}  // namespace obcustomers
