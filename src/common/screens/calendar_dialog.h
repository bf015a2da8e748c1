#pragma once

#include <QDate>
#include <optional>

#include "platform/ui/dialog.h"

namespace common {

/// カレンダー: picks a date from a month. It opens above and to the left of the mouse pointer.
class CalendarDialog : public ui::Dialog {
public:
    struct Choice {
        QDate date;
        bool for_all = false;  ///< Chosen with "すべてに".
    };

    CalendarDialog();

    /// Without a start it opens on the date it held last, at first today.
    std::optional<QDate> pick(QDate start = {});
    /// The same for a row of a list, with the button "すべてに" on offer.
    std::optional<Choice> pick_for_rows(QDate start = {});

private:
    class Month;

    std::optional<Choice> choose(QDate start, bool offer_all);
    void take(bool for_all);

    Month* month_;
    ui::Button* all_;
    Choice choice_;
};

/// The calendar of the window that `widget` is in: made at first use, and kept as long as that window.
CalendarDialog& calendar_of(QWidget* widget);

}  // namespace common
