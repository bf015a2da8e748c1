#include "platform/ui/label.h"

#include "platform/ui/colors.h"
#include "platform/ui/errors.h"

namespace ui {

Label::Label(const QString& name, const QString& text, QColor color) : Control{this, name} {
    setTextFormat(Qt::PlainText);  // a customer's name is never markup
    setText(text);
    if (color.isValid()) set_text_color(this, color);
}

void Label::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) guarded([this] { on_click(); });
}

void Label::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) guarded([this] { on_double_click(); });
}

QLabel* note(const QString& text) {
    auto* label = new Label{{}, text, QColor{70, 85, 110}};
    QFont small;
    small.setPixelSize(13);
    label->setFont(small);
    return label;
}

QLabel* heading(const QString& text) {
    auto* label = new Label{{}, text, colors::navy};
    QFont bold;
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace ui
