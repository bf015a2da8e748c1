#include "common/store/materials_import.h"

#include <algorithm>

#include "common/rules/import_lines.h"
#include "common/store/pick_list.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace common {
namespace {

const QString staging_file = "mitu_con.txt";

bool is_binary(const QString& line) {
    constexpr char16_t end_of_file = 0x1A;
    return std::ranges::any_of(line, [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != end_of_file; });
}

void ensure_saved_targets(db::Connection& shared) {
    db::ensure_table(shared, "CMV_M", "CD smallint, CD2 smallint");
}

}  // namespace

QStringList stage_import_file(const QString& path) {
    const QStringList lines = sys::read_lines(path).value_or(QStringList{});
    if (std::ranges::any_of(lines, is_binary)) throw Failure{"CSV・TEXTファイルではありません。\n" + path};
    if (std::ranges::all_of(lines, &QString::isEmpty)) throw Failure{"取り込むデーターがありません。\n" + path};
    sys::copy_file(path, staging_file);
    for (const char* leftover : {"部材CSV.OK", "buzai_con.TXT"}) sys::remove_file(leftover);
    return lines;
}

std::map<int, int> saved_import_targets(db::Connection& shared) {
    ensure_saved_targets(shared);
    std::map<int, int> targets;
    for (const db::Row& row : shared.rows("select CD, CD2 from CMV_M"))
        targets[row["CD"].integer()] = row["CD2"].integer();
    return targets;
}

void save_import_targets(db::Connection& shared, std::span<const int> targets) {
    ensure_saved_targets(shared);
    db::Transaction tx{shared};
    tx.run("delete from CMV_M");
    for (int i = 0; i < std::ssize(targets); ++i) tx.insert("CMV_M", {{"CD", i + 1}, {"CD2", targets[i]}});
    tx.commit();
}

std::vector<int> import_into_pick_list(db::Connection& local, const QStringList& lines, int first,
                                       std::span<const int> targets) {
    std::vector<db::Values> rows;
    std::vector<int> skipped;
    for (int i = first; i < lines.size(); ++i) {
        const auto converted = convert_line(lines[i], targets);
        if (!converted) {
            if (!lines[i].isEmpty()) skipped.push_back(i + 1);
            continue;
        }
        db::Values& row = rows.emplace_back();
        for (const auto& [column, value] : *converted) {
            row.push_back({column, std::visit([](const auto& held) { return db::Value{held}; }, value)});
        }
    }
    fill_pick_list(local, std::move(rows));
    return skipped;
}

}  // namespace common
