#include "platform/ui/navigator.h"

#include <QHash>
#include <QIcon>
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

/// A style makes its icons afresh at each request, each from several images, and a window can have many navigators.
/// The icons are kept with the style that made them, so that they go with it.
class StyleIcons : public QObject {
public:
    static QIcon of(QStyle* style, QStyle::StandardPixmap icon) {
        auto* icons = dynamic_cast<StyleIcons*>(style->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
        if (!icons) icons = new StyleIcons{style};
        auto kept = icons->icons_.find(icon);
        if (kept == icons->icons_.end()) kept = icons->icons_.insert(icon, style->standardIcon(icon));
        return *kept;
    }

private:
    static constexpr const char* name = "navigator_icons";

    explicit StyleIcons(QStyle* style) : QObject{style} { setObjectName(name); }

    QHash<QStyle::StandardPixmap, QIcon> icons_;
};

}  // namespace

Navigator::Navigator(const QString& name, db::Dataset& dataset, const QString& subject)
    : Control{this, name}, DatasetView{dataset} {
    for (const Face& face : faces) {
        auto* button = new ToolButton{name + face.name,
                                      {},
                                      [this, &face] { take(face.step); },
                                      subject.isEmpty() ? QString{} : subject + face.hint};
        button->setIcon(StyleIcons::of(style(), face.icon));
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
