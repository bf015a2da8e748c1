#include "salesassist/store/funding/tariffs.h"

#include <QDateTime>
#include <QFileInfo>
#include <memory>

#include "common/store/shared_schema.h"
#include "platform/db/error.h"
#include "platform/db/schema.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "salesassist/rules/funding/insurance.h"

namespace salesassist::funding {
namespace {

const QString bracket_columns = "KIN_01 double precision, KIN_02 double precision, KIN_TAX double precision";

void insert(db::Transaction& tx, const StampBracket& bracket) {
    tx.insert("LOOK_INSHI", {{"KIN_01", bracket.from}, {"KIN_02", bracket.below}, {"KIN_TAX", bracket.duty}});
}

std::vector<StampBracket> stamp_brackets(db::Connection& shared) {
    std::vector<StampBracket> brackets;
    for (const db::Row& row : shared.rows("select KIN_01, KIN_02, KIN_TAX from LOOK_INSHI")) {
        brackets.push_back({row["KIN_01"].number(), row["KIN_02"].number(), row["KIN_TAX"].number()});
    }
    return brackets;
}

/// The premiums follow every keystroke, so the file is only looked at, and read when it has changed.
class RateFile {
public:
    const QStringList& lines() {
        if (version() == read_) return lines_;
        path_ = sys::resolve(insurance_file_name);
        if (version().size == 0) sys::write_lines(path_, built_in_insurance_rates());
        const Version found = version();
        lines_ = sys::read_lines(path_).value_or(QStringList{});
        read_ = found;
        return lines_;
    }

private:
    struct Version {
        qint64 size;
        QDateTime changed;
        bool operator==(const Version&) const = default;
    };

    Version version() const {
        const QFileInfo file{path_};
        return {file.size(), file.lastModified()};
    }

    QString path_;
    QStringList lines_;
    std::optional<Version> read_;
};

}  // namespace

Tariffs stored_tariffs(db::Connection& shared) {
    return {
        .stamp_brackets = [&shared] { return stamp_brackets(shared); },
        .insurance_rates = [file = std::make_shared<RateFile>()] { return file->lines(); },
        .consumption_tax_rate =
            [&shared] { return shared.value("select max(RATE) from LOOK_TAX_RATE").optional_number(); },
    };
}

void ensure_stamp_brackets(db::Connection& shared) {
    common::ensure_shared(shared, {"LOOK_INSHI"});
}

void register_stamp_bracket(db::Connection& shared, db::Connection& local, const StampBracket& bracket) {
    const auto of_the_bound = [&](db::Connection& database) {
        QStringList brackets;
        for (const db::Row& row : database.rows("select KIN_02, KIN_TAX from LOOK_INSHI where KIN_01 = :KIN_01",
                                                {{"KIN_01", bracket.from}})) {
            brackets << QString::number(row["KIN_02"].number(), 'g', 17) + '|' +
                            QString::number(row["KIN_TAX"].number(), 'g', 17);
        }
        brackets.sort();
        return brackets;
    };
    const db::RowSet rows{"LOOK_INSHI", "KIN_01 = :KIN_01", {{"KIN_01", bracket.from}}};
    db::Transaction tx{shared};
    // The work database holds the brackets as the dialog read them; those that this PC's own registration left, whose
    // answer was lost, are no other PC's.
    if (of_the_bound(shared) != of_the_bound(local) && !db::are_own(shared, {&rows, 1})) {
        throw db::Error{db::Error::Kind::conflict,
                        "この請負金額の印紙税は他のパソコンで登録されています。\n"
                        "契約印紙税を開き直してから登録してください。"};
    }
    tx.run("delete from LOOK_INSHI where KIN_01 = :KIN_01", {{"KIN_01", bracket.from}});
    if (bracket.duty > 0) insert(tx, bracket);
    tx.commit({&rows, 1});
}

void open_stamp_brackets(db::Connection& shared, db::Connection& local, db::Dataset& list) {
    db::ensure_table(local, "LOOK_INSHI", bracket_columns);
    db::Transaction tx{local};
    tx.run("delete from LOOK_INSHI");
    for (const StampBracket& bracket : stamp_brackets(shared)) insert(tx, bracket);
    tx.commit();
    list.open("select * from LOOK_INSHI order by KIN_01");
}

}  // namespace salesassist::funding
