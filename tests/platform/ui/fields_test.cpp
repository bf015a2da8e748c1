#include <gmock/gmock.h>

#include <QClipboard>
#include <QInputMethodQueryEvent>

#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/layout.h"
#include "platform/ui/memo.h"
#include "support/driver.h"

namespace {

using namespace ui::layout;

struct Form : ui::Window {
    Form() : Window{"Form", "Form"} {
        Table{{"名前", name, "数", digits},
              {"幅", narrow, "区分", combo},
              {check, Span{3, choice}},
              {Span{4, memo}},
              {Span{4, line}}}
            .fill(this);
    }

    ui::Edit* name = new ui::Edit{"name", {.max_length = 4}};
    ui::Edit* digits = new ui::Edit{"digits", {.width = 60, .digits_only = true}};
    ui::Edit* narrow = new ui::Edit{"narrow", {.max_bytes = 5}};
    ui::ComboBox* combo = new ui::ComboBox{"combo", {.items = {"営業中", "受注"}}};
    ui::CheckBox* check = new ui::CheckBox{"check", "先頭一致"};
    ui::RadioGroup* choice = new ui::RadioGroup{"choice", "順", {"番号", "名前", "日付"}};
    ui::Memo* memo = new ui::Memo{"memo", {.lines = 3, .max_length = 5}};
    ui::Edit* line = new ui::Edit{"line"};
};

struct FieldsTest : testing::Test {
    test::Driver user;
    Form& form = user.start<Form>();
    int changes = 0;
};

TEST_F(FieldsTest, TypingIsLimitedToWhatCanBeStored) {
    const struct {
        const char *field, *typed, *kept;
    } cases[] = {
        {"name", "あいうえお", "あいうえ"},
        {"name", "1〜한3", "1～3"},
        {"digits", "1a-２", "12"},
        {"narrow", "あいう1", "あい1"},
        {"memo", "あ\n한いうえ", "あ\r\nいう"},
        {"combo", "受한−", "受－"},
    };
    for (const auto& [field, typed, kept] : cases) {
        user.fill(field, typed);
        EXPECT_EQ(user.text(field), kept);
    }
}

TEST_F(FieldsTest, TheInputMethodReachesAnEditUnlessItIsDisabled) {
    const auto takes_input_method = [](ui::InputMode mode) {
        ui::Edit edit{"edit", {.input = mode}};
        QInputMethodQueryEvent query{Qt::ImEnabled};
        QCoreApplication::sendEvent(&edit, &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    EXPECT_FALSE(takes_input_method(ui::InputMode::disabled));
    EXPECT_TRUE(takes_input_method(ui::InputMode::closed));
    EXPECT_TRUE(takes_input_method(ui::InputMode::hiragana));
}

TEST_F(FieldsTest, APasteIsCutButTextFromCodeIsNot) {
    form.name->set_text("ab");
    QApplication::clipboard()->setText("12345");
    user.press(Qt::Key_Home);
    user.press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(user.text("name"), "12ab");

    form.name->set_text("abcdefg");
    user.type("x");
    user.press(Qt::Key_Backspace);
    EXPECT_EQ(user.text("name"), "abcdef");
}

// A paste keeps what typing could: a field of one line its words, a memo its line breaks too.
TEST_F(FieldsTest, APasteKeepsWhatTypingCouldKeep) {
    const struct {
        const char *field, *pasted, *kept;
    } cases[] = {
        {"line", "大工手間\r\n", "大工手間"},
        {"line", "杉\t板\r\n\r\n", "杉 板"},
        {"line", "配筋\r\n検査\n中間\r完了", "配筋 検査 中間 完了"},
        {"name", "a\r\nbcd", "a bc"},
        {"combo", "受注\r\n", "受注"},
        {"memo", "\tb\nc", " b\r\nc"},
        {"memo", "a\r\nb", "a\r\nb"},
        // Controls that no key types, as a presentation's line break copied as a vertical tab.
        {"line", "a\vb\fc\033d\177e", "abcde"},
        {"memo", "a\vb\fc\033d", "abcd"},
    };
    for (const auto& [field, pasted, kept] : cases) {
        user.fill(field, "");
        user.paste(pasted);
        EXPECT_EQ(user.text(field), kept) << pasted;
    }
}

TEST_F(FieldsTest, AChangeByCodeFiresAtOnceOnlyWhenItDiffersAndMayNest) {
    form.name->on_change += [&] {
        ++changes;
        form.name->set_text(form.name->text().toUpper());
    };
    form.name->set_text("a");
    form.name->set_text("A");
    EXPECT_EQ(changes, 2);

    form.check->on_change += [&] { ++changes; };
    form.check->set_checked(true);
    form.check->set_checked(true);
    user.click("check");
    EXPECT_EQ(changes, 4);
}

TEST_F(FieldsTest, AComboBoxFiresOnlyForTheUserAndKeepsUnlistedText) {
    form.combo->on_change += [&] { ++changes; };
    form.combo->set_text("その他");
    form.combo->set_items({"無効", "受注"});
    EXPECT_EQ(form.combo->text(), "その他");
    EXPECT_EQ(form.combo->index(), -1);
    EXPECT_EQ(changes, 0);

    user.choose("combo", "受注");
    user.type("\t");
    EXPECT_EQ(form.combo->index(), 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(FieldsTest, ARadioGroupIsOneStop) {
    form.choice->on_change += [&] { ++changes; };
    user.focus("check");
    user.type("\n");
    user.press(Qt::Key_Left);
    EXPECT_EQ(form.choice->index(), 2);
    EXPECT_EQ(changes, 1);
    user.type("\t");
    EXPECT_EQ(user.focused(), "memo");
}

}  // namespace

// A figure wider than the box that shows it is squeezed in whole, its last digits too: cut off, it would read as
// another figure.
TEST(ShownFigure, IsSqueezedIntoItsBoxWhole) {
    const auto picture = [](const QString& text) {
        ui::Edit edit{"figure", {.width = 126, .align = ui::Align::right, .read_only = true}};
        edit.set_text(text);
        return edit.grab().toImage();
    };
    for (const QString wide : {"-384,615,380,332.7", "1,999,999,978,250,000"}) {
        EXPECT_NE(picture(wide), picture(QString{wide}.replace(wide.size() - 1, 1, "3"))) << wide.toStdString();
    }
}
