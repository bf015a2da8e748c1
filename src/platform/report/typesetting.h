#pragma once

#include "platform/report/measuring.h"

namespace report {

/// Breaks, shrinks or cuts a text and aligns its lines. Without a width, `place.x` is the text's left edge, centre
/// or right edge, as it is aligned.
Text typeset(const Rect& place, const QString& text, const Font& font, const TextStyle& style);
/// The same for a text that its caller keeps, or that comes once: it is set without being looked for among the
/// settings kept, or kept.
Text typeset_once(const Rect& place, const QString& text, const Font& font, const TextStyle& style);

/// Forgets the settings, and the measures, of a paper that had more texts than are kept (see
/// `forget_overflowed_measures`).
void forget_overflowed_settings();
/// Forgets the settings, and the measures, once a request has ended (see `rest_measures`).
void rest_settings();

}  // namespace report
