#include "platform/system/clock.h"

#include <utility>

namespace sys {
namespace {

std::optional<QDateTime> fixed_moment;

}  // namespace

QDateTime now() {
    return fixed_moment ? *fixed_moment : QDateTime::currentDateTime();
}

QDate today() {
    return now().date();
}

FixedClock::FixedClock(const QDateTime& moment) : previous_{std::exchange(fixed_moment, moment)} {}

FixedClock::~FixedClock() {
    fixed_moment = previous_;
}

}  // namespace sys
