#include "platform/system/spool.h"

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <QDir>
#include <QScopeGuard>
#include <csignal>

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

// A disk that fills up while the texts are written, whether on the way in or with the last of them when taking
// begins, is reported as a failed write, and never gives back texts that were not there.
TEST(Spool, AFileThatCannotGrowIsReportedAndNotTakenAsEmptyTexts) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit before = limit;
    const auto signalled = std::signal(SIGXFSZ, SIG_IGN);
    const auto restore = qScopeGuard([&] {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, signalled);
    });
    limit.rlim_cur = 1'500'000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Each text takes 28 bytes: the first count fills the file only with what waits in the buffer at the first take.
    for (const int count : {60'000, 200'000}) {
        sys::Spool spool;
        const auto put_and_take = [&] {
            for (int number = 0; number < count; ++number) spool.put(QString{"〒 %1 東京都"}.arg(number, 6));
            for (int number = 0; number < count; ++number) spool.take();
        };
        // By the folder that holds the file, which has no name, and why.
        EXPECT_THAT(put_and_take, testing::Throws<Failure>(testing::Property(
                                      &Failure::message, "一時ファイルに書き出せませんでした。\n" + QDir::tempPath() +
                                                             "\nディスクの空きが足りないか、ファイルが大きすぎます。")))
            << count;
    }
}

}  // namespace
