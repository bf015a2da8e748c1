#pragma once

#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "common/store/databases.h"
#include "ordering/rules/order_line.h"
#include "ordering/rules/slips/order.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

// The work database holds one job:
//
//     DAT_JIKKOU, DAT_JIKKOU_MEISAI     its budget rows and its lines
//     DAT_JIKKOU2, DAT_JIKKOU_MEISAI2   those of the work type that is being edited
//     DAT_JIKKOU3                       that work type's rows once more, from which rebuilt rows get their stages back
//     H_KOUSYU, GYOUSYA_LIST            the work types and the traders, copied from their masters
//     BUSAI_SEL                         picked materials, and the clipboard of lines
namespace ordering {

inline const QString work_database = QStringLiteral("..\\LOCAL\\HOLV_HT.fdb");

/// The database of the work tables, and whether they hold changes of the job that the shared database lacks: no slip
/// goes out meanwhile. The changes are those that a `JobWrite` made.
class WorkDatabase : public common::LocalDatabase {
public:
    explicit WorkDatabase(db::MakingWatch* making = nullptr) : LocalDatabase{work_database, making} {}

    bool is_unregistered() const { return unregistered_; }
    /// The tables hold the job as the shared database has it: just loaded from there, or registered into it.
    void report_registered() {
        unregistered_ = false;
        unread_stamps_.clear();
    }
    /// The tables hold what the shared database may lack, and the job's next registration stores.
    void report_unregistered() { unregistered_ = true; }
    /// The tables hold a stamp whose commit's answer was lost. Stored after all, its rows are of `version`.
    void report_lost_stamp(const db::Value& version) {
        unregistered_ = true;
        report_unread_stamps({&version, 1});
    }
    /// Stamps of this PC whose versions no read of the job took up, as a print broke off: rows of these versions are
    /// this PC's own, and the job's next registration or print tells them from another PC's change.
    void report_unread_stamps(std::span<const db::Value> versions) {
        for (const db::Value& version : versions) {
            if (std::ranges::find(unread_stamps_, version) == unread_stamps_.end()) unread_stamps_.push_back(version);
        }
    }
    const std::vector<db::Value>& unread_stamps() const { return unread_stamps_; }

private:
    friend class JobWrite;

    bool unregistered_ = false;
    std::vector<db::Value> unread_stamps_;
    /// The outermost write of the job that is open, if any.
    class JobWrite* open_write_ = nullptr;
};

/// A write of the job's work tables, which is one transaction. What its statements change makes the job unregistered
/// once the outermost write commits, and nothing does when they changed no row. Rows written through `tx` itself are
/// no change of the job: copies taken out for editing, lines handed back from there, stamps that the shared database
/// takes as well.
class JobWrite {
public:
    explicit JobWrite(WorkDatabase& local);
    ~JobWrite();

    /// Returns the number of rows changed.
    int run(const QString& sql, const db::Values& parameters = {});
    void insert(const QString& table, const db::Values& values);
    int update(const QString& table, const db::Values& values, const db::Values& key);
    void commit();

    db::Transaction tx;

private:
    WorkDatabase& local_;
    JobWrite* outer_;
    int changed_ = 0;
};

/// Creates what is missing. Call it outside a transaction.
void ensure_work_tables(db::Connection& local);

/// All but the two copies of masters.
void empty_work_tables(JobWrite& write);

/// Where a budget row keeps one stage of its work period.
struct StageColumns {
    QString name;     ///< KOUTEI_0n
    QString start;    ///< S_DATE_0n
    QString end;      ///< E_DATE_0n
    QString amount;   ///< KIN_DEKI_0n, the progress payment
    QString percent;  ///< KINSATEI_0n, of the order amount
    QString code;     ///< KOUKI_0n, which travels with the stage but is never filled in
};
/// The order's stages, the first first.
const std::array<StageColumns, stages_per_order>& stage_columns();
/// The two dates of the whole work period, then the dates, texts and amounts of each stage.
const QStringList& work_period_columns();

/// Of a budget row or a line.
OrderKey order_key_of(const db::Row& row);
/// For `Transaction::update`.
db::Values key_values(const OrderKey& key);

/// From a row of a work table or of the shared table.
OrderLine line_of(const db::Row& row);
db::Values line_values(const OrderLine& line);
/// `counter` becomes its `CNT`.
void insert_line(db::Transaction& tx, const QString& table, const OrderLine& line, int counter);
void insert_line(JobWrite& write, const QString& table, const OrderLine& line, int counter);
/// A line of the shared table into the job's: its empty texts are none, and its planned date `Y_DATE` is kept as
/// `H_DATE2`.
void insert_registered_line(JobWrite& write, const OrderLine& line, QDate planned, int counter);

}  // namespace ordering
