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

/// The title block of the sheets of one print: its frame and captions are made once, and for each sheet only the
/// target's values are set, in the places that the frame leaves them.
class TitleBlock {
public:
    explicit TitleBlock(double width);

    report::Band of(const TargetFields& fields, const db::Record& job, const QString& mobile) const;

private:
    struct Slot {
        size_t at = 0;  ///< in the frame, before the items that follow the value in its cell
        report::Rect place{0, 0};
        report::TextStyle style;
    };

    double width_;
    report::Table table_;
    report::Band legend_;
    double height_ = 0;
    std::vector<report::Item> frame_;
    std::vector<Slot> slots_;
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
    TitleBlock title_block_;
};

}  // namespace obcustomers
