#include "harness.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/report/document.h"
#include "platform/report/recorder.h"
#include "platform/system/memory.h"
#include "platform/text/failure.h"
#include "support/application.h"

namespace bench {
namespace {

/// The expectations of the test driver that have failed so far. Outside a test, GoogleTest keeps them apart.
int failed_expectations() {
    const testing::TestResult& result = testing::UnitTest::GetInstance()->ad_hoc_test_result();
    int failed = 0;
    for (int i = 0; i < result.total_part_count(); ++i) failed += result.GetTestPartResult(i).failed() ? 1 : 0;
    return failed;
}

/// The seconds that this thread has waited so far, ready to run, for a processor that others held, as the system counts
/// them; 0 where it does not.
double seconds_waited_for_processor() {
    QFile counts{"/proc/thread-self/schedstat"};  // time run, time waited to run, and turns, in nanoseconds
    if (!counts.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = counts.readAll().split(' ');
    return fields.size() < 2 ? 0 : fields[1].toDouble() / 1e9;
}

/// A round's time, less what it waited for a processor: on a busy machine that is most of what a round loses, and on
/// a quiet one it waits for none. What it waits for the disk or the display still counts.
double seconds_of(const std::function<void()>& before, const std::function<void()>& timed) {
    if (before) before();
    // The waits are read inside the timed span: a wait between a read and the clock would be left out of a span that
    // never held it, and a round of a few milliseconds that met one came out at less than no time.
    const auto start = std::chrono::steady_clock::now();
    const double waited_before = seconds_waited_for_processor();
    timed();
    const double waited = seconds_waited_for_processor() - waited_before;
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>{end - start}.count() - waited;
}

/// Prints "name time floor ratio spread limit ok|over rounds": each side's median round, the median of the rounds' own
/// ratios, each round's time over the floor run just before it, and the spread of the middle half of those ratios.
class Verdicts : public benchmark::BenchmarkReporter {
public:
    bool all_ok() const { return all_ok_; }

    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) all_ok_ = report(run) && all_ok_;
        std::fflush(stdout);
    }

private:
    static bool report(const Run& run) {
        const char* name = run.run_name.function_name.c_str();
        if (run.error_occurred) {
            std::printf("%-24s failed: %s\n", name, run.error_message.c_str());
            return false;
        }
        const double time = run.counters.at("time");
        const double floor = run.counters.at("floor");
        const double limit = run.counters.at("limit");
        const double ratio = run.counters.at("ratio");
        const double lower = run.counters.at("lower");
        const double upper = run.counters.at("upper");
        // Shown to the hundredth above it, which decides: a ratio of 1.503 is over a limit of 1.50, and reads 1.51.
        const double shown = std::ceil(ratio * 100) / 100;
        const bool ok = shown <= limit;
        std::printf("%-24s %10.3fms %10.3fms %6.2f %5.2f-%-5.2f %6.2f %-4s %4.0f\n", name, time * 1000, floor * 1000,
                    shown, lower, upper, limit, ok ? "ok" : "over", run.counters.at("rounds").value);
        return ok;
    }

    bool all_ok_ = true;
};

/// The value below which the share `part` of the values lie, between the two nearest where it falls between them:
/// 0.5 is the median.
double quantile(std::vector<double> values, double part) {
    std::sort(values.begin(), values.end());
    const double place = part * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(place);
    if (below + 1 >= values.size()) return values.back();
    return values[below] + (values[below + 1] - values[below]) * (place - static_cast<double>(below));
}

/// Whether the limit lies among the ratios about their median that hold the median of all such rounds 19 times in 20:
/// then more rounds may move the median to the other side of it.
bool in_doubt(std::vector<double> ratios, double limit) {
    std::sort(ratios.begin(), ratios.end());
    const double count = static_cast<double>(ratios.size());
    const double reach = 0.98 * std::sqrt(count);
    const auto low = static_cast<std::size_t>(std::max(0.0, std::floor(count / 2 - reach)));
    const auto high = static_cast<std::size_t>(std::min(count - 1, std::ceil(count / 2 + reach) - 1));
    return ratios[low] <= limit && limit <= ratios[high];
}

}  // namespace

void Comparison::run(const Sides& sides) {
    // A case's rounds are the least it runs. Rounds of a few milliseconds run on until each side has been timed for a
    // while, so that a round that met a busy moment is one among many; and rounds whose ratios leave it in doubt which
    // side of the limit their median lies on run on for up to two minutes, as a busy disk spreads the rounds of a case
    // that writes. A round's setup counts towards no side.
    constexpr double timed_enough = 2;
    constexpr double long_enough = 30;
    constexpr double doubt_long_enough = 120;
    constexpr int most_rounds = 201;
    std::vector<double> times;
    std::vector<double> floors;
    std::vector<double> ratios;
    double timed_floor = 0;
    double timed_measured = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto enough = [&] {
        if (std::ssize(times) < rounds_) return false;
        if (std::ssize(times) >= most_rounds) return true;
        const double running = std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count();
        if (std::min(timed_floor, timed_measured) < timed_enough && running < long_enough) return false;
        return !in_doubt(ratios, limit_) || running >= doubt_long_enough;
    };
    for ([[maybe_unused]] const auto round : state_) {
        while (!enough()) {
            floors.push_back(seconds_of(sides.before_floor, sides.floor) * sides.floor_factor);
            times.push_back(seconds_of(sides.before_measured, sides.measured));
            ratios.push_back(times.back() / floors.back());
            timed_floor += floors.back();
            timed_measured += times.back();
        }
    }
    if (times.empty()) return;
    state_.counters = {{"time", quantile(times, 0.5)},
                       {"floor", quantile(floors, 0.5)},
                       {"ratio", quantile(ratios, 0.5)},
                       {"lower", quantile(ratios, 0.25)},
                       {"upper", quantile(ratios, 0.75)},
                       {"limit", limit_},
                       {"rounds", static_cast<double>(times.size())}};
}

double status_megabytes(const char* name) {
    QFile status{"/proc/self/status"};
    if (!status.open(QIODevice::ReadOnly)) throw std::runtime_error{"no /proc/self/status"};
    const QByteArray wanted = QByteArray{name} + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(wanted)) return line.mid(wanted.size()).trimmed().split(' ').at(0).toDouble() / 1024;
    }
    throw std::runtime_error{std::string{"no "} + name};
}

void reset_peak() {
    QFile clear{"/proc/self/clear_refs"};
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) throw std::runtime_error{"cannot reset the peak"};
}

void require_memory_back(const char* name, const std::function<QString()>& make) {
    // At rest, too, the program holds no more than it has not handed back: what it freed before does not count.
    sys::return_free_memory();
    const double at_rest = status_megabytes("VmRSS");
    reset_peak();
    const QString made = make();
    QTest::qWait(1'500);  // the program hands back what it freed a moment after the action
    const double peak = status_megabytes("VmHWM");
    const double after = status_megabytes("VmRSS");
    std::fprintf(stderr, "%s: %s; %.0f MB at rest, %.0f MB at the peak, %.0f MB after\n", name, qPrintable(made),
                 at_rest, peak, after);
    if (peak > 250) throw std::runtime_error{std::string{name} + " took more than 250 MB"};
    if (after - at_rest > 20) throw std::runtime_error{std::string{name} + " kept its memory"};
}

void require_memory_back(const char* name, report::Recorder& printer, const std::function<void()>& print) {
    require_memory_back(name, [&] {
        print();
        const qsizetype pages = printer.last().pages.size();
        printer.jobs.clear();
        return QString{"%1 pages"}.arg(pages);
    });
}

void put_together(const report::Document& printed) {
    report::Document again{printed.name, printed.paper};
    for (const report::Page& page : printed.pages)
        again.pages.push_back({std::vector<report::Item>{page.items.begin(), page.items.end()}});
    keep(again);
}

// Far fewer than a paper holds before it files its pages, so that each of these is a page that it held.
constexpr size_t sheet_pages_taken = 64;

SheetsAgain::SheetsAgain(const report::Document& printed)
    : name_{printed.name},
      paper_{printed.paper},
      first_pages_(printed.pages.begin(), printed.pages.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                      printed.pages.size(), sheet_pages_taken))),
      pages_{printed.pages.size()} {}

void SheetsAgain::put_together() const {
    report::Document again{name_, paper_};
    for (size_t page = 0; page < pages_; ++page) again.pages.push_back(first_pages_[page % first_pages_.size()]);
    keep(again);
}

Case::Case(const char* name, double limit, std::function<void(Comparison&)> body, int rounds) {
    const auto run = [limit, rounds, body = std::move(body)](benchmark::State& state) {
        try {
            // A time is worth nothing when the command did not do its work, e.g. showed an error for its message.
            const int failed_before = failed_expectations();
            Comparison comparison{state, limit, rounds};
            body(comparison);
            if (state.counters.empty()) state.SkipWithError("the case compared nothing");
            if (failed_expectations() > failed_before) state.SkipWithError("an expectation of the case failed");
        } catch (const Failure& failure) {
            // What the database or the system said, for whoever looks into the case.
            const QString details = failure.details().isEmpty() ? QString{} : "\n" + failure.details();
            state.SkipWithError(qPrintable(failure.message() + details));
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
        }
    };
    // One pass of the library's own loop, in which the comparison runs its rounds.
    benchmark::RegisterBenchmark(name, run)->Iterations(1);
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto application = test::make_application(argc, argv);

    bench::Verdicts verdicts;
    const bool any_ran = benchmark::RunSpecifiedBenchmarks(&verdicts) > 0;
    return any_ran && verdicts.all_ok() ? EXIT_SUCCESS : EXIT_FAILURE;
}
