#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test {

/// While it lives, files may grow to `bytes` only, as on a disk that is nearly full: a write that would pass it stops
/// short, and the next one fails, as the system does when the disk has no more room.
class DiskFull {
public:
    explicit DiskFull(rlim_t bytes) : signal_{std::signal(SIGXFSZ, SIG_IGN)} {
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, signal_);
    }

private:
    rlimit previous_{};
    void (*signal_)(int);
};

}  // namespace test
