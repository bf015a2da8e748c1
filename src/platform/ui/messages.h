#pragma once

#include <QString>
#include <optional>

namespace ui {

/// A message with one "ＯＫ" button.
void inform(const QString& message);
/// The same message, once the work under way has ended: over the window it loaded, after the keys typed meanwhile
/// have gone where they were typed, so that none of them answers it unseen.
void inform_afterwards(const QString& message);
void show_error(const QString& message);
/// An error whose details, such as the words of the program that failed, come below the message.
void show_failure(const QString& message, const QString& details);

enum class Default { no, yes };

/// A Yes/No question. Only Yes gives true.
bool confirm(const QString& question, Default answer = Default::no);

// The file dialogs give a full path, and never change the current folder. A name or folder may be written with
// backslashes; a filter is such as "CSV (*.csv);;すべて (*)".

std::optional<QString> choose_file_to_save(const QString& proposed_name, const QString& filter = {});
std::optional<QString> choose_file_to_open(const QString& filter = {}, const QString& folder = {});

}  // namespace ui
