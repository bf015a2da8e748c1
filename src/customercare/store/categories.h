#pragma once

#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/connection.h"

namespace customercare {

/// The kinds of contact: those of `LOOK_OUTAI` as last read, or else the built-in ones.
class Categories {
public:
    explicit Categories(db::Connection& shared);

    /// An empty table changes nothing.
    void read();
    /// Writes the built-in categories into an empty table first. Gives the table's rows.
    db::Rows seed_and_read();

    QStringList names() const;
    /// Empty for an unknown code, and for none.
    QString name_of(std::optional<int> code) const;
    std::optional<int> code_of(const QString& name) const;

private:
    struct Category {
        int code;
        QString name;
    };

    void take(const db::Rows& rows);

    db::Connection& shared_;
    std::vector<Category> categories_;
};

}  // namespace customercare
