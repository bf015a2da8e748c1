#pragma once

class QWidget;

namespace ui {

/// What a field would like of the input method. The numbers are those of the grid layout files.
enum class InputMode {
    disabled = 0,
    closed = 1,
    open = 2,
    any = 3,
    half_width_alphanumeric = 4,
    full_width_alphanumeric = 5,
    hiragana = 6,
    half_width_katakana = 7,
    full_width_katakana = 8,
    chinese = 9,
};

/// Only a hint: the desktop's input method decides what it makes of it.
void apply_input_mode(QWidget* widget, InputMode mode);

}  // namespace ui
