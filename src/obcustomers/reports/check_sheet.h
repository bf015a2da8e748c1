#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "obcustomers/rules/check_items.h"
#include "platform/db/dataset.h"
#include "platform/report/form.h"
#include "platform/report/table.h"

namespace obcustomers {

/// The fields of the targets that a sheet shows, found once for all sheets: a dataset looks a field up by its name
/// among all that it declares, which for some thousand sheets costs more than setting them.
class TargetFields {
public:
    static constexpr size_t count = 21;

    /// The targets stay open as they are for as long as their fields are shown.
    explicit TargetFields(const db::Dataset& targets);

    /// As the dataset displays them, in the order of the sheet's fields.
    std::array<QString, count> shown(const db::Record& job) const;

private:
    struct Field {
        std::function<db::Value(const db::Record&)> read;
        QString format;
        QString zero;  ///< 0 as the format shows it
    };

    std::array<Field, count> fields_;
};

/// The title block of the sheets of one print: its frame and captions are made once, and for each sheet only the
/// target's values are set, in the places that the frame leaves them.
class TitleBlock {
public:
    /// The texts that differ from sheet to sheet, in the order of the block's cells.
    using Values = std::array<QString, 22>;

    explicit TitleBlock(double width);

    /// Without values: as high as a block whose values have one line each.
    report::Band frame() const;
    /// A value of several lines makes its row higher, and the frame with it: such a block is made whole.
    static bool fits_frame(const Values& values);
    report::Band whole(const Values& values) const;
    /// A first page laid out with the frame as its title, the values set in their places; `corner` is where the
    /// title lies on the page.
    report::Page fill(const report::Page& framed, QPointF corner, const Values& values) const;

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

/// 定期点検訪問チェックシート: what the visitor takes to one house. The sheets of one print share their headings and
/// margins, and those of one period its rows of items: its pages are laid out once about the title block's frame,
/// and each sheet shares them, with its own values set in the frame.
class CheckSheets {
public:
    /// One period's items, ready for every sheet that shows them.
    class Items {
    public:
        bool empty() const { return rows_.empty(); }

    private:
        friend CheckSheets;
        std::vector<report::Band> rows_;
        report::Document framed_;
    };

    explicit CheckSheets(const db::Dataset& targets);

    Items items(const std::vector<CheckItem>& items) const;
    report::Document sheet(const db::Record& job, const QString& mobile, const Items& items) const;

private:
    TargetFields fields_;
    report::Form form_;
    report::Table table_;
    TitleBlock title_block_;
};

}  // namespace obcustomers
