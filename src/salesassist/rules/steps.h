#pragma once

#include <QDate>
#include <QStringList>
#include <array>
#include <vector>

// A negotiation goes through the steps of four classes: C, B, A and S, which are numbered 0 to 3 here.
namespace salesassist {

inline constexpr int step_class_count = 4;

struct Step {
    QString task;
    QString points;  ///< What to check.
    QString note;
    QDate planned;
    QDate done;
};

template <typename T>
using PerClass = std::array<T, step_class_count>;
using Steps = PerClass<std::vector<Step>>;

/// The codes of a class count on from here: 1001 is the first step of class C.
constexpr int code_base(int step_class) {
    return 1000 * (step_class + 1);
}

bool has_dates(const Steps& steps);
/// Invalid when nothing is done.
QDate last_done(const Steps& steps);
int percent_done(const std::vector<Step>& steps);

/// The rank that the done steps have earned, unless the present one is higher.
int promoted(int rank, const Steps& steps);

/// For the open board: 2003 is "B3". Class S has no mark.
QString day_mark(int step_code);
/// One "▲" for each ten days without a done step, up to three.
QString neglect_sign(QDate last_done, QDate today);

/// For a sales category that has none of its own.
const Steps& built_in_steps();
const PerClass<QStringList>& built_in_checklists();

}  // namespace salesassist
