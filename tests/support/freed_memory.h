#pragma once

#include <unistd.h>

#include <QFile>
#include <cstring>
#include <memory>
#include <vector>

namespace test {

inline double resident_megabytes() {
    QFile statm{"/proc/self/statm"};
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return statm.readAll().split(' ').value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1 << 20);
}

/// Memory freed as a paper frees it: many small blocks, beneath one still in use, which the allocator alone never
/// hands back to the system.
class FreedBeneathUse {
public:
    explicit FreedBeneathUse(int megabytes) {
        {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int block = 0; block < megabytes * 1024; ++block) {
                blocks.emplace_back(new char[1000]);
                std::memset(blocks.back().get(), 1, 1000);
            }
            above_ = std::make_unique<char[]>(1000);
        }
        resident_ = resident_megabytes();
    }

    /// The size of the process once they were freed.
    double resident() const { return resident_; }

private:
    std::unique_ptr<char[]> above_;
    double resident_ = 0;
};

}  // namespace test
