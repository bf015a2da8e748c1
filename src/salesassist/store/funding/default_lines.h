#pragma once

#include <QString>
#include <map>
#include <vector>

namespace salesassist::funding {

/// A numbered row of `MAS_SOVAN_S2`: a line of one of the tabs.
struct DefaultLine {
    struct Cell {
        QString column;
        QString field;
    };

    std::vector<Cell> saved;
    /// Never written here, but shown when a database holds a value.
    std::vector<Cell> load_only;
    bool is_loaded = true;
};

/// By `SOVAN_CNT`.
const std::map<int, DefaultLine>& default_lines();

}  // namespace salesassist::funding
