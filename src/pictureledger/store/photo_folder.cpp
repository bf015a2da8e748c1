#include "pictureledger/store/photo_folder.h"

#include <QCryptographicHash>
#include "common/store/databases.h"
#include "pictureledger/rules/ledger.h"

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/programs.h"
#include "platform/text/failure.h"

namespace pictureledger {
namespace {

const QString setting_file = "SHASHIN_FOLDER.inf";

}  // namespace

QString job_folder(const QString& job) {
    require_usable_job_number(job);
    const QString chosen = sys::read_first_lines(setting_file, 1).value_or(QStringList{}).value(0);
    return (chosen.isEmpty() ? "..\\SYASIN" : chosen) + '\\' + job;
}

QString this_pc() {
    const QByteArray folder = sys::resolve(sys::program_folder()).toUtf8();
    return sys::computer_name() + '-' +
           QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Md5).toHex().left(8));
}

void write_own_file(const QString& headline, const QString& shown, const std::function<void()>& write) {
    try {
        write();
    } catch (const Failure& failure) {
        // The layer names the file on the second line, and gives the reason after it.
        throw Failure{headline + '\n' + sys::resolve(shown) + '\n' + failure.message().section('\n', 2),
                      failure.details()};
    }
}

void choose_storage(Storage storage) {
    const QString server_programs = common::net_line(common::NetLine::server_folder);
    sys::write_lines(setting_file, {storage == Storage::server ? server_photo_folder(server_programs) : QString{}});
}

}  // namespace pictureledger
