#include "harness.h"

#include <benchmark/benchmark.h>
#include <gtest/gtest.h>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/report/document.h"
#include "platform/report/recorder.h"
#include "platform/system/memory.h"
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

double seconds_of(const std::function<void()>& before, const std::function<void()>& timed) {
    if (before) before();
    const auto start = std::chrono::steady_clock::now();
    timed();
    return std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count();
}

/// Prints "name time floor ratio spread limit ok|over", the spread being the least and the most of the rounds' own
/// ratios, each round's time over the floor run just before it.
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
        const double least = run.counters.at("least");
        const double most = run.counters.at("most");
        const bool ok = time <= floor * limit;
        std::printf("%-24s %10.3fms %10.3fms %6.2f %5.2f-%-5.2f %6.2f %s\n", name, time * 1000, floor * 1000,
                    time / floor, least, most, limit, ok ? "ok" : "over");
        return ok;
    }

    bool all_ok_ = true;
};

/// The middle one of an odd count, the mean of the middle two of an even one.
double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

}  // namespace

void Comparison::run(const Sides& sides) {
    std::vector<double> times;
    std::vector<double> floors;
    std::vector<double> ratios;
    for ([[maybe_unused]] const auto round : state_) {
        floors.push_back(seconds_of(sides.before_floor, sides.floor) * sides.floor_factor);
        times.push_back(seconds_of(sides.before_measured, sides.measured));
        ratios.push_back(times.back() / floors.back());
    }
    if (times.empty()) return;
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    state_.counters = {
        {"time", median(times)}, {"floor", median(floors)}, {"limit", limit_}, {"least", *least}, {"most", *most}};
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

Case::Case(const char* name, double limit, std::function<void(Comparison&)> body, int rounds) {
    const auto run = [limit, body = std::move(body)](benchmark::State& state) {
        try {
            // A time is worth nothing when the command did not do its work, e.g. showed an error for its message.
            const int failed_before = failed_expectations();
            Comparison comparison{state, limit};
            body(comparison);
            if (state.counters.empty()) state.SkipWithError("the case compared nothing");
            if (failed_expectations() > failed_before) state.SkipWithError("an expectation of the case failed");
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
        }
    };
    benchmark::RegisterBenchmark(name, run)->Iterations(rounds);
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto application = test::make_application(argc, argv);

    bench::Verdicts verdicts;
    const bool any_ran = benchmark::RunSpecifiedBenchmarks(&verdicts) > 0;
    return any_ran && verdicts.all_ok() ? EXIT_SUCCESS : EXIT_FAILURE;
}
