#include "platform/ui/colors.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>

namespace ui {
namespace {

QColor desktop_color(int index) {
    switch (index) {
        case 5:   // window
        case 14:  // highlighted text
        case 20:  // the lit edge of a button
            return colors::window;
        case 6:   // window frame
        case 7:   // menu text
        case 8:   // window text
        case 9:   // caption text
        case 18:  // button text
        case 23:  // hint text
            return colors::black;
        case 11: return colors::inactive_border;
        case 13: return colors::highlight;
        case 16:  // the shaded edge of a button
        case 17:  // disabled text
            return colors::gray;
        case 24: return colors::info;
        default: return colors::button_face;
    }
}

void set_role(QWidget* widget, QPalette::ColorRole role, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
    widget->setPalette(palette);
}

}  // namespace

QColor color(int value) {
    if (value < 0) return desktop_color(value & 0xFF);
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

void set_text_color(QWidget* widget, QColor color) {
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) set_role(widget, role, color);
}

void set_background(QWidget* widget, QColor color) {
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
        qobject_cast<QAbstractScrollArea*>(widget)) {
        set_role(widget, QPalette::Base, color);
    } else if (qobject_cast<QAbstractButton*>(widget)) {
        set_role(widget, QPalette::Button, color);
    } else {
        set_role(widget, QPalette::Window, color);
        widget->setAutoFillBackground(true);
    }
}

}  // namespace ui
