#pragma once

#include <QString>

class QWidget;

// Whole forms at once. Plain edits, check boxes, radio buttons and radio groups take part, by their names; controls of
// a class derived from those, and the parts of a grid, do not. Their change handlers run as for any other change.
namespace common {

/// Writes the form's place and size, then a line `name=value` for each control. A failure names the file.
void save_form_state(const QString& written_path, QWidget& form);

/// Restores what `save_form_state` wrote, with the form's place and size kept on the screen. With a missing or damaged
/// file it stops where it is, without a message, and puts the form in the top-left corner of the screen.
void load_form_state(const QString& written_path, QWidget& form);

/// Empties the edits for a new document, but for those with "_SYS_" in their name, whose quantities ("E_KAZU_",
/// "E_KAZU1_" to "E_KAZU3_") are formatted. Years ("NEN") and rates ("_RITU") become right-aligned.
void format_edits_by_name(QWidget& form);

}  // namespace common
