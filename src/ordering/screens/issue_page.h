#pragma once

#include "ordering/screens/desk.h"
#include "platform/db/dataset.h"

namespace ordering {

class SlipHeader;

/// 発注書発行: the desk from which the job's orders go out as slips.
class IssuePage : public DeskPage {
public:
    explicit IssuePage(Desk& desk);

private:
    void find_trader();

    /// One row for each slip, by trader.
    db::Dataset slips_{desk_.local};
    SlipHeader* header_;
};

}  // namespace ordering
