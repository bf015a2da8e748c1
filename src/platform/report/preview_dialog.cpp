#include "platform/report/preview_dialog.h"

#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

#include "platform/report/page_view.h"
#include "platform/ui/layout.h"

namespace report {
namespace {

constexpr double zoom_step = 1.25;

}  // namespace

PreviewDialog::PreviewDialog(Document document, Zoom zoom)
    : Dialog{"report_preview", "印刷プレビュー - " + document.name},
      document_{std::move(document)},
      view_{new PageView{document_, zoom}} {
    using ui::layout::Column, ui::layout::Grow, ui::layout::Row, ui::layout::stretch;
    const auto turn = [this](int pages) { return [=, this] { view_->show_page(view_->page_index() + pages); }; };
    auto* bar = new QWidget;
    Row{
        button("first_page", "先頭\nHome", Qt::Key_Home, turn(-view_->page_count())),
        button("previous_page", "前頁\nPgUp", Qt::Key_PageUp, turn(-1)),
        page_label_,
        button("next_page", "次頁\nPgDn", Qt::Key_PageDown, turn(1)),
        button("last_page", "最終\nEnd", Qt::Key_End, turn(view_->page_count())),
        stretch,
        button("zoom_out", "縮小\n－", Qt::Key_Minus, [this] { view_->zoom_by(1 / zoom_step); }),
        zoom_label_,
        button("zoom_in", "拡大\n＋", Qt::Key_Plus, [this] { view_->zoom_by(zoom_step); }),
        button("whole_page", "頁全体\nF5", Qt::Key_F5, [this] { view_->fit(Zoom::whole_page); }),
        button("page_width", "頁の幅\nF6", Qt::Key_F6, [this] { view_->fit(Zoom::page_width); }),
        stretch,
        button("save_pdf", "PDF保存\nF10", Qt::Key_F10, [this] { export_pdf(document_); }),
        button("print", "印　刷\nF11", Qt::Key_F11, [this] { print_with_dialog(document_); }),
        button("close", "閉じる\nEsc", Qt::Key_Escape, [this] { close(); }),
    }
        .fill(bar, 6);
    Column{bar, Grow{view_}}.spacing(0).fill(this, 0);
    for (ui::Label* label : {page_label_, zoom_label_}) label->setAlignment(Qt::AlignCenter);
    page_label_->setMinimumWidth(90);
    zoom_label_->setMinimumWidth(44);

    on_key += [this](ui::Key& key) {
        const auto found = buttons_by_key_.find(key.code());
        if (found == buttons_by_key_.end()) return;
        key.consume();
        found->second->click();
    };
    view_->setObjectName("page_view");
    view_->on_change = [this] { show_position(); };
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(screen()->availableSize());  // where no window manager maximises
    setWindowState(Qt::WindowMaximized);
    show_position();
}

PreviewDialog* PreviewDialog::open_beside(Document document, Zoom zoom) {
    QWidget* owner = ui::front_window();
    auto* preview = new PreviewDialog{std::move(document), zoom};
    preview->setWindowModality(Qt::NonModal);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (owner) {
        preview->create();
        preview->windowHandle()->setTransientParent(owner->windowHandle());
        connect(owner, &QObject::destroyed, preview, [preview] { delete preview; });
    }
    preview->open();
    return preview;
}

void PreviewDialog::closeEvent(QCloseEvent* event) {
    isModal() ? Dialog::closeEvent(event) : event->accept();
}

ui::Button* PreviewDialog::button(const QString& name, const QString& caption, Qt::Key key,
                                  std::function<void()> action) {
    return buttons_by_key_[key] = new ui::ToolButton{name, caption, std::move(action)};
}

void PreviewDialog::show_position() {
    const int number = view_->page_index() + 1;
    page_label_->set_text(QString{"%1 / %2 頁"}.arg(number).arg(view_->page_count()));
    zoom_label_->set_text(QString::number(qRound(view_->scale() * 100)) + '%');
    for (const int key : {Qt::Key_Home, Qt::Key_PageUp}) buttons_by_key_[key]->setEnabled(number > 1);
    for (const int key : {Qt::Key_End, Qt::Key_PageDown})
        buttons_by_key_[key]->setEnabled(number < view_->page_count());
}

}  // namespace report
