#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "estimating/rules/line.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

// Lines to and from any of the line tables. These all have their columns in one order, whatever they call them.
namespace estimating {

/// Every line of the estimate being edited.
inline const QString all_lines = "M_2W";

/// The lines of the page shown on a level.
QString page_table(Level level);

/// A condition and its values.
struct Selection {
    QString condition = "1 = 1";
    db::Values values;
};

/// The lines that belong on the page at `place`.
Selection page_lines(const Place& place);
/// A summary or breakdown line together with all that hangs on it.
Selection branch_of(const Line& line);

QStringList line_column_names();
Line line_of(const db::Row& row);
db::Values changed_values(const Line& before, const Line& after);

/// In the order of `CNT`.
Lines read_lines(db::Connection& database, const QString& table, const Selection& selection = {});
/// Is told the number of lines written so far, after each.
void insert_lines(db::Connection& database, const QString& table, const Lines& lines,
                  const std::function<void(qsizetype written)>& on_line = {});
void delete_lines(db::Connection& database, const QString& table, const Selection& selection = {});

/// Hands the selected lines of the estimate to `edit`, and writes what that changes or appends.
void edit_lines(db::Connection& local, const Selection& selection, const std::function<void(Lines&)>& edit);

}  // namespace estimating
