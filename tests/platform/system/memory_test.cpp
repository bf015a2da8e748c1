#include "platform/system/memory.h"

#include <gtest/gtest.h>

#include "support/freed_memory.h"

namespace {

// What a paper freed goes back even where memory still in use lies above it, which the allocator alone never hands
// back: a program at rest stays within a few megabytes of what it holds.
TEST(Memory, WhatWasFreedUnderMemoryInUseGoesBack) {
    const test::FreedBeneathUse freed{12};
    sys::return_free_memory();
    EXPECT_LT(test::resident_megabytes(), freed.resident() - 8);
}

}  // namespace
