#include "common/rules/estimate_status.h"

namespace common {
namespace {

const std::pair<EstimateStatus, const char*> names[] = {
    {EstimateStatus::open, "営業中"},
    {EstimateStatus::ordered, "受注"},
    {EstimateStatus::cancelled, "無効"},
    {EstimateStatus::invoiced, "請求書"},
};

}  // namespace

QStringList estimate_status_names() {
    QStringList all;
    for (const auto& [status, name] : names) all << name;
    return all;
}

QString name_of(EstimateStatus wanted) {
    for (const auto& [status, name] : names) {
        if (status == wanted) return name;
    }
    return {};
}

std::optional<EstimateStatus> estimate_status_named(const QString& wanted) {
    for (const auto& [status, name] : names) {
        if (name == wanted) return status;
    }
    return std::nullopt;
}

}  // namespace common
