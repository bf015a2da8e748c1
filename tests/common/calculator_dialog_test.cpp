#include "common/screens/calculator_dialog.h"

#include <QAbstractButton>

#include "form_fixture.h"

namespace common {
namespace {

const QString refusal = "計算式が正しくありません。\n数字と + - × ÷ ^ ( ) で入力してください。";

class CalculatorTest : public OnAForm {
protected:
    CalculatorTest() { open({}); }

    std::optional<Calculation> calculate(const QString& formula, std::function<void()> script) {
        user.expect_dialog("keisan_in", std::move(script));
        return calculator.calculate(formula);
    }

    void press_pad(const QString& captions) {
        for (const QString& caption : captions.split(' ')) {
            for (const auto* key : calculator.findChildren<QAbstractButton*>()) {
                if (key->text() == caption) user.click(key->objectName());
            }
        }
    }

    CalculatorDialog calculator;
};

TEST_F(CalculatorTest, ThePadWritesAndWorksOutTheFormula) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 2 ÷ 4 =", "3"},       {"( 5 + 6 ・ 7 ) × 8 - 9 ＾ 00", "(5+6.7)*8-9^00"},
        {"0 ・ 0 8 5 ％", "8.5"}, {"1 ÷ 3 =", "0.333333333333333"},
        {"BS 7 8 BS", "7"},       {"1 ÷ 1 00 00 00 = × 1 00 00 =", "0.01"},
        {"1 ÷ 0 = ％ OK", "1/0"}, {"2 + = ％ OK", "2+"},
    };
    const auto result = calculate("0", [&] {
        for (const auto& [keys, shown] : cases) {
            if (QString{keys}.endsWith("OK")) user.expect_error(refusal);
            press_pad(keys);
            EXPECT_EQ(user.text("Edit1"), shown) << keys;
            user.screenshot();
            press_pad("AC");
        }
        press_pad("5 ESC");
    });
    EXPECT_FALSE(result);
}

TEST_F(CalculatorTest, EnterGivesTheValueAndTheFormula) {
    const auto area = calculate("3.6", [&] { user.type("*2.5\n"); });
    ASSERT_TRUE(area);
    EXPECT_EQ(area->value, 9);
    EXPECT_EQ(area->formula, "3.6*2.5");

    EXPECT_EQ(calculate("3", [&] { user.type("-3\n"); }).value().value, 0.00001);
    EXPECT_FALSE(calculate("0", [&] { user.type("\n"); }));
    EXPECT_FALSE(calculate("5", [&] { user.press(Qt::Key_Escape); }));
}

TEST_F(CalculatorTest, AValueThatItsFieldDoesNotAdmitIsRefusedByTheFieldsCaption) {
    const CalculatedField number{"注番", {1, 99}};
    user.expect_dialog("keisan_in", [&] {
        EXPECT_EQ(user.find<QLineEdit>("Edit1").placeholderText(), "注番");
        user.expect_error("「注番」の計算式が正しくありません。\n数字と + - × ÷ ^ ( ) で入力してください。");
        user.type("x\n");
        user.expect_error("「注番」には1から99までの数を入力してください。");
        user.fill("Edit1", "50*2");
        user.press(Qt::Key_Tab);
        user.click("BitBtn2");
        EXPECT_EQ(user.focused(), "Edit1");
        user.fill("Edit1", "33*3\n");
    });
    EXPECT_EQ(calculator.calculate({}, number).value().value, 99);
    // Without a field it says no caption, and shows none.
    user.expect_dialog("keisan_in", [&] {
        EXPECT_EQ(user.find<QLineEdit>("Edit1").placeholderText(), "");
        user.type("100\n");
    });
    EXPECT_EQ(calculator.calculate({}).value().value, 100);
}

TEST_F(CalculatorTest, FullWidthIsReadAsTypedAndWhatIsNoFormulaIsRefusedWithAWord) {
    for (const auto& [typed, value] : {std::pair{"１２", 12.0}, {"（１．５＋２）×４÷２", 7.0}}) {
        const auto result = calculate({}, [&] { user.type(QString{typed} + '\n'); });
        ASSERT_TRUE(result) << typed;
        EXPECT_EQ(result->value, value) << typed;
        EXPECT_EQ(result->formula, typed);
    }
    for (const char* typed : {"abc", "1+", "12円"}) {
        const auto result = calculate({}, [&] {
            user.type(typed);
            user.expect_error(refusal);
            user.press(Qt::Key_Return);
            user.expect_error(refusal);
            press_pad("OK");
            EXPECT_EQ(user.text("Edit1"), typed);
            press_pad("AC 3");
            user.press(Qt::Key_Return);
        });
        EXPECT_EQ(result.value().value, 3) << typed;
    }
}

}  // namespace
}  // namespace common
