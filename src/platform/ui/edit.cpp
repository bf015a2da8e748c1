#include "platform/ui/edit.h"

#include <QPainter>
#include <QStyleOptionFrame>

#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/ui/errors.h"

namespace ui {

Qt::Alignment to_qt(Align align) {
    const auto across = align == Align::right    ? Qt::AlignRight
                        : align == Align::center ? Qt::AlignHCenter
                                                 : Qt::AlignLeft;
    return across | Qt::AlignVCenter;
}

Edit::Edit(const QString& name, const EditOptions& options)
    : Control{this, name}, limits{options.max_length, options.max_bytes, options.digits_only} {
    if (options.width > 0) setFixedWidth(options.width);
    if (options.password) setEchoMode(QLineEdit::Password);
    setReadOnly(options.read_only);
    if (!options.read_only && !options.password) apply_input_mode(this, options.input);
    if (options.color.isValid() || options.read_only) {
        set_color(options.color.isValid() ? options.color : colors::button_face);
    }
    set_align(options.align);
    set_tab_stop(options.tab_stop && !options.read_only);
    set_hint(options.hint);
    set_text(options.text);
    connect(this, &QLineEdit::textEdited, this, [this] { guarded([this] { take_typing(); }); });
}

void Edit::set_text(const QString& text) {
    if (text == this->text()) return;
    setText(known_text_ = text);
    if (!has_focus()) setCursorPosition(0);  // a long text shows its beginning
    on_change();
}

int Edit::integer() const {
    return text::int_or(text::to_half_width(text()));
}

double Edit::number() const {
    return text::read_amount(text()).value_or(0);
}

void Edit::set_number(double value, const QString& pattern) {
    set_text(text::format_number(value, pattern));
}

void Edit::reformat(const QString& pattern) {
    if (is_empty() || text::read_amount(text())) set_number(number(), pattern);
}

std::optional<double> Edit::stored_number(const QString& field, text::NumberRange range) {
    return text::read_at(objectName(), [&] { return text::stored_number(text(), field, range); });
}

std::optional<qint64> Edit::stored_integer(const QString& field, text::NumberRange range) {
    return text::read_at(objectName(), [&] { return text::stored_integer(text(), field, range); });
}

void Edit::set_color(QColor color) {
    color_ = color;
    set_background(this, tinted_ && color_ == colors::window ? colors::focus_tint : color_);
}

void Edit::set_tinted(bool tinted) {
    tinted_ = tinted;
    set_color(color_);
}

QVariant Edit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // A line edit answers that it takes the input method whenever it can be typed in, whatever its attribute says: an
    // edit that the input method must not reach would compose in full width all the same.
    if (query == Qt::ImEnabled && !testAttribute(Qt::WA_InputMethodEnabled)) return false;
    return QLineEdit::inputMethodQuery(query);
}

void Edit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) guarded([this] { on_double_click(); });
}

// A figure that is only shown, and is wider than its box, is squeezed into it, as in a grid's cell: with digits cut
// off it would read as another figure.
void Edit::paintEvent(QPaintEvent* event) {
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    constexpr int margin = 2;  // the line edit's own, beside the text
    const QRect room = style()
                           ->subElementRect(QStyle::SE_LineEditContents, &frame, this)
                           .marginsRemoved(textMargins())
                           .adjusted(margin, 0, -margin, 0);
    const int width = fontMetrics().horizontalAdvance(text());
    if (!isReadOnly() || !(alignment() & Qt::AlignRight) || width <= room.width() || room.width() <= 0) {
        return QLineEdit::paintEvent(event);
    }
    QPainter painter{this};
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.translate(room.topLeft());
    painter.scale(static_cast<double>(room.width()) / width, 1);
    painter.drawText(QRect{0, 0, width, room.height()}, Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void Edit::take_typing() {
    int caret = cursorPosition();
    const QString admitted = admit_change(known_text_, text(), caret, limits, this);
    if (admitted != text()) {
        setText(admitted);
        setCursorPosition(caret);
    }
    if (std::exchange(known_text_, admitted) != admitted) on_change();
}

}  // namespace ui
