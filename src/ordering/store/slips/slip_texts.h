#pragma once

#include <QStringList>
#include <array>
#include <optional>

#include "platform/db/connection.h"

namespace ordering {

/// Over the five stamp boxes.
QStringList approval_captions(db::Connection& shared);

/// The ten figures of the statutory form, in the order of their edits.
using StatutoryFigures = std::array<QString, 10>;
StatutoryFigures statutory_figures(db::Connection& shared);
void store_statutory_figures(db::Connection& shared, const StatutoryFigures& figures);

inline const QString terms_file = QStringLiteral("発注書.doc");
inline const QString completion_checks_file = QStringLiteral("完了報告書.TXT");
/// Nothing for a file that is missing or empty.
std::optional<QStringList> own_text(const QString& file);

}  // namespace ordering
