#pragma once

#include <QDate>
#include <QStringList>
#include <array>

namespace pictureledger {

inline constexpr int slot_count = 30;
inline constexpr int slots_per_page = 3;

/// A step of a job's schedule, or a work type, which is a section with step 0.
struct Process {
    int section = 0;
    int step = 0;
    QString name;
};

/// The photos of one job and one process.
struct Ledger {
    QString job;
    QString job_name;
    Process process;

    bool is_complete() const { return !job.isEmpty() && !job_name.isEmpty() && !process.name.isEmpty(); }
    QString photo_file_name(int slot) const;
    /// What `CD4` holds for a registered photo. The two codes weigh the other way round than in the file's name.
    int photo_number(int slot) const { return process.step * 1000 + process.section * 100 + slot; }
};

/// What is written beside a photo.
struct Notes {
    std::array<QString, 3> texts;  ///< What was inspected, how, and with what result.
    std::array<QDate, 4> dates;    ///< Planned start and finish, actual start and finish.

    bool operator==(const Notes&) const = default;
    /// Takes from `other` what is empty here.
    void fill_blanks(const Notes& other);
};

/// What `schedule` hands over.
struct HandOver {
    Ledger ledger;
    Notes notes;
};

/// Missing lines count as empty.
HandOver parse_hand_over(const QStringList& lines);

/// The job's number becomes a folder's name, so one that would lead elsewhere is a `Failure`.
void require_usable_job_number(const QString& job);
bool has_jpeg_name(const QString& path);
/// The photo folder beside the server's program folder.
QString server_photo_folder(const QString& program_folder);

}  // namespace pictureledger
