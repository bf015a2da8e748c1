#pragma once

#include <QDate>
#include <QString>
#include <cmath>
#include <vector>

#include "sitesetup/sample/subjects.h"

namespace sitesetup::sample {

/// Something the company has estimated. Once contracted, it is also a job.
struct Project {
    int customer;
    QString name;
    double floor_area;
    std::vector<int> work_types;  ///< Empty for a whole house.
    QDate estimated;
    QString job;  ///< Empty, like the dates below, while there is no contract.
    QDate contracted;
    QDate start;
    QDate finish;

    bool is_house() const { return work_types.empty(); }
    bool has_started(QDate today) const { return start.isValid() && start <= today; }
    double ground_floor_area() const { return std::round(floor_area * 0.56); }
    double upper_floor_area() const { return std::round((floor_area - ground_floor_area()) * 10) / 10; }
};

/// Oldest first. Every kind of inspection falls due this month, two houses are being built, and one was signed today.
std::vector<Project> projects(QDate today);

/// In percent.
double tax_rate_on(const Books& books, QDate day);

}  // namespace sitesetup::sample
