#include "platform/system/memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <cstring>
#include <memory>
#include <vector>

namespace {

double resident_megabytes() {
    QFile statm{"/proc/self/statm"};
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    return statm.readAll().split(' ').value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1 << 20);
}

// What a paper freed goes back even where memory still in use lies above it, which the allocator alone never hands
// back: a program at rest stays within a few megabytes of what it holds.
TEST(Memory, WhatWasFreedUnderMemoryInUseGoesBack) {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int block = 0; block < 12 * 1024; ++block) {
        blocks.emplace_back(new char[1000]);
        std::memset(blocks.back().get(), 1, 1000);
    }
    const auto above = std::make_unique<char[]>(1000);
    blocks.clear();
    const double freed = resident_megabytes();
    sys::return_free_memory();
    EXPECT_LT(resident_megabytes(), freed - 8);
}

}  // namespace
