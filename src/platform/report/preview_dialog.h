#pragma once

#include <functional>
#include <map>

#include "platform/report/output.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/label.h"

namespace report {

class PageView;

/// The preview. Every button names its key; the arrow keys scroll.
class PreviewDialog : public ui::Dialog {
public:
    PreviewDialog(Document document, Zoom zoom);

    /// Shows a preview that does not block the window in front, and that ends with it at the latest.
    static PreviewDialog* open_beside(Document document, Zoom zoom);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ui::Button* button(const QString& name, const QString& caption, Qt::Key key, std::function<void()> action);
    void show_position();

    Document document_;
    PageView* view_;
    ui::Label* page_label_ = new ui::Label{"page_number"};
    ui::Label* zoom_label_ = new ui::Label{"zoom"};
    std::map<int, ui::Button*> buttons_by_key_;
};

}  // namespace report
