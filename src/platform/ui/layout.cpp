#include "platform/ui/layout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>

namespace ui::layout {
namespace {

constexpr int gap = 6;

bool has_fixed_width(const QWidget* widget) {
    return widget->minimumWidth() == widget->maximumWidth();
}

}  // namespace

Item::Item(const QString& caption) {
    auto* label = new QLabel{caption};
    label->setTextFormat(Qt::PlainText);
    widget_ = label;
}

void Item::fill(QWidget* parent, int margin) const {
    QLayout* layout = layout_ ? layout_ : box(QBoxLayout::TopToBottom, {*this});
    layout->setContentsMargins(margin, margin, margin, margin);
    parent->setLayout(layout);
}

QLayout* Item::box(QBoxLayout::Direction direction, const std::vector<Item>& items) const {
    auto* box = new QBoxLayout{direction};
    box->setSpacing(gap);
    for (const Item& item : items) {
        if (item.widget_) {
            box->addWidget(item.widget_, item.growth_, item.alignment_);
        } else if (item.layout_) {
            box->addLayout(item.layout_, item.growth_);
            box->setAlignment(item.layout_, item.alignment_);
        } else if (item.growth_ > 0) {
            box->addStretch(item.growth_);
        } else {
            box->addSpacing(item.space_);
        }
    }
    return box;
}

QWidget* Item::as_widget(int margin) const {
    if (widget_) return widget_;
    auto* holder = new QWidget;
    fill(holder, margin);
    return holder;
}

Item Box::spacing(int pixels) const {
    layout_->setSpacing(pixels);
    return *this;
}

Row::Row(const std::vector<Item>& items) {
    layout_ = box(QBoxLayout::LeftToRight, items);
}

Column::Column(const std::vector<Item>& items) {
    layout_ = box(QBoxLayout::TopToBottom, items);
}

Table::Table(std::initializer_list<std::initializer_list<Item>> lines)
    : Table{std::vector<Line>(lines.begin(), lines.end())} {}

Table::Table(const std::vector<Line>& lines) {
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(gap);
    grid->setVerticalSpacing(4);
    for (int row = 0; row < std::ssize(lines); ++row) {
        int column = 0;
        for (const Item& cell : lines[row]) {
            if (cell.widget_) {
                const bool keeps_left = !cell.alignment_ && has_fixed_width(cell.widget_);
                grid->addWidget(cell.widget_, row, column, 1, cell.span_, keeps_left ? Qt::AlignLeft : cell.alignment_);
            } else if (cell.layout_) {
                grid->addLayout(cell.layout_, row, column, 1, cell.span_, cell.alignment_);
            } else if (cell.space_ > 0) {
                grid->setColumnMinimumWidth(column, cell.space_);
            }
            if (cell.growth_ > 0) grid->setColumnStretch(column + cell.span_ - 1, cell.growth_);
            column += cell.span_;
        }
    }
    layout_ = grid;
}

Group::Group(const QString& title, const Item& contents) {
    widget_ = new QGroupBox{title};
    contents.fill(widget_, gap);
}

Scroll::Scroll(const Item& contents) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(contents.as_widget(0));
    widget_ = area;
}

Split::Split(Qt::Orientation orientation, std::initializer_list<Item> parts) {
    auto* splitter = new QSplitter{orientation};
    splitter->setChildrenCollapsible(false);
    for (const Item& part : parts) {
        splitter->addWidget(part.as_widget(0));
        splitter->setStretchFactor(splitter->count() - 1, part.growth_);
    }
    widget_ = splitter;
}

}  // namespace ui::layout
