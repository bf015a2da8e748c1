#pragma once

#include <QDateTime>
#include <optional>

// The one source of the local date and time.
namespace sys {

QDateTime now();
QDate today();

/// Stops the clock at a moment for as long as it lives.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& moment);
    explicit FixedClock(QDate day) : FixedClock{QDateTime{day, QTime{12, 0}}} {}
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    ~FixedClock();

private:
    std::optional<QDateTime> previous_;
};

}  // namespace sys
