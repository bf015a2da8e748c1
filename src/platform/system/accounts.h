#pragma once

#include <QString>

// The Linux accounts that run the programs and own their folders.
namespace sys {

/// The name of the account that runs this program.
QString own_account();

/// Whether this program runs as root, whose files no other account may change.
bool runs_as_root();

/// The nearest folder of `path` that exists (`path` itself, when it does), and the name of its owner.
struct Owner {
    QString folder;
    QString account;
    bool is_root = false;
};
Owner nearest_owner(const QString& path);

}  // namespace sys
