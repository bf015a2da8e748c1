#pragma once

#include <QLineEdit>

#include "platform/text/stored_text.h"
#include "platform/ui/colors.h"
#include "platform/ui/control.h"
#include "platform/ui/input_mode.h"
#include "platform/ui/typing.h"

namespace ui {

enum class Align { left = 0, right = 1, center = 2 };

Qt::Alignment to_qt(Align align);

struct EditOptions {
    int width = 0;  ///< In pixels; 0 takes the room there is.
    int max_length = 0;
    int max_bytes = 0;
    bool digits_only = false;
    Align align = Align::left;
    InputMode input = InputMode::any;
    bool read_only = false;  ///< Such an edit is grey unless it is given a colour, and is no tab stop.
    bool tab_stop = true;
    bool password = false;
    QColor color;
    QString hint;
    QString text;
};

/// A line of text. Use `set_text`, not Qt's `setText`: only that raises `on_change`.
class Edit : public QLineEdit, public Control {
public:
    explicit Edit(const QString& name, const EditOptions& options = {});

    /// The text has become a different one, by the user or by `set_text`.
    Event<> on_change;

    TypingLimits limits;

    void set_text(const QString& text);
    void clear() { set_text({}); }
    bool is_empty() const { return text().isEmpty(); }
    /// The text as a whole number, in full-width digits too; 0 for anything else, "1,200" too.
    int integer() const;
    void set_integer(int value) { set_text(QString::number(value)); }
    /// The text as an amount: "▲1,200" is -1200, "１０００" 1000, and anything unreadable 0.
    double number() const;
    void set_number(double value, const QString& pattern);
    /// Shows the number in `pattern`. A text that is no number stays as it was typed, for the registration to refuse
    /// by the name of its field.
    void reformat(const QString& pattern);
    /// What the text is stored as, none when it is empty. A text that cannot be stored as typed takes the focus and
    /// is refused with a message that names `field`.
    std::optional<double> stored_number(const QString& field, text::NumberRange range = {});
    std::optional<qint64> stored_integer(const QString& field, text::NumberRange range = text::integer_column);

    void set_align(Align align) { setAlignment(to_qt(align)); }
    QColor color() const { return color_; }
    void set_color(QColor color);
    /// The pink of the focused field. An edit that has a colour of its own keeps that.
    void set_tinted(bool tinted);

    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void entered() override { selectAll(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void take_typing();

    QString known_text_;
    QColor color_ = colors::window;
    bool tinted_ = false;
};

}  // namespace ui
