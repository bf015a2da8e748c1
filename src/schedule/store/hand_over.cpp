#include "schedule/store/hand_over.h"

#include <QStringList>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/date.h"
#include "platform/text/failure.h"
#include "platform/text/lines.h"

namespace schedule {
namespace {

bool is_plain_folder_name(const QString& name) {
    return name != "." && name != ".." && !name.contains('\\') && !name.contains('/') && !name.contains(':');
}

void make_folders(const QString& job) {
    QStringList folders{"..\\syasin", "..\\local", "..\\local\\disp_02S"};
    if (is_plain_folder_name(job)) folders << "..\\syasin\\" + job;
    for (const QString& folder : folders) {
        try {
            sys::make_folder_path(folder);
        } catch (const Failure&) {
            // The ledger may keep its photos somewhere else.
        }
    }
}

/// Month first and in quotes, as the ledger reads it.
QString date_line(QDate date) {
    return date.isValid() ? '\'' + text::format_date(date, "m/d/yyyy") + '\'' : QString{};
}

}  // namespace

void write_hand_over(const HandOver& handed) {
    const Step& step = handed.step;
    make_folders(handed.job);
    QStringList lines{handed.job,
                      handed.job_name,
                      QString::number(step.section),
                      handed.section_name,
                      QString::number(step.code.value_or(0)),
                      step.name.value_or(""),
                      step.inspection.value_or(""),
                      step.inspection_details.value_or("")};
    // The ledger reads one value a line: a text that was stored with a line end must not move the ones after it.
    for (QString& line : lines) line = text::one_line(line);
    sys::write_lines("..\\local\\syasin_no.TXT", lines);
    for (const Period& period : {step.planned, step.actual}) lines << date_line(period.start) << date_line(period.end);
    sys::write_lines("..\\local\\koutei_syasin.TXT", lines);
}

}  // namespace schedule
