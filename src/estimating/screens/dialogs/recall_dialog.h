#pragma once

#include <optional>

#include "common/screens/date_field.h"
#include "common/screens/pickers/list_dialog.h"
#include "platform/ui/edit.h"

namespace estimating {

struct Recall {
    int number = 0;
    bool as_template = false;  ///< Only its lines are wanted.
};

/// 見積呼出: the registered estimates from a date on. While Shift is held, the button that loads one deletes it.
class RecallDialog : public common::ListDialog {
public:
    /// `local` holds what the estimate being edited was when it was called up.
    RecallDialog(db::Connection& shared, db::Connection& local);

    std::optional<Recall> pick();

private:
    void take() override;
    void search();
    /// From the first of the month a year ago.
    void list_from_first_days();
    void load(bool as_template);
    void delete_current();
    void set_deleting(bool deleting);

    common::DateField* since_ = new common::DateField{"01", {.day_caption = "日以降"}};
    ui::Edit* customer_ = common::name_filter("E_TOKUISAKI_NAME");
    ui::Edit* job_ = common::name_filter("E_KOUJI_NAME");
    ui::Button* load_ =
        new ui::ToolButton{"SpeedButton8", {}, [this] { take(); }, "Shiftキーを押している間は、見積を削除します。"};
    db::Connection& local_;
    bool deleting_ = false;
    bool as_template_ = false;
};

}  // namespace estimating
