#include <gtest/gtest.h>

#include "platform/report/kept.h"

namespace report {
namespace {

TEST(Kept, HoldsNoMoreThanItsBytesAndKeepsWhatIsInUse) {
    Kept<int, QString> kept{1000};
    kept.keep(0, "よく使う", 100);
    for (int key = 1; key <= 100; ++key) {
        kept.keep(key, QString::number(key), 100);
        EXPECT_LE(kept.bytes(), 1000);
        // Found again among all the others, it is never let go.
        ASSERT_NE(kept.find(0), nullptr) << key;
        EXPECT_EQ(*kept.find(0), "よく使う");
    }
    EXPECT_EQ(kept.find(1), nullptr);
    EXPECT_EQ(*kept.find(100), "100");
    EXPECT_TRUE(kept.has_overflowed());

    kept.clear();
    EXPECT_EQ(kept.bytes(), 0);
    EXPECT_EQ(kept.find(0), nullptr);
    EXPECT_FALSE(kept.has_overflowed());
}

TEST(Kept, EntriesThatFitAreAllKept) {
    Kept<int, int> kept{1000};
    for (int key = 0; key < 5; ++key) kept.keep(key, key * 10, 100);
    for (int key = 0; key < 5; ++key) EXPECT_EQ(*kept.find(key), key * 10);
    EXPECT_EQ(kept.bytes(), 500);
    EXPECT_FALSE(kept.has_overflowed());
}

}  // namespace
}  // namespace report
