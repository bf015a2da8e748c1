#pragma once

#include <QString>

namespace pictureledger {

// Where the registered photos are: a folder per job, in the folder that "SHASHIN_FOLDER.inf" names.

/// As written, with backslashes.
QString job_folder(const QString& job);

/// This PC among those that share the photo folder. Two program folders of one computer are two PCs as well.
QString this_pc();

enum class Storage { server, client };
void choose_storage(Storage storage);

}  // namespace pictureledger
