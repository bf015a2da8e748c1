#pragma once

#include <benchmark/benchmark.h>
#include <QString>

#include <functional>
#include <vector>

#include "platform/report/document.h"

namespace report {
class Recorder;
}  // namespace report

// A case times a command against its floor, the least that the same work could cost:
//
//     const bench::Case order_load{"order_load", 3.0, [](bench::Comparison& comparison) {
//         test::Site site{test::Site::Contents::large};  // Nothing here is timed ...
//         comparison.run({.measured = [&] { ... }, .floor = [&] { ... }});  // ... but these two.
//     }};
namespace bench {

struct Sides {
    std::function<void()> measured;
    std::function<void()> floor;
    std::function<void()> before_measured;  ///< Untimed, before each round; may be left out.
    std::function<void()> before_floor;
    double floor_factor = 1;  ///< For a floor that does only a share of the measured work.
};

class Comparison {
public:
    Comparison(benchmark::State& state, double limit, int rounds) : state_{state}, limit_{limit}, rounds_{rounds} {}

    /// Runs the two sides in turn, a round of each, so that both meet the same machine, for at least the case's rounds,
    /// where rounds are short until each side has been timed for two seconds, and while the rounds leave in doubt which
    /// side of the limit their median lies on. The verdict is the median of the rounds' own ratios, each round's time
    /// over its floor: a busy moment slows both halves of the rounds that meet it, and moves no median far.
    void run(const Sides& sides);

private:
    benchmark::State& state_;
    double limit_;
    int rounds_;
};

/// Declares a case, which is over when the measured time is more than `limit` times the floor, in at least `rounds`
/// rounds. It fails by throwing.
/// `benchmarks/run` finds it by the words `bench::Case` and the name that follows them.
struct Case {
    Case(const char* name, double limit, std::function<void(Comparison&)> body, int rounds = 9);
};

/// Keeps a result that a floor makes only to have made it.
template <class Value>
void keep(Value&& value) {
    benchmark::DoNotOptimize(value);
}

/// Megabytes of a line of this process's status, such as "VmRSS", what is resident, or "VmHWM", the peak.
double status_megabytes(const char* name);
/// From here on, the peak is counted from what is resident now.
void reset_peak();

/// The memory of a paper as a user makes it: `make` makes it and lets it go, and returns what it was, for the line
/// printed. Fails above 250 MB at the peak, or when a moment later, once the program has handed back what it freed,
/// more than 20 MB stay over its size before.
void require_memory_back(const char* name, const std::function<QString()>& make);
/// The same of one paper that `print` sends to `printer`, which is emptied again.
void require_memory_back(const char* name, report::Recorder& printer, const std::function<void()>& print);

/// A document's pages made again from their items: what a paper needs beyond its reads, once its texts are set.
void put_together(const report::Document& printed);

/// A paper of sheets, made again as a print makes it: each page a copy of a printed one, which shares with it what
/// the sheets have in common, such as the frame and the items of a period, and the pages past the paper's first
/// megabytes written to a file of its own. A long paper is made from its first pages in turn, to its count of pages:
/// reading back the pages that it has filed would cost more than writing them, which no print does.
class SheetsAgain {
public:
    explicit SheetsAgain(const report::Document& printed);

    void put_together() const;

private:
    QString name_;
    report::Paper paper_;
    std::vector<report::Page> first_pages_;
    size_t pages_;
};

}  // namespace bench
