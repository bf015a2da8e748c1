#include "common/screens/date_field.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

#include "common/screens/calendar_dialog.h"
#include "form_fixture.h"

namespace common {
namespace {

class DateFieldTest : public OnAForm {
protected:
    void open_field(const DateOptions& options = {}) { open({field = new DateField{"01", options}}); }
    QString shown() const { return user.text("NEN01") + '/' + user.text("TUKI01") + '/' + user.text("HI01"); }

    QDate calendar_date() const { return user.find<QCalendarWidget>("MonthCalendar1").selectedDate(); }

    DateField* field = nullptr;
};

TEST_F(DateFieldTest, LimitsWhatIsTyped) {
    const struct {
        DateOptions options;
        const char* keys;
        const char* shown;
    } cases[] = {
        {{}, "H30\n2\n30", "2018/2/28"},
        {{}, "24\n13", "2024/6/"},
        {{}, "24\n139", "2024/9/"},
        {{}, "\n\n5", "//0"},
        {{.limits = DateLimits::known_month_end}, "\n\n5", "//5"},
        {{.limits = DateLimits::known_month_end}, "24\n2\n30", "2024/2/29"},
        {{.limits = DateLimits::todays_day}, "24\n2\n30", "2024/2/15"},
        {{.limits = DateLimits::todays_day}, "24\n1\n31\n\n\n2", "2024/2/29"},
        {{.limits = DateLimits::month}, "24\n13\n45", "2024/6/45"},
        {{.limits = DateLimits::none}, "24\n13", "2024/13/"},
        {{.up_to_next_year = true}, "2025", "2025//"},
        {{.up_to_next_year = true}, "2026", "2024//"},
        // As the input method gives them, and half width at once, before the year is left.
        {{}, "１９９０", "1990//"},
        {{}, "２４\n１２\n３１", "2024/12/31"},
        {{}, "ａｂ", "ab//"},
    };
    for (const auto& [options, keys, expected] : cases) {
        open_field(options);
        user.type(QString{"\n"} + keys);
        EXPECT_EQ(shown(), expected) << keys;
    }
}

TEST_F(DateFieldTest, EndEntersTodayAsOneChange) {
    open_field();
    field->set_date({2020, 1, 31});
    QStringList changes;
    field->on_change += [&] { changes << shown(); };
    user.focus("NEN01");
    user.press(Qt::Key_End);
    EXPECT_EQ(changes, QStringList{"2024/6/15"});
    EXPECT_EQ(user.focused(), "HI01");

    open_field({.read_only = true});
    user.focus("NEN01");
    user.press(Qt::Key_End);
    user.double_click("NEN01");
    EXPECT_EQ(shown(), "//");
}

TEST_F(DateFieldTest, ReadingCompletesTheEditsOrRefusesThem) {
    open_field();
    field->set_texts({"2021", "", "31"});
    EXPECT_FALSE(field->date().isValid());
    EXPECT_EQ(field->edits_to_date(), QDate(2021, 6, 30));
    EXPECT_EQ(shown(), "2021/6/30");

    field->set_texts({"2021", "13", "1"});
    user.expect_message("日付が不正です");
    EXPECT_FALSE(field->edits_to_date().isValid());
}

TEST_F(DateFieldTest, ADoubleClickPicksFromTheCalendar) {
    open_field();
    field->set_focus();
    field->set_texts({"H30", "3", "5"});
    user.expect_dialog("Form_calen", [&] {
        EXPECT_EQ(calendar_date(), today);
        EXPECT_FALSE(user.find("BitBtn3").isVisible());
        EXPECT_LT(user.find("qt_calendar_yearbutton").x(), user.find("qt_calendar_monthbutton").x());
        user.press(Qt::Key_Escape);
    });
    user.double_click("NEN01");
    EXPECT_EQ(shown(), "H30/3/5");

    field->set_date({2021, 1, 31});
    user.expect_dialog("Form_calen", [&] {
        user.type("12");  // digits are no keys of a month calendar
        user.press(Qt::Key_Down);
        user.press(Qt::Key_Return);
    });
    user.double_click("HI01");
    EXPECT_EQ(shown(), "2021/2/7");
}

TEST_F(DateFieldTest, TheCalendarOffersAllRowsAndRemembersItsDate) {
    open_field();
    QCursor::setPos(10, 10);
    user.expect_dialog("Form_calen", [&] {
        EXPECT_EQ(calendar_of(field).pos(), QPoint(50, 50));
        user.click("qt_calendar_nextmonth");
        user.click("BitBtn3");
    });
    const auto choice = calendar_of(field).pick_for_rows({2024, 1, 31});
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->date, QDate(2024, 2, 29));
    EXPECT_TRUE(choice->for_all);

    QDate clicked;
    user.expect_dialog("Form_calen", [&] {
        EXPECT_EQ(calendar_date(), QDate(2024, 2, 29));
        QWidget* days = user.find<QTableView>("qt_calendar_calendarview").viewport();
        QTest::mouseClick(days, Qt::LeftButton);
        clicked = calendar_date();
        user.press(Qt::Key_Return);
        ASSERT_TRUE(days->isVisible());
        QTest::mouseDClick(days, Qt::LeftButton);
    });
    const auto picked = calendar_of(field).pick();
    EXPECT_EQ(picked, clicked);
    EXPECT_NE(picked, QDate(2024, 2, 29));
}

}  // namespace
}  // namespace common
