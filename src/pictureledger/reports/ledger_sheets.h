#pragma once

#include <vector>

#include "pictureledger/store/work_ledger.h"
#include "platform/report/document.h"

namespace pictureledger {

/// 工事写真台帳: three photos to a page, each with its dates and texts.
report::Document ledger_sheets(const QString& job, const QString& job_name, const std::vector<Slot>& photos);

}  // namespace pictureledger
