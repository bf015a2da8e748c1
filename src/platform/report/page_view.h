#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <functional>
#include <optional>

#include "platform/report/output.h"

namespace report {

/// One page of a document at a time, on a grey desk.
class PageView : public QAbstractScrollArea {
public:
    PageView(const Document& document, Zoom zoom);

    int page_index() const { return page_index_; }
    int page_count() const { return static_cast<int>(document_.pages.size()); }
    double scale() const { return scale_; }

    /// Stops at the first and the last page.
    void show_page(int index);
    /// Keeps fitting while the window is resized.
    void fit(Zoom zoom);
    void zoom_by(double factor);

    std::function<void()> on_change;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QSize page_size() const;
    void refresh();
    void render_page();

    const Document& document_;
    int page_index_ = 0;
    std::optional<Zoom> fit_;
    double scale_ = 1;
    QImage image_;  ///< the page as shown; null when it has to be painted anew
    QString problem_;
};

}  // namespace report
