#pragma once

#include <QAnyStringView>
#include <QString>
#include <vector>

namespace db {

/// Finds a name in a list in any letter case, as a comparison in any case would, in one look and without allocating
/// (but for a UTF-8 name of other than plain letters): it is asked once for every value read or written.
class NameIndex {
public:
    explicit NameIndex(std::vector<QString> names = {});

    /// The position of the first entry of that name; -1 when there is none.
    int find(QAnyStringView name) const;

private:
    std::vector<QString> names_;
    std::vector<int> table_;  ///< Positions by hash, -1 where free. Its size is a power of two.
};

}  // namespace db
