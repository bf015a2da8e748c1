#pragma once

#include <QComboBox>

#include "platform/ui/control.h"
#include "platform/ui/input_mode.h"
#include "platform/ui/typing.h"

namespace ui {

struct ComboOptions {
    int width = 0;  ///< In pixels; 0 takes the room there is.
    int max_length = 0;
    QStringList items;
    QString text;
    bool list_only = false;  ///< Nothing can be typed.
    InputMode input = InputMode::any;
    bool tab_stop = true;
    QString hint;
};

/// A text with a list to choose from; the text need not be in the list. Its events are raised for the user alone.
/// Alt+Down drops the list down.
class ComboBox : public QComboBox, public Control {
public:
    explicit ComboBox(const QString& name, const ComboOptions& options = {});

    /// Before the list drops down: the moment to fill it.
    Event<> on_drop_down;
    /// An item was chosen, also the one that was shown already. `on_change` follows.
    Event<> on_select;
    /// An item was chosen, or something was typed.
    Event<> on_change;

    QString text() const { return currentText(); }
    void set_text(const QString& text);
    /// The item shown; -1 when the text is none of them.
    int index() const;
    /// Anything outside the list empties the text.
    void set_index(int index);
    QStringList items() const;
    /// Keeps the text.
    void set_items(const QStringList& items);

    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* part, QEvent* event) override;

private:
    void take_typing();

    TypingLimits limits_;
    QString known_text_;
};

}  // namespace ui
