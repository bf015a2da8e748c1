#include "sitesetup/upgrade_bar.h"

#include <QLocale>
#include <chrono>
#include <iostream>

#include "platform/system/terminal.h"

namespace sitesetup {
namespace {

QString step_text(const UpgradeStep& upgrade) {
    using Kind = db::Schema::Step::Kind;
    const db::Schema::Step& step = upgrade.step;
    switch (step.kind) {
        case Kind::generator: return "採番 " + step.name + " を作成";
        case Kind::table: return "表 " + step.name + " を作成";
        case Kind::columns: return "表 " + step.name + " に列を追加";
        case Kind::first_rows: return "表 " + step.name + " に最初の行を登録";
        case Kind::index:
            return QString{"索引 %1 を作成 (表 %2 の %3 行を読みます)"}.arg(
                step.name, step.table, QLocale{QLocale::Japanese}.toString(upgrade.rows));
    }
    return step.statement;
}

/// The steps before this one are done; once all are, `finished` fills it.
QString bar(const UpgradeStep& step, bool finished = false) {
    constexpr int width = 30;
    const int done = finished ? width : width * (step.number - 1) / step.count;
    return QString{"[%1%2] %3/%4 "}
        .arg(QString(done, '#'), QString(width - done, ' '))
        .arg(step.number)
        .arg(step.count);
}

}  // namespace

UpgradeBar::UpgradeBar() : on_terminal_{sys::output_is_terminal()} {
    if (!on_terminal_) return;
    clock_ = std::jthread{[this](const std::stop_token& stop) {
        std::unique_lock lock{writing_};
        while (!second_.wait_for(lock, stop, std::chrono::seconds{1}, [] { return false; }) && !stop.stop_requested()) {
            if (!line_.isEmpty()) std::cout << '\r' << line_.toStdString() << "  " << ++seconds_ << " 秒" << std::flush;
        }
    }};
}

UpgradeBar::~UpgradeBar() {
    clock_ = {};
    end_line();
}

void UpgradeBar::show(const UpgradeStep& step) {
    end_line();
    const std::scoped_lock lock{writing_};
    line_ = bar(step) + step_text(step);
    last_ = step;
    seconds_ = 0;
    std::cout << line_.toStdString() << (on_terminal_ ? "" : "\n") << std::flush;
}

void UpgradeBar::finish() {
    end_line();
    const std::scoped_lock lock{writing_};
    if (last_) std::cout << (bar(*last_, true) + "完了").toStdString() << '\n' << std::flush;
}

void UpgradeBar::end_line() {
    const std::scoped_lock lock{writing_};
    if (on_terminal_ && !line_.isEmpty()) std::cout << '\n';
    line_.clear();
}

}  // namespace sitesetup
