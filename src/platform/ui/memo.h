#pragma once

#include <QPlainTextEdit>

#include "platform/ui/control.h"
#include "platform/ui/input_mode.h"
#include "platform/ui/typing.h"

namespace ui {

struct MemoOptions {
    int lines = 0;       ///< A fixed height of so many lines; 0 takes the room there is.
    int max_length = 0;  ///< A line break counts as the two characters that it is stored as.
    int max_bytes = 0;
    bool wrap = true;
    InputMode input = InputMode::hiragana;
    bool read_only = false;
    bool tab_stop = true;
    QString hint;
};

/// Several lines of text. Enter, Up and Down are its own; Tab moves on.
class Memo : public QPlainTextEdit, public Control {
public:
    explicit Memo(const QString& name, const MemoOptions& options = {});

    /// The text has become a different one, by the user or by `set_text`.
    Event<> on_change;

    /// With CR LF between the lines.
    QString text() const;
    void set_text(const QString& text);
    void clear() { set_text({}); }
    /// As typed, not as wrapped.
    QStringList lines() const;
    const TypingLimits& limits() const { return limits_; }
    void set_lines(const QStringList& lines) { set_text(lines.join('\n')); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString admitted(const QString& typed);
    void fit_height();

    TypingLimits limits_;
    int lines_;
    QString known_text_;
};

}  // namespace ui
