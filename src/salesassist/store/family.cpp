#include "salesassist/store/family.h"

#include <algorithm>

#include "platform/db/schema.h"
#include "platform/db/transaction.h"

namespace salesassist {
namespace {

db::Values values_of(const db::Row& member) {
    return {{"NAME", member["NAME"]}, {"ZOKUGARA", member["ZOKUGARA"]}, {"DATE_BIRTH", member["DATE_BIRTH"]}};
}

}  // namespace

void Family::ensure_table() {
    db::ensure_table(local_, "TOKUI_KAZOKU", "CNT integer, NAME varchar(100), ZOKUGARA varchar(20), DATE_BIRTH date");
}

void Family::load(int customer) {
    fill(shared_.rows("select CNT, NAME, ZOKUGARA, DATE_BIRTH from MAS_TOKUI_KAZOKU where T_CD = :CD",
                      {{"CD", customer}}));
}

void Family::save(int customer) {
    db::Transaction tx{shared_};
    tx.run("delete from MAS_TOKUI_KAZOKU where T_CD = :CD", {{"CD", customer}});
    int position = 0;
    for (const db::Record member : members_.records()) {
        db::Values row = values_of(member.row());
        if (std::ranges::all_of(row, &db::Value::is_null, &db::NamedValue::value)) continue;
        row.insert(row.end(), {{"T_CD", customer}, {"CNT", ++position}});
        tx.insert("MAS_TOKUI_KAZOKU", row);
    }
    tx.commit();
}

void Family::fill(const db::Rows& members) {
    db::Transaction tx{local_};
    tx.run("delete from TOKUI_KAZOKU");
    for (const db::Row& member : members) tx.insert("TOKUI_KAZOKU", member.values());
    tx.commit();
    members_.open_table("TOKUI_KAZOKU", "CNT");
}

}  // namespace salesassist
