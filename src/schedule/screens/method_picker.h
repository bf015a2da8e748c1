#pragma once

#include <QHash>

#include "common/screens/pickers/list_dialog.h"
#include "platform/ui/buttons.h"
#include "schedule/store/process_master.h"

namespace schedule {

/// 工法種別: picks a construction method. While Shift is held, it offers to delete one.
class MethodPicker : public common::ListDialog {
public:
    explicit MethodPicker(db::Connection& shared);

    std::optional<Method> pick();

private:
    /// Notes what each method was as listed: a deletion removes no more than that.
    void open_list();
    void delete_current();

    QHash<int, db::Value> listed_;
    ui::Button* delete_ = new ui::ToolButton{"SpeedButton1", "削　除", [this] { delete_current(); }};
};

}  // namespace schedule
