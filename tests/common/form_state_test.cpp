#include "common/screens/form_state.h"

#include <QTemporaryDir>

#include "common/screens/ask_confirm.h"
#include "form_fixture.h"
#include "platform/system/files.h"
#include "platform/text/failure.h"
#include "platform/ui/buttons.h"

namespace common {
namespace {

class FormStateTest : public OnAForm {
protected:
    Form& open_settings() {
        Form& form = open({box = new ui::CheckBox{"CheckBox1", "税込"},
                           group = new ui::RadioGroup{"RadioGroup1", "用紙", {"A4", "B4", "A3"}},
                           note = new ui::Edit{"E_BIKOU", {.text = "なし"}}, new ui::ToolButton{"SB01", "印刷"}});
        form.move(30, 40);
        return form;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("ODRi.DAT");
    ui::CheckBox* box = nullptr;
    ui::RadioGroup* group = nullptr;
    ui::Edit* note = nullptr;
};

TEST_F(FormStateTest, WhatIsSavedIsRestored) {
    Form& before = open_settings();
    before.move(70, 80);
    before.resize(400, 300);
    box->set_checked(true);
    group->set_index(2);
    note->set_text("幅=910");
    save_form_state(path, before);
    EXPECT_EQ(sys::read_lines(path), QStringList({"X0=70", "Y0=80", "Height=300", "Width=400", "first=", "CheckBox1=1",
                                                  "RadioGroup1=2", "E_BIKOU=幅=910"}));
    EXPECT_THROW(save_form_state(path + "/below a file", before), Failure);

    Form& after = open_settings();
    load_form_state(path, after);
    EXPECT_EQ(QRect(after.pos(), after.size()), QRect(70, 80, 400, 300));
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(group->index(), 2);
    EXPECT_EQ(note->text(), "幅=910");
}

// A value set by code on several lines keeps to its own line of the file, and takes no other control's place.
TEST_F(FormStateTest, AValueOfSeveralLinesIsSavedOnItsLine) {
    Form& before = open_settings();
    note->set_text("幅\r\nX0=0\r\n");
    save_form_state(path, before);
    EXPECT_EQ(sys::read_lines(path).value().size(), 8);
    EXPECT_EQ(sys::read_lines(path).value().last(), "E_BIKOU=幅 X0=0");
}

TEST_F(FormStateTest, TheRestoredFormStaysWholeOnTheScreen) {
    const std::pair<QRect, QRect> cases[] = {
        {{70, 80, 27777770, 300}, {0, 80, 1366, 300}},
        {{70, 80, 400, 27777770}, {70, 0, 400, 768}},
        {{-500, -400, 400, 300}, {0, 0, 400, 300}},
        {{5000, 3000, 400, 300}, {966, 468, 400, 300}},
    };
    for (const auto& [saved, restored] : cases) {
        sys::write_lines(path, {QString{"X0=%1"}.arg(saved.x()), QString{"Y0=%1"}.arg(saved.y()),
                                QString{"Height=%1"}.arg(saved.height()), QString{"Width=%1"}.arg(saved.width()),
                                "CheckBox1=0", "RadioGroup1=0"});
        Form& form = open_settings();
        load_form_state(path, form);
        EXPECT_EQ(QRect(form.pos(), form.size()), restored) << sys::read_lines(path)->join(' ').toStdString();
    }
}

TEST_F(FormStateTest, LoadingStopsAtWhatIsMissing) {
    Form& form = open_settings();
    load_form_state(path, form);
    EXPECT_EQ(form.pos(), QPoint(0, 0));

    form.move(30, 40);
    sys::write_lines(path, {"X0=70", "Y0=80", "HEIGHT=300", "Width=400", "checkbox1=-1", "E_BIKOU=あり"});
    load_form_state(path, form);
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(note->text(), "なし");
}

TEST_F(FormStateTest, EditsAreEmptiedOrFormattedByName) {
    const std::pair<const char*, const char*> cases[] = {
        {"E_NAME", ""}, {"E_SYS_NAME", "1234.5"}, {"E_KAZU2_1", ""}, {"E_KAZU2_SYS_1", "1,234.50"}, {"NEN01", ""}};
    std::vector<ui::layout::Item> edits;
    for (const auto& [name, shown] : cases) edits.emplace_back(new ui::Edit{name, {.text = "1234.5"}});
    format_edits_by_name(open(edits));
    for (const auto& [name, shown] : cases) EXPECT_EQ(user.text(name), shown) << name;

    user.fill("NEN01", "202456");
    EXPECT_EQ(user.text("NEN01"), "2024");
}

TEST_F(FormStateTest, AConfirmationReallyAsks) {
    open({});
    user.expect_question("削除しますか？", test::Driver::Answer::no);
    EXPECT_FALSE(ask_confirm("削除しますか？"));
    user.expect_question("削除しますか？", test::Driver::Answer::yes);
    EXPECT_TRUE(ask_confirm("削除しますか？"));
}

}  // namespace
}  // namespace common
