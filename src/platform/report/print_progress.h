#pragma once

#include <QElapsedTimer>
#include <QString>

#include "platform/report/painting.h"

namespace report {

/// Shows how far a print or a PDF file is, counting the pages painted, in a small window of its own over the window in
/// front. It appears only where the user would wait: at once for many pages, else as soon as the pages painted so far
/// foretell a wait; and it is gone when the print ends, however it ends.
class PrintProgress {
public:
    /// `caption` says what is being made, such as "「発注書」を印刷しています。".
    PrintProgress(const QString& caption, qsizetype pages);
    PrintProgress(const PrintProgress&) = delete;
    PrintProgress& operator=(const PrintProgress&) = delete;
    ~PrintProgress();

    /// What painting tells after each page.
    PageProgress counter();
    void count(qsizetype painted, qsizetype pages);

private:
    void appear();

    const QString caption_;
    QElapsedTimer started_;
    bool shown_ = false;
};

}  // namespace report
