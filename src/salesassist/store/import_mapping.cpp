#include "salesassist/store/import_mapping.h"

#include <algorithm>

#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/text/lines.h"

namespace salesassist {
namespace {

db::Values assignment(const ImportTarget& target) {
    return {{"CD2", target.code}, {"RETU_NAME", target.column}, {"RETU_NAME2", target.label}, {"TYPE", target.type}};
}

void change_column(db::Connection& local, int position, const db::Values& values) {
    db::Transaction tx{local};
    tx.update("TOKUI_CON2", values, {{"CD", position}});
    tx.commit();
}

const ImportTarget& target_of(int code) {
    const auto found = std::ranges::find(import_targets(), code, &ImportTarget::code);
    if (found == import_targets().end()) throw Failure{"対応CDが不正です。"};
    return *found;
}

}  // namespace

text::DelimitedText read_import_file(const QString& path) {
    const auto contents = sys::read_text(path);
    if (!contents) throw Failure{"ファイルが見つかりません。\n" + path};
    text::DelimitedText file = text::split_records(*contents);
    if (file.records.empty()) throw Failure{"取り込むデーターがありません。\n" + path};
    return file;
}

void reset_import_mapping(db::Connection& local) {
    db::ensure_table(local, "TOKUI_CON1", "CD smallint, TYPE varchar(100), NAME01 varchar(100), NAME02 varchar(100)");
    db::ensure_table(local, "TOKUI_CON2",
                     "CD smallint, NAME01 varchar(100), RETU_NAME varchar(100), RETU_NAME2 varchar(100), "
                     "TYPE varchar(100), CD2 smallint");
    db::Transaction tx{local};
    tx.run("delete from TOKUI_CON1");
    tx.run("delete from TOKUI_CON2");
    for (const auto& [code, type, label, column] : import_targets())
        tx.insert("TOKUI_CON1", {{"CD", code}, {"TYPE", type}, {"NAME01", label}, {"NAME02", column}});
    tx.commit();
}

void list_import_columns(db::Connection& local, const QStringList& headings) {
    db::Transaction tx{local};
    int position = 0;
    for (const QString& heading : headings) tx.insert("TOKUI_CON2", {{"CD", ++position}, {"NAME01", heading}});
    for (const ImportTarget& target : import_targets())
        tx.update("TOKUI_CON2", assignment(target), {{"NAME01", target.label}});
    tx.commit();
}

void open_import_mapping(db::Dataset& columns, db::Dataset& targets) {
    targets.open("select * from TOKUI_CON1 order by CD");
    columns.open("select * from TOKUI_CON2 order by CD");
}

void assign_import_target(db::Connection& local, int position, int target) {
    change_column(local, position, assignment(target_of(target)));
}

void clear_import_target(db::Connection& local, int position) {
    change_column(local, position, {{"CD2", 0}, {"RETU_NAME", db::null}, {"RETU_NAME2", db::null}, {"TYPE", db::null}});
}

std::vector<ImportColumn> assigned_import_columns(db::Connection& local) {
    std::vector<ImportColumn> columns;
    for (const db::Row& row : local.rows("select CD, CD2 from TOKUI_CON2 where CD2 > 0 order by CD2")) {
        const ImportTarget& target = target_of(row["CD2"].integer());
        if (!columns.empty() && columns.back().target == target.code)
            throw Failure{QString{"「%1」が複数の列に設定されています。"}.arg(target.label)};
        columns.push_back({row["CD"].integer(), target.code, target.column, target.type, target.label});
    }
    return columns;
}

}  // namespace salesassist
