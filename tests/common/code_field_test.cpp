#include "common/screens/code_field.h"

#include "form_fixture.h"

namespace common {
namespace {

const QMap<int, QString> staff{{1, "山田"}, {12, "佐藤"}};

QString staff_name(int code) {
    return staff.value(code);
}

class CodeFieldTest : public OnAForm {
protected:
    void open_field(const CodeOptions& options) {
        open({field = new CodeField{"code", "name", options}});
        field->on_change += [this] { changes << user.text("code") + user.text("name"); };
        field->set_focus();
    }

    CodeField* field = nullptr;
    QStringList changes;
    int pickers_opened = 0;
    std::optional<CodeWithName> choice = CodeWithName{12, "佐藤"};
    const CodeOptions::Picker picker = [this] {
        ++pickers_opened;
        return choice;
    };
};

TEST_F(CodeFieldTest, TheNameFollowsTheCodeBeforeAnyoneIsTold) {
    open_field({.name_of = staff_name, .pick = picker, .delete_clears = true});
    user.type("123");
    user.press(Qt::Key_Delete);
    user.double_click("code");
    choice.reset();
    user.double_click("code");
    EXPECT_EQ(changes, QStringList({"1山田", "12佐藤", "123", "", "12佐藤"}));
    EXPECT_EQ(field->name(), "佐藤");
}

TEST_F(CodeFieldTest, EnterOpensThePickerOnlyWhenItHasTo) {
    const auto find = [](int code) {
        return staff.contains(code) ? std::optional{CodeWithName{code, staff[code]}} : std::nullopt;
    };
    const std::tuple<const char*, int, const char*> cases[] = {{"", 1, "佐藤"}, {"01", 0, "山田"}, {"7", 1, "佐藤"}};
    for (const CodeOptions& options : {CodeOptions{.name_of = staff_name, .pick_on_enter = picker},
                                       CodeOptions{.pick_on_enter = picker, .find = find}}) {
        for (const auto& [typed, opened, name] : cases) {
            pickers_opened = 0;
            open_field(options);
            user.type(QString{typed} + "\n");
            EXPECT_EQ(pickers_opened, opened) << typed;
            EXPECT_EQ(field->name(), name) << typed;
            EXPECT_EQ(user.focused(), "first");
        }
    }
}

TEST_F(CodeFieldTest, AComboBoxGivesTheCodeOfItsName) {
    open_field({.name_of = staff_name,
                .keeps_name = true,
                .names = [] { return staff.values(); },
                .code_of =
                    [](const QString& name) {
                        return staff.values().contains(name) ? std::optional{staff.key(name)} : std::nullopt;
                    }});
    user.choose("name", "佐藤");
    user.fill("code", "1");
    field->set_code(std::nullopt);
    field->set_code(1);
    EXPECT_EQ(changes, QStringList({"12佐藤", "1佐藤", "", "1山田"}));

    // A name that is nobody's empties the code, and stays whole as it is typed.
    user.fill("name", "鈴木");
    EXPECT_EQ(user.text("code") + "|" + field->name(), "|鈴木");
}

}  // namespace
}  // namespace common
