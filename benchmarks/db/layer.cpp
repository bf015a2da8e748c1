#include <ibase.h>

#include <algorithm>
#include <vector>

#include "harness.h"
#include "platform/db/descriptor.h"
#include "platform/db/status.h"
#include "platform/db/transaction.h"
#include "support/site.h"

namespace {

constexpr size_t row_count = 10'000;
constexpr int column_count = 36;
const QString table = "DAT_MITUMORI_M";
const QString select_sql = QString{"select first %1 * from %2"}.arg(row_count).arg(table);

/// The client library with nothing on top: a row is the bytes that it delivers, and is never converted.
class BareClient {
public:
    using RawRow = std::vector<qint64>;

    explicit BareClient(const QString& path) {
        QByteArray options{1, isc_dpb_version1};
        options.append(isc_dpb_lc_ctype).append(6).append("CP943C");
        options.append(isc_dpb_user_name).append(6).append("SYSDBA");
        check(isc_attach_database(status_, 0, path.toUtf8(), &database_, options.size(), options));
        begin();
        select_ = prepare(select_sql);
        insert_ = prepare("insert into " + table + " values (?" + QString{", ?"}.repeated(column_count - 1) + ')');
        check(isc_dsql_describe(status_, &select_, SQLDA_VERSION1, fields_.get()));
        if (fields_.get()->sqld != column_count) throw Failure{table + " has another number of columns"};
        lay_out_row();
        commit();
    }

    ~BareClient() { isc_detach_database(status_, &database_); }

    std::vector<RawRow> fetch() {
        std::vector<RawRow> rows;
        begin();
        check(isc_dsql_execute(status_, &transaction_, &select_, SQLDA_VERSION1, nullptr));
        while (isc_dsql_fetch(status_, &select_, SQLDA_VERSION1, fields_.get()) == 0) rows.push_back(row_);
        if (rows.size() != row_count) throw Failure{"too few rows in " + table};
        check(isc_dsql_free_statement(status_, &select_, DSQL_close));
        commit();
        return rows;
    }

    void insert(const std::vector<RawRow>& rows) {
        begin();
        for (const RawRow& row : rows) {
            std::ranges::copy(row, row_.begin());
            check(isc_dsql_execute(status_, &transaction_, &insert_, SQLDA_VERSION1, fields_.get()));
        }
        commit();
    }

private:
    void check(ISC_STATUS outcome) const {
        if (outcome != 0) throw status_.error();
    }
    void begin() { check(isc_start_transaction(status_, &transaction_, 1, &database_, 0, nullptr)); }
    void commit() { check(isc_commit_transaction(status_, &transaction_)); }

    isc_stmt_handle prepare(const QString& sql) {
        isc_stmt_handle statement{};
        check(isc_dsql_allocate_statement(status_, &database_, &statement));
        check(isc_dsql_prepare(status_, &transaction_, &statement, 0, sql.toUtf8(), SQL_DIALECT_V6, nullptr));
        return statement;
    }

    /// Each field has a word for its NULL flag, and then its data.
    void lay_out_row() {
        const auto words = [](const XSQLVAR& field) { return 2 + (field.sqllen + 1) / sizeof(qint64); };
        for (const XSQLVAR& field : fields_.fields()) row_.resize(row_.size() + words(field));
        qint64* next = row_.data();
        for (XSQLVAR& field : fields_.fields()) {
            field.sqlind = reinterpret_cast<ISC_SHORT*>(next);
            field.sqldata = reinterpret_cast<char*>(next + 1);
            next += words(field);
        }
    }

    db::Status status_;
    isc_db_handle database_{};
    isc_tr_handle transaction_{};
    isc_stmt_handle select_{};
    isc_stmt_handle insert_{};
    db::Descriptor fields_{column_count};
    RawRow row_;
};

/// The large site leaves many columns NULL, and those cost the layer nothing.
void fill_lines(db::Connection& shared) {
    shared.run(QString{R"(
        update %1 set NAME02 = '杉 特一等 105×105', NAME03 = '現場渡し', B_CD = 'B-' || CNT, S_NAME = '山田木材',
            KEISAN_1 = '3.64*2.73', KEISAN_2 = '3.64*2.73', PC_NAME = 'OFFICE-1', KIN_05 = 0, KIN_06 = 0,
            E_DATE01 = current_date - M_NO, E_DATE02 = current_date + CNT, E_DATE03 = current_date
        rows %2)"}
                   .arg(table)
                   .arg(row_count));
}

void compare_fetch(bench::Comparison& comparison) {
    test::Site site{test::Site::Contents::large};
    fill_lines(site.shared());
    BareClient bare{site.shared().address().path};
    comparison.run({.measured = [&] { site.shared().rows(select_sql); }, .floor = [&] { bare.fetch(); }});
}

void compare_insert(bench::Comparison& comparison) {
    test::Site site{test::Site::Contents::large};
    fill_lines(site.shared());
    std::vector<db::Values> lines;
    for (const db::Row& row : site.shared().rows(select_sql)) lines.push_back(row.values());
    BareClient bare{site.shared().address().path};
    const auto raw_lines = bare.fetch();

    const auto insert = [&] {
        db::Transaction tx{site.shared()};
        for (const db::Values& line : lines) tx.insert(table, line);
        tx.commit();
    };
    comparison.run({.measured = insert, .floor = [&] { bare.insert(raw_lines); }});
}

const bench::Case db_insert{"db_insert", 1.5, compare_insert};
const bench::Case db_fetch{"db_fetch", 1.5, compare_fetch};

}  // namespace
