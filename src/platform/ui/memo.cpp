#include "platform/ui/memo.h"

#include <QMimeData>

#include "platform/ui/errors.h"

namespace ui {
namespace {

QString with_line_feeds(QString text) {
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

QString with_cr_lf(const QString& text) {
    return with_line_feeds(text).replace("\n", "\r\n");
}

}  // namespace

Memo::Memo(const QString& name, const MemoOptions& options)
    : Control{this, name},
      limits_{.max_length = options.max_length, .max_bytes = options.max_bytes, .several_lines = true},
      lines_{options.lines} {
    keeps_enter = keeps_arrows = true;
    setTabChangesFocus(true);
    setLineWrapMode(options.wrap ? WidgetWidth : NoWrap);
    setReadOnly(options.read_only);
    if (!options.read_only) apply_input_mode(this, options.input);
    set_tab_stop(options.tab_stop && !options.read_only);
    set_hint(options.hint);
    fit_height();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        if (std::exchange(known_text_, now) != now) guarded([this] { on_change(); });
    });
}

QString Memo::text() const {
    return with_cr_lf(toPlainText());
}

void Memo::set_text(const QString& text) {
    const QString wanted = with_line_feeds(text);
    if (wanted == known_text_) return;
    {
        const QSignalBlocker by_code{this};
        setPlainText(wanted);
    }
    known_text_ = toPlainText();
    on_change();
}

QStringList Memo::lines() const {
    QStringList lines = toPlainText().split('\n');
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString Memo::admitted(const QString& typed) {
    const QTextCursor selection = textCursor();
    const QString kept =
        toPlainText().remove(selection.selectionStart(), selection.selectionEnd() - selection.selectionStart());
    QString text = admit(with_cr_lf(typed), with_cr_lf(kept), limits_, this);
    if (text.endsWith('\r')) text.chop(1);
    return with_line_feeds(text);
}

void Memo::keyPressEvent(QKeyEvent* event) {
    const Key key{*event};
    const bool types = key.is_enter() || (!key.text().isEmpty() && key.text().front().isPrint());
    if (!types || isReadOnly() || key.control() || key.alt()) return QPlainTextEdit::keyPressEvent(event);
    insertPlainText(admitted(key.is_enter() ? "\n" : key.text()));
    ensureCursorVisible();
}

void Memo::inputMethodEvent(QInputMethodEvent* event) {
    if (!event->commitString().isEmpty()) {
        event->setCommitString(admitted(event->commitString()), event->replacementStart(), event->replacementLength());
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void Memo::insertFromMimeData(const QMimeData* source) {
    insertPlainText(admitted(source->text()));
}

void Memo::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) guarded([this] { on_double_click(); });
}

void Memo::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit_height();
}

void Memo::fit_height() {
    if (lines_ == 0) return;
    const int margins = 2 * (frameWidth() + static_cast<int>(document()->documentMargin())) + 2;
    setFixedHeight(lines_ * (fontMetrics().lineSpacing() + 1) + margins);
}

}  // namespace ui
