#pragma once

#include <QApplication>
#include <QProgressBar>

namespace ui {

/// Shows the busy cursor while it lives.
class Busy {
public:
    Busy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy() { QApplication::restoreOverrideCursor(); }
};

/// Shows how far a long action is. It paints itself, so no key or click gets in meanwhile.
class ProgressBar : public QProgressBar {
public:
    explicit ProgressBar(const QString& name) {
        setObjectName(name);
        setTextVisible(false);
    }

    void set_progress(qsizetype done, qsizetype total) {
        setValue(total > 0 ? static_cast<int>(done * 100 / total) : 0);
    }
};

}  // namespace ui
