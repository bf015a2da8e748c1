#pragma once

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <functional>
#include <random>

#include "support/site.h"

namespace test {

/// Reads a damaged file again and again: first the damage that once did harm, then damage at random. For a longer
/// hunt, set HOLVENTA_SEED, and HOLVENTA_ROUNDS to run so many times the usual rounds.
struct DamagedFiles : testing::Test {
    static constexpr int rounds = 300;

    /// Reading may fail, but only with a message for the user. A test failure names the bytes that caused it.
    void read_damaged(const QString& file, const std::function<void()>& read, const QByteArrayList& kept = {},
                      int rounds = DamagedFiles::rounds);
    /// So many rounds, or more for a longer hunt.
    static int scaled(int rounds);

    Site site;
    std::mt19937 random{seed()};

private:
    static unsigned seed();
};

}  // namespace test
