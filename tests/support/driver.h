#pragma once

#include <QObject>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/ui/function_keys.h"
#include "platform/ui/window.h"
#include "support/grid_driver.h"

namespace test {

/// Works real windows as a user would. Keys go to the focused control of the window in front, and controls are found
/// there by name.
///
/// A dialog holds up the action that opened it, so a test says beforehand what it expects and what to do about it:
///
///     user.expect_question("終了しますか？", Answer::no);
///     user.press(F12);
///
/// A dialog that was not expected, or that its script leaves open, fails the test and is closed. So does an
/// expectation that is never met.
///
/// With `HOLVENTA_PICTURES` naming a folder, every dialog and the last state of every window is saved there as a
/// picture.
class Driver : private QObject {
public:
    enum class Answer { no, yes };

    Driver();
    ~Driver() override;

    /// Makes and opens a program's main window, in place of the one before.
    template <typename Window, typename... Arguments>
    Window& start(Arguments&&... arguments) {
        quit();  // the window before gives up its work files before the new one claims them
        return start(std::make_unique<Window>(std::forward<Arguments>(arguments)...));
    }
    /// The same for a window made beforehand, as a program's start makes it before it opens it.
    template <typename Window>
    Window& start(std::unique_ptr<Window> window) {
        quit();
        Window& started = *window;
        open(std::move(window));
        return started;
    }
    /// Drops the main window without closing it, as a crash would.
    void quit();

    // Looking

    template <typename Widget = QWidget>
    Widget& find(const QString& name) const {
        if (auto* found = dynamic_cast<Widget*>(find_object(name))) return *found;
        throw std::logic_error{"no such control: " + name.toStdString()};
    }
    /// Of an edit, memo, combo box, label or button.
    QString text(const QString& name) const;
    /// For the functions of grid_driver.h: `row_texts(user.grid("DBGrid1"))`.
    ui::Grid& grid(const QString& name) const { return find<ui::Grid>(name); }
    /// The name of the focused control.
    QString focused() const;
    /// Saves a picture of the window in front, when pictures are wanted.
    void screenshot(const QString& label = {});

    // Acting

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void press(ui::FunctionKey key);
    /// "\n" is Enter and "\t" is Tab. Japanese arrives as from an input method.
    void type(const QString& text);
    /// Pastes with Ctrl+V, as a text copied in another program: a spreadsheet's cell ends with "\r\n".
    void paste(const QString& text);
    void focus(const QString& name);
    /// Types `text` over what the control holds.
    void fill(const QString& name, const QString& text);
    /// A button, check box or menu item; any other control is clicked in its middle.
    void click(const QString& name);
    /// In a grid, on its current cell.
    void double_click(const QString& name);
    /// Picks an item of a combo box or radio group, or a tab of pages, by its text.
    void choose(const QString& name, const QString& item);

    // Expecting. What a dialog's script expects comes before what was expected outside it.

    /// The message's text must contain `text`.
    void expect_message(const QString& text);
    void expect_question(const QString& text, Answer answer);
    /// An error message that contains `text`.
    void expect_error(const QString& text = {});
    void expect_dialog(const QString& name, std::function<void()> script);
    /// A value refused where `act` judges it: types `typed` into `field`, expects the error `message` during `act`, and
    /// checks that the focus is back in the field, which still shows `shown` (what was typed, unless given); `then`
    /// checks what else must hold. Last it puts back what the field held.
    struct Refusal {
        QString shown = {};  ///< What the field shows of the value typed, if it is not the value itself.
        std::function<void()> then = {};
    };
    void expect_refused(const QString& field, const QString& typed, const QString& message,
                        const std::function<void()>& act, const Refusal& refusal);
    void expect_refused(const QString& field, const QString& typed, const QString& message,
                        const std::function<void()>& act);
    /// A file dialog, in which this file or folder is chosen; an empty path cancels it.
    void expect_file_dialog(const QString& path);
    /// Runs `action`, which brings up the dialog of that name, and `script` in the dialog. False when the dialog did
    /// not appear, and then it is no longer expected.
    bool within_dialog(const QString& name, const std::function<void()>& action, std::function<void()> script);

    /// A message box, or another dialog, as it was met.
    struct Message {
        QString title;
        QString text = {};  ///< With its details, if it has any, on the lines below.
        bool question = false;
        QString dialog = {};  ///< Its name: "MASSAGE_FORM" for a message box.
        bool is_message() const { return dialog == "MASSAGE_FORM"; }
    };
    /// Runs `action`, during which a dialog that nothing expected is noted and closed, rather than failing the test: a
    /// message box by its answer, a question's as `questions` says, and any other dialog as by its close box. What
    /// `action` expects and does not meet, as a dialog that a refusal forestalls, is forgotten. Returns them in order.
    std::vector<Message> noting_messages(const std::function<void()>& action, Answer questions = Answer::yes);
    /// While noting, looks at each dialog other than a message box as it stands, before it is closed.
    std::function<void(QWidget& dialog)> looking_at_noted = {};

protected:
    /// The number of expectations made so far: a mark for `forget_expectations`.
    std::size_t expectations_made() const { return made_; }
    /// Forgets what was expected since the mark, and is still unmet.
    void forget_expectations(std::size_t since_mark = 0);
    /// Where a picture or PDF of this test goes; empty when none are wanted.
    QString picture_path(const QString& label, const QString& suffix);

private:
    struct Expectation {
        QString dialog;
        QString description;
        std::function<void()> script;
        std::size_t mark = 0;
    };

    bool eventFilter(QObject* receiver, QEvent* event) override;
    void open(std::unique_ptr<ui::Window> window);
    QWidget& front() const;
    QWidget& key_target() const;
    QObject* find_object(const QString& name) const;
    QWidget& usable(const QString& name) const;
    void expect(Expectation expectation);
    void expect_text(const QString& title, const QString& text, const QString& button);
    void meet(QWidget* dialog);
    void note(QWidget& dialog);

    std::unique_ptr<ui::Window> window_;
    std::deque<Expectation> expectations_;
    std::optional<std::size_t> script_expectations_;  ///< How many at the front are the running script's.
    int pictures_ = 0;
    std::size_t made_ = 0;
    std::vector<Message>* noted_ = nullptr;  ///< Where unexpected messages go while they are noted.
    Answer noted_answer_ = Answer::yes;
};

}  // namespace test
