#include "support/field_sweep.h"

#include <QtWidgets>
#include <algorithm>
#include <cmath>

#include "common/screens/date_field.h"
#include "platform/db/field_text.h"
#include "platform/system/clock.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/edit.h"
#include "platform/ui/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_editor.h"
#include "platform/ui/label.h"
#include "platform/ui/memo.h"
#include "support/grid_driver.h"

namespace test {
namespace {

using namespace Qt::StringLiterals;

/// Which row of a grid a cell lies in: the one current as the screen opens, the last of those that it holds, or one
/// added after them as the user steps down from the last.
enum class Row { current, last, added };

/// A field as it stands in the window: an edit or combo box, or a cell of a grid's current row.
struct Field {
    FoundField found;
    QPointer<QWidget> widget;
    QPointer<ui::Grid> grid;
    QString column;  ///< The grid's field.
    bool numeric = false;
    bool digits_alone = false;  ///< Takes no sign and no point as they are typed: the month or the day of a date.
    int record = 1;  ///< Of a cell: the row that was current when the field was found, which leaving may move off.
    Row row = Row::current;
};

struct Value {
    QString label;
    std::function<QString(const FoundField&)> text;
};

QString repeated(const QString& pattern, int count) {
    QString text;
    while (text.size() < count) text += pattern;
    return text.left(count);
}

/// A field without a limit takes a long text, which its column may not hold.
constexpr int long_text = 300;

const std::vector<Value>& values() {
    static const std::vector<Value> all = {
        {u"１２"_s, [](const FoundField&) { return u"１２"_s; }},
        {u"abc"_s, [](const FoundField&) { return u"abc"_s; }},
        {u"-5"_s, [](const FoundField&) { return u"-5"_s; }},
        {u"0"_s, [](const FoundField&) { return u"0"_s; }},
        {u"99999999999"_s, [](const FoundField&) { return u"99999999999"_s; }},
        {u"16.9"_s, [](const FoundField&) { return u"16.9"_s; }},
        {u"1234.5"_s, [](const FoundField&) { return u"1234.5"_s; }},
        {u"2025/2/30"_s, [](const FoundField&) { return u"2025/2/30"_s; }},
        {u"twice its length"_s,
         [](const FoundField& field) {
             return repeated(u"1234567890"_s, field.max_length > 0 ? 2 * field.max_length : long_text);
         }},
        {u"full width past its bytes"_s,
         [](const FoundField& field) {
             const int count = field.max_bytes > 0    ? field.max_bytes / 2 + 1
                               : field.max_length > 0 ? field.max_length + 1
                                                      : long_text;
             return repeated(u"あ"_s, count);
         }},
        {u"nothing"_s, [](const FoundField&) { return QString{}; }},
        {u"99999"_s, [](const FoundField&) { return u"99999"_s; }},
    };
    return all;
}

QWidget& front_window() {
    if (QWidget* modal = QApplication::activeModalWidget()) return *modal;
    if (QWidget* window = ui::front_window()) return *window;
    throw std::logic_error{"no window is open"};
}

QRect place_in(const QWidget& widget, const QWidget& window) {
    return {widget.mapTo(&window, QPoint{0, 0}), widget.size()};
}

bool shown_in(const QWidget& widget, const QWidget& window) {
    return widget.isVisible() && widget.isVisibleTo(&window) && widget.window() == &window;
}

bool lies_in_grid(const QWidget& widget) {
    for (const QWidget* level = widget.parentWidget(); level; level = level->parentWidget()) {
        if (dynamic_cast<const ui::Grid*>(level)) return true;
    }
    return false;
}

bool overlaps(int top, int bottom, int other_top, int other_bottom) {
    return top < other_bottom && other_top < bottom;
}

/// A word after a number, such as 円 or 年, which is no caption of its own.
bool is_unit(const QString& text) {
    static const QStringList units{u"年"_s,   u"月"_s, u"日"_s, u"円"_s,   u"%"_s,    u"㎡"_s,
                                   u"坪"_s,   u"時"_s, u"分"_s, u"ヶ月"_s, u"ケ月"_s, u"か月"_s,
                                   u"カ月"_s, u"歳"_s, u"才"_s, u"件"_s,   u"人"_s,   u"回"_s};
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

int current_record(const ui::Grid& grid) {
    return std::max(1, grid.dataset().record_number());
}

/// "DBGrid1.KAZU" in the current row, "DBGrid1.KAZU:5" in the last one, the fifth, and "DBGrid1.KAZU:added" in one
/// added after it.
QString cell_name(const ui::Grid& grid, const QString& field, Row row, int record) {
    const QString name = grid.objectName() + '.' + field;
    return row == Row::current ? name : row == Row::last ? name + ':' + QString::number(record) : name + u":added"_s;
}

/// The name that a table gives a field, in any row.
QString rule_name(const QString& name) {
    return name.section(u':', 0, 0);
}

std::vector<Field> fields_of(QWidget& window, bool with_memos = false, int later_row = 0) {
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
            for (const ui::GridColumn& column : grid->columns()) {
                const db::Column* stored = grid->dataset().editable_column(column.field);
                if (!column.visible || column.read_only || !stored) continue;
                cells.push_back({{cell_name(*grid, column.field, row, record), folded_caption(column.title),
                                  stored->length, column.max_bytes},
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
    fields.insert(fields.end(), cells.begin(), cells.end());
    return fields;
}

/// Two parts of one value under one caption: of one date, or on one line, as "日付 [ ]年[ ]月". The dates of a column
/// under its title are each a value of its own.
bool of_one_value(const Field& part, const Field& other) {
    if (part.found.caption != other.found.caption) return false;
    // Two cells are two values, as those of a column in two rows.
    if (!part.widget || !other.widget) return !part.grid || !other.grid;
    if (date_of(*part.widget) || date_of(*other.widget)) return date_of(*part.widget) == date_of(*other.widget);
    const QWidget& window = *part.widget->window();
    const QRect first = place_in(*part.widget, window), second = place_in(*other.widget, window);
    return overlaps(first.top(), first.bottom(), second.top(), second.bottom());
}

QString text_of(const Field& field) {
    if (field.grid) {
        // A row added and left empty is gone again.
        if (field.record > field.grid->dataset().count()) return {};
        return field.grid->cell_text(field.record, field.grid->find_column(field.column));
    }
    if (auto* combo = qobject_cast<QComboBox*>(field.widget.data())) return combo->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(field.widget.data())) return edit->text();
    if (auto* memo = dynamic_cast<ui::Memo*>(field.widget.data())) return memo->text();
    return {};
}

/// Into the field, as a user goes there.
void enter(Office& office, const Field& field) {
    if (field.grid) {
        // A row is added as the user steps down from the last one.
        if (const int count = field.grid->dataset().count(); field.record > count && count > 0) {
            click_cell(*field.grid, count, field.column);
            office.press(Qt::Key_Down);
            if (field.record > field.grid->dataset().count()) return;
        }
        return click_cell(*field.grid, field.record, field.column);
    }
    if (!field.widget) return;
    if (ui::Control* control = ui::Control::of(field.widget)) {
        // What leaving the field before says is shown, as it is when the user moves on.
        ui::guarded([&] { control->set_focus(); });
    } else {
        field.widget->setFocus();
    }
    QCoreApplication::processEvents();
}

/// Types over what the field holds. False for a cell that does not open for typing.
bool type_into(Office& office, const Field& field, const QString& text) {
    enter(office, field);
    // A grid that takes no new rows.
    if (field.grid && field.record > field.grid->dataset().count()) return false;
    if (!field.grid) {
        office.press(Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) office.press(Qt::Key_Backspace);
        office.type(text);
        return true;
    }
    // A cell that was refused as it was left still holds what was typed, which Escape drops.
    // The editor has no meta-object of its own either, so it is told from the grid's other edits by its class.
    const auto edits = field.grid->findChildren<QLineEdit*>();
    if (std::ranges::any_of(edits, [](QLineEdit* edit) {
            const auto* editor = dynamic_cast<const ui::GridEditor*>(edit);
            return editor && editor->has_typing();
        })) {
        office.press(Qt::Key_Escape);
    }
    office.type(text.isEmpty() ? u"0"_s : text.left(1));
    if (!field.grid->is_editor_open()) return false;
    if (text.isEmpty()) office.press(Qt::Key_Backspace);
    office.type(text.mid(1));
    return true;
}

/// What a number is written with, but for its sign and point.
QString digits_of(const QString& text) {
    QString digits;
    for (const QChar c : text::to_half_width(text)) {
        if (c.isDigit()) digits += c;
    }
    return digits;
}

bool names_a_column(const QString& text) {
    static const QRegularExpression identifier{u"\\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\\b"_s};
    return identifier.match(text).hasMatch();
}

struct Kind {
    std::optional<text::NumberRange> range;
    bool amount = false;  ///< A rate, a share or an amount, which is a number and nothing else.
    bool code = false;
};

Kind kind_of(const QString& caption, const QString& unit) {
    const auto has = [&](std::initializer_list<const char16_t*> words) {
        return std::ranges::any_of(words, [&](const char16_t* word) { return caption.contains(QStringView{word}); });
    };
    Kind kind;
    const bool name = caption.endsWith(u'名') || caption.contains(u"名称");
    const bool date = caption.contains(u'日') || caption.contains(u"年月");
    if (has({u"率", u"％", u"%", u"割合"}) || unit == u"%") {
        kind.range = text::NumberRange{0, 100};
        kind.amount = true;
    } else if (caption.endsWith(u'年') || (unit == u"年" && date)) {
        kind.range = text::NumberRange{1900, 2100};
    } else if (!name &&
               (has({u"金額", u"額", u"価", u"費", u"面積", u"数", u"日数", u"期間", u"収入"}) || unit == u"円")) {
        kind.range = text::NumberRange{0};
        kind.amount = true;
    }
    kind.code = !name && has({u"CD", u"ＣＤ", u"コード", u"担当", u"区分", u"地区"});
    return kind;
}

int digit_count(const QString& text) {
    return static_cast<int>(std::ranges::count_if(text::to_half_width(text), [](QChar c) { return c.isDigit(); }));
}

struct Failure {
    QString page;
    QString caption;
    QString name;
    QString value;
    QString shown;
    QString after;
    QString message;
    QString stored;
    QString what;
    QString to_mend;

    /// A long text by its beginning and its length.
    static QString brief(const QString& text) {
        constexpr int longest = 40;
        return text.size() <= longest ? text : text.left(longest) + QString{"… (%1 characters)"}.arg(text.size());
    }

    QString line(const QString& program) const {
        return QStringList{program,
                           page,
                           (caption.isEmpty() ? u"(no caption)"_s : caption) + " (" + name + ')',
                           "value " + value,
                           "shown once left: " + brief(shown),
                           "shown after: " + brief(after),
                           "message: " + message,
                           "stored: " + stored,
                           what + (to_mend.isEmpty() ? QString{} : " [to mend: " + to_mend + ']')}
            .join(u" | "_s);
    }
};

/// The message boxes among what was met: a picker that a field brings up on the way is closed, and is no refusal.
std::vector<Driver::Message> boxes_of(std::vector<Driver::Message> met) {
    std::erase_if(met, [](const Driver::Message& message) { return !message.is_message(); });
    return met;
}

QString said(const std::vector<Driver::Message>& messages) {
    QStringList texts;
    for (const auto& message : messages) texts << message.title + ": " + QString{message.text}.replace('\n', ' ');
    return texts.join(u" / "_s);
}

QString changed_rows(const QStringList& before, const QStringList& after) {
    QStringList changed;
    for (const QString& row : after) {
        if (!before.contains(row)) changed << row;
    }
    for (const QString& row : before) {
        if (!after.contains(row)) changed << "gone " + row;
    }
    return changed.join(u"; "_s).left(300);
}

/// One value through one screen.
class Round {
public:
    Round(Office& office, const FieldScreen& screen, const Value& value, std::vector<Failure>& failures)
        : office_{office}, screen_{screen}, value_{value}, failures_{failures} {}

    void run() {
        // A dialog that brings up another as it opens has that one closed: `ready` then does what is needed.
        const auto open = [&] { office_.noting_messages([&] { screen_.open(office_); }, screen_.answer); };
        if (screen_.dialog.isEmpty()) {
            screen_.open(office_);
            make_ready();
            type_and_keep();
        } else if (!within_screen(open, [&] {
                       make_ready();
                       type_and_keep();
                   })) {
            return fail(nullptr, "the dialog " + screen_.dialog + " does not open");
        }
        if (!went_through_) return;
        const FieldTexts shown = shown_;
        const auto call_up = [&] { office_.noting_messages([&] { screen_.call_up(office_, shown); }, screen_.answer); };
        if (screen_.dialog.isEmpty()) {
            call_up();
            make_ready();
            check_called_up();
        } else if (!within_screen(call_up, [&] {
                       make_ready();
                       check_called_up();
                   })) {
            fail(nullptr, "the dialog " + screen_.dialog + " does not open again");
        }
    }

private:
    void make_ready() {
        if (screen_.ready) screen_.ready(office_);
    }

    /// Brings up the screen's dialog, through its outer dialog where it has one, and runs the work in it.
    bool within_screen(const std::function<void()>& bring_up, const std::function<void()>& work) {
        if (screen_.outer_dialog.isEmpty())
            return office_.within_dialog(screen_.dialog, bring_up, [&] { in_dialog(work); });
        bool reached = false;
        const auto from_outer = [&] { office_.noting_messages([&] { screen_.from_outer(office_); }, screen_.answer); };
        const bool outer = office_.within_dialog(screen_.outer_dialog, bring_up, [&] {
            in_dialog([&] { reached = office_.within_dialog(screen_.dialog, from_outer, [&] { in_dialog(work); }); });
        });
        return outer && reached;
    }

    /// Runs the work in the dialog, and closes the dialog if it is still open: as a user would, or else by force.
    void in_dialog(const std::function<void()>& work) {
        const QPointer dialog{&front_window()};
        work();
        if (!dialog || !dialog->isVisible()) return;
        office_.noting_messages([&] { office_.press(Qt::Key_Escape); }, Driver::Answer::no);
        if (!dialog || !dialog->isVisible()) return;
        if (auto* window = dynamic_cast<ui::Window*>(dialog.data())) window->may_close = nullptr;
        dialog->close();
    }

    void type_and_keep() {
        opening_rows_ = stored_rows();
        fields_ = fields_of(front_window(), screen_.memos, screen_.later_row);
        for (Field& field : fields_) {
            if (const QString& caption = rule(field).caption; !caption.isEmpty()) field.found.caption = caption;
        }
        for (const Field& field : fields_) opening_[field.found.name] = text_of(field);
        for (std::size_t index = 0; index < fields_.size(); ++index) {
            if (!skipped(fields_[index])) type_and_leave(index);
        }
        for (const Field& field : fields_) shown_[field.found.name] = text_of(field);
        went_through_ = keep();
    }

private:
    QStringList stored_rows() const {
        return screen_.database ? rows_as_text(screen_.database(office_), screen_.stored)
                                : office_.rows(screen_.stored);
    }

    const FieldRule& rule(const Field& field) const {
        static const FieldRule none;
        const auto found = std::ranges::find(screen_.fields, rule_name(field.found.name), &FieldRule::name);
        return found != screen_.fields.end() ? *found : none;
    }

    /// Not typed into, nor compared.
    bool skipped(const Field& field) const {
        const FieldRule& own = rule(field);
        return own.skip || (own.current_row_alone && field.row != Row::current);
    }

    void fail(const Field* field, const QString& what, const std::vector<Driver::Message>& messages = {},
              const QString& stored = {}, const QString& after = {}) {
        const QString name = field ? field->found.name : QString{};
        failures_.push_back({screen_.page, field ? field->found.caption : QString{}, name, value_.label,
                             shown_.contains(name) ? shown_[name] : QString{}, after, said(messages), stored, what,
                             field ? rule(*field).to_mend : QString{}});
    }

    void leave(std::size_t index) {
        const auto next = std::find_if(fields_.begin() + static_cast<std::ptrdiff_t>(index) + 1, fields_.end(),
                                       [&](const Field& field) { return !skipped(field) && typable(field); });
        const auto first = std::ranges::find_if(fields_, [&](const Field& field) { return typable(field); });
        const Field* target = next != fields_.end() ? &*next : first != fields_.end() ? &*first : nullptr;
        if (target && target != &fields_[index]) {
            enter(office_, *target);
        } else {
            office_.press(Qt::Key_Tab);
        }
    }

    bool typable(const Field& field) const { return !untypable_.contains(field.found.name); }

    void type_and_leave(std::size_t index) {
        const Field& field = fields_[index];
        bool opened = true;
        const auto messages = boxes_of(office_.noting_messages(
            [&] {
                opened = type_into(office_, field, value_.text(field.found));
                if (opened) leave(index);
            },
            screen_.answer));
        if (!opened) {
            untypable_.insert(field.found.name);
            return;
        }
        // An edit that its entry rules limit to digits as it is entered takes no sign and no point either.
        if (const auto* edit = dynamic_cast<const ui::Edit*>(field.widget.data()); edit && edit->limits.digits_only)
            fields_[index].digits_alone = true;
        typed_.insert(field.found.name);
        if (messages.empty()) return;
        judge_refusal(field, messages, {});
        put_back(field);
    }

    /// A refusal names the field's caption, and no column, and does not ask to press again.
    void judge_refusal(const Field& field, const std::vector<Driver::Message>& messages, const QString& stored) {
        const QString text = folded_caption(said(messages));
        if (field.found.caption.isEmpty() || !text.contains(field.found.caption)) {
            fail(&field, u"refused in a message that does not name the field's caption"_s, messages, stored);
        }
        if (names_a_column(said(messages)) || text.contains(u"再度登録ボタンを押してください")) {
            fail(&field, u"the refusal names a column, or asks to press again"_s, messages, stored);
        }
    }

    void put_back(const Field& field) {
        refused_.insert(field.found.name);
        typed_.erase(field.found.name);
        office_.noting_messages(
            [&] {
                // A cell keeps what it is given as it is left.
                if (type_into(office_, field, opening_[field.found.name]) && field.grid)
                    leave(static_cast<std::size_t>(&field - fields_.data()));
            },
            screen_.answer);
        // A key that is put back may call up its record over what was typed into the others.
        for (std::size_t index = 0; index < fields_.size(); ++index) {
            const Field& other = fields_[index];
            if (!typed_.contains(other.found.name) || !shown_.contains(other.found.name)) continue;
            if (text_of(other) == shown_[other.found.name]) continue;
            office_.noting_messages(
                [&] {
                    type_into(office_, other, value_.text(other.found));
                    leave(index);
                },
                screen_.answer);
        }
    }

    /// Takes back the row that the refused field's cell was added in, as a user does who gave it up: Ctrl+Delete.
    /// False when it stays.
    bool remove_added_row(const Field& refused) {
        if (refused.row != Row::added || !refused.grid || refused.record > refused.grid->dataset().count())
            return false;
        office_.noting_messages(
            [&] {
                click_cell(*refused.grid, refused.record, refused.column);
                office_.press(Qt::Key_Delete, Qt::ControlModifier);
            },
            Driver::Answer::yes);
        if (refused.record <= refused.grid->dataset().count()) return false;
        for (const Field& cell : fields_) {
            if (cell.grid == refused.grid && cell.record == refused.record) untypable_.insert(cell.found.name);
        }
        for (const Field& each : fields_) shown_[each.found.name] = text_of(each);
        return true;
    }

    /// Puts back the other parts of the refused field's value that were typed into, or the other cells of a row that
    /// was added. False when there are none.
    bool put_back_parts(const Field& refused) {
        bool any = false;
        for (const Field& part : fields_) {
            const bool of_added_row =
                refused.row == Row::added && part.grid == refused.grid && part.record == refused.record;
            if (&part == &refused || !(of_added_row || of_one_value(part, refused)) ||
                !typed_.contains(part.found.name))
                continue;
            put_back(part);
            any = true;
        }
        for (const Field& each : fields_) shown_[each.found.name] = text_of(each);
        return any;
    }

    const Field* focused_field() const {
        if (!ui::front_window()) return nullptr;
        const QString name = office_.focused();
        for (const Field& field : fields_) {
            if (field.grid ? field.grid->objectName() == name && field.grid->selected_field() == field.column &&
                                 current_record(*field.grid) == field.record
                           : field.found.name == name) {
                return &field;
            }
        }
        return nullptr;
    }

    /// The field that the messages name: the focused one if they name it, else the one of the longest caption.
    const Field* named_field(const std::vector<Driver::Message>& messages, const Field* focused) const {
        const QString text = folded_caption(said(messages));
        const auto names = [&](const Field& field) {
            return !field.found.caption.isEmpty() && text.contains(field.found.caption);
        };
        if (focused && names(*focused)) return focused;
        const Field* named = nullptr;
        for (const Field& field : fields_) {
            if (names(field) && (!named || field.found.caption.size() > named->found.caption.size())) named = &field;
        }
        return named;
    }

    /// Keeps the screen until it goes through, putting back each field that is refused. False when it never does.
    bool keep() {
        for (std::size_t attempt = 0; attempt <= fields_.size(); ++attempt) {
            const QStringList before = stored_rows();
            const auto met = office_.noting_messages([&] { screen_.keep(office_); }, screen_.answer);
            const QStringList after = stored_rows();
            for (const Driver::Message& dialog : met) {
                if (!dialog.is_message())
                    fail(nullptr,
                         "the dialog " + dialog.dialog + " came up, which the entry of the screen does not expect");
            }
            const auto messages = boxes_of(met);
            const bool is_error = std::ranges::any_of(messages, [](const auto& m) { return m.title == u"エラー"; });
            const Field* focused = messages.empty() ? nullptr : focused_field();
            const Field* named = messages.empty() ? nullptr : named_field(messages, focused);
            if (!is_error && !(named && before == after)) return true;

            const Field* field = named ? named : focused;
            const QString stored = changed_rows(before, after);
            if (before != after) fail(field, u"the stored rows changed under a refusal"_s, messages, stored);
            if (!field) {
                fail(nullptr, u"refused, and neither named nor focused a field of the screen"_s, messages, stored);
                return false;
            }
            if (field != focused) fail(field, u"refused without taking the focus to its field"_s, messages, stored);
            if (skipped(*field)) {
                fail(field, u"refused at a field that the table does not sweep"_s, messages, stored);
                return false;
            }
            // The parts of one value, as a date's year, month and day, are mended together: one part put back may
            // leave the others without it.
            if (refused_.contains(field->found.name) && remove_added_row(*field)) continue;
            if (refused_.contains(field->found.name) && put_back_parts(*field)) continue;
            if (refused_.contains(field->found.name)) {
                fail(field, u"refused again once put back to what it showed at opening"_s, messages, stored);
                return false;
            }
            judge_refusal(*field, messages, stored);
            put_back(*field);
            for (const Field& each : fields_) shown_[each.found.name] = text_of(each);
        }
        return false;
    }

    void check_called_up() {
        std::map<QString, Field> now;
        for (Field& field : fields_of(front_window(), screen_.memos, screen_.later_row))
            now.emplace(field.found.name, field);
        find_rows_again(now);
        // What the round changed of the stored rows.
        const QString stored = changed_rows(opening_rows_, stored_rows());
        for (const Field& field : fields_) {
            const FieldRule& own = rule(field);
            if (skipped(field) || untypable_.contains(field.found.name) || is_gone(field)) continue;
            const QString left = shown_[field.found.name];
            const std::optional<Field> again = called_up(field, now);
            if (!again) {
                fail(&field, u"not on the screen once the record is called up again"_s, {}, stored);
                continue;
            }
            const QString after = text_of(*again);
            const QString expected = expected_of(field);
            if (after != expected) {
                fail(&field,
                     "comes back otherwise than it was shown" +
                         (own.comes_back || own.comes_back_in_row ? " (expected " + expected + ')' : QString{}),
                     {}, stored, after);
            }
            if (typed_.contains(field.found.name)) check_sense(field, own, left, after, stored);
            check_stored_as_shown(field, *again, after, stored);
        }
    }

    /// The number behind a cell of a grid is the number that its text shows: a display format that hides a part of it
    /// leaves the rest of the system working with a value that the user never saw.
    void check_stored_as_shown(const Field& field, const Field& cell, const QString& after, const QString& stored) {
        if (!cell.grid || !cell.numeric) return;
        const db::Column* column = cell.grid->dataset().editable_column(cell.column);
        if (!column) return;
        db::Value read;
        try {
            read = db::parse_value(after, *column);
        } catch (const ::Failure&) {
            return;  // A text that is no number, as a sign of its own, says nothing of the value.
        }
        const db::Value kept = cell.grid->dataset().record(cell.record)[cell.column];
        if (!read.is_number() || !kept.is_number()) return;
        const double shown = read.number(), behind = kept.number();
        if (std::abs(shown - behind) <= 1e-9 * std::max(1.0, std::abs(shown))) return;
        fail(&field, "stored otherwise than shown: " + text::general(behind), {}, stored, after);
    }

    /// A cell of a row that was left empty in every cell swept, or at 0 in a number, where such a row is no row of
    /// the list.
    ///
    /// A row added after the last one and left so is gone in any grid: the grid drops it as it is left.
    bool is_gone(const Field& field) const {
        if (field.column.isEmpty() || (!screen_.emptied_rows_go && field.row != Row::added)) return false;
        return std::ranges::all_of(fields_, [&](const Field& other) {
            const bool swept = !other.column.isEmpty() && grid_of(other) == grid_of(field) &&
                               other.record == field.record && !skipped(other) &&
                               !untypable_.contains(other.found.name);
            const QString left = shown_.contains(other.found.name) ? shown_.at(other.found.name) : QString{};
            return !swept || left.isEmpty() || (other.numeric && text::read_amount(left) == 0.0);
        });
    }

    /// The window may be another by now, and its grids with it: a cell is known by its name.
    static QString grid_of(const Field& cell) { return cell.found.name.section(u'.', 0, 0); }

    QString expected_of(const Field& field) {
        const FieldRule& own = rule(field);
        const QString& left = shown_[field.found.name];
        if (own.comes_back_in_row) return own.comes_back_in_row(field.column.isEmpty() ? 0 : field.record, left);
        return own.comes_back ? own.comes_back(left) : left;
    }

    /// Where each row of a grid is once the record is called up again, as a list sorted by its start or its code puts
    /// it: the row of the called-up grid that shows the most of what it showed, of those that no other row took, and of
    /// those the nearest to its place (for the current row, that of the row current once called up).
    void find_rows_again(const std::map<QString, Field>& now) {
        rows_again_.clear();
        std::map<QString, std::set<int>> taken;
        // The current row first, from the place of the row current once called up.
        for (const Field& field : fields_) {
            if (field.column.isEmpty() || rows_again_.contains({grid_of(field), field.record})) continue;
            const auto grid = std::ranges::find_if(now, [&](const auto& each) {
                return each.second.grid && grid_of(each.second) == grid_of(field) && each.second.row == Row::current;
            });
            if (grid == now.end()) continue;
            const int place = field.row == Row::current ? grid->second.record : field.record;
            std::vector<const Field*> cells;
            for (const Field& cell : fields_) {
                if (grid_of(cell) == grid_of(field) && cell.record == field.record && !skipped(cell) &&
                    !untypable_.contains(cell.found.name) && !is_gone(cell))
                    cells.push_back(&cell);
            }
            if (cells.empty()) continue;
            const ui::Grid& called = *grid->second.grid;
            int best = 0, best_score = 0;
            for (int record = 1; record <= called.dataset().count(); ++record) {
                if (taken[grid_of(field)].contains(record)) continue;
                int score = 0;
                for (const Field* cell : cells) {
                    if (called.cell_text(record, called.find_column(cell->column)) == expected_of(*cell)) ++score;
                }
                if (score > best_score ||
                    (score == best_score && score > 0 && std::abs(record - place) < std::abs(best - place))) {
                    best = record, best_score = score;
                }
            }
            if (best == 0) continue;
            taken[grid_of(field)].insert(best);
            rows_again_[{grid_of(field), field.record}] = best;
        }
    }

    /// The field as it stands once the record is called up again.
    std::optional<Field> called_up(const Field& field, const std::map<QString, Field>& now) const {
        if (field.column.isEmpty()) {
            const auto found = now.find(field.found.name);
            return found != now.end() ? std::optional{found->second} : std::nullopt;
        }
        const auto grid = std::ranges::find_if(
            now, [&](const auto& each) { return each.second.grid && grid_of(each.second) == grid_of(field); });
        if (grid == now.end()) return std::nullopt;
        const auto row = rows_again_.find({grid_of(field), field.record});
        // A row that shows nothing of what it showed: the current one is compared where it stands.
        if (row == rows_again_.end() && field.row == Row::current) {
            const auto found = now.find(field.found.name);
            return found != now.end() ? std::optional{found->second} : std::nullopt;
        }
        if (row == rows_again_.end()) return std::nullopt;
        Field again = field;
        again.grid = grid->second.grid;
        again.record = row->second;
        return again;
    }

    void check_sense(const Field& field, const FieldRule& own, const QString& left, const QString& after,
                     const QString& stored) {
        const Kind kind = kind_of(field.found.caption, field.found.unit);
        const auto number = text::read_amount(after);
        const auto range = own.range ? own.range : kind.range;
        if (number && range && (*number < range->min || *number > range->max)) {
            const bool ceiling = range->max < std::numeric_limits<double>::max();
            fail(&field,
                 ceiling ? "kept outside " + text::general(range->min) + " to " + text::general(range->max)
                         : "kept below " + text::general(range->min),
                 {}, stored, after);
        }
        // A rate or an amount is a number; a year or a right-aligned field may be written otherwise, but has digits.
        const bool strictly = own.range || kind.amount;
        const bool loosely = kind.range || field.numeric;
        if (!number && !after.trimmed().isEmpty() && !own.text && (strictly || (loosely && digit_count(after) == 0))) {
            fail(&field, u"kept a text that is no number"_s, {}, stored, after);
        }
        if (kind.code && !own.range && !own.text && value_.label == u"99999" && after.contains(u"99999")) {
            fail(&field, u"a code of nothing is kept"_s, {}, stored, after);
        }
        if (field.numeric && number && digit_count(after) > 15)
            fail(&field, u"kept with more than fifteen digits"_s, {}, stored, after);
        const QString plain_left = text::to_half_width(left);
        const QString typed = value_.text(field.found);
        const bool same_digits =
            !field.digits_alone && !digits_of(typed).isEmpty() && digits_of(plain_left) == digits_of(typed);
        if (same_digits && typed.startsWith(u'-') && !plain_left.contains(u'-') && !plain_left.contains(u'▲')) {
            fail(&field, u"the sign typed was dropped"_s, {}, stored, after);
        }
        if (same_digits && typed.contains(u'.') && !plain_left.contains(u'.')) {
            fail(&field, u"the decimal point typed was dropped"_s, {}, stored, after);
        }
    }

    Office& office_;
    const FieldScreen& screen_;
    const Value& value_;
    std::vector<Failure>& failures_;
    std::vector<Field> fields_;
    FieldTexts opening_;
    QStringList opening_rows_;
    FieldTexts shown_;
    std::set<QString> typed_;
    std::set<QString> refused_;
    std::set<QString> untypable_;
    /// Of each row after the current one, by its grid and record: its record once the record is called up again.
    std::map<std::pair<QString, int>, int> rows_again_;
    bool went_through_ = false;
};

}  // namespace

QString folded_caption(const QString& caption) {
    QString folded = text::to_half_width(caption);
    folded.remove(u' ').remove(u'　').remove(u'\n').remove(u'&');
    while (folded.endsWith(u':') || folded.endsWith(u'：')) folded.chop(1);
    return folded;
}

std::vector<FieldRule> parts_left_empty_are_today(const QString& number, const QString& reason) {
    const QDate today = sys::today();
    const std::pair<const char*, int> parts[] = {{"NEN", today.year()}, {"TUKI", today.month()}, {"HI", today.day()}};
    std::vector<FieldRule> rules;
    for (const auto& [part, value] : parts) {
        rules.push_back(
            {.name = part + number,
             .comes_back = [value](const QString& left) { return left.isEmpty() ? QString::number(value) : left; },
             .reason = reason});
    }
    return rules;
}

std::vector<FoundField> find_fields(Office&) {
    std::vector<FoundField> found;
    for (const Field& field : fields_of(front_window())) found.push_back(field.found);
    return found;
}

QStringList swept_failures(Office& office, const QString& program, const std::vector<FieldScreen>& screens) {
    std::vector<Failure> failures;
    for (const FieldScreen& screen : screens) {
        for (const FieldRule& rule : screen.fields) {
            EXPECT_FALSE(rule.reason.isEmpty()) << "a field named without its reason: " << rule.name.toStdString();
        }
        for (const Value& value : values()) {
            try {
                Round{office, screen, value, failures}.run();
            } catch (const std::exception& error) {
                failures.push_back({.page = screen.page,
                                    .value = value.label,
                                    .what = "the sweep stopped: " + QString::fromUtf8(error.what())});
            }
        }
    }
    QStringList failed;
    QStringList to_mend;
    for (const Failure& failure : failures) (failure.to_mend.isEmpty() ? failed : to_mend) << failure.line(program);
    if (!to_mend.isEmpty()) std::cout << "still to mend:\n" << to_mend.join('\n').toStdString() << '\n';
    return failed;
}

void sweep_fields(Office& office, const QString& program, const std::vector<FieldScreen>& screens) {
    const QStringList failed = swept_failures(office, program, screens);
    if (!failed.isEmpty()) ADD_FAILURE() << failed.size() << " failures:\n" << failed.join('\n').toStdString();
}

}  // namespace test
