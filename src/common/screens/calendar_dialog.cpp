#include "common/screens/calendar_dialog.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCursor>
#include <QLabel>
#include <QTextCharFormat>

#include "platform/system/clock.h"
#include "platform/ui/buttons.h"
#include "platform/ui/colors.h"
#include "platform/ui/errors.h"
#include "platform/ui/layout.h"

namespace common {
namespace {

constexpr QSize dialog_size{435, 208};

QPoint corner_before(QPoint pointer) {
    constexpr int inset = 50;
    const auto on_screen = [](int edge) { return edge > 0 ? edge : inset; };
    return {on_screen(pointer.x() - dialog_size.width()), on_screen(pointer.y() - dialog_size.height())};
}

/// Ties a calendar to the life of a window without making its controls the window's.
struct KeptCalendar : QObject {
    using QObject::QObject;
    CalendarDialog dialog;
};

}  // namespace

class CalendarDialog::Month : public QCalendarWidget, public ui::Control {
public:
    /// A double click on a day, or Enter as long as no day was clicked.
    Event<> on_confirm;

    Month() : Control{this, "MonthCalendar1"} {
        keeps_arrows = true;
        setFocusPolicy(Qt::StrongFocus);
        setLocale(QLocale::Japanese);
        setFirstDayOfWeek(Qt::Sunday);
        setVerticalHeaderFormat(NoVerticalHeader);
        setMinimumHeight(1);  // Qt asks for more room than six weeks need
        // Keys move the date, as in any month calendar; typed digits do not open Qt's own date editor, which would
        // also keep memory to the end when the calendar goes within a second and a half of a digit.
        setDateEditEnabled(false);
        QTextCharFormat saturday;
        saturday.setForeground(ui::colors::blue);
        setWeekdayTextFormat(Qt::Saturday, saturday);
        put_year_first();

        on_key += [this](ui::Key& key) { take_enter(key); };
        connect(this, &QCalendarWidget::clicked, this, [this] { was_clicked_ = true; });
        connect(this, &QCalendarWidget::activated, this, [this] { ui::guarded([this] { on_confirm(); }); });
        connect(this, &QCalendarWidget::currentPageChanged, this, &Month::keep_date_in);
    }

    void start_at(QDate date) {
        was_clicked_ = false;
        setSelectedDate(date);
        set_focus();
    }

private:
    /// Qt heads the page "6月 2024" in every language.
    void put_year_first() {
        auto* year = findChild<QWidget*>("qt_calendar_yearbutton");
        auto* month = findChild<QWidget*>("qt_calendar_monthbutton");
        auto* heading = year ? qobject_cast<QBoxLayout*>(year->parentWidget()->layout()) : nullptr;
        auto* year_editor = findChild<QAbstractSpinBox*>();
        if (!heading || !month || !year_editor) return;
        auto* unit = new QLabel{"年 "};
        unit->setFont(year->font());
        unit->setForegroundRole(QPalette::HighlightedText);
        heading->removeWidget(month);
        heading->insertWidget(heading->indexOf(year) + 1, unit);
        heading->insertWidget(heading->indexOf(unit) + 1, month);
        // The editor is wider than the year, so it covers the unit too.
        year_editor->raise();
        year_editor->setMinimumWidth(year_editor->sizeHint().width() + unit->sizeHint().width() / 2);
        year_editor->setAutoFillBackground(true);
    }

    void take_enter(ui::Key& key) {
        if (!key.is_enter()) return;
        const bool is_typing_year = qobject_cast<QAbstractSpinBox*>(focusWidget());
        if (is_typing_year) return key.leave_to_control();
        key.consume();
        if (!was_clicked_) on_confirm();
    }

    /// Turning the page takes the date along, so that OK never gives a date that is not on show.
    void keep_date_in(int year, int month) {
        const QDate date = selectedDate();
        const int months_ahead = (year - date.year()) * 12 + month - date.month();
        if (months_ahead != 0) setSelectedDate(date.addMonths(months_ahead));
    }

    bool was_clicked_ = false;
};

CalendarDialog::CalendarDialog()
    : Dialog{"Form_calen", "カレンダー"},
      month_{new Month},
      all_{new ui::Button{"BitBtn3", "すべてに", [this] { take(true); }}},
      choice_{sys::today()} {
    using namespace ui::layout;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    auto* cancel = cancel_button("BitBtn2");
    auto* ok = new ui::Button{"BitBtn1", "OK", [this] { take(false); }};
    for (ui::Button* button : {cancel, all_, ok}) button->setFixedSize(110, 28);
    Column{Row{cancel, stretch, all_, stretch, ok}, Grow{month_}}.spacing(4).fill(this, 4);
    setFixedSize(dialog_size);

    month_->on_confirm += [this] { take(false); };
}

std::optional<QDate> CalendarDialog::pick(QDate start) {
    const auto choice = choose(start, false);
    return choice ? std::optional{choice->date} : std::nullopt;
}

std::optional<CalendarDialog::Choice> CalendarDialog::pick_for_rows(QDate start) {
    return choose(start, true);
}

std::optional<CalendarDialog::Choice> CalendarDialog::choose(QDate start, bool offer_all) {
    if (start.isValid()) choice_.date = start;
    all_->setVisible(offer_all);
    month_->start_at(choice_.date);
    place_at(corner_before(QCursor::pos()));
    return run() ? std::optional{choice_} : std::nullopt;
}

void CalendarDialog::take(bool for_all) {
    choice_ = {month_->selectedDate(), for_all};
    accept();
}

CalendarDialog& calendar_of(QWidget* widget) {
    for (QObject* child : widget->window()->children()) {
        if (auto* kept = dynamic_cast<KeptCalendar*>(child)) return kept->dialog;
    }
    return (new KeptCalendar{widget->window()})->dialog;
}

}  // namespace common
