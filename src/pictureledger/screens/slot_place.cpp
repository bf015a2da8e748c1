#include "pictureledger/screens/slot_place.h"

#include <QPainter>

#include "platform/text/date.h"
#include "platform/ui/colors.h"
#include "platform/ui/fonts.h"
#include "platform/ui/layout.h"

namespace pictureledger {

using namespace ui::layout;

SlotPlace::SlotPlace(int position)
    : Panel{QString{"Shape%1"}.arg(position + 4)},
      photo{new PhotoView{QString{"Image%1"}.arg(position), {281, 212}}},
      process_{new ui::Label{QString{"koutei_%1"}.arg(position), {}, ui::colors::navy}} {
    const std::array date_names{"kaisi_y%1", "kanryou_y%1", "kaisi_%1", "kanryou_%1"};
    for (int i = 0; i < std::ssize(dates_); ++i) {
        dates_[i] = new DateLabel{QString{date_names[i]}.arg(position), date_captions[i]};
    }
    for (int i = 0; i < std::ssize(texts_); ++i) {
        texts_[i] = new ui::Memo{QString{"Memo%1_%2"}.arg(position).arg(i + 1), {.read_only = true}};
        texts_[i]->document()->setDocumentMargin(1);
        texts_[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        texts_[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        ui::set_background(texts_[i], ui::colors::button_face);
    }
    process_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    photo->set_hint("ダブルクリックで写真を貼り付けます。 右クリックで　削除・切取・コピー・貼付　が出来ます。");
    setFont(ui::font(ui::gothic, 12));
    setFixedHeight(photo->height() + 6);

    Row{photo, Column{process_, dates_[0], dates_[1], dates_[2], dates_[3], "検査項目", Grow{texts_[0], 2}, "検査内容",
                      Grow{texts_[1], 2}, Grow{texts_[2], 3}}
                   .spacing(1)}
        .fill(this, 3);
    show_notes({}, {});
}

void SlotPlace::show_notes(const QString& process_name, const Notes& notes) {
    process_->set_text(process_name.isEmpty() ? "工程名" : process_name);
    for (int i = 0; i < std::ssize(dates_); ++i) {
        dates_[i]->show_date(text::format_date(notes.dates[i], "yyyy年m月d日"));
    }
    for (int i = 0; i < std::ssize(texts_); ++i) texts_[i]->set_text(notes.texts[i]);
}

void DateLabel::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    const QRect area = contentsRect();
    int column = 0;
    for (const char* caption : date_captions) column = std::max(column, fontMetrics().horizontalAdvance(caption));
    column += fontMetrics().horizontalAdvance(u'　') / 2;
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, caption_);
    painter.drawText(area.adjusted(column, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text().mid(caption_.size()));
}

void SlotPlace::set_selected(bool selected) {
    selected_ = selected;
    photo->set_selected(selected);
    update();
}

void SlotPlace::paintEvent(QPaintEvent*) {
    QPainter painter{this};
    painter.setPen(selected_ ? ui::colors::red : ui::colors::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace pictureledger
