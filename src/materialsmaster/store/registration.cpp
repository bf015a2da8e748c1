#include "materialsmaster/store/registration.h"

#include "platform/db/error.h"

namespace materialsmaster {

void expect_as_loaded(db::Connection& shared, const db::RowSet& rows, const Expectation& expected,
                      const QString& list) {
    if (expected.loaded.is_null()) return;
    const db::Value stored = db::version_of(shared, {&rows, 1});
    // As this PC's own registration left it, whose answer was lost: the version loaded is out of date.
    if (stored == expected.loaded || db::are_own(shared, {&rows, 1})) return;
    const QString reload = "別のタブを開いてから戻ると読み込み直されますので、確かめてからもう一度登録してください。";
    if (!expected.changes_here.isEmpty() && stored == expected.version_here) {
        throw db::Error{db::Error::Kind::conflict, "この" + list + "は、読み込んだ後に、このパソコンの\n" +
                                                       expected.changes_here.join("と") +
                                                       "でマスターが書き換えられています。\n"
                                                       "このまま登録すると、その書き換えが元に戻ります。\n" +
                                                       reload};
    }
    throw db::Error{db::Error::Kind::conflict,
                    "この" + list + "は、読み込んだ後に他のパソコンで登録されています。\n" + reload};
}

}  // namespace materialsmaster
