#include "platform/ui/window.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWindow>

#include "platform/text/failure.h"
#include "platform/text/stored_text.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/layout.h"
#include "platform/ui/memo.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "support/driver.h"

namespace {

using namespace ui::keys;
using namespace ui::layout;
using testing::ElementsAre;
using testing::IsEmpty;

/// A page whose keys are what it is given.
struct KeyedPage : ui::Page {
    using Page::Page;
    using Page::show_keys_again;
    std::vector<ui::PageKey> keys() override { return declared; }
    std::vector<ui::PageKey> declared;
};

/// Two fields above two pages, with a log of what happens to them.
struct Form : ui::Window {
    Form() : Window{"Form", "Form"} {
        Row{inner, memo}.fill(first_page);
        Row{other}.fill(second_page);
        pages->add(first_page);
        pages->add(second_page);
        Column{keys, Row{a, skipped, b}, pages}.fill(this);

        for (ui::Control* control : std::initializer_list<ui::Control*>{a, b, inner, other, first_page}) {
            const QString name = control->widget()->objectName();
            control->on_enter += [this, name] { log << "enter " + name; };
            control->on_exit += [this, name] { log << "exit " + name; };
        }
        for (ui::Page* page : {first_page, second_page}) {
            page->on_show += [this, page] { log << "show " + page->caption() + " from " + pages->active()->caption(); };
            page->on_hide += [this, page] { log << "hide " + page->caption(); };
        }
        pages->before_show += [this](ui::Page& page) { log << "before " + page.caption(); };
    }

    QStringList taken() { return std::exchange(log, {}); }

    ui::FunctionKeys* keys = new ui::FunctionKeys{*this};
    ui::Edit* a = new ui::Edit{"a"};
    ui::Edit* skipped = new ui::Edit{"skipped", {.read_only = true}};
    ui::Edit* b = new ui::Edit{"b"};
    ui::Edit* inner = new ui::Edit{"inner"};
    ui::Memo* memo = new ui::Memo{"memo"};
    ui::Edit* other = new ui::Edit{"other"};
    KeyedPage* first_page = new KeyedPage{"page", "1"};
    KeyedPage* second_page = new KeyedPage{"page2", "2"};
    ui::Pages* pages = new ui::Pages{"pages"};
    QStringList log;
};

struct WindowTest : testing::Test {
    WindowTest() { form.taken(); }

    test::Driver user;
    Form& form = user.start<Form>();
};

// A window is on the screen, painted, while it loads; a loading that closes it leaves it closed.
TEST(WindowOpening, AWindowIsPaintedBeforeItLoads) {
    for (const bool closing : {false, true}) {
        Form window;
        bool painted = false;
        window.on_show += [&] {
            painted = window.isVisible() && window.windowHandle()->isExposed();
            if (closing) window.close_unasked();
        };
        EXPECT_EQ(window.open(), !closing);
        EXPECT_TRUE(painted);
        EXPECT_EQ(window.isVisible(), !closing);
    }
}

TEST_F(WindowTest, AMoveRunsExitEnterAndRulesOnceWhoeverMakesIt) {
    form.focus().on_move +=
        [&](QWidget* left, QWidget* entered) { form.log << left->objectName() + ">" + entered->objectName(); };
    user.press(Qt::Key_Return);
    EXPECT_THAT(form.taken(), ElementsAre("exit a", "enter b", "a>b"));
    user.click("inner");
    EXPECT_THAT(form.taken(), ElementsAre("exit b", "enter page", "enter inner", "b>inner"));
    form.hide();
    form.a->set_focus();
    EXPECT_THAT(form.taken(), ElementsAre("exit inner", "exit page", "enter a", "inner>a"));
}

TEST_F(WindowTest, ADialogIsNoMove) {
    user.expect_message("hello");
    ui::inform("hello");
    user.type("x");
    EXPECT_THAT(form.taken(), IsEmpty());
    EXPECT_EQ(user.text("a"), "x");
}

TEST_F(WindowTest, AnExitHandlerCanKeepTheFocus) {
    form.a->on_exit += [&] { form.a->set_focus(); };
    user.type("\tx");
    EXPECT_THAT(form.taken(), ElementsAre("exit a", "enter a"));
    EXPECT_EQ(user.text("a"), "x");
}

TEST_F(WindowTest, KeysMoveInReadingOrderUnlessTheControlKeepsThem) {
    user.press(Qt::Key_Up);
    EXPECT_EQ(user.focused(), "memo");
    user.type("1\n2\t");
    EXPECT_EQ(user.text("memo"), "1\r\n2");
    EXPECT_EQ(user.focused(), "a");

    form.focus().set_order({form.inner, form.b});
    user.press(Qt::Key_Down);
    EXPECT_EQ(user.focused(), "inner");

    form.inner->on_return += [&] { form.log = {"return"}; };
    user.press(Qt::Key_Enter);
    EXPECT_THAT(form.taken(), ElementsAre("return"));
    EXPECT_EQ(user.focused(), "inner");
}

TEST_F(WindowTest, FunctionKeysAnswerUnlessDisabledOrLeftToTheControl) {
    form.keys->set(F10, "x", [&] { form.log << "F10"; });
    form.keys->set(Shift + F10, "y", [&] { form.log << "Shift+F10"; });
    user.press(F10);
    user.press(Shift + F10);
    user.click("SB10");
    EXPECT_THAT(form.taken(), ElementsAre("F10", "Shift+F10", "F10"));

    form.keys->set_enabled(Shift + F10, false);
    form.on_key += [](ui::Key& key) {
        if (!key.shift()) key.leave_to_control();
    };
    user.press(F10);
    user.press(Shift + F10);
    EXPECT_THAT(form.taken(), IsEmpty());
}

TEST_F(WindowTest, APagesKeysLeaveWithIt) {
    const auto logs = [&](const QString& text) { return [&, text] { form.log << text; }; };
    form.keys->show_page_keys({{F4, "a", logs("a")}, {Shift + F5, "b", logs("b"), false}, {F4, "c", logs("c")}});
    user.press(F4);
    EXPECT_EQ(form.keys->caption(F4), "c");
    EXPECT_FALSE(form.keys->button(Shift + F5)->isEnabled());

    form.keys->show_page_keys({{F6, "d", logs("d")}});
    user.press(F4);
    user.press(F6);
    EXPECT_EQ(form.keys->caption(F4) + form.keys->caption(Shift + F5), "");
    EXPECT_THAT(form.taken(), ElementsAre("c", "d"));
}

TEST_F(WindowTest, PagesShowTheirKeysBeforeThemselvesAndTheOldOnesAgainWhenShowingFails) {
    form.first_page->declared = {{F4, "a", [&] { form.log << "a"; }, true, "the first"}};
    form.second_page->declared = {{F6, "d", [&] { form.log << "d"; }}};
    form.second_page->on_show += [&] { form.log << "F6 " + form.keys->caption(F6); };
    form.pages->show_keys_on(*form.keys);
    EXPECT_EQ(form.keys->caption(F4), "a");
    EXPECT_EQ(form.keys->button(F4)->toolTip(), "the first");

    user.choose("pages", "2");
    user.press(F4);
    user.press(F6);
    EXPECT_THAT(form.taken(), ElementsAre("before 2", "show 2 from 1", "F6 d", "hide 1", "d"));

    form.first_page->on_show += [] { throw Failure{"no"}; };
    user.expect_error("no");
    user.choose("pages", "1");
    EXPECT_EQ(form.keys->caption(F4) + "|" + form.keys->caption(F6), "|d");
}

// A page that the focus gives other keys asks for them while it shows, even before it counts as active.
TEST_F(WindowTest, APageShowsItsChangedKeysOverThoseOfEveryPageWhileItShows) {
    const auto logs = [&](const QString& text) { return [&, text] { form.log << text; }; };
    form.first_page->declared = {{F4, "a", logs("a")}};
    form.second_page->on_show += [&] {
        form.second_page->declared = {{F3, "", logs("page")}, {F5, "e", logs("e"), false}};
        form.second_page->show_keys_again();
    };
    form.pages->show_keys_on(*form.keys, {{F3, "all", logs("all")}, {F4, "", logs("F4 of all")}});
    EXPECT_EQ(form.keys->caption(F3) + "|" + form.keys->caption(F4), "all|a");

    user.choose("pages", "2");
    form.first_page->declared = {{F6, "late", logs("late")}};
    form.first_page->show_keys_again();
    EXPECT_EQ(form.keys->caption(F3) + "|" + form.keys->caption(F5) + "|" + form.keys->caption(F6), "|e|");
    EXPECT_FALSE(form.keys->button(F5)->isEnabled());
    form.taken();
    user.press(F3);
    user.press(F4);
    EXPECT_THAT(form.taken(), ElementsAre("page", "F4 of all"));
}

TEST_F(WindowTest, AFailingHandlerIsShownAndTheWindowGoesOn) {
    form.keys->set(F3, "x", [] { throw Failure{"書けません"}; });
    user.expect_error("書けません");
    user.press(F3);
    user.type("ok");
    EXPECT_EQ(user.text("a"), "ok");
}

TEST_F(WindowTest, ARefusalTakesTheFocusToItsFieldOnAPageThatDoesNotShow) {
    form.keys->set(F3, "x", [] { throw text::Refusal{Failure{"「other」には数値を入力してください。"}, "other"}; });
    user.focus("a");
    user.expect_error("「other」には数値を入力してください。");
    user.press(F3);
    EXPECT_TRUE(form.second_page->is_active());
    EXPECT_EQ(user.focused(), "other");
}

TEST_F(WindowTest, PagesChangeInOrder) {
    user.focus("inner");
    form.taken();
    user.press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_THAT(form.taken(),
                ElementsAre("exit inner", "exit page", "before 2", "show 2 from 1", "hide 1", "enter other"));
    form.second_page->activate();
    EXPECT_THAT(form.taken(), IsEmpty());
}

TEST_F(WindowTest, APageThatFailsToShowLeavesTheOldOneActive) {
    form.second_page->on_show += [] { throw Failure{"no"}; };
    user.expect_error("no");
    user.choose("pages", "2");
    EXPECT_TRUE(form.first_page->is_active());
    EXPECT_TRUE(form.inner->isVisible());
    EXPECT_THAT(form.taken(), ElementsAre("before 2", "show 2 from 1"));
}

TEST_F(WindowTest, QuestionsAnswerByKey) {
    const struct {
        ui::Default preset;
        Qt::Key key;
        bool yes;
    } cases[] = {
        {ui::Default::no, Qt::Key_Return, false},  {ui::Default::yes, Qt::Key_Return, true},
        {ui::Default::no, Qt::Key_Y, true},        {ui::Default::yes, Qt::Key_N, false},
        {ui::Default::yes, Qt::Key_Escape, false},
    };
    for (const auto& [preset, key, yes] : cases) {
        user.expect_dialog("MASSAGE_FORM", [&] { user.press(key); });
        EXPECT_EQ(ui::confirm("終了しますか？", preset), yes) << key;
    }
}

TEST_F(WindowTest, AMessageIgnoresEscapeAndGrowsWithItsText) {
    user.expect_dialog("MASSAGE_FORM", [&] {
        user.press(Qt::Key_Escape);
        EXPECT_EQ(ui::front_window()->size(), QSize(20 * 16 + 48, 2 * 22 + 120));
        user.press(Qt::Key_Return);
    });
    ui::inform(QString{20, u'あ'} + "\r\n二行目");
}

TEST_F(WindowTest, AFailureShowsAllTheLinesOfItsDetails) {
    const QString details =
        "I/O error during \"write\" operation for file \"/home/office/holventa/site/LOCAL/matwork.fdb\"\n"
        "Error while trying to write to file\nNo space left on device";
    for (const QString& message : {QString{"失敗しました。"}, QString{"失敗しました。\nもう一度操作してください。"}}) {
        user.expect_dialog("MASSAGE_FORM", [&] {
            const auto& shown = user.find<QLabel>("DETAILS");
            EXPECT_GE(shown.height(), shown.heightForWidth(shown.width())) << message.toStdString();
            user.press(Qt::Key_Return);
        });
        ui::show_failure(message, details);
    }
}

/// What a message looks like: its edge, its ground and its buttons.
struct Look {
    QRgb edge, ground;
    QStringList buttons;
    bool icon;

    static Look of(QWidget& box) {
        const QImage picture = box.grab().toImage();
        QStringList buttons;
        for (const auto* button : box.findChildren<QAbstractButton*>()) {
            if (button->isVisible()) buttons << button->text() + " " + QString::number(button->height());
        }
        buttons.sort();
        const auto* icon = box.findChild<QLabel*>("qt_msgbox_icon_label");
        return {picture.pixel(0, picture.height() / 2), picture.pixel(10, 10), buttons, icon && icon->isVisible()};
    }
};

TEST_F(WindowTest, TheSuitesMessagesAndQtsOwnQuestionsLookAlikeWithAFrame) {
    const QTemporaryDir folder;
    const QString existing = folder.filePath("見積.csv");
    QFile{existing}.open(QFile::WriteOnly);
    std::optional<Look> ours, qts;
    user.expect_dialog("MASSAGE_FORM", [&] {
        ours = Look::of(*ui::front_window());
        user.press(Qt::Key_N);
    });
    ui::confirm("上書きしますか？");
    user.expect_dialog("QFileDialog", [&] {
        auto& dialog = static_cast<QDialog&>(*QApplication::activeModalWidget());
        user.expect_dialog("", [&] {
            auto& question = static_cast<QMessageBox&>(*QApplication::activeModalWidget());
            qts = Look::of(question);
            question.button(QMessageBox::No)->click();
        });
        user.find<QLineEdit>("fileNameEdit").setText(existing);
        dialog.accept();
        dialog.reject();
    });
    ui::choose_file_to_save(existing);

    ASSERT_TRUE(ours && qts);
    EXPECT_EQ(ours->buttons, QStringList({"いいえ &N 32", "はい &Y 32"}));
    for (const Look& look : {*ours, *qts}) {
        EXPECT_EQ(look.buttons, ours->buttons);
        EXPECT_EQ(look.ground, QColor{Qt::white}.rgb());
        EXPECT_LT(qGray(look.edge), 160) << "no frame";
        EXPECT_FALSE(look.icon);
    }
}

}  // namespace
