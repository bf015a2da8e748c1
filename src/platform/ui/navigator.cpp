#include "platform/ui/navigator.h"

#include <QStyle>

#include "platform/ui/layout.h"

namespace ui {
namespace {

using Step = Navigator::Step;

struct Face {
    Step step;
    const char* name;
    const char* hint;
    QStyle::StandardPixmap icon;
};

constexpr Face faces[] = {
    {Step::first, "_first", "の最初のレコード", QStyle::SP_MediaSkipBackward},
    {Step::previous, "_previous", "の前のレコード", QStyle::SP_MediaSeekBackward},
    {Step::next, "_next", "の次のレコード", QStyle::SP_MediaSeekForward},
    {Step::last, "_last", "の最後のレコード", QStyle::SP_MediaSkipForward},
};

constexpr int button_width = 28;

}  // namespace

Navigator::Navigator(const QString& name, db::Dataset& dataset, const QString& subject)
    : Control{this, name}, DatasetView{dataset} {
    for (const Face& face : faces) {
        auto* button = new ToolButton{name + face.name,
                                      {},
                                      [this, &face] { take(face.step); },
                                      subject.isEmpty() ? QString{} : subject + face.hint};
        button->setIcon(style()->standardIcon(face.icon));
        button->setFixedWidth(button_width);
        buttons_[static_cast<int>(face.step)] = button;
    }
    layout::Row{std::vector<layout::Item>{buttons_.begin(), buttons_.end()}}.spacing(0).fill(this, 0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    enable_buttons();
}

void Navigator::enable_buttons() {
    for (const Step step : {Step::first, Step::previous}) button(step)->setEnabled(!dataset().at_begin());
    for (const Step step : {Step::next, Step::last}) button(step)->setEnabled(!dataset().at_end());
}

void Navigator::take(Step step) {
    before_move();
    switch (step) {
        case Step::first: dataset().first(); break;
        case Step::previous: dataset().previous(); break;
        case Step::next: dataset().next(); break;
        case Step::last: dataset().last(); break;
    }
    after_move();
}

}  // namespace ui
