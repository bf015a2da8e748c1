#include "customercare/store/categories.h"

#include <algorithm>

#include "common/store/code_table.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

namespace customercare {
namespace {

/// Their codes count from 0.
const QStringList built_in{"クレーム", "修理依頼", "工事依頼", "調査依頼", "アポイント確認", "要望伝言", "その他"};

db::Rows stored(db::Connection& shared) {
    return common::CodeTable{shared, "LOOK_OUTAI"}.all();
}

void seed(db::Connection& shared) try {
    db::Transaction tx{shared};
    for (int code = 0; code < built_in.size(); ++code)
        tx.insert("LOOK_OUTAI", {{"CD", code}, {"NAME", built_in[code]}});
    tx.commit();
} catch (const db::Error&) {
    // The key refuses the rows when another PC has just written them.
    if (stored(shared).empty()) throw;
}

}  // namespace

Categories::Categories(db::Connection& shared) : shared_{shared} {
    for (int code = 0; code < built_in.size(); ++code) categories_.push_back({code, built_in[code]});
}

void Categories::read() {
    take(stored(shared_));
}

db::Rows Categories::seed_and_read() {
    if (stored(shared_).empty()) seed(shared_);
    db::Rows rows = stored(shared_);
    take(rows);
    return rows;
}

void Categories::take(const db::Rows& rows) {
    if (rows.empty()) return;
    categories_.clear();
    for (const db::Row& row : rows) categories_.push_back({row["CD"].integer(), row["NAME"].text()});
}

QStringList Categories::names() const {
    QStringList names;
    for (const Category& category : categories_) names << category.name;
    return names;
}

QString Categories::name_of(std::optional<int> code) const {
    const auto found = std::ranges::find_if(categories_, [&](const Category& each) { return each.code == code; });
    return found == categories_.end() ? QString{} : found->name;
}

std::optional<int> Categories::code_of(const QString& name) const {
    const auto found = std::ranges::find(categories_, name, &Category::name);
    return found == categories_.end() ? std::nullopt : std::optional{found->code};
}

}  // namespace customercare
