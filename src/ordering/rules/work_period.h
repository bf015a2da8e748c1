#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <optional>

#include "ordering/rules/slips/order.h"

namespace ordering {

/// The percentages and amounts of an order's stages, as they stand in their boxes.
struct Progress {
    std::array<QString, stages_per_order> percent;
    std::array<QString, stages_per_order> amount;

    bool operator==(const Progress&) const = default;
};

/// What the boxes become when the percentage of a stage, counted from 0, has changed. A share is cut to thousands of
/// yen, and the stage that completes the hundred takes the rest and empties the later ones.
Progress follow_percentage(Progress boxes, int stage, double order_amount);

/// What the boxes show when the stages are called up from the lists of the whole job: each percentage in turn works
/// out its amount from the order amount of the day.
Progress reopened(Progress boxes, double order_amount);

/// A figure of a stage, counted from 0, that the stages would not show as typed once they are called up again.
struct ProgressMismatch {
    int stage = 0;
    bool of_amount = false;  ///< else of the percentage
    QString why;
};
/// An amount beside a percentage is what the percentage gives, an emptied one too, and a stage after the one that
/// completes the hundred is empty.
std::optional<ProgressMismatch> progress_mismatch(const Progress& typed, double order_amount);

/// The months of the order schedule, from that of the job's start.
struct ChartPeriod {
    QDate first_day;
    int months = 0;

    /// In pixels.
    int day_width() const;
};

/// Nothing for more than twelve calendar months.
std::optional<ChartPeriod> chart_period(QDate start, QDate completion);

/// "基礎 4/25～5/3". A stage without an end lasts one day.
QString stage_caption(const Stage& stage);

}  // namespace ordering
