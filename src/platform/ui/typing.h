#pragma once

#include <QString>

class QWidget;

namespace ui {

/// What a field lets the user type or paste. Text set by code is not limited.
struct TypingLimits {
    int max_length = 0;  ///< In characters; 0 for no limit.
    int max_bytes = 0;   ///< In bytes of code page 932; 0 for no limit.
    bool digits_only = false;
    /// Full-width letters and digits become half width, as a keyboard types them with the input method closed.
    bool half_width = false;
    /// Line breaks are kept. Without them a pasted text's line ends and tabs become one blank each.
    bool several_lines = false;
};

/// The part of `typed` that may join `kept`, the rest of the field's text. A character that the database cannot store
/// is left out, and named in a tip at the field. Every field and grid cell takes what is typed and pasted through it.
QString admit(const QString& typed, const QString& kept, const TypingLimits& limits, QWidget* field);

/// The same for a text that has just changed from `before` to `after`, with the caret behind what was typed.
/// Moves the caret with the text.
QString admit_change(const QString& before, const QString& after, int& caret, const TypingLimits& limits,
                     QWidget* field);

}  // namespace ui
