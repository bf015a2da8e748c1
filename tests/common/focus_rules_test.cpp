#include "common/screens/focus_rules.h"

#include "form_fixture.h"

namespace common {
namespace {

using FocusRulesTest = OnAForm;

// An input method's full-width digits are the year they spell; letters stay, for the registration to refuse.
TEST_F(FocusRulesTest, TidiesTheEditThatIsLeftByItsName) {
    const struct {
        const char* name;
        const char* typed;
        const char* shown;
    } cases[] = {
        {"NEN01", "s63", "1988"},      {"NEN01", "H31", "2019"},  {"NEN01", "S", "1925"},
        {"NEN01", "5", "2005"},        {"NEN01", "98", "2098"},   {"NEN01", "99", "99"},
        {"NEN01", "R2", "R2"},         {"NEN01", "", ""},         {"TUKI01", "13", "6"},
        {"TUKI01", "0", ""},           {"HI01", "x07", "07"},     {"HI01", "00", ""},
        {"E_KIN_01", "0", ""},         {"E_KUBUN", "a12", "12"},  {"E_KIN_01", "1234.567", "1,234.57"},
        {"hiritu", "0", "0"},          {"E_TAN_CD", "a1", "a1"},  {"KIN_TOCHI", "1200", "1,200"},
        {"NEN01", "１９９０", "1990"}, {"NEN01", "２５", "2025"}, {"NEN01", "Ｈ３１", "2019"},
        {"NEN01", "abc", "abc"},       {"NEN01", "0", "2000"},    {"NEN01", "S63x", "S63x"},
    };
    for (const auto& [name, typed, shown] : cases) {
        open({new ui::Edit{name}});
        user.type(QString{"\n"} + typed + "\n");
        EXPECT_EQ(user.text(name), shown) << name << " " << typed;
    }
}

TEST(DateEntry, FullWidthMonthsAndDaysAreTheDigitsTheySpell) {
    const QDate june{2024, 6, 10};
    EXPECT_EQ(tidy_month("１２", june), "12");
    EXPECT_EQ(tidy_month("１３", june), "6");
    EXPECT_EQ(tidy_month("０", june), "");
    EXPECT_EQ(tidy_day("０７"), "07");
    EXPECT_EQ(tidy_day("０"), "");
    EXPECT_EQ(tidy_day("x"), "x");
}

TEST_F(FocusRulesTest, AnAmountIsPinkPlainAndSelectedWhileItIsEdited) {
    auto* amount = new ui::Edit{"KIN_01", {.hint = "税抜の金額", .text = "1,234.5"}};
    QString hint;
    open({amount}, {.show_hint = [&](const QString& text) { hint = text; }});

    user.type("\n");
    EXPECT_EQ(amount->selectedText(), "1234.5");
    EXPECT_EQ(amount->palette().color(QPalette::Base), ui::colors::focus_tint);
    EXPECT_EQ(hint, "税抜の金額");

    user.type("\n");
    EXPECT_EQ(amount->text(), "1,234.5");
    EXPECT_EQ(amount->palette().color(QPalette::Base), ui::colors::window);
}

TEST_F(FocusRulesTest, AWindowsOwnRulesAndOptionsGoFirst) {
    open({new ui::Edit{"KIN_RITU_1"}, new ui::Edit{"NEN01"}, new ui::Edit{"E_TAN_CD"}},
         {.own = {number_rule("KIN_RITU", "#,##0.0##", "#,##0.0##")}, .eras = Eras::reiwa_too, .codes = {"_CD"}});
    user.type("\n1.475\nR6\na1\n");
    EXPECT_EQ(user.text("KIN_RITU_1"), "1.475");
    EXPECT_EQ(user.text("NEN01"), "2024");
    EXPECT_EQ(user.text("E_TAN_CD"), "1");
}

TEST_F(FocusRulesTest, AnEditLeftWhileSuspendedIsTidiedAtTheNextMove) {
    bool busy = false;
    open({new ui::Edit{"KIN_01"}, new ui::Edit{"NEN01", {.text = "5"}}}, {.suspended = [&] { return busy; }});
    user.type("\n1200");
    busy = true;
    user.type("\n");
    EXPECT_EQ(user.text("KIN_01"), "1200");
    busy = false;
    user.type("\n");
    EXPECT_EQ(user.text("KIN_01"), "1,200");
    EXPECT_EQ(user.text("NEN01"), "5");
}

}  // namespace
}  // namespace common
