#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/edit.h"
#include "platform/ui/input_mode.h"

namespace ui {

/// A column of a grid. A table of columns names only what differs from the defaults, in this order.
struct GridColumn {
    /// The system's window colour, which leaves a column in the colour of its grid.
    static constexpr int no_color = -2147483643;

    QString field;
    QString title;
    int width = 64;
    QString format;  ///< Instead of the display format that the dataset has for the field.
    bool read_only = false;
    std::optional<Align> align;  ///< Without one, numbers go to the right and the rest to the left.
    Align title_align = Align::center;
    InputMode input = InputMode::any;
    bool stretch = false;  ///< Takes the width that the other columns leave.
    bool visible = true;
    int color = no_color;  ///< As `ui::color` takes it.
    QString font_family;
    int font_points = 0;
    int drop_down_rows = 7;  ///< Only kept for layout files.
    /// What the column's meaning admits of a typed number, beyond what its type holds.
    std::optional<text::NumberRange> range;
    /// What may be typed, in bytes of code page 932, where that is less than the field holds; 0 for the field's own.
    int max_bytes = 0;
    /// A number typed is kept as the column's display format shows it, rounded as the display rounds: a price shown
    /// in whole yen keeps no fraction that nobody sees.
    bool kept_as_shown = false;
    /// Throws `Failure` for a typed value that the column's meaning does not admit, such as a code that names nothing.
    std::function<void(const db::Value&)> check;
};

using GridColumns = std::vector<GridColumn>;

/// An invalid colour leaves the cell's own.
struct CellColors {
    QColor background;
    QColor text;
};

}  // namespace ui
