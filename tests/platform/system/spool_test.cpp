#include "platform/system/spool.h"

#include <gtest/gtest.h>

#include "platform/text/failure.h"

namespace {

// Enough texts to go through the file several times over, with an empty one, one longer than what is read at a
// time, and characters outside the basic plane: each comes back as it was put, in its order, and then no more.
TEST(Spool, GivesBackEveryTextInItsOrderAndThenNone) {
    std::vector<QString> texts;
    for (int number = 0; number < 60'000; ++number) texts.push_back(QString{"〒 %1 東京都𠮷野町"}.arg(number));
    texts.insert(texts.begin() + 20'000, QString{});
    texts.insert(texts.begin() + 40'000, QString(700'000, u'邸'));
    sys::Spool spool;
    for (const QString& text : texts) spool.put(text);
    for (const QString& text : texts) ASSERT_EQ(spool.take(), text);
    EXPECT_THROW(spool.take(), Failure);
    EXPECT_THROW(spool.put("後から"), std::logic_error);
}

TEST(Spool, AShortRunComesBackToo) {
    sys::Spool spool;
    spool.put("山田 様");
    spool.put("");
    EXPECT_EQ(spool.take(), "山田 様");
    EXPECT_EQ(spool.take(), "");
    EXPECT_THROW(spool.take(), Failure);
}

}  // namespace
