#include "common/store/account_items.h"

#include "platform/db/transaction.h"

namespace common {
namespace {

const std::pair<int, const char*> default_accounts[] = {
    {101, "材料費"}, {201, "労務費"}, {301, "外注費"}, {401, "経　費"}, {501, "その他"}};

}  // namespace

void open_account_items(db::Connection& shared, db::Dataset& list) {
    if (!shared.first("select CD from LOOK_KAMOKU")) {
        db::Transaction tx{shared};
        for (const auto& [code, name] : default_accounts) tx.insert("LOOK_KAMOKU", {{"CD", code}, {"NAME", name}});
        tx.commit();
    }
    list.open("select CD, NAME from LOOK_KAMOKU order by CD");
}

}  // namespace common
