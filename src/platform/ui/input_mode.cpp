#include "platform/ui/input_mode.h"

#include <QWidget>

namespace ui {

void apply_input_mode(QWidget* widget, InputMode mode) {
    const bool latin =
        mode == InputMode::disabled || mode == InputMode::closed || mode == InputMode::half_width_alphanumeric;
    widget->setInputMethodHints(widget->inputMethodHints().setFlag(Qt::ImhPreferLatin, latin));
    widget->setAttribute(Qt::WA_InputMethodEnabled, mode != InputMode::disabled);
}

}  // namespace ui
