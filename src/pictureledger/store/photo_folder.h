#pragma once

#include <QString>
#include <functional>

namespace pictureledger {

// Where the registered photos are: a folder per job, in the folder that "SHASHIN_FOLDER.inf" names.

/// As written, with backslashes.
QString job_folder(const QString& job);

/// This PC among those that share the photo folder. Two program folders of one computer are two PCs as well.
QString this_pc();

/// Writes or removes a file that the program keeps for itself in the photo folder; a failure names what the user
/// knows, `shown`, under `headline`, with the system's reason.
void write_own_file(const QString& headline, const QString& shown, const std::function<void()>& write);

enum class Storage { server, client };
void choose_storage(Storage storage);

}  // namespace pictureledger
