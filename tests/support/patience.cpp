#include "support/patience.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <thread>

namespace test {
namespace {

/// The processes that wait for a core, per core, as the load of the last minute says; 1 on an idle machine.
double slowness() {
    double load = 0;
    if (getloadavg(&load, 1) != 1) return 1;
    const double cores = std::max(1U, std::thread::hardware_concurrency());
    return std::clamp(load / cores, 1.0, 20.0);
}

}  // namespace

int patience_ms(int usual_ms) {
    return static_cast<int>(usual_ms * slowness());
}

bool eventually(const std::function<bool()>& happened, int usual_ms) {
    QElapsedTimer waited;
    waited.start();
    // The load is read again while waiting: a build that starts meanwhile slows what is awaited too.
    while (!happened()) {
        if (waited.elapsed() > patience_ms(usual_ms)) return false;
        QThread::msleep(30);
    }
    return true;
}

}  // namespace test
