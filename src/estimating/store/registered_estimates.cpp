#include "estimating/store/registered_estimates.h"

#include <QCryptographicHash>
#include <algorithm>
#include <tuple>

#include "estimating/store/line_tables.h"
#include "estimating/store/work_estimate.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/rows_version.h"
#include "platform/system/clock.h"
#include "platform/system/programs.h"

namespace estimating {
namespace {

const QString headers = "DAT_MITUMORI_H";
const QString registered_lines = "DAT_MITUMORI_M";

const QString deleted_elsewhere = "この見積は他のパソコンで削除されています。";
const QString changed_elsewhere =
    "この見積は他のパソコンで変更されています。\n見積を呼び出し直してから登録してください。";

/// Every registration rewrites an estimate's lines, old and new; a lock or a status set between two leaves them be.
db::RowSet lines_of(int number) {
    return {registered_lines, "M_NO = :M_NO", {{"M_NO", number}}};
}

/// An estimate of a cover alone has no lines to tell of a registration, so its header tells too: everything that it
/// holds but the lock, the status and the deletion mark, which are set between two registrations without one.
QString header_digest(db::Connection& shared, int number) {
    const auto header = shared.first("select * from DAT_MITUMORI_H where M_NO = :M_NO", {{"M_NO", number}});
    if (!header) return {};
    QCryptographicHash digest{QCryptographicHash::Sha1};
    for (const auto& [column, value] : header->values()) {
        if (column == u"KU_ROCK" || column == u"MITU_KU" || column == u"E_DATE04") continue;
        digest.addData(QString{column + (value.is_null() ? u'\x1f' : u'=') + value.text() + u'\n'}.toUtf8());
    }
    return QString::fromLatin1(digest.result().toHex());
}

/// What a registration writes: the header, which every registration rewrites, and the lines.
std::vector<db::RowSet> registration_of(int number) {
    return {{headers, "M_NO = :M_NO", {{"M_NO", number}}}, lines_of(number)};
}

db::Value version_of(db::Connection& shared, int number) {
    const db::RowSet lines = lines_of(number);
    return db::version_of(shared, {&lines, 1}).text() + '#' + header_digest(shared, number);
}

/// What the estimate being edited was when it was called up or registered, and what this PC's registration of it
/// makes it, from just before that registration commits. They are kept with the estimate's work tables, so that a
/// registration after a restart is judged as one before it, even where the program ended between the two commits.
struct Seen {
    db::Value version;
    db::Value registering;
};

std::optional<Seen> seen_version(db::Connection& local, int number) {
    const auto seen = local.first("select VERSION, REGISTERING from M_VERSION where M_NO = :M_NO", {{"M_NO", number}});
    return seen ? std::optional{Seen{(*seen)["VERSION"], (*seen)["REGISTERING"]}} : std::nullopt;
}

void keep_seen_version(db::Transaction& tx, int number, const db::Value& version) {
    tx.run("delete from M_VERSION");
    if (number > 0) tx.insert("M_VERSION", {{"M_NO", number}, {"VERSION", version}});
}

void keep_registering_version(db::Connection& local, int number, const db::Value& version) {
    db::Transaction tx{local};
    tx.update_or_insert("M_VERSION", {{"REGISTERING", version}}, {{"M_NO", number}});
    tx.commit();
}

StoredEstimate stored_estimate_of(const db::Row& header) {
    return {cover_of(header), header["KU_ROCK"].integer() > 0};
}

/// Holds the row until the transaction ends, so that no other PC can lock or overwrite it after this look.
std::optional<db::Row> claim_header(db::Connection& shared, int number) {
    return shared.first("select * from DAT_MITUMORI_H where M_NO = :M_NO with lock", {{"M_NO", number}});
}

int new_number(db::Connection& shared, db::Transaction& tx) {
    int number = 0;
    // Where estimates go by their job's number, the generator can run into one.
    do {
        number = tx.next_id("MITUMORI_H_ID");
    } while (shared.first("select M_NO from DAT_MITUMORI_H where M_NO = :M_NO", {{"M_NO", number}}));
    return number;
}

Lines lines_to_register(db::Connection& local, int number) {
    Lines lines = read_lines(local, all_lines);
    const QDate today = sys::today();
    for (Line& line : lines) {
        line.M_NO = number;
        if (!line.E_DATE01.isValid()) line.E_DATE01 = today;
        line.E_DATE04 = {};
        line.PC_NAME = sys::computer_name();
    }
    std::ranges::stable_sort(lines, {}, [](const Line& line) {
        return std::tuple<int, int, int, int, int>{line.CNT, line.BL_KUBUN, line.BM_KUBUN, line.L_KUBUN, line.M_KUBUN};
    });
    return lines;
}

void convert_old_subtotal(Line& line) {
    if (line.NAME02 == old_subtotal_description && line.TAN.isEmpty() && line.KIN_02 == 0) {
        line.KU_S_KETA = line_kind::subtotal;
    }
    if (line.KU_S_KETA != line_kind::subtotal) return;
    line.NAME01 = subtotal_name;
    line.NAME02 = subtotal_description;
}

void update_header(db::Connection& shared, int number, const db::NamedValue& value) {
    db::Transaction tx{shared};
    tx.update(headers, {value}, {{"M_NO", number}});
    tx.commit();
}

}  // namespace

bool StoredEstimate::is_settled() const {
    return cover.status == common::EstimateStatus::ordered || cover.status == common::EstimateStatus::invoiced;
}

std::optional<StoredEstimate> find_estimate(db::Connection& shared, int number) {
    if (number <= 0) return std::nullopt;
    const auto header =
        shared.first("select * from DAT_MITUMORI_H where E_DATE04 is null and M_NO = :M_NO", {{"M_NO", number}});
    return header ? std::optional{stored_estimate_of(*header)} : std::nullopt;
}

Registration register_estimate(db::Connection& shared, db::Connection& local, Cover& cover, const Edition& edition,
                               const Progress& progress) {
    db::Transaction tx{shared};
    const auto seen = cover.number > 0 ? seen_version(local, cover.number) : std::nullopt;
    // Whatever the lock: unlocking it does not let this PC register over what it has not seen.
    if (seen) {
        const db::Value now = version_of(shared, cover.number);
        const bool registered_here = !seen->registering.is_null() && now == seen->registering;
        if (now != (registered_here ? seen->registering : seen->version)) {
            throw db::Error{db::Error::Kind::conflict, changed_elsewhere};
        }
    }
    // The lock of this PC's own registration, whose answer was lost, is no other's. Asked before the claim, which
    // gives the header a version of this transaction.
    const bool is_own = cover.number > 0 && db::are_own(shared, registration_of(cover.number));
    const auto earlier = cover.number > 0 ? claim_header(shared, cover.number) : std::nullopt;
    // What another PC deleted since it was called up is not brought back unasked: the next registration asks. A new
    // estimate whose registration's answer was lost was never seen stored: it is not stored, and goes in now.
    if (seen && !seen->version.is_null() && (!earlier || !(*earlier)["E_DATE04"].is_null())) {
        throw db::Error{db::Error::Kind::conflict,
                        deleted_elsewhere + "\n新しい見積として登録するときは、もう一度登録してください。"};
    }
    if (earlier && (*earlier)["E_DATE04"].is_null() && !is_own) {
        const StoredEstimate stored = stored_estimate_of(*earlier);
        if (stored.is_locked && !edition.by_job_number) return Registration::locked;
        if (stored.is_settled()) return Registration::settled;
    }

    Cover numbered = cover;
    if (numbered.number <= 0) numbered.number = new_number(shared, tx);
    const db::Values key{{"M_NO", numbered.number}};
    db::Values header = cover_values(numbered);
    if (earlier) std::ranges::find(header, "E_DATE01", &db::NamedValue::name)->value = (*earlier)["E_DATE01"];
    header.push_back({"E_DATE04", db::null});
    header.push_back({"KU_ROCK", edition.by_job_number ? db::null : 1});
    const Lines lines = lines_to_register(local, numbered.number);

    tx.update_or_insert(headers, header, key);
    tx.update(registered_lines, {{"E_DATE04", sys::today()}}, {key.front(), {"E_DATE04", db::null}});
    const qsizetype total = 2 * std::ssize(lines);
    const auto counted_from = [&](qsizetype before) {
        return [&, before](qsizetype written) {
            if (progress) progress(before + written, total);
        };
    };
    insert_lines(shared, registered_lines, lines, counted_from(0));
    const db::Value registered = version_of(shared, numbered.number);
    keep_registering_version(local, numbered.number, registered);

    db::Transaction copies{local};
    save_cover(local, numbered);
    copies.update_or_insert(headers, header, key);
    delete_lines(local, registered_lines, {"M_NO = :M_NO", key});
    insert_lines(local, registered_lines, lines, counted_from(std::ssize(lines)));
    keep_seen_version(copies, numbered.number, registered);

    try {
        tx.commit(registration_of(numbered.number));
    } catch (const db::Error& error) {
        // Perhaps stored: the screen shows the number, by which the estimate is called up to see, and which its
        // registration again takes rather than draw another.
        if (error.kind() == db::Error::Kind::unsettled) cover.number = numbered.number;
        throw;
    }
    cover.number = numbered.number;
    copies.commit();
    return Registration::done;
}

void recall_estimate(db::Connection& shared, db::Connection& local, int number, const Cover& cover,
                     const Progress& progress) {
    // Read before the lines: a registration in between is then refused rather than undone.
    const db::Value version = version_of(shared, number);
    Lines lines = read_lines(shared, registered_lines, {"M_NO = :M_NO and E_DATE04 is null", {{"M_NO", number}}});
    std::ranges::for_each(lines, convert_old_subtotal);
    db::Transaction tx{local};
    replace_lines(local, lines, progress);
    Cover saved = cover;
    saved.terms.non_taxable = non_taxable_sum(lines);
    save_cover(local, saved);
    keep_seen_version(tx, cover.number, version);
    tx.commit();
}

void unlock_estimate(db::Connection& shared, int number) {
    update_header(shared, number, {"KU_ROCK", db::null});
}

void set_estimate_status(db::Connection& shared, int number, common::EstimateStatus status) {
    update_header(shared, number, {"MITU_KU", status});
}

void delete_estimate(db::Connection& shared, db::Connection& local, int number, const db::Value& listed) {
    db::Transaction tx{shared};
    const db::Values key{{"M_NO", number}};
    const auto stored =
        shared.first("select E_DATE04, RDB$RECORD_VERSION as VERSION from DAT_MITUMORI_H where M_NO = :M_NO", key);
    // Deleted by another PC since the list showed it, it is gone as the user wants, and nothing is said.
    if (!stored || !(*stored)["E_DATE04"].is_null()) {
        if (seen_version(local, number)) forget_called_up(local);
        return;
    }
    if ((*stored)["VERSION"] != listed) {
        throw db::Error{db::Error::Kind::conflict,
                        "この見積は、一覧を開いてから他のパソコンで変更されています。\n"
                        "一覧を読み直しました。削除してよければ、もう一度削除してください。"};
    }
    tx.update(headers, {{"E_DATE04", sys::today()}}, key);
    const db::RowSet header{headers, "M_NO = :M_NO", key};
    tx.commit({&header, 1});
    // Deleted here, the estimate on screen is a new one from now on, as one that was never registered.
    if (seen_version(local, number)) forget_called_up(local);
}

bool is_deleted_since_called_up(db::Connection& shared, db::Connection& local, int number) {
    // A new estimate whose registration's answer was lost was never seen stored, and so never deleted since.
    const auto seen = number > 0 ? seen_version(local, number) : std::nullopt;
    if (!seen || seen->version.is_null()) return false;
    const auto header = shared.first("select E_DATE04 from DAT_MITUMORI_H where M_NO = :M_NO", {{"M_NO", number}});
    return !header || !header->at(0).is_null();
}

void forget_called_up(db::Connection& local) {
    db::Transaction tx{local};
    keep_seen_version(tx, 0, {});
    tx.commit();
}

void open_estimates(db::Dataset& list, const RecallSearch& search) {
    db::Query query{
        "select M_NO, E_DATE03, NAME01, NAME02, NAME08, KIN_04, MITU_KU, RDB$RECORD_VERSION as LISTED_VERSION"
        " from DAT_MITUMORI_H"};
    query.where("E_DATE04 is null").where_contains({"NAME01"}, search.customer).where_contains({"NAME02"}, search.job);
    if (search.since.isValid()) query.where("E_DATE03 >= :SINCE or E_DATE03 is null", {{"SINCE", search.since}});
    query.order_by("M_NO desc").open(list);
}

}  // namespace estimating
