#include "common/store/phrases.h"

#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"

namespace common {

QStringList load_phrases(db::Connection& shared, int category) {
    db::ensure_columns(shared, "LOOK_MEMO", "CNT smallint");
    QStringList phrases;
    for (const db::Row& row :
         shared.rows("select NAME from LOOK_MEMO where CD = :CD order by CNT", {{"CD", category}})) {
        phrases << row["NAME"].text();
    }
    return phrases;
}

db::RowSet phrase_rows(int category) {
    return {"LOOK_MEMO", "CD = :CD", {{"CD", category}}};
}

void replace_phrases(db::Connection& shared, int category, const QStringList& phrases, const db::Value& loaded) {
    db::Transaction tx{shared};
    const db::RowSet rows = phrase_rows(category);
    db::expect_version(shared, {&rows, 1}, loaded,
                       "このメモは他のパソコンで変更されています。\n"
                       "このパソコンで変えたメモは保存していません。メモを開き直してから入力し直してください。");
    tx.run("delete from LOOK_MEMO where CD = :CD", {{"CD", category}});
    for (int position = 0; position < phrases.size(); ++position) {
        if (phrases[position].isEmpty()) continue;
        tx.insert("LOOK_MEMO", {{"CD", category}, {"NAME", phrases[position]}, {"CNT", position}});
    }
    tx.commit({&rows, 1});
}

void write_phrase_table_definition() {
    sys::write_lines("..\\local\\MEMO.DFM", {"DB_NAME=MEMO", "CD\tSMALLINT,", "NAME\tCHARACTER(70)"});
}

}  // namespace common
