#pragma once

#include <QHash>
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

    /// `corner` is where the block lies on a first page.
    TitleBlock(double width, QPointF corner);

    /// Without values: as high as a block whose values have one line each.
    report::Band frame() const;
    /// A value of several lines makes its row higher, and the frame with it: such a block is made whole.
    static bool fits_frame(const Values& values);
    report::Band whole(const Values& values) const;
    /// A first page laid out with the frame as its title, the values set in their places.
    report::Page fill(const report::Page& framed, const Values& values);

private:
    struct Slot {
        size_t at = 0;  ///< in the frame, before the items that follow the value in its cell
        report::Rect place{0, 0};
        report::TextStyle style;
        /// The values that have come again in this place, set once and shared by every sheet that shows them.
        QHash<QString, report::Items> recurring;
        int asked = 0;
        int found = 0;

        /// A place whose values seldom come again, such as the job's number, is not looked in after the first
        /// sheets.
        bool worth_looking() const { return asked < 64 || found * 8 >= asked; }
    };

    /// Whether the value came in this place before, as far as the hashes of the latest values tell: a value that
    /// comes once, such as a job's number, is not worth keeping.
    bool came_before(size_t slot, const QString& value);

    double width_;
    QPointF corner_;
    report::Table table_;
    report::Band legend_;
    double height_ = 0;
    std::vector<report::Item> frame_;
    std::vector<Slot> slots_;
    std::vector<size_t> seen_;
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
    report::Document sheet(const db::Record& job, const QString& mobile, const Items& items);

private:
    TargetFields fields_;
    report::Form form_;
    report::Table table_;
    TitleBlock title_block_;
};

}  // namespace obcustomers
