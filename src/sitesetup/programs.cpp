#include "sitesetup/programs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/text/failure.h"

namespace sitesetup {
namespace {

constexpr const char* programs[] = {
    "launchmenu",  "salesassist",  "estimating",   "ordering",        "schedule",       "pictureledger",
    "obcustomers", "customercare", "salesresults", "materialsmaster", "accountsmaster", "meetingmaster",
};

}  // namespace

void link_programs(const QString& source_folder, const QString& program_folder) {
    for (const char* name : programs) {
        const QFileInfo program{QDir{source_folder}, name};
        const QFileInfo link{QDir{program_folder}, name};
        if (!program.isFile() || link.exists() || link.isSymLink()) continue;
        if (!QFile::link(program.absoluteFilePath(), link.filePath())) {
            throw Failure{"プログラムを配置できません。\n" + link.filePath()};
        }
    }
}

}  // namespace sitesetup
