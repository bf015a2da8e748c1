#include "platform/ui/combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>

#include "platform/ui/errors.h"

namespace ui {

ComboBox::ComboBox(const QString& name, const ComboOptions& options)
    : Control{this, name}, limits_{.max_length = options.max_length} {
    if (options.width > 0) {
        setFixedWidth(options.width);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    setMaxVisibleItems(20);
    if (!options.list_only) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        apply_input_mode(this, options.input);
        lineEdit()->installEventFilter(this);
        // Qt would choose the item that matches the text whenever the focus leaves.
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { guarded([this] { take_typing(); }); });
    }
    addItems(options.items);
    set_text(options.text);
    set_tab_stop(options.tab_stop);
    set_hint(options.hint);
    connect(this, &QComboBox::activated, this, [this] {
        known_text_ = text();
        guarded([this] {
            on_select();
            on_change();
        });
    });
}

void ComboBox::set_text(const QString& text) {
    known_text_ = text;
    if (currentIndex() < 0 || itemText(currentIndex()) != text) setCurrentIndex(findText(text));
    if (!isEditable()) return;
    setEditText(text);
    lineEdit()->setCursorPosition(0);
}

int ComboBox::index() const {
    return currentIndex() >= 0 && itemText(currentIndex()) == text() ? currentIndex() : findText(text());
}

void ComboBox::set_index(int index) {
    setCurrentIndex(index);
    set_text(itemText(index));
}

QStringList ComboBox::items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

void ComboBox::set_items(const QStringList& items) {
    if (items == this->items()) return;
    const QString shown = text();
    clear();
    addItems(items);
    set_text(shown);
}

void ComboBox::showPopup() {
    if (!guarded([this] { on_drop_down(); })) return;
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    QComboBox::showPopup();
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    // Scrolling a page past a combo box must not change it.
    event->ignore();
}

bool ComboBox::eventFilter(QObject* part, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) guarded([this] { on_double_click(); });
    return QComboBox::eventFilter(part, event);
}

void ComboBox::take_typing() {
    int caret = lineEdit()->cursorPosition();
    const QString admitted = admit_change(known_text_, text(), caret, limits_, this);
    if (admitted != text()) {
        setEditText(admitted);
        lineEdit()->setCursorPosition(caret);
    }
    if (std::exchange(known_text_, admitted) != admitted) on_change();
}

}  // namespace ui
