#pragma once

#include <optional>

#include "common/screens/pickers/list_dialog.h"
#include "pictureledger/rules/ledger.h"

namespace pictureledger {

/// 工事工程: the processes of the job's schedule, or the work types.
class ProcessPicker : public common::ListDialog {
public:
    struct Choice {
        Process process;
        QString first_text;  ///< For a ledger that has yet to be begun.
    };

    explicit ProcessPicker(db::Connection& shared);

    /// Nothing when cancelled; OK on an empty list gives a process without a name.
    std::optional<Choice> pick(const QString& job);

private:
    enum Source { work_types, schedule };

    void open_list();

    QString job_;
    ui::RadioGroup* source_ = new ui::RadioGroup{"RadioGroup1", {}, {"工種連動", "工程表連動"}, {.index = schedule}};
};

}  // namespace pictureledger
