#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>

namespace sys {

/// Keeps a program from running twice on one PC, where both would edit the same work tables. The claim ends with the
/// object, or with the process however that ends. Programs of another program folder are another installation, and
/// those of another account are refused by the work databases that they would share.
class SingleInstance {
public:
    /// Claims the name. When a running program holds it, that one is told of this start instead.
    explicit SingleInstance(const QString& name);

    bool is_first() const { return is_first_; }

    /// Runs in the first instance, from its event loop, after each further start.
    std::function<void()> on_second_start;

private:
    QLocalServer server_;
    bool is_first_ = true;
};

}  // namespace sys
