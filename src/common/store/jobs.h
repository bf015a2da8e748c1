#pragma once

#include <vector>

#include "common/rules/fiscal_year.h"
#include "platform/db/query.h"

namespace common {

/// A construction job.
struct Job {
    int CNT = 0;
    QString K_NO;
    QString K_NAME1, K_NAME2;
    QString K_BIKOU1;  ///< The short name.
    QString K_BASYO1, K_BASYO2;
    int T_CD_1 = 0;  ///< The customer.
    QString T_NAME01;
    int M_NO = 0;      ///< The estimate.
    QString KUBUN_11;  ///< The office.
    int TANTOU_CD1 = 0, TANTOU_CD2 = 0, TANTOU_CD3 = 0, TANTOU_CD4 = 0;
    QString TANTOU_NAME01, TANTOU_NAME02, TANTOU_NAME03, TANTOU_NAME04;
    double ZEI_RITU = 0, KIN_02 = 0, KIN_03 = 0, KIN_04 = 0, KIN_05 = 0, TAX_02 = 0;
    double MENSEKI = 0, MEN_1F = 0, MEN_2F = 0, MEN_3F = 0;
    QDate X_date01, X_date02, X_date03, X_date04, X_date05, X_date06, X_date07, X_date09, X_date10;
};

/// From a row of `DAT_KOUJI`.
Job job_of(const db::Row& row);

/// Adds the columns that the job search needs to an older database.
void upgrade_jobs(db::Connection& shared);

/// The jobs of exactly this number: nothing keeps two from having the same.
std::vector<Job> jobs_numbered(db::Connection& shared, const QString& number);

enum class Completion { any, completed, unfinished, unpaid_by_customer };
enum class Payment { any, completed, open };

struct JobSearch {
    int year = 0;  ///< 0 for any.
    int closing_month = 3;
    bool later_years_too = true;
    QString number;
    bool number_from_start = false;
    int customer_code = 0;
    QString customer_name;  ///< Counts only without a code.
    QString name;
    Completion completion = Completion::any;
    Payment payment = Payment::any;
};

db::Query job_query(const JobSearch& search);

}  // namespace common
