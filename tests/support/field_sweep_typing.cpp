#include "support/field_sweep_parts.h"

#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/ui/control.h"
#include "platform/ui/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_editor.h"
#include "platform/ui/memo.h"
#include "support/grid_driver.h"

#include <QTest>

namespace test::sweep {
namespace {

using namespace Qt::StringLiterals;

QString repeated(const QString& pattern, int count) {
    QString text;
    while (text.size() < count) text += pattern;
    return text.left(count);
}

/// A field without a limit takes a long text, which its column may not hold.
constexpr int long_text = 300;

/// The most that the field takes, and `past` more.
QString at_limit(const FoundField& field, int past) {
    if (field.range && field.range->max < 1e15) return text::general(field.range->max + past);
    return field.refused_past > 0 ? repeated(u"1234567890"_s, field.refused_past + past) : QString{};
}

}  // namespace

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
        {u"nothing"_s, [](const FoundField&) { return u""_s; }},
        {u"99999"_s, [](const FoundField&) { return u"99999"_s; }},
        // A field that empties or changes a good value is as wrong as one that keeps a bad one.
        {u"the code it showed"_s,
         [](const FoundField& field) {
             const bool code = kind_of(field.caption, field.unit).code && !field.opening.trimmed().isEmpty();
             return code ? field.opening : QString{};
         }},
        {u"a whole date"_s,
         [](const FoundField& field) {
             static const QString parts[] = {{}, u"2026"_s, u"7"_s, u"15"_s};
             if (field.date_part > 0) return parts[field.date_part];
             const bool date = field.caption.contains(u"日付") || field.caption.endsWith(u'日') ||
                               (field.date_part == 0 && field.date_order > 0);
             // The rows of a list take a day each, as the rows that a start tells apart do.
             const int day = field.name.endsWith(u":added") ? 17 : field.name.contains(u':') ? 16 : 15;
             return date && field.max_length != 4 ? u"2026/07/%1"_s.arg(day) : QString{};
         }},
        // Each date of the window a day before the one that it follows, so that every period ends before it starts.
        {u"dates in reverse"_s,
         [](const FoundField& field) {
             if (field.date_order == 0) return QString{};
             const QDate date = QDate{2026, 7, 28}.addDays(1 - field.date_order);
             if (field.date_part == 0) return date.toString(u"yyyy/MM/dd"_s);
             const int parts[] = {0, date.year(), date.month(), date.day()};
             return QString::number(parts[field.date_part]);
         }},
        // The lower of two bounds above the upper, so that the range holds nothing.
        {u"bounds in reverse"_s,
         [](const FoundField& field) {
             return field.bound == 1 ? u"2000"_s : field.bound == 2 ? u"1000"_s : QString{};
         }},
        // At a field's limit, the most that it takes and one more: what a field, a paper or a tool cuts or rounds
        // within its limit is found only there. The most that a number takes by its range, or the characters that a
        // refusal of a longer text said that a field without a length of its own holds.
        {u"the most that fits"_s, [](const FoundField& field) { return at_limit(field, 0); }},
        {u"one past the most that fits"_s, [](const FoundField& field) { return at_limit(field, 1); }},
        {u"99999999999999999"_s, [](const FoundField&) { return u"99999999999999999"_s; }},
        {u"1/0"_s, [](const FoundField&) { return u"1/0"_s; }},
    };
    return all;
}

}  // namespace test::sweep

namespace test {

QStringList file_values(int width) {
    QStringList texts;
    for (const sweep::Value& value : sweep::values()) {
        const QString text = value.text(FoundField{.name = {}, .caption = {}, .max_length = width});
        if (!text.isNull() && !texts.contains(text)) texts << text;
    }
    return texts;
}

}  // namespace test

namespace test::sweep {

QString way_words(Way way) {
    switch (way) {
        case Way::typed: return {};
        case Way::pasted: return u" (pasted)"_s;
        case Way::entered: return u" (left by Enter)"_s;
        case Way::calculated: return u" (through the calculator)"_s;
        case Way::calculated_by_key: return u" (through the calculator that Space opens)"_s;
    }
    return {};
}

bool goes_in(const Value& value, Way way) {
    // A formula is what a calculator takes; typed, a long number or a division is only more letters.
    static const QStringList formulas{u"99999999999999999"_s, u"1/0"_s};
    static const QStringList pasted{
        u"１２"_s, u"abc"_s, u"-5"_s, u"16.9"_s, u"twice its length"_s, u"full width past its bytes"_s};
    static const QStringList entered{u"abc"_s,       u"-5"_s,      u"99999999999"_s,
                                     u"2025/2/30"_s, u"nothing"_s, u"a whole date"_s};
    static const QStringList calculated{u"99999999999"_s, u"99999999999999999"_s, u"-5"_s, u"16.9"_s, u"1/0"_s,
                                        u"abc"_s};
    switch (way) {
        case Way::typed: return !formulas.contains(value.label);
        case Way::pasted: return pasted.contains(value.label);
        case Way::entered: return entered.contains(value.label);
        case Way::calculated:
        case Way::calculated_by_key: return calculated.contains(value.label);
    }
    return false;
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

bool holds_caret(const Field& field) {
    const ui::Control* control = field.grid || !field.widget ? nullptr : ui::Control::of(field.widget);
    return control && control->has_focus();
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
bool type_into(Office& office, const Field& field, const QString& text, Way way) {
    enter(office, field);
    // A grid that takes no new rows.
    if (field.grid && field.record > field.grid->dataset().count()) return false;
    const auto paste = [&] {
        QGuiApplication::clipboard()->setText(text);
        office.press(Qt::Key_A, Qt::ControlModifier);
        office.press(Qt::Key_V, Qt::ControlModifier);
    };
    if (!field.grid) {
        if (way == Way::pasted && !text.isEmpty()) {
            paste();
            return true;
        }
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
    // Typing opens the cell; what is pasted then goes over what was typed.
    if (way == Way::pasted && !text.isEmpty()) {
        paste();
        return true;
    }
    if (text.isEmpty()) office.press(Qt::Key_Backspace);
    office.type(text.mid(1));
    return true;
}

bool calculate_into(Office& office, const Field& field, const QString& text, bool by_key) {
    enter(office, field);
    if (field.grid && field.record > field.grid->dataset().count()) return false;
    bool opened = false;
    office.expect_dialog(u"keisan_in"_s, [&] {
        opened = true;
        QWidget* calculator = QApplication::activeModalWidget();
        auto* formula = calculator ? calculator->findChild<QLineEdit*>(u"Edit1"_s) : nullptr;
        if (formula) {
            formula->setFocus();
            office.press(Qt::Key_A, Qt::ControlModifier);
            office.press(Qt::Key_Backspace);
            office.type(text);
            office.press(Qt::Key_Return);
        }
        // Refused, it stays open, and the user gives the formula up.
        if (QApplication::activeModalWidget() == calculator && calculator) office.press(Qt::Key_Escape);
    });
    if (by_key) {
        office.press(Qt::Key_Space);
    } else if (field.grid) {
        double_click_cell(*field.grid, field.record, field.column);
    } else if (field.widget) {
        QTest::mouseDClick(field.widget, Qt::LeftButton);
    }
    // A Space that opened nothing was typed: a cell drops it by Escape, an edit by undoing it.
    if (by_key && !opened) {
        if (field.grid && field.grid->is_editor_open()) {
            office.press(Qt::Key_Escape);
        } else if (qobject_cast<QLineEdit*>(field.widget.data()) || qobject_cast<QComboBox*>(field.widget.data())) {
            office.press(Qt::Key_Z, Qt::ControlModifier);
        } else if (auto* memo = dynamic_cast<ui::Memo*>(field.widget.data())) {
            memo->undo();
        }
    }
    return opened;
}

/// What a number is written with, but for its sign and point.
QString digits_of(const QString& text) {
    QString digits;
    for (const QChar c : text::to_half_width(text)) {
        if (c.isDigit()) digits += c;
    }
    return digits;
}

}  // namespace test::sweep
