#pragma once

#include <QStringList>
#include <optional>

namespace common {

/// `MITU_KU` of an estimate. NULL counts as `open`.
enum class EstimateStatus { open = 0, ordered = 1, cancelled = -1, invoiced = -2 };

QStringList estimate_status_names();
QString name_of(EstimateStatus status);
std::optional<EstimateStatus> estimate_status_named(const QString& name);

}  // namespace common
