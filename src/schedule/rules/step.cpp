#include "schedule/rules/step.h"

namespace schedule {
namespace {

void widen(Period& span, const Period& period) {
    if (period.start.isValid() && (!span.start.isValid() || period.start < span.start)) span.start = period.start;
    if (period.end.isValid() && (!span.end.isValid() || period.end > span.end)) span.end = period.end;
}

}  // namespace

void renumber(Steps& steps) {
    int counter = 0;
    for (Step& step : steps) step.counter = ++counter;
}

Period planned_span(const Steps& steps) {
    Period span;
    for (const Step& step : steps) widen(span, step.planned);
    return span;
}

Period whole_span(const Steps& steps) {
    Period span = planned_span(steps);
    for (const Step& step : steps) widen(span, step.actual);
    if (!span.end.isValid()) span.end = span.start;
    return span;
}

}  // namespace schedule
