#pragma once

#include <QFont>
#include <QStringList>

#include "platform/report/document.h"

namespace report {

/// The width of one line, exactly as it prints.
double text_width(const QString& line, const Font& font);

/// The lines that a text takes in the given width.
QStringList wrapped_lines(const QString& text, const Font& font, double width);

/// Breaks, shrinks or cuts a text and aligns its lines. Without a width, `place.x` is the text's left edge, centre
/// or right edge, as it is aligned.
Text typeset(const Rect& place, const QString& text, const Font& font, const TextStyle& style);

/// Texts are measured and drawn in this one large size and then scaled, so that no device rounds a character's width.
inline constexpr int master_height = 1024;
QFont master_font(const QString& family);

/// The fonts lack "㊙". It is set as a full-width blank, into which the painter draws it.
inline constexpr QChar secret_mark{u'㊙'};
QString without_secret_marks(QString line);

}  // namespace report
