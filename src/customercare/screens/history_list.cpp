#include "customercare/screens/history_list.h"

#include <QFrame>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/ui/colors.h"
#include "platform/ui/layout.h"

namespace customercare {
namespace {

using namespace ui::layout;

constexpr QColor card_color{255, 255, 210};
constexpr QColor current_card_color{255, 240, 150};

const struct {
    const char* field;
    int width;
} shown[] = {{"T_NO", 116}, {"S_DATE1", 72}, {"BIKOU1", 0}, {"摘要", 116}, {"E_DATE1", 72}, {"BIKOU2", 0}};

}  // namespace

HistoryList::HistoryList(const QString& name, db::Dataset& history)
    : Panel{name}, DatasetView{history}, bar_{new QScrollBar{Qt::Vertical}} {
    std::vector<Item> frames;
    for (int place = 0; place < std::ssize(cards_); ++place) {
        cards_[place] = make_card(place);
        frames.emplace_back(cards_[place].frame);
    }
    Row{Grow{Column{frames}.spacing(2)}, bar_}.spacing(2).fill(this, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    bar_->setPageStep(static_cast<int>(cards_.size()));
    connect(bar_, &QScrollBar::valueChanged, this, [this] { show_cards(); });
    show_cards();
}

HistoryList::Card HistoryList::make_card(int place) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    std::vector<ui::Edit*> edits;
    for (const auto& [field, width] : shown) {
        auto* edit = new ui::Edit{QString{"%1_%2_%3"}.arg(objectName(), field).arg(place + 1),
                                  {.width = width, .read_only = true, .color = card_color}};
        edit->keeps_enter = edit->keeps_arrows = true;
        edit->on_enter += [=, this] { dataset().go_to(record_at(place)); };
        edit->on_key += [this](ui::Key& key) { step(key); };
        edit->on_double_click += [=, this] {
            if (dataset().go_to(record_at(place))) on_open();
        };
        edits.push_back(edit);
    }
    Table{{"受付", edits[0], edits[1], Grow{edits[2]}}, {"処理", edits[3], edits[4], edits[5]}}.spacing(2).fill(frame,
                                                                                                                2);
    return {frame, edits};
}

int HistoryList::record_at(int place) const {
    return bar_->value() + place + 1;
}

void HistoryList::step(ui::Key& key) {
    if (!key.is(Qt::Key_Up) && !key.is(Qt::Key_Down)) return;
    key.consume();
    key.is(Qt::Key_Up) ? dataset().previous() : dataset().next();
}

void HistoryList::wheelEvent(QWheelEvent* event) {
    bar_->triggerAction(event->angleDelta().y() > 0 ? QScrollBar::SliderSingleStepSub
                                                    : QScrollBar::SliderSingleStepAdd);
}

void HistoryList::dataset_changed(const db::DatasetChange&) {
    const int places = static_cast<int>(cards_.size());
    const int current = dataset().record_number();
    bar_->setMaximum(std::max(0, dataset().count() - places));
    bar_->setValue(std::clamp(bar_->value(), current - places, current - 1));
    show_cards();
}

void HistoryList::show_cards() {
    for (int place = 0; place < std::ssize(cards_); ++place) {
        const int number = record_at(place);
        const bool is_used = number <= dataset().count();
        for (int i = 0; i < std::ssize(shown); ++i) {
            ui::Edit& edit = *cards_[place].edits[i];
            edit.set_text(is_used ? dataset().record(number).display_text(shown[i].field) : QString{});
            edit.setCursorPosition(0);
            edit.set_color(number == dataset().record_number() ? current_card_color : card_color);
        }
    }
}

}  // namespace customercare
