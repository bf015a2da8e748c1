#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QStringList>
#include <optional>

#include "platform/report/document.h"

namespace report {

/// The width of one line, exactly as it prints.
double text_width(const QString& line, const Font& font);

/// The lines that a text takes in the given width.
QStringList wrapped_lines(const QString& text, const Font& font, double width);

/// The lines that a text's own breaks give; a tab is a blank.
QStringList given_lines(QString text);

/// Texts are measured and drawn in this one large size and then scaled, so that no device rounds a character's width.
inline constexpr int master_height = 1024;
QFont master_font(const QString& family);

/// The fonts lack "㊙". It is set as a full-width blank, into which the painter draws it.
inline constexpr QChar secret_mark{u'㊙'};
QString without_secret_marks(QString line);

/// Forgets the measures when a paper had more texts than are kept: what is left of it is spread through the memory
/// that the paper took, which could not go back to the system. Those of smaller papers stay for the next paper of the
/// same request, such as the next of a thousand sheets printed one by one.
void forget_overflowed_measures();
/// Forgets the measures of lines once a request has ended, and keeps those of characters. Any kept from a paper lie
/// spread through the memory that it took, and would hold on to the pages around them, which could then not go back
/// to the system: a program at rest stays about as large as before its papers.
void rest_measures();

/// The width of a line at the master height, which scales to every size as `text_width` does.
double master_width(const QString& line, const Font& font);

/// A line at the master height as the glyphs of the family's font, placed along a baseline at y = 0 from x = 0 just
/// as shaping the whole line places them, each character's glyph and advance looked up once: so painting shapes
/// nothing. None for a line that has to be shaped as a whole. The glyphs last until the next call.
std::optional<QGlyphRun> master_glyphs(const QString& line, const Font& font);

/// A width measured at the master height, at the size of the font.
inline double at_size(double master, const Font& font) {
    return master * font.height() / master_height;
}

}  // namespace report
