#pragma once

#include <QBoxLayout>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

// Screens are written as nested rows and columns:
//
//     Column{
//         Row{"CD", code_, "科目名", name_, stretch},
//         Group{"一覧", list_},
//     }.fill(this);
//
// Controls are made without a parent and get one here. Their order here is the tab order.

namespace ui::layout {

/// Takes the room that is left over.
inline constexpr struct Stretch {
} stretch;

struct Space {
    int pixels = 0;
};

/// An empty cell of a table.
inline constexpr Space none;

/// One thing in a row, column or table: a widget, a caption, a space, or a nested layout.
class Item {
public:
    Item(QWidget* widget) : widget_{widget} {}
    Item(const QString& caption);
    Item(const char* caption) : Item{QString{caption}} {}
    Item(Stretch) : growth_{1} {}
    Item(Space space) : space_{space.pixels} {}

    /// Becomes the contents of `parent`.
    void fill(QWidget* parent, int margin = 8) const;

protected:
    Item() = default;

    QLayout* box(QBoxLayout::Direction direction, const std::vector<Item>& items) const;
    QWidget* as_widget(int margin) const;

    QWidget* widget_ = nullptr;
    QLayout* layout_ = nullptr;
    int space_ = 0;
    int growth_ = 0;
    int span_ = 1;
    Qt::Alignment alignment_;

    friend class Table;
    friend struct Split;
    friend struct Scroll;
};

/// What rows, columns and tables share.
struct Box : Item {
    /// The gap between its items, 6 pixels unless set.
    Item spacing(int pixels) const;
};

struct Row : Box {
    Row(std::initializer_list<Item> items) : Row{std::vector<Item>{items}} {}
    explicit Row(const std::vector<Item>& items);
};

struct Column : Box {
    Column(std::initializer_list<Item> items) : Column{std::vector<Item>{items}} {}
    explicit Column(const std::vector<Item>& items);
};

/// Rows whose cells line up: `Table{{"氏名", name_, "電話", phone_}, {"住所", Span{3, address_}}}`.
class Table : public Box {
public:
    using Line = std::vector<Item>;
    Table(std::initializer_list<std::initializer_list<Item>> lines);
    explicit Table(const std::vector<Line>& lines);
};

/// A table cell over several columns.
struct Span : Item {
    Span(int columns, const Item& item) : Item{item} { span_ = columns; }
};

/// Takes a share of the spare room of its row or column, or for its column of a table.
struct Grow : Item {
    Grow(const Item& item, int share = 1) : Item{item} { growth_ = share; }
};

/// Sits at one side of its place, at its natural size.
struct Aligned : Item {
    Aligned(Qt::Alignment alignment, const Item& item) : Item{item} { alignment_ = alignment; }
};

/// A frame with a title.
struct Group : Item {
    Group(const QString& title, const Item& contents);
};

/// Scrolls when the window is too small for it.
struct Scroll : Item {
    explicit Scroll(const Item& contents);
};

/// Parts with a divider that the user can drag; `Grow` gives their shares.
struct Split : Item {
    Split(Qt::Orientation orientation, std::initializer_list<Item> parts);
};

}  // namespace ui::layout
