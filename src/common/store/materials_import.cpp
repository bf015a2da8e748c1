#include "common/store/materials_import.h"

#include <algorithm>
#include <span>

#include "common/rules/import_lines.h"
#include "common/store/pick_list.h"
#include "common/store/shared_schema.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cp932.h"
#include "platform/text/lines.h"

namespace common {
namespace {

const QString staging_file = "mitu_con.txt";

/// A field as the mapping's tables can hold it. It is only looked at there, so nothing is lost.
db::Value shown_text(const QString& field) {
    constexpr int column_length = 60;
    return db::null_if_empty(text::made_encodable(field.left(column_length)));
}

void ensure_saved_targets(db::Connection& shared) {
    ensure_shared(shared, {"CMV_M"});
}

}  // namespace

text::DelimitedText stage_import_file(const QString& path) {
    const QString contents = sys::read_text(path).value_or(QString{});
    if (is_binary(contents)) throw Failure{"CSV・TEXTファイルではありません。\n" + path};
    text::DelimitedText file = text::split_records(contents);
    if (std::ranges::all_of(file.records, [](const text::Record& record) { return record.text.isEmpty(); })) {
        throw Failure{"取り込むデーターがありません。\n" + path};
    }
    sys::copy_file(path, staging_file);
    for (const char* leftover : {"部材CSV.OK", "buzai_con.TXT"}) sys::remove_file(leftover);
    return file;
}

void start_import_mapping(db::Connection& local, const QStringList& column_names) {
    db::ensure_table(local, "CMV_01",
                     "CD smallint, NAME01 varchar(60), NAME02 varchar(60), NAME03 varchar(60), CD2 smallint");
    db::ensure_table(local, "CMV_02",
                     "CD smallint, NAME01 varchar(60), NAME02 varchar(20), NAME03 varchar(60), CD2 smallint");
    db::Transaction tx{local};
    tx.run("delete from CMV_01");
    tx.run("delete from CMV_02");
    for (const ImportTarget& target : import_targets()) {
        tx.insert(
            "CMV_02",
            {{"CD", target.code}, {"NAME01", target.label}, {"NAME02", target.column}, {"NAME03", target.description}});
    }
    int position = 0;
    for (const QString& name : column_names) {
        const std::optional<int> code = suggested_target(name);
        const db::Value label = code ? db::Value{import_target(*code)->label} : db::Value{};
        tx.insert("CMV_01", {{"CD", ++position}, {"NAME01", shown_text(name)}, {"NAME03", label}, {"CD2", code}});
    }
    tx.commit();
}

void open_import_mapping(db::Dataset& columns, db::Dataset& targets) {
    columns.open_table("CMV_01", "CD");
    targets.open("select * from CMV_02 order by CD");
}

void set_import_examples(db::Connection& local, const QStringList& fields) {
    db::Transaction tx{local};
    int position = 0;
    for (const QString& field : fields) tx.update("CMV_01", {{"NAME02", shown_text(field)}}, {{"CD", ++position}});
    tx.commit();
}

void save_import_targets(db::Connection& shared, std::span<const int> targets) {
    ensure_saved_targets(shared);
    db::Transaction tx{shared};
    tx.run("delete from CMV_M");
    for (int i = 0; i < std::ssize(targets); ++i) tx.insert("CMV_M", {{"CD", i + 1}, {"CD2", targets[i]}});
    tx.commit();
}

void apply_saved_import_targets(db::Connection& shared, db::Connection& local) {
    ensure_saved_targets(shared);
    const db::Rows saved = shared.rows("select CD, CD2 from CMV_M");
    db::Transaction tx{local};
    for (const db::Row& row : saved) tx.update("CMV_01", {{"CD2", row["CD2"]}}, {{"CD", row["CD"]}});
    tx.commit();
}

ImportOutcome import_into_pick_list(db::Connection& local, const text::DelimitedText& file, int first,
                                    std::span<const int> targets, const ImportCheck& check,
                                    const std::function<void(qsizetype written, qsizetype total)>& progress) {
    // A text that its box shows whole may still be longer than its column: its line is refused by the caption, as
    // typing it would be, rather than cut short.
    const QHash<QString, int> lengths = pick_list_lengths(local);
    const auto fits = [&](const ImportedValue& value) {
        const auto* text = std::get_if<QString>(&value.value);
        const int length = lengths.value(QString{value.column}.toUpper());
        if (!text || length == 0 || text->size() <= length) return;
        const auto target = std::ranges::find_if(
            import_targets(), [&](const ImportTarget& one) { return qstrcmp(one.column, value.column) == 0; });
        throw Failure{QString{"「%1」は%2文字以内にしてください。"}.arg(target->label).arg(length)};
    };
    std::vector<db::Values> rows;
    ImportOutcome outcome;
    for (const text::Record& record : std::span{file.records}.subspan(std::min<size_t>(first, file.records.size()))) {
        if (record.text.isEmpty()) continue;
        ConvertedLine converted = convert_line(record.text, file.separator, targets);
        if (converted.is_taken()) {
            try {
                for (const ImportedValue& value : converted.values) fits(value);
                if (check) {
                    for (const ImportedValue& value : converted.values) check(value);
                }
            } catch (const Failure& failure) {
                converted.refusal = failure.message();
            }
        }
        if (!converted.is_taken()) {
            outcome.refused.push_back({record.line, converted.refusal, {}});
            continue;
        }
        if (!converted.read_as_zero.isEmpty()) outcome.read_as_zero.emplace_back(record.line, converted.read_as_zero);
        db::Values& row = rows.emplace_back();
        for (const auto& [column, value] : converted.values) {
            row.push_back({column, std::visit([](const auto& held) { return db::Value{held}; }, value)});
        }
    }
    const qsizetype total = std::ssize(rows);
    fill_pick_list(local, std::move(rows), [&](qsizetype written) {
        if (progress) progress(written, total);
    });
    return outcome;
}

}  // namespace common
