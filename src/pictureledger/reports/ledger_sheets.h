#pragma once

#include <vector>

#include "pictureledger/store/work_ledger.h"
#include "platform/report/document.h"

namespace pictureledger {

/// 工事写真台帳: three photos to a page, each with its dates and texts. Without any, one page of empty frames under
/// the process's name. A slot without the bytes of its photo has it read from its path when the page is painted.
report::Document ledger_sheets(const QString& job, const QString& job_name, const std::vector<Slot>& photos,
                               const QString& process_name = {});

}  // namespace pictureledger
