#include "support/field_sweep_parts.h"

#include "common/screens/date_field.h"
#include "platform/text/kana.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/memo.h"
#include "platform/ui/pages.h"
#include "platform/ui/window.h"

namespace test {
namespace sweep {
namespace {

using namespace Qt::StringLiterals;

bool shown_in(const QWidget& widget, const QWidget& window) {
    return widget.isVisible() && widget.isVisibleTo(&window) && widget.window() == &window;
}

bool lies_in_grid(const QWidget& widget) {
    for (const QWidget* level = widget.parentWidget(); level; level = level->parentWidget()) {
        if (dynamic_cast<const ui::Grid*>(level)) return true;
    }
    return false;
}

/// A word after a number, such as 円 or 年, which is no caption of its own; nor is the dash of "[ ]～[ ]".
bool is_unit(const QString& text) {
    static const QStringList units{u"年"_s, u"月"_s, u"日"_s,   u"円"_s,   u"%"_s,    u"㎡"_s,   u"坪"_s,
                                   u"時"_s, u"分"_s, u"ヶ月"_s, u"ケ月"_s, u"か月"_s, u"カ月"_s, u"歳"_s,
                                   u"才"_s, u"件"_s, u"人"_s,   u"回"_s,   u"～"_s,   u"~"_s};
    return units.contains(folded_caption(text));
}

/// The date whose part a widget is, or whose own word it is, such as its 年 or the 日迄 after its day.
const common::DateField* date_of(const QWidget& widget) {
    for (const QWidget* level = widget.parentWidget(); level; level = level->parentWidget()) {
        if (const auto* date = dynamic_cast<const common::DateField*>(level)) return date;
    }
    return nullptr;
}

/// The labels beside a field, with no other field between, and the one nearest above it.
struct Neighbours {
    const QLabel* left = nullptr;
    const QLabel* right = nullptr;
    const QLabel* above = nullptr;
    /// A label that the program names (it listens to it, or colours it) on the left: the caption of a field that has
    /// no fixed one.
    const QLabel* named_left = nullptr;
    /// The word after another date's day right on the left, as the 日から of "[ ]年[ ]月[ ]日から[ ]年…".
    const QLabel* date_word = nullptr;
};

/// The frame that holds a widget, if any.
const QGroupBox* frame_of(const QWidget& widget) {
    for (const QWidget* level = widget.parentWidget(); level; level = level->parentWidget()) {
        if (const auto* frame = qobject_cast<const QGroupBox*>(level)) return frame;
    }
    return nullptr;
}

/// Only a label within the same frame can be a field's caption, and a date's own words are the caption of none but its
/// parts.
Neighbours neighbours_of(const QWidget& widget, const QRect& field, const std::vector<QRect>& others,
                         const QWidget& window) {
    Neighbours found;
    int left_gap = 240;
    int named_gap = 240;
    int right_gap = 24;
    int above_gap = 48;
    const auto between = [&](int from, int to) {
        return std::ranges::any_of(others, [&](const QRect& other) {
            return other != field && other.left() >= from && other.right() <= to &&
                   overlaps(other.top(), other.bottom(), field.top(), field.bottom());
        });
    };
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!shown_in(*label, window) || label->text().trimmed().isEmpty() || frame_of(*label) != frame_of(widget)) {
            continue;
        }
        const QRect place = place_in(*label, window);
        const bool same_line = overlaps(place.top(), place.bottom(), field.top(), field.bottom());
        if (const common::DateField* date = date_of(*label); date && date != date_of(widget)) {
            const int gap = field.left() - place.right();
            if (same_line && gap >= -2 && gap <= 24 && !between(place.right(), field.left())) found.date_word = label;
            continue;
        }
        if (dynamic_cast<const ui::Label*>(label)) {
            const int gap = field.left() - place.right();
            if (same_line && gap >= -2 && gap < named_gap && !between(place.right(), field.left())) {
                named_gap = gap, found.named_left = label;
            }
            continue;
        }
        if (same_line && place.right() <= field.left() + 2) {
            const int gap = field.left() - place.right();
            if (gap < left_gap && !between(place.right(), field.left())) left_gap = gap, found.left = label;
        } else if (same_line && place.left() >= field.right() - 2) {
            const int gap = place.left() - field.right();
            if (gap < right_gap && !between(field.right(), place.left())) right_gap = gap, found.right = label;
        } else if (overlaps(place.left(), place.right(), field.left(), field.right()) &&
                   place.bottom() <= field.top() + 2) {
            if (const int gap = field.top() - place.bottom(); gap < above_gap) above_gap = gap, found.above = label;
        }
    }
    return found;
}

QString placeholder_of(const QWidget& widget) {
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->lineEdit()->placeholderText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) return edit->placeholderText();
    return {};
}

/// The month or the day of a date, which take digits alone as they are typed.
bool is_month_or_day(const QWidget* widget) {
    const auto* date = widget ? dynamic_cast<const common::DateField*>(widget->parentWidget()) : nullptr;
    return date && widget != date->year;
}

/// The title of the frame that holds a field, for a field with no label of its own.
QString frame_title(const QWidget& widget) {
    const QGroupBox* frame = frame_of(widget);
    return frame ? folded_caption(frame->title()) : QString{};
}

/// "DBGrid1.KAZU" in the current row, "DBGrid1.KAZU:5" in the last one, the fifth, and "DBGrid1.KAZU:added" in one
/// added after it.
QString cell_name(const ui::Grid& grid, const QString& field, Row row, int record) {
    const QString name = grid.objectName() + '.' + field;
    return row == Row::current ? name : row == Row::last ? name + ':' + QString::number(record) : name + u":added"_s;
}

}  // namespace

QWidget& front_window() {
    if (QWidget* modal = QApplication::activeModalWidget()) return *modal;
    if (QWidget* window = ui::front_window()) return *window;
    throw std::logic_error{"no window is open"};
}

QRect place_in(const QWidget& widget, const QWidget& window) {
    return {widget.mapTo(&window, QPoint{0, 0}), widget.size()};
}

bool overlaps(int top, int bottom, int other_top, int other_bottom) {
    return top < other_bottom && other_top < bottom;
}

int current_record(const ui::Grid& grid) {
    return std::max(1, grid.dataset().record_number());
}

QString rule_name(const QString& name) {
    return name.section(u':', 0, 0);
}

namespace {

bool has_word(const QString& caption, std::initializer_list<const char16_t*> words) {
    return std::ranges::any_of(words, [&](const char16_t* word) { return caption.contains(QStringView{word}); });
}

/// A date under `then` comes after one under `first` by what the two are called: a start and its end, or the
/// milestones of a building.
bool follows(const QString& first, const QString& then) {
    return (has_word(first, {u"開始", u"着手"}) && has_word(then, {u"完了", u"終了"})) ||
           (has_word(first, {u"着工"}) && has_word(then, {u"上棟", u"完成", u"完了"})) ||
           (has_word(first, {u"上棟"}) && has_word(then, {u"完成"}));
}

bool is_date_cell(const ui::Grid& grid, const QString& field) {
    const db::Column* stored = grid.dataset().editable_column(field);
    return stored && stored->type == db::Type::date;
}

}  // namespace

std::vector<Period> periods_of(const std::vector<Field>& fields) {
    // The dates in reading order, each by its year, with the names of its month and day.
    std::vector<std::pair<const Field*, const common::DateField*>> dates;
    for (const Field& field : fields) {
        if (field.found.date_part != 1 || !field.widget) continue;
        if (const common::DateField* date = date_of(*field.widget)) dates.emplace_back(&field, date);
    }
    const auto names = [](const common::DateField& date) {
        return std::array{date.year->objectName(), date.month->objectName(), date.day->objectName()};
    };
    std::vector<Period> periods;
    for (std::size_t index = 0; index < dates.size(); ++index) {
        const auto& [start, start_date] = dates[index];
        const QWidget& window = *start->widget->window();
        const QRect first = place_in(*start->widget, window);
        // A period of one caption has its end right after its start on its line; an end of another caption is the
        // next date that follows the start by its words, before another date of the start's caption.
        for (std::size_t later = index + 1; later < dates.size(); ++later) {
            const auto& [end, end_date] = dates[later];
            const QRect then = place_in(*end->widget, window);
            const bool one_caption = start->found.caption == end->found.caption;
            if (one_caption && later == index + 1 && overlaps(first.top(), first.bottom(), then.top(), then.bottom())) {
                periods.push_back({names(*start_date), names(*end_date), start, end});
                break;
            }
            if (one_caption) break;
            if (follows(start->found.caption, end->found.caption)) {
                periods.push_back({names(*start_date), names(*end_date), start, end});
                break;
            }
        }
    }
    // In a row of a grid, a date cell and the next that follows it by the titles of their columns.
    for (const Field& start : fields) {
        if (!start.grid || start.found.date_order == 0) continue;
        for (const Field& end : fields) {
            if (end.grid != start.grid || end.record != start.record || end.row != start.row ||
                end.found.date_order <= start.found.date_order || !follows(start.found.caption, end.found.caption))
                continue;
            periods.push_back({{}, {}, &start, &end});
            break;
        }
    }
    return periods;
}

void find_bounds(std::vector<Field>& fields) {
    const auto lower = [](const QString& caption) { return has_word(caption, {u"以上", u"下限", u"から"}); };
    const auto upper = [](const QString& caption) { return has_word(caption, {u"未満", u"以下", u"上限", u"まで"}); };
    for (std::size_t index = 0; index + 1 < fields.size(); ++index) {
        Field& first = fields[index];
        Field& then = fields[index + 1];
        if (!first.numeric || !then.numeric || first.found.bound != 0 || first.found.date_part != 0 ||
            then.found.date_part != 0)
            continue;
        bool pair = false;
        if (first.grid || then.grid) {
            pair = first.grid == then.grid && first.record == then.record && first.row == then.row &&
                   lower(first.found.caption) && upper(then.found.caption);
        } else {
            const QWidget& window = *first.widget->window();
            const QRect one = place_in(*first.widget, window), other = place_in(*then.widget, window);
            // "[ ]～[ ]": a wave dash between them, of which nothing else stands on the line between.
            bool dash = false;
            for (const QLabel* label : window.findChildren<QLabel*>()) {
                const QRect place = place_in(*label, window);
                const QString text = label->text().trimmed();
                if (label->isVisibleTo(&window) && (text == u"～" || text == u"~" || text == u"〜") &&
                    place.left() >= one.right() - 2 && place.right() <= other.left() + 2 &&
                    overlaps(place.top(), place.bottom(), one.top(), one.bottom()))
                    dash = true;
            }
            pair = overlaps(one.top(), one.bottom(), other.top(), other.bottom()) &&
                   (dash || (lower(first.found.caption) && upper(then.found.caption)));
        }
        if (!pair) continue;
        first.found.bound = 1;
        then.found.bound = 2;
        first.bound_with = then.found.name;
        then.bound_with = first.found.name;
    }
}

std::set<QString> names_on_other_pages(QWidget& window) {
    const auto on_other_page = [](const QWidget& widget) {
        for (const QWidget* level = widget.parentWidget(); level; level = level->parentWidget()) {
            if (const auto* page = dynamic_cast<const ui::Page*>(level); page && !page->is_active()) return true;
        }
        return false;
    };
    std::set<QString> names;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || !on_other_page(*widget)) continue;
        names.insert(widget->objectName());
        if (const auto* grid = dynamic_cast<const ui::Grid*>(widget)) {
            for (const ui::GridColumn& column : grid->columns()) names.insert(grid->objectName() + '.' + column.field);
        }
    }
    return names;
}

std::vector<Field> fields_of(QWidget& window, bool with_memos, int later_row) {
    std::vector<Field> fields;
    std::vector<QRect> places;
    const auto add = [&](QWidget* widget, FoundField found) {
        const auto* edit = qobject_cast<const QLineEdit*>(widget);
        fields.push_back({std::move(found),
                          widget,
                          nullptr,
                          {},
                          edit && (edit->alignment() & Qt::AlignRight),
                          is_month_or_day(widget)});
        places.push_back(place_in(*widget, window));
    };
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        if (!shown_in(*edit, window) || !edit->isEnabled() || edit->isReadOnly() || lies_in_grid(*edit)) continue;
        if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;
        FoundField found{edit->objectName()};
        if (const common::DateField* date = date_of(*edit))
            found.date_part = edit == date->year ? 1 : edit == date->month ? 2 : edit == date->day ? 3 : 0;
        if (const auto* ours = dynamic_cast<const ui::Edit*>(edit)) {
            found.max_length = ours->limits.max_length;
            found.max_bytes = ours->limits.max_bytes;
        }
        if (found.max_length == 0 && edit->maxLength() < 32767) found.max_length = edit->maxLength();
        add(edit, found);
    }
    if (with_memos) {
        // No meta-object of its own either.
        for (QPlainTextEdit* text : window.findChildren<QPlainTextEdit*>()) {
            auto* memo = dynamic_cast<ui::Memo*>(text);
            if (!memo || !shown_in(*memo, window) || !memo->isEnabled() || memo->isReadOnly()) continue;
            add(memo, {memo->objectName(), {}, memo->limits().max_length, memo->limits().max_bytes});
        }
    }
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!shown_in(*combo, window) || !combo->isEnabled() || !combo->isEditable()) continue;
        add(combo,
            {combo->objectName(), {}, combo->lineEdit()->maxLength() < 32767 ? combo->lineEdit()->maxLength() : 0});
    }
    std::vector<Field> cells;
    // The grid has no meta-object of its own: asked for by its class, Qt would hand over every scroll area.
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        auto* grid = dynamic_cast<ui::Grid*>(area);
        if (!grid || !shown_in(*grid, window) || !grid->isEnabled() || grid->is_read_only()) continue;
        places.push_back(place_in(*grid, window));
        if (!grid->dataset().is_editable()) continue;
        // The row current as it opens, the last that it holds, and one added after it: a value goes into each at once.
        const int current = current_record(*grid), count = grid->dataset().count();
        std::vector<std::pair<Row, int>> rows{{Row::current, current}};
        if (const int later = later_row > 0 ? std::min(later_row, count) : count; count > 1 && current != later)
            rows.emplace_back(Row::last, later);
        if (count > 0 && !grid->dataset().is_blank_new_row()) rows.emplace_back(Row::added, count + 1);
        for (const auto& [row, record] : rows) {
            int dates = 0;
            for (const ui::GridColumn& column : grid->columns()) {
                const db::Column* stored = grid->dataset().editable_column(column.field);
                if (!column.visible || column.read_only || !stored) continue;
                cells.push_back({{.name = cell_name(*grid, column.field, row, record),
                                  .caption = folded_caption(column.title),
                                  .max_length = stored->length,
                                  .max_bytes = column.max_bytes,
                                  .date_order = is_date_cell(*grid, column.field) ? ++dates : 0},
                                 nullptr,
                                 grid,
                                 column.field,
                                 stored->type == db::Type::integer || stored->type == db::Type::number,
                                 false,
                                 record,
                                 row});
            }
        }
    }
    std::vector<Neighbours> labels;
    // The title of a column: a label above the field that is no unit, on a line of labels alone.
    const auto is_title = [&](const QLabel* label) {
        if (!label || is_unit(label->text())) return false;
        const QRect place = place_in(*label, window);
        return std::ranges::none_of(fields, [&](const Field& field) {
            const QRect other = place_in(*field.widget, window);
            return frame_of(*field.widget) == frame_of(*label) &&
                   overlaps(other.top(), other.bottom(), place.top(), place.bottom());
        });
    };
    for (std::size_t index = 0; index < fields.size(); ++index) {
        labels.push_back(neighbours_of(*fields[index].widget, places[index], places, window));
        const Neighbours& beside = labels.back();
        const bool after_unit = beside.left && is_unit(beside.left->text());
        // After another's unit, only the title of its column names a field by itself.
        const QLabel* caption = !beside.left                           ? beside.above
                                : after_unit && is_title(beside.above) ? beside.above
                                : after_unit                           ? nullptr
                                                                       : beside.left;
        fields[index].found.caption = caption ? folded_caption(caption->text()) : QString{};
        // A field without a label of its own may say in itself what it is for while it is empty.
        if (const QString hint = placeholder_of(*fields[index].widget); !beside.left && !hint.isEmpty())
            fields[index].found.caption = folded_caption(hint);
        if (beside.right && is_unit(beside.right->text()))
            fields[index].found.unit = folded_caption(beside.right->text());
    }
    // A field right after another's unit, such as the month after 年, goes by the caption of the first: "日付 [ ]年[
    // ]月". One further off, past a gap, is no part of the same value.
    //
    // Once those have said all they can, a date right after another's last word, as "期間 [ ]年[ ]月[ ]日から[ ]年[
    // ]月[ ]日まで", is the end of the same period.
    for (bool changed = true, periods = false; changed || !periods;) {
        periods = !changed;
        changed = false;
        for (std::size_t index = 0; index < fields.size(); ++index) {
            if (!fields[index].found.caption.isEmpty()) continue;
            const common::DateField* date = date_of(*fields[index].widget);
            if (const QLabel* word = labels[index].date_word;
                periods && word && date && fields[index].widget == date->year) {
                for (std::size_t other = 0; other < fields.size(); ++other) {
                    if (labels[other].right == word && !fields[other].found.caption.isEmpty()) {
                        fields[index].found.caption = fields[other].found.caption;
                        changed = true;
                    }
                }
                continue;
            }
            const QLabel* left = labels[index].left;
            if (!left || places[index].left() - place_in(*left, window).right() > 24) continue;
            for (std::size_t other = 0; other < fields.size(); ++other) {
                if (other != index && labels[other].right == left && !fields[other].found.caption.isEmpty()) {
                    fields[index].found.caption = fields[other].found.caption;
                    changed = true;
                }
            }
        }
    }
    for (std::size_t index = 0; index < fields.size(); ++index) {
        Field& field = fields[index];
        // A label that the program names, right beside the field, is nearer to it than the title of its frame.
        if (field.found.caption.isEmpty() && labels[index].named_left && !labels[index].left) {
            field.found.caption = folded_caption(labels[index].named_left->text());
        }
        if (field.found.caption.isEmpty()) field.found.caption = frame_title(*field.widget);
    }
    // In reading order, as the tab order goes.
    std::ranges::stable_sort(fields, [&](const Field& a, const Field& b) {
        const QRect first = place_in(*a.widget, window), second = place_in(*b.widget, window);
        if (std::abs(first.center().y() - second.center().y()) > first.height() / 2) return first.top() < second.top();
        return first.left() < second.left();
    });
    std::map<const common::DateField*, int> dates;
    for (Field& field : fields) {
        if (const common::DateField* date = date_of(*field.widget); date && field.found.date_part > 0)
            field.found.date_order = dates.emplace(date, static_cast<int>(dates.size()) + 1).first->second;
    }
    // A date cell is one of a period only beside another date of its row that follows it or that it follows.
    for (Field& cell : cells) {
        if (cell.found.date_order == 0) continue;
        const bool paired = std::ranges::any_of(cells, [&](const Field& other) {
            return other.found.date_order > 0 && &other != &cell && other.grid == cell.grid &&
                   other.record == cell.record && other.row == cell.row &&
                   (follows(cell.found.caption, other.found.caption) ||
                    follows(other.found.caption, cell.found.caption));
        });
        if (!paired) cell.found.date_order = 0;
    }
    fields.insert(fields.end(), cells.begin(), cells.end());
    find_bounds(fields);
    return fields;
}

bool of_one_value(const Field& part, const Field& other) {
    if (part.found.caption != other.found.caption) return false;
    // Two cells are two values, as those of a column in two rows.
    if (!part.widget || !other.widget) return !part.grid || !other.grid;
    if (date_of(*part.widget) || date_of(*other.widget)) return date_of(*part.widget) == date_of(*other.widget);
    const QWidget& window = *part.widget->window();
    const QRect first = place_in(*part.widget, window), second = place_in(*other.widget, window);
    return overlaps(first.top(), first.bottom(), second.top(), second.bottom());
}

}  // namespace sweep

QString folded_caption(const QString& caption) {
    QString folded = text::to_half_width(caption);
    folded.remove(u' ').remove(u'　').remove(u'\n').remove(u'&');
    while (folded.endsWith(u':') || folded.endsWith(u'：')) folded.chop(1);
    return folded;
}

std::vector<FoundField> find_fields(Office&) {
    std::vector<FoundField> found;
    for (const sweep::Field& field : sweep::fields_of(sweep::front_window())) found.push_back(field.found);
    return found;
}

}  // namespace test
