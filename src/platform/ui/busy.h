#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <algorithm>

#include "platform/ui/window.h"

namespace ui {

/// Shows the busy cursor while it lives.
class Busy {
public:
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

/// Shows how far a long action is. It paints itself, so no key or click gets in meanwhile. A thin strip, hidden until
/// an action shows it, whose room stays when it hides again: nothing around it moves.
class ProgressBar : public QProgressBar {
public:
    explicit ProgressBar(const QString& name) {
        setObjectName(name);
        setTextVisible(false);
        setFixedHeight(6);
        QSizePolicy keeps_room = sizePolicy();
        keeps_room.setRetainSizeWhenHidden(true);
        setSizePolicy(keeps_room);
        hide();
    }

    /// The value is the whole percent, but the bar is filled as far as the count goes, so that a long count moves it
    /// by each pixel and not by each percent. It repaints at most ten times a second: a repaint costs about a
    /// millisecond, as much as a few sheets of a paper. The end is always shown at once, also by a count past it.
    void set_progress(qsizetype done, qsizetype total) { advance(done, total, false); }
    /// The same, shown at once however soon after the last: for a step that the work may stand at a while, such as
    /// before a statement that sorts.
    void show_step(qsizetype done, qsizetype total) { advance(done, total, true); }
    /// Empty again, for the next action.
    void restart() {
        fill_ = 0;
        setValue(0);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter{this};
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        option.minimum = 0;
        option.maximum = fine_scale;
        option.progress = value() >= maximum() ? fine_scale : fill_;
        painter.drawControl(QStyle::CE_ProgressBar, option);
    }

private:
    friend class ShownProgress;

    static constexpr qint64 repaint_interval_ms = 100;
    static constexpr int fine_scale = 10000;

    void advance(qsizetype done, qsizetype total, bool at_once) {
        const qsizetype counted = total > 0 ? std::clamp<qsizetype>(done, 0, total) : 0;
        const int percent = total > 0 ? static_cast<int>(counted * 100 / total) : 0;
        const int fill = total > 0 ? static_cast<int>(counted * fine_scale / total) : 0;
        if (percent == value() && fill == fill_) return;
        fill_ = fill;
        const bool due =
            at_once || !repainted_.isValid() || repainted_.hasExpired(repaint_interval_ms) || percent >= maximum();
        if (due) {
            if (percent == value()) {
                repaint();
            } else {
                setValue(percent);
            }
            repainted_.start();
            return;
        }
        if (percent == value()) return update();
        // Without updates, setting the value only marks the bar to be painted when the events are next handled.
        setUpdatesEnabled(false);
        setValue(percent);
        setUpdatesEnabled(true);
    }

    int fill_ = 0;
    QElapsedTimer repainted_;
};

/// Shows a bar at its start, painted at once and its whole window on the screen, for as long as it lives, and hides it
/// again however the action ends. A bar that an action still running already shows stays for that action.
class ShownProgress {
public:
    explicit ShownProgress(ProgressBar& bar, bool wanted = true) : bar_{bar}, shows_{wanted && bar.isHidden()} {
        if (!shows_) return;
        bar_.restart();
        bar_.show();
        // The printer or file dialog that has just closed would stay on the screen over the moving bar: the window
        // would give back what the dialog covered only when the events are next handled, after the action.
        show_uncovered(*bar_.window());
        bar_.repainted_.start();
    }
    ShownProgress(const ShownProgress&) = delete;
    ShownProgress& operator=(const ShownProgress&) = delete;
    ~ShownProgress() {
        if (shows_) bar_.hide();
    }

private:
    ProgressBar& bar_;
    const bool shows_;
};

}  // namespace ui
