#include "pictureledger/rules/ledger.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/text/failure.h"
#include "platform/text/number.h"

namespace pictureledger {
namespace {

/// '5/15/2021', with the quotes.
QDate quoted_date(QString line) {
    return QDate::fromString(line.remove('\''), "M/d/yyyy");
}

}  // namespace

QString Ledger::photo_file_name(int slot) const {
    // With a step of two digits the plain number would be another process's too.
    if (process.step > 9) return QString{"%1-%2-%3.jpg"}.arg(process.section).arg(process.step).arg(slot);
    return QString::number(qint64{process.section} * 1000 + process.step * 100 + slot) + ".jpg";
}

void Notes::fill_blanks(const Notes& other) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty()) texts[i] = other.texts[i];
    }
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (!dates[i].isValid()) dates[i] = other.dates[i];
    }
}

HandOver parse_hand_over(const QStringList& lines) {
    const auto line = [&](int number) { return lines.value(number - 1); };
    return {.ledger = {line(1), line(2), {text::int_or(line(3)), text::int_or(line(5)), line(4)}},
            .notes = {{line(7), line(8)},
                      {quoted_date(line(9)), quoted_date(line(10)), quoted_date(line(11)), quoted_date(line(12))}}};
}

void require_usable_job_number(const QString& job) {
    if (job == "." || job == ".." || job.contains('/') || job.contains('\\')) {
        throw Failure{"工事番号「" + job + "」は写真のフォルダー名に使用できません。"};
    }
}

bool has_jpeg_name(const QString& path) {
    return std::ranges::any_of(std::array{".jpeg", ".jpg", ".JPEG", ".JPG"},
                               [&](const char* ending) { return path.contains(ending); });
}

QString server_photo_folder(const QString& program_folder) {
    static const QRegularExpression last_part{R"(EXE\\?$)", QRegularExpression::CaseInsensitiveOption};
    return program_folder.isEmpty() ? "..\\SYASIN" : QString{program_folder}.remove(last_part) + "SYASIN";
}

}  // namespace pictureledger
