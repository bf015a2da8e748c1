#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "estimating/rules/repricing.h"
#include "estimating/store/levels.h"
#include "estimating/store/progress.h"

namespace estimating {

/// The commands that change more than the current row of a page. Each is one transaction, and keeps the lines of the
/// lower levels with their parents. Rows go by their record numbers.
///
/// The clipboard is `M_2X2`. What hangs on its rows waits in `M_2X`, so the estimate never holds a line without a
/// parent, and a copy does not depend on what becomes of its source.
class PageEdits {
public:
    PageEdits(Levels& levels, Level level) : levels_{levels}, local_{levels.local()}, level_{level} {}

    void insert_line();
    void copy_previous_line();
    void insert_subtotal();
    void remove(const std::vector<int>& records);
    void remove_zero_quantities();

    void copy(const std::vector<int>& records);
    void cut(const std::vector<int>& records);
    /// Is told the lower lines written so far, of all that the pasted lines take along.
    void paste(Level copied_on, const Progress& progress = {});
    /// Inserts the lines that a picker or the import has handed over.
    void take_pick_list();

    /// A parent hands the trader down to those of its lines that have none.
    void set_trader(int code, const QString& name);
    /// Also of every line below.
    void clear_trader();
    /// Names the summary line of the current row after a major category, or its breakdown line after a middle one.
    void assign_category(const QString& name, int major, std::optional<int> middle);

private:
    db::Dataset& rows() { return levels_.rows(level_); }
    int cursor() { return std::max(rows().record_number() - 1, 0); }
    Lines lines_below(const Line& line);
    void fill_clipboard(const std::vector<int>& records, bool keeps_codes);
    void rewrite(const std::function<void(Lines&)>& edit);

    Levels& levels_;
    db::Connection& local_;
    Level level_;
};

bool has_clipboard_rows(db::Connection& local);

/// Empties a date column in every line of the estimate.
void clear_dates(Levels& levels, const QString& column);

/// Works on the registered lines: the pages have to be taken in afterwards.
void reprice_estimate(db::Connection& local, const RateChange& change);

}  // namespace estimating
