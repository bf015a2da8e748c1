#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

/// Enter presses it while it has the focus.
class Button : public QPushButton, public Control {
public:
    Button(const QString& name, const QString& caption, std::function<void()> action = {}, const QString& hint = {});

    Event<> on_click;
};

/// A button that leaves the focus where it is.
class ToolButton : public Button {
public:
    ToolButton(const QString& name, const QString& caption, std::function<void()> action = {},
               const QString& hint = {});
};

class CheckBox : public QCheckBox, public Control {
public:
    CheckBox(const QString& name, const QString& caption, bool checked = false);

    /// By the user or by `set_checked`.
    Event<> on_change;

    bool checked() const { return isChecked(); }
    void set_checked(bool checked);
};

/// One choice out of a few, as a single tab stop. Left and Right change it.
class RadioGroup : public QGroupBox, public Control {
public:
    struct Options {
        int index = 0;    ///< -1 for no choice.
        int columns = 0;  ///< 0 puts all items in one row.
    };

    RadioGroup(const QString& name, const QString& title, const QStringList& items, Options options);
    RadioGroup(const QString& name, const QString& title, const QStringList& items)
        : RadioGroup{name, title, items, Options{}} {}

    /// By the user or by `set_index`.
    Event<> on_change;

    int index() const { return index_; }
    void set_index(int index);
    QRadioButton* button(int index) const { return buttons_.at(index); }

private:
    void step(Key& key);

    std::vector<QRadioButton*> buttons_;
    int index_ = -1;
};

}  // namespace ui
