#include "damaged_files.h"

#include "damage.h"
#include "platform/system/files.h"
#include "platform/text/failure.h"

namespace test {
namespace {

int number_from(const char* variable, int usual) {
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : usual;
}

}  // namespace

int DamagedFiles::scaled(int rounds) {
    return rounds * number_from("HOLVENTA_ROUNDS", 1);
}

unsigned DamagedFiles::seed() {
    return static_cast<unsigned>(number_from("HOLVENTA_SEED", 1));
}

void DamagedFiles::read_damaged(const QString& file, const std::function<void()>& read, const QByteArrayList& kept,
                                int rounds) {
    const QByteArray sound = sys::read_bytes(file).value();
    for (int round = -int(kept.size()); round < scaled(rounds); ++round) {
        const QByteArray bytes = round < 0 ? kept[kept.size() + round] : damaged(sound, random);
        sys::write_bytes(file, bytes);
        const bool had_failed = HasFailure();
        try {
            read();
        } catch (const Failure& failure) {
            EXPECT_FALSE(failure.message().isEmpty());
        }
        if (HasFailure() && !had_failed) {
            ADD_FAILURE() << file.toStdString() << " in round " << round << " held "
                          << (bytes.size() > 300 ? bytes.left(300).toHex() + "..." : bytes.toHex()).toStdString();
            return;
        }
    }
}

}  // namespace test
