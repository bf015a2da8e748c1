#include "support/driver.h"

#include <gmock/gmock.h>

#include <QTest>
#include <QtWidgets>
#include <algorithm>

#include "platform/ui/buttons.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/memo.h"
#include "platform/ui/pages.h"

namespace test {
namespace {

const QString message_dialog = "MASSAGE_FORM";
const QString file_dialog = "QFileDialog";

QString name_of(const QWidget& dialog) {
    return qobject_cast<const QFileDialog*>(&dialog) ? file_dialog : dialog.objectName();
}

std::string describe(const QWidget& dialog) {
    const auto* message = dialog.findChild<QLabel*>("LABEL");
    return (name_of(dialog) + " " + dialog.windowTitle() + " " + (message ? message->text() : "")).toStdString();
}

void force_closed(QWidget& dialog) {
    if (auto* window = dynamic_cast<ui::Window*>(&dialog)) window->may_close = nullptr;
    dialog.close();
}

void settle() {
    QCoreApplication::processEvents();
}

/// Until no event is left: a window that is started goes on with its start once it has been painted.
void settle_fully() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
}

/// A memo takes its clicks through its viewport, and a combo box through its edit.
QWidget* clickable_part(QWidget& widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget)) return area->viewport();
    if (auto* combo = qobject_cast<QComboBox*>(&widget); combo && combo->lineEdit()) return combo->lineEdit();
    return &widget;
}

}  // namespace

Driver::Driver() {
    qApp->installEventFilter(this);
}

Driver::~Driver() {
    quit();
    for (const Expectation& unmet : expectations_) ADD_FAILURE() << "never shown: " << unmet.description.toStdString();
}

void Driver::open(std::unique_ptr<ui::Window> window) {
    window_ = std::move(window);
    window_->open();
    settle_fully();
}

void Driver::quit() {
    if (window_ && window_->isVisible()) screenshot("end");
    window_.reset();
}

QWidget& Driver::front() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return *modal;
    if (QWidget* window = window_ ? window_.get() : ui::front_window()) return *window;
    throw std::logic_error{"no window is open"};
}

QWidget& Driver::key_target() const {
    QWidget& window = QApplication::activePopupWidget() ? *QApplication::activePopupWidget() : front();
    return window.focusWidget() ? *window.focusWidget() : window;
}

QObject* Driver::find_object(const QString& name) const {
    const auto found = front().findChildren<QObject*>(name);
    const auto shown = std::ranges::find_if(
        found, [](QObject* object) { return object->isWidgetType() && static_cast<QWidget*>(object)->isVisible(); });
    return shown != found.end() ? *shown : found.value(0);
}

QWidget& Driver::usable(const QString& name) const {
    QWidget& widget = find(name);
    if (!widget.isVisible()) throw std::logic_error{"not on screen: " + name.toStdString()};
    return widget;
}

QString Driver::text(const QString& name) const {
    const QWidget& widget = find(name);
    if (const auto* memo = dynamic_cast<const ui::Memo*>(&widget)) return memo->text();
    return widget.property(qobject_cast<const QComboBox*>(&widget) ? "currentText" : "text").toString();
}

QString Driver::focused() const {
    auto* window = dynamic_cast<ui::Window*>(&front());
    const QWidget* control = window ? window->focus().current() : front().focusWidget();
    return control ? control->objectName() : QString{};
}

QString Driver::picture_path(const QString& label, const QString& suffix) {
    const QString folder = qEnvironmentVariable("HOLVENTA_PICTURES");
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    if (folder.isEmpty() || !test) return {};
    QDir{}.mkpath(folder);
    const QString name = QString{"%1.%2.%3.%4.%5"}
                             .arg(test->test_suite_name(), test->name())
                             .arg(++pictures_, 2, 10, QChar{'0'})
                             .arg(label, suffix);
    return folder + '/' + QString{name}.replace('/', '_');
}

void Driver::screenshot(const QString& label) {
    const QString path = picture_path(label, "png");
    if (path.isEmpty()) return;
    settle();
    front().grab().save(path);
}

void Driver::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(&key_target(), key, modifiers);
    settle();
}

void Driver::press(ui::FunctionKey key) {
    press(static_cast<Qt::Key>(Qt::Key_F1 + key.number - 1), key.shifted ? Qt::ShiftModifier : Qt::NoModifier);
}

void Driver::type(const QString& text) {
    for (const QChar character : text) {
        if (character == '\n' || character == '\t') {
            press(character == '\n' ? Qt::Key_Return : Qt::Key_Tab);
        } else if (character.unicode() < 0x80) {
            QTest::keyClick(&key_target(), character.toLatin1());
        } else {
            QInputMethodEvent converted;
            converted.setCommitString(character);
            QCoreApplication::sendEvent(&key_target(), &converted);
        }
    }
    settle();
}

void Driver::paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    press(Qt::Key_V, Qt::ControlModifier);
}

void Driver::focus(const QString& name) {
    QWidget& widget = usable(name);
    if (!widget.isEnabled()) throw std::logic_error{"disabled: " + name.toStdString()};
    if (auto* control = dynamic_cast<ui::Control*>(&widget)) {
        control->set_focus();
    } else {
        widget.setFocus();
    }
}

void Driver::fill(const QString& name, const QString& text) {
    focus(name);
    press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty() || text.front() == '\n' || text.front() == '\t') press(Qt::Key_Backspace);
    type(text);
}

void Driver::expect_refused(const QString& field, const QString& typed, const QString& message,
                            const std::function<void()>& act, const Refusal& refusal) {
    SCOPED_TRACE(field.toStdString() + ": " + typed.toStdString());
    const QString before = text(field);
    fill(field, typed);
    expect_error(message);
    act();
    EXPECT_EQ(focused(), field);
    EXPECT_EQ(text(field), refusal.shown.isEmpty() ? typed : refusal.shown);
    if (refusal.then) refusal.then();
    fill(field, before);
}

void Driver::expect_refused(const QString& field, const QString& typed, const QString& message,
                            const std::function<void()>& act) {
    expect_refused(field, typed, message, act, Refusal{});
}

void Driver::click(const QString& name) {
    if (auto* item = qobject_cast<QAction*>(find_object(name))) {
        if (item->isVisible()) item->trigger();
    } else if (auto* button = qobject_cast<QAbstractButton*>(&usable(name))) {
        if (button->isEnabled() && (button->focusPolicy() & Qt::ClickFocus)) focus(name);
        button->click();
    } else {
        QTest::mouseClick(clickable_part(usable(name)), Qt::LeftButton);
    }
    settle();
}

void Driver::double_click(const QString& name) {
    if (auto* grid = dynamic_cast<ui::Grid*>(&usable(name))) {
        double_click_cell(*grid, std::max(1, grid->dataset().record_number()), grid->selected_field());
    } else {
        QTest::mouseClick(clickable_part(usable(name)), Qt::LeftButton);
        QTest::mouseDClick(clickable_part(usable(name)), Qt::LeftButton);
    }
    settle();
}

void Driver::choose(const QString& name, const QString& item) {
    QWidget& widget = usable(name);
    if (auto* combo = dynamic_cast<ui::ComboBox*>(&widget)) {
        focus(name);
        combo->on_drop_down();
        if (const int index = combo->findText(item); index >= 0) {
            combo->set_index(index);
            emit combo->activated(index);
            return settle();
        }
    } else if (auto* pages = dynamic_cast<ui::Pages*>(&widget)) {
        for (int index = 0; index < pages->count(); ++index) {
            if (pages->page(index)->caption() != item || !pages->tabs()->isTabVisible(index)) continue;
            pages->tabs()->setCurrentIndex(index);
            return settle();
        }
    } else {
        for (auto* button : widget.findChildren<QRadioButton*>()) {
            if (button->text() != item) continue;
            button->click();
            return settle();
        }
    }
    throw std::logic_error{(name + " does not offer " + item).toStdString()};
}

void Driver::expect(Expectation expectation) {
    expectation.mark = made_++;
    const std::size_t place = script_expectations_ ? (*script_expectations_)++ : expectations_.size();
    expectations_.insert(expectations_.begin() + place, std::move(expectation));
}

void Driver::forget_expectations(std::size_t since_mark) {
    const auto is_forgotten = [&](const Expectation& expected) { return expected.mark >= since_mark; };
    if (script_expectations_) {
        const auto script_end = expectations_.begin() + static_cast<std::ptrdiff_t>(*script_expectations_);
        *script_expectations_ -= std::count_if(expectations_.begin(), script_end, is_forgotten);
    }
    std::erase_if(expectations_, is_forgotten);
}

void Driver::expect_text(const QString& title, const QString& wanted, const QString& button) {
    expect({message_dialog, "message " + wanted, [=, this] {
                // In words, as the user reads them: a matcher would print them as escaped bytes.
                const QString shown = text("LABEL"), expected = QString{wanted}.remove('\r');
                EXPECT_TRUE(shown.contains(expected)) << "the message says:\n"
                                                      << shown.toStdString() << "\nwhere it was to say:\n"
                                                      << expected.toStdString();
                if (!title.isEmpty()) {
                    EXPECT_EQ(front().windowTitle(), title) << describe(front());
                }
                click(button);
            }});
}

void Driver::expect_message(const QString& text) {
    expect_text({}, text, "BitBtn1");
}

void Driver::expect_error(const QString& text) {
    expect_text("エラー", text, "BitBtn1");
}

void Driver::expect_question(const QString& text, Answer answer) {
    expect_text("確認", text, answer == Answer::yes ? "BitBtn1" : "BitBtn2");
}

void Driver::expect_dialog(const QString& name, std::function<void()> script) {
    expect({name, "dialog " + name, std::move(script)});
}

void Driver::expect_file_dialog(const QString& path) {
    expect_dialog(file_dialog, [this, path] {
        auto& dialog = static_cast<QFileDialog&>(front());
        if (path.isEmpty()) return dialog.reject();
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        find<QLineEdit>("fileNameEdit").setText(path);
        static_cast<QDialog&>(dialog).accept();
    });
}

bool Driver::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous() || !receiver->isWidgetType()) return false;
    auto* shown = static_cast<QWidget*>(receiver);
    if (shown->isWindow() && shown->isModal()) {
        QTimer::singleShot(0, this, [this, dialog = QPointer{shown}] {
            if (dialog && dialog->isVisible()) meet(dialog);
        });
    }
    return false;
}

void Driver::meet(QWidget* shown) {
    const QPointer dialog{shown};
    if (expectations_.empty() || expectations_.front().dialog != name_of(*dialog)) {
        if (noted_) return note(*dialog);
        ADD_FAILURE() << "unexpected dialog: " << describe(*dialog);
        return force_closed(*dialog);
    }
    const Expectation expected = std::move(expectations_.front());
    expectations_.pop_front();
    if (script_expectations_ > 0) --*script_expectations_;

    const QScopedValueRollback in_script{script_expectations_, std::optional<std::size_t>{0}};
    try {
        settle();
        screenshot(expected.dialog);
        expected.script();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    if (dialog && dialog->isVisible()) {
        ADD_FAILURE() << "left open: " << describe(*dialog);
        force_closed(*dialog);
    }
}

bool Driver::within_dialog(const QString& name, const std::function<void()>& action, std::function<void()> script) {
    const std::size_t mark = made_;
    bool shown = false;
    expect_dialog(name, [&shown, script = std::move(script)] {
        shown = true;
        script();
    });
    action();
    settle();
    if (!shown) forget_expectations(mark);
    return shown;
}

std::vector<Driver::Message> Driver::noting_messages(const std::function<void()>& action, Answer questions) {
    std::vector<Message> noted;
    const QScopedValueRollback noting{noted_, &noted};
    const QScopedValueRollback answering{noted_answer_, questions};
    const std::size_t mark = made_;
    action();
    settle();
    forget_expectations(mark);
    return noted;
}

void Driver::note(QWidget& dialog) {
    if (name_of(dialog) != message_dialog) {
        if (looking_at_noted) looking_at_noted(dialog);
        noted_->push_back({.title = dialog.windowTitle(), .dialog = name_of(dialog)});
        screenshot("noted");
        return force_closed(dialog);
    }
    const auto text_of = [&](const char* name) {
        const auto* label = dialog.findChild<QLabel*>(name);
        return label ? label->text() : QString{};
    };
    auto* no = dialog.findChild<QAbstractButton*>("BitBtn2");
    Message message{dialog.windowTitle(), text_of("LABEL"), no && !no->isHidden(), message_dialog};
    if (const QString details = text_of("DETAILS"); !details.isEmpty()) message.text += '\n' + details;
    noted_->push_back(message);
    screenshot("noted");
    const bool yes = !message.question || noted_answer_ == Answer::yes;
    if (auto* button = dialog.findChild<QAbstractButton*>(yes ? "BitBtn1" : "BitBtn2")) button->click();
    if (dialog.isVisible()) force_closed(dialog);
}

}  // namespace test
