#include "salesassist/rules/steps.h"

#include <algorithm>
#include <ranges>

#include "salesassist/rules/rank.h"

namespace salesassist {
namespace {

struct Promotion {
    int opening_steps;  ///< The first steps of a class, which earn nothing yet.
    int rank;
};

constexpr PerClass<Promotion> promotions{{{4, rank::c}, {1, rank::b}, {1, rank::a}, {0, rank::contracted}}};

bool is_done(const Step& step) {
    return step.done.isValid();
}

}  // namespace

bool has_dates(const Steps& steps) {
    return std::ranges::any_of(steps | std::views::join,
                               [](const Step& step) { return step.planned.isValid() || is_done(step); });
}

QDate last_done(const Steps& steps) {
    QDate last;
    for (const Step& step : steps | std::views::join) last = std::max(last, step.done);
    return last;
}

int percent_done(const std::vector<Step>& steps) {
    return steps.empty() ? 0 : static_cast<int>(100 * std::ranges::count_if(steps, is_done) / std::ssize(steps));
}

int promoted(int rank, const Steps& steps) {
    for (int step_class = 0; step_class < step_class_count; ++step_class) {
        const Promotion& promotion = promotions[step_class];
        if (std::ranges::any_of(steps[step_class] | std::views::drop(promotion.opening_steps), is_done)) {
            rank = std::max(rank, promotion.rank);
        }
    }
    return rank;
}

QString day_mark(int step_code) {
    const QString letter = QStringList{"C", "B", "A"}.value(step_code / 1000 - 1);
    return letter.isEmpty() ? letter : letter + QString::number(step_code % 1000);
}

QString neglect_sign(QDate last_done, QDate today) {
    constexpr qint64 most = 3;
    return QString{"▲"}.repeated(last_done.isValid() ? std::min(last_done.daysTo(today) / 10, most) : most);
}

}  // namespace salesassist
