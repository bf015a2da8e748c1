#include "support/field_sweep_parts.h"

#include <QTest>
#include <algorithm>

#include "platform/system/clock.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/ui/buttons.h"
#include "platform/ui/control.h"
#include "platform/ui/errors.h"
#include "platform/ui/function_keys.h"
#include "platform/ui/grid.h"
#include "platform/ui/memo.h"
#include "platform/ui/window.h"
#include "support/grid_driver.h"

namespace test {
namespace sweep {

using namespace Qt::StringLiterals;

namespace {

/// A date as a field shows it, with its year in four digits or two.
QDate date_shown(const QString& text) {
    const QDate date = QDate::fromString(text, u"yyyy/M/d"_s);
    if (date.isValid()) return date;
    const QDate short_year = QDate::fromString(text, u"yy/M/d"_s);
    return short_year.isValid() ? short_year.addYears(100) : QDate{};
}

/// Whether a good value typed stays as it was, at most in the field's own format. A code stays the same number; a
/// whole date is not emptied, nor shown as another date, though a part of one may be mended by the date's own rules.
bool keeps_good_value(const FoundField& field, const QString& typed, const QString& shown) {
    const QString a = text::to_half_width(typed).trimmed(), b = text::to_half_width(shown).trimmed();
    if (a == b) return true;
    if (b.isEmpty() || kind_of(field.caption, field.unit).code) {
        const auto x = text::read_amount(a), y = text::read_amount(b);
        return x && y && *x == *y;
    }
    const QDate date = date_shown(b);
    return field.date_part > 0 || !date.isValid() || date == date_shown(a);
}

}  // namespace

void Round::run() {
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
    // Once the dialog has closed: what it was opened for may write only then.
    check_tool(kept_messages_);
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

std::set<QString> Round::found_names() const {
    std::set<QString> names = on_other_pages_;
    for (const Field& field : fields_) names.insert(rule_name(field.found.name));
    return names;
}

std::vector<FoundField> Round::swept_fields() const {
    std::vector<FoundField> swept;
    for (const Field& field : fields_) {
        if (!skipped(field) && typable(field)) swept.push_back(field.found);
    }
    return swept;
}

int Round::swept_count() const {
    return static_cast<int>(std::ranges::count_if(fields_, [&](const Field& field) { return !skipped(field); }));
}

void Round::make_ready() {
    if (screen_.ready) screen_.ready(office_);
}

void Round::bring_up_and(const std::function<void()>& work) {
    const auto open = [&] { office_.noting_messages([&] { screen_.open(office_); }, screen_.answer); };
    if (!screen_.dialog.isEmpty()) {
        within_screen(open, [&] {
            make_ready();
            work();
        });
        return;
    }
    open();
    make_ready();
    work();
}

void Round::look_for_dialogs(std::set<QString>& pressed, std::vector<OpenedDialog>& found) {
    // What the user presses or double-clicks, each by the words of the report, and how it is done in the window.
    struct Opener {
        QString words;
        std::function<void(QWidget& window)> act;
    };
    const auto openers_shown = [this] {
        std::vector<Opener> openers;
        QWidget& window = front_window();
        const auto press = [&](const QString& name) {
            openers.push_back({"pressing " + name, [name](QWidget& in) {
                                   auto* button = in.findChild<QAbstractButton*>(name);
                                   if (button && button->isEnabled()) button->click();
                               }});
        };
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (button->objectName().isEmpty() || !button->isVisibleTo(&window) || !button->isVisible() ||
                !button->isEnabled() || button->isCheckable() || button->window() != &window)
                continue;
            press(button->objectName());
        }
        // The keys that Shift brings up stand on a bar of their own, hidden until Shift is held.
        // The bar has no meta-object of its own either.
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            const auto* bar = dynamic_cast<const ui::FunctionKeys*>(widget);
            for (int number = 1; bar && number <= 12; ++number) {
                const ui::Button* key = bar->button({number, true});
                if (key && key->isEnabled() && !key->text().trimmed().isEmpty() && key->window() == &window)
                    press(key->objectName());
            }
        }
        // A field that answers a double click, and a column of a grid that does, in its current row.
        for (const Field& field : fields_of(window, screen_.memos, screen_.later_row)) {
            if (field.row != Row::current) continue;
            const auto* control =
                field.grid ? dynamic_cast<const ui::Control*>(field.grid.data()) : ui::Control::of(field.widget.data());
            if (!control || !control->on_double_click.is_handled()) continue;
            const QString name = field.found.name;
            openers.push_back({"double-clicking " + name, [name, column = field.column](QWidget& in) {
                                   if (column.isEmpty()) {
                                       if (auto* widget = in.findChild<QWidget*>(name)) {
                                           widget->setFocus();
                                           QTest::mouseDClick(widget, Qt::LeftButton);
                                       }
                                       return;
                                   }
                                   for (QAbstractScrollArea* area : in.findChildren<QAbstractScrollArea*>()) {
                                       auto* grid = dynamic_cast<ui::Grid*>(area);
                                       if (grid && grid->objectName() == name.section(u'.', 0, 0))
                                           return double_click_cell(*grid, current_record(*grid), column);
                                   }
                               }});
        }
        return openers;
    };
    std::vector<Opener> openers;
    bring_up_and([&] {
        openers = openers_shown();
        const QWidget& window = front_window();
        if (!screen_.dialog.isEmpty() && window.objectName() == screen_.dialog)
            found.push_back({window.objectName(), window.windowTitle(), u"opening the screen"_s});
    });
    // The calculator is swept by the ways into a field, the preview with the papers, and the system's own dialogs keep
    // nothing of the office's. The calendar picks a whole date into the field that it opens from, which is swept.
    const auto swept_otherwise = [](const QWidget& dialog) {
        return dialog.objectName() == u"keisan_in" || dialog.objectName() == u"report_preview" ||
               dialog.objectName() == u"Form_calen" || dialog.inherits("QFileDialog") ||
               dialog.inherits("QAbstractPrintDialog") || dialog.inherits("QPageSetupDialog");
    };
    for (const Opener& opener : openers) {
        if (!pressed.insert(screen_.page + '/' + opener.words).second) continue;
        office_.looking_at_noted = [&](QWidget& dialog) {
            if (swept_otherwise(dialog) || fields_of(dialog, true).empty()) return;
            found.push_back({dialog.objectName(), dialog.windowTitle(), opener.words});
        };
        try {
            bring_up_and([&] { office_.noting_messages([&] { opener.act(front_window()); }, Driver::Answer::no); });
        } catch (const std::exception& error) {
            failures_.push_back({.page = screen_.page,
                                 .value = opener.words,
                                 .what = "the sweep stopped: " + QString::fromUtf8(error.what())});
        }
        office_.looking_at_noted = {};
    }
}

bool Round::within_screen(const std::function<void()>& bring_up, const std::function<void()>& work) {
    if (screen_.outer_dialog.isEmpty())
        return office_.within_dialog(screen_.dialog, bring_up, [&] { in_dialog(work); });
    bool reached = false;
    const auto from_outer = [&] { office_.noting_messages([&] { screen_.from_outer(office_); }, screen_.answer); };
    const bool outer = office_.within_dialog(screen_.outer_dialog, bring_up, [&] {
        in_dialog([&] { reached = office_.within_dialog(screen_.dialog, from_outer, [&] { in_dialog(work); }); });
    });
    return outer && reached;
}

void Round::in_dialog(const std::function<void()>& work) {
    const QPointer dialog{&front_window()};
    work();
    if (!dialog || !dialog->isVisible()) return;
    office_.noting_messages([&] { office_.press(Qt::Key_Escape); }, Driver::Answer::no);
    if (!dialog || !dialog->isVisible()) return;
    if (auto* window = dynamic_cast<ui::Window*>(dialog.data())) window->may_close = nullptr;
    dialog->close();
}

void Round::type_and_keep() {
    opening_rows_ = stored_rows();
    fields_ = fields_of(front_window(), screen_.memos, screen_.later_row);
    on_other_pages_ = names_on_other_pages(front_window());
    periods_ = periods_of(fields_);
    for (Field& field : fields_) {
        const FieldRule& own = rule(field);
        if (!own.caption.isEmpty()) field.found.caption = own.caption;
        field.found.range = own.range ? own.range : kind_of(field.found.caption, field.found.unit).range;
        if (memory_ && memory_->lengths.contains(field.found.name))
            field.found.refused_past = memory_->lengths.at(field.found.name);
    }
    for (Field& field : fields_) field.found.opening = opening_[field.found.name] = text_of(field);
    // Told while the window stands: a dialog may be gone once the round asks.
    for (const Field& one : fields_) {
        for (const Field& other : fields_) {
            if (&one != &other && parts_of_one_value(one, other)) partners_[one.found.name].insert(other.found.name);
        }
    }
    if (memory_ && memory_->first_opening.empty()) memory_->first_opening = opening_;
    if (!alone_.isEmpty()) tell_apart_from_alone();
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        if (!skipped(fields_[index]) && (alone_.isEmpty() || of_alone_value(fields_[index]))) type_and_leave(index);
    }
    // Enter in a grid's last cell steps down to the next row: the user goes back to the row worked on, whose
    // fields out of the grid show it again.
    for (const Field& field : fields_) {
        if (way_ == Way::entered && field.grid && field.row == Row::current && !untypable_.contains(field.found.name) &&
            current_record(*field.grid) != field.record && field.record <= field.grid->dataset().count())
            click_cell(*field.grid, field.record, field.column);
    }
    read_shown();
    // A good value stays as it was typed, at most in the field's own format: one emptied or changed as it is left is
    // as wrong as a bad one kept.
    if (value_.label == u"the code it showed" || value_.label == u"a whole date") {
        for (const Field& field : fields_) {
            if (typed_.contains(field.found.name) &&
                !keeps_good_value(field.found, value_.text(field.found), shown_[field.found.name]))
                fail(&field, u"a good value was emptied or changed as it was left"_s);
        }
    }
    // A value that went into no field, as through a calculator that none opens, leaves nothing to keep.
    if (typed_any()) went_through_ = keep();
}

void Round::read_shown() {
    for (const Field& field : fields_) shown_[field.found.name] = text_of(field);
    // The field that holds the caret, such as the one that the last field typed was left for, shows its figure as it
    // is edited: it is read once the caret has moved on, as the user moves on from it, and so are the fields that
    // leaving it works out again. Then the caret goes back, where what follows expects it.
    const auto holding = std::ranges::find_if(fields_, holds_caret);
    auto* window = dynamic_cast<ui::Window*>(&front_window());
    if (holding == fields_.end() || !window) return;
    ui::Control* control = ui::Control::of(holding->widget);
    office_.noting_messages([&] { window->focus().next(); }, screen_.answer);
    for (const Field& field : fields_) {
        if (!holds_caret(field)) shown_[field.found.name] = text_of(field);
    }
    office_.noting_messages([&] { control->set_focus(); }, screen_.answer);
}

QStringList Round::stored_rows() const {
    return screen_.database ? rows_as_text(screen_.database(office_), screen_.stored) : office_.rows(screen_.stored);
}

const FieldRule& Round::rule(const Field& field) const {
    static const FieldRule none;
    const auto found = std::ranges::find(screen_.fields, rule_name(field.found.name), &FieldRule::name);
    return found != screen_.fields.end() ? *found : none;
}

bool Round::skipped(const Field& field) const {
    const FieldRule& own = rule(field);
    return own.skip || (own.current_row_alone && field.row != Row::current);
}

void Round::fail(const Field* field, const QString& what, const std::vector<Driver::Message>& messages,
                 const QString& stored, const QString& after) {
    const QString name = field ? field->found.name : QString{};
    (holding_ ? held_ : failures_)
        .push_back({screen_.page, field ? field->found.caption : QString{}, name, label(),
                    shown_.contains(name) ? shown_[name] : QString{}, after, said(messages), stored, what,
                    field ? rule(*field).to_mend : QString{}});
}

void Round::leave(std::size_t index) {
    const auto next = std::find_if(fields_.begin() + static_cast<std::ptrdiff_t>(index) + 1, fields_.end(),
                                   [&](const Field& field) { return !skipped(field) && typable(field); });
    const auto first = std::ranges::find_if(fields_, [&](const Field& field) { return typable(field); });
    const Field* target = next != fields_.end() ? &*next : first != fields_.end() ? &*first : nullptr;
    // Enter in a memo starts a new line of it.
    if (way_ == Way::entered && !dynamic_cast<const ui::Memo*>(fields_[index].widget.data())) {
        office_.press(Qt::Key_Return);
    } else if (target && target != &fields_[index]) {
        enter(office_, *target);
    } else {
        office_.press(Qt::Key_Tab);
    }
}

void Round::type_and_leave(std::size_t index) {
    const Field& field = fields_[index];
    const QString text = value_.text(field.found);
    if (text.isNull()) return;
    bool opened = true;
    auto messages = boxes_of(office_.noting_messages(
        [&] {
            const bool by_key = way_ == Way::calculated_by_key;
            opened = way_ == Way::calculated || by_key ? calculate_into(office_, field, text, by_key)
                                                       : type_into(office_, field, text, way_);
            if (opened) leave(index);
        },
        screen_.answer));
    if (!opened) {
        untypable_.insert(field.found.name);
        return;
    }
    // What Enter sets off, such as working the figures out again, may ask first: a question is no refusal.
    std::erase_if(messages, [](const Driver::Message& message) { return message.question; });
    // An edit that its entry rules limit to digits as it is entered takes no sign and no point either.
    if (const auto* edit = dynamic_cast<const ui::Edit*>(field.widget.data()); edit && edit->limits.digits_only)
        fields_[index].digits_alone = true;
    typed_.insert(field.found.name);
    if (messages.empty()) return;
    learn_length(field, messages);
    judge_refusal(field, messages, {});
    put_back(field);
}

void Round::put_back(const Field& field) {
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

bool Round::remove_added_row(const Field& refused) {
    if (refused.row != Row::added || !refused.grid || refused.record > refused.grid->dataset().count()) return false;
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
    read_shown();
    return true;
}

bool Round::put_back_parts(const Field& refused) {
    bool any = false;
    for (const Field& part : fields_) {
        const bool of_added_row =
            refused.row == Row::added && part.grid == refused.grid && part.record == refused.record;
        if (&part == &refused || !(of_added_row || named_together(refused, part)) || !typed_.contains(part.found.name))
            continue;
        put_back(part);
        any = true;
    }
    read_shown();
    return any;
}

bool Round::of_one_period(const Field& part, const Field& other) const {
    const auto in = [](const Field& field, const std::array<QString, 3>& date, const Field* cell) {
        return &field == cell || std::ranges::find(date, field.found.name) != date.end();
    };
    return std::ranges::any_of(periods_, [&](const Period& period) {
        return (in(part, period.start, period.start_field) && in(other, period.end, period.end_field)) ||
               (in(other, period.start, period.start_field) && in(part, period.end, period.end_field));
    });
}

const Field* Round::focused_field() const {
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

const Field* Round::named_field(const std::vector<Driver::Message>& messages, const Field* focused) const {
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

bool Round::keep() {
    for (std::size_t attempt = 0; attempt <= fields_.size(); ++attempt) {
        const QStringList before = stored_rows();
        const std::size_t printed = office_.printer.jobs.size();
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
        if (!is_error && !(named && before == after)) {
            if (!named_elsewhere_.empty()) {
                fail(alone_field(), "refused by another field, " + named_elsewhere_caption_ + ", than the one typed",
                     named_elsewhere_);
            }
            check_paper(printed);
            kept_messages_ = messages;
            return true;
        }

        const QString stored = changed_rows(before, after);
        if (!alone_.isEmpty()) {
            if (office_.printer.jobs.size() > printed)
                fail(alone_field(), u"a paper was made under a refusal"_s, messages, papers_since(printed));
            if (before != after) fail(alone_field(), u"the stored rows changed under a refusal"_s, messages, stored);
            if (!judge_alone_refusal(messages, named, focused, stored)) return false;
            continue;
        }
        const Field* field = named ? named : focused;
        if (before != after) fail(field, u"the stored rows changed under a refusal"_s, messages, stored);
        if (office_.printer.jobs.size() > printed)
            fail(field, u"a paper was made under a refusal"_s, messages, papers_since(printed));
        // Of several fields typed, one that the refusal both names and takes the focus to is the one that it is
        // about. Else that is known only once each is typed alone: what fails waits for those rounds.
        const bool laid =
            field && field == focused && (typed_.contains(field->found.name) || refused_.contains(field->found.name));
        const auto hold = [&](const std::function<bool()>& judge, bool about_field = true) {
            holding_ = !(laid && about_field) && typed_.size() + refused_.size() > 1;
            const bool went_on = judge();
            holding_ = false;
            return went_on;
        };
        if (!field) {
            hold([&] {
                fail(nullptr, u"refused, and neither named nor focused a field of the screen"_s, messages, stored);
                return false;
            });
            return false;
        }
        const bool goes_on = hold([&] {
            if (field != focused) fail(field, u"refused without taking the focus to its field"_s, messages, stored);
            // What the user typed is what a refusal is about: a field left as it opened, such as the days that two
            // typed dates give, names nothing that the user can mend. One left empty may be asked for.
            if (!typed_.empty() && !typed_.contains(field->found.name) && !refused_.contains(field->found.name) &&
                !text_of(*field).trimmed().isEmpty())
                fail(field, u"refused by a field that was not typed, in place of one that was"_s, messages, stored);
            return true;
        });
        if (!goes_on) return false;
        if (skipped(*field)) {
            fail(field, u"refused at a field that the table does not sweep"_s, messages, stored);
            return false;
        }
        // The parts of one value, as a date's year, month and day, are mended together: one part put back may
        // leave the others without it.
        if (refused_.contains(field->found.name) && remove_added_row(*field)) continue;
        if (refused_.contains(field->found.name) && put_back_parts(*field)) continue;
        if (refused_.contains(field->found.name)) {
            // Then the refusal is about another field than the one that it names.
            hold(
                [&] {
                    fail(field, u"refused again once put back to what it showed at opening"_s, messages, stored);
                    return false;
                },
                false);
            return false;
        }
        learn_length(*field, messages);
        hold([&] {
            judge_refusal(*field, messages, stored);
            return true;
        });
        put_back(*field);
        read_shown();
    }
    return false;
}

void Round::tell_apart_from_alone() {
    const Field* typed = alone_field();
    if (!typed || !memory_) return;
    const auto plain = [](const QString& text) { return text::to_half_width(text).trimmed(); };
    const QString value = plain(value_.text(typed->found));
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        const Field& other = fields_[index];
        const QString name = other.found.name;
        if (of_alone_value(other) || skipped(other) || plain(text_of(other)) != value ||
            named_together(other, *typed) || !memory_->first_opening.contains(name) ||
            plain(memory_->first_opening.at(name)) == value)
            continue;
        office_.noting_messages(
            [&] {
                if (type_into(office_, other, memory_->first_opening.at(name))) leave(index);
            },
            screen_.answer);
        opening_[name] = text_of(other);
    }
}

bool Round::parts_of_one_value(const Field& one, const Field& other) const {
    return of_one_value(one, other) || rule(one).one_value_with == rule_name(other.found.name) ||
           rule(other).one_value_with == rule_name(one.found.name);
}

bool Round::of_alone_value(const Field& field) const {
    return field.found.name == alone_ ||
           (partners_.contains(alone_) && partners_.at(alone_).contains(field.found.name));
}

const Field* Round::alone_field() const {
    const auto found = std::ranges::find(fields_, alone_, [](const Field& field) { return field.found.name; });
    return found != fields_.end() ? &*found : nullptr;
}

bool Round::named_together(const Field& one, const Field& other) const {
    return parts_of_one_value(one, other) || one.bound_with == other.found.name || other.bound_with == one.found.name ||
           of_one_period(one, other);
}

bool Round::judge_alone_refusal(const std::vector<Driver::Message>& messages, const Field* named, const Field* focused,
                                const QString& stored) {
    const Field* typed = alone_field();
    if (!typed) return false;
    const bool of_typed = !named || named == typed || named_together(*named, *typed);
    if (refused_.contains(typed->found.name)) {
        // Refused by another field as it opened, such as one empty that is asked for: nothing typed was wrong.
        if (!of_typed || !named_elsewhere_.empty()) return false;
        fail(typed, u"refused again once put back to what it showed at opening"_s, messages, stored);
        return false;
    }
    if (!of_typed) {
        // Whether it is the field typed that the other's name stands for is known once that is put back.
        named_elsewhere_ = messages;
        named_elsewhere_caption_ = named->found.caption;
    } else {
        if (focused != typed && !(focused && named_together(*focused, *typed)))
            fail(typed, u"refused without taking the focus to its field"_s, messages, stored);
        judge_refusal(*typed, messages, stored);
    }
    learn_length(*typed, messages);
    put_back(*typed);
    put_back_parts(*typed);
    return true;
}

void Round::learn_length(const Field& field, const std::vector<Driver::Message>& messages) {
    if (!memory_ || field.found.max_length > 0 || field.found.max_bytes > 0 ||
        (value_.label != u"twice its length" && value_.label != u"full width past its bytes"))
        return;
    // "半角40文字まで", "20文字以内": the first count of characters that the refusal names.
    static const QRegularExpression count{u"([0-9]+)文字"_s};
    const auto match = count.match(text::to_half_width(said(messages)));
    if (match.hasMatch()) memory_->lengths.emplace(field.found.name, match.captured(1).toInt());
}

std::vector<QString> Round::to_try_alone(bool typed) const {
    std::vector<QString> names;
    const bool held = !held_.empty();
    const bool prints = typed && (!screen_.paper.isEmpty() || screen_.stores);
    if (!held && !(prints && went_through_ && !refused_.empty())) return names;
    for (const Field& field : fields_) {
        const QString& name = field.found.name;
        const bool with_earlier = partners_.contains(name) && std::ranges::any_of(names, [&](const QString& earlier) {
                                      return partners_.at(name).contains(earlier);
                                  });
        // The cells of a list are tried together: a row alone may stand for another that the round kept before.
        const bool tried = field.column.isEmpty() && (typed_.contains(name) || (held && refused_.contains(name)));
        if (!with_earlier && tried) names.push_back(name);
    }
    return names;
}

}  // namespace sweep

using namespace sweep;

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

namespace {

void run_round(Round& round, const FieldScreen& screen, const QString& label, std::vector<Failure>& failures) {
    try {
        round.run();
    } catch (const std::exception& error) {
        failures.push_back(
            {.page = screen.page, .value = label, .what = "the sweep stopped: " + QString::fromUtf8(error.what())});
    }
}

/// Each field that the round leaves to be tried alone, with the value alone in it. What the round held stands where
/// none of those rounds fails: then the fields together bring it about.
void try_alone(Office& office, const FieldScreen& screen, const Value& value, Way way, Round& round,
               ScreenMemory& memory, std::vector<Failure>& failures) {
    const std::vector<QString> names = round.to_try_alone(way == Way::typed);
    std::vector<Failure> held = round.take_held();
    std::vector<Failure> alone;
    for (const QString& name : names) {
        // Two texts alone tell where a field's value goes, and whether a figure reaches it whole: a field is tried
        // alone with two, each once, unless a refusal waits to be laid at it.
        constexpr std::size_t enough = 2;
        std::set<QString>& tried = memory.tried_alone[name];
        if (held.empty() && (tried.size() >= enough || tried.contains(round.shown(name)))) continue;
        tried.insert(round.shown(name));
        Round one{office, screen, value, way, alone, &memory, name};
        run_round(one, screen, value.label + way_words(way) + u" (alone)"_s, alone);
    }
    if (alone.empty())
        failures.insert(failures.end(), std::make_move_iterator(held.begin()), std::make_move_iterator(held.end()));
    failures.insert(failures.end(), std::make_move_iterator(alone.begin()), std::make_move_iterator(alone.end()));
}

}  // namespace

QStringList swept_failures(Office& office, const QString& program, const std::vector<FieldScreen>& screens) {
    std::vector<Failure> failures;
    for (const FieldScreen& screen : screens) {
        std::set<QString> named;
        for (const FieldRule& rule : screen.fields) {
            EXPECT_FALSE(rule.reason.isEmpty()) << "a field named without its reason: " << rule.name.toStdString();
            // The sweep reads the first rule of a name: a later one stands for nothing.
            if (!named.insert(rule.name).second) {
                failures.push_back({.page = screen.page,
                                    .name = rule.name,
                                    .value = u"every value"_s,
                                    .what = u"the table names the field twice, and its later rule is never read"_s});
            }
        }
        std::set<QString> found;
        // What the first round finds, every later one must find too: a round whose keeping took away the rows of a
        // grid leaves them out of every value after it.
        std::optional<std::set<QString>> first_found;
        std::set<QString> lost;
        int swept = 0;
        ScreenMemory memory;
        std::vector<FoundField> last_found;
        for (const Way way : {Way::typed, Way::pasted, Way::entered, Way::calculated, Way::calculated_by_key}) {
            // A screen whose fields open no calculator is tried through one once.
            bool calculates = true;
            for (const Value& value : values()) {
                if (!goes_in(value, way) || !calculates) continue;
                // A value that none of the fields found last takes, such as a date on a screen without one, leaves
                // nothing to type: the screen is not brought up for it.
                const auto takes = [&](FoundField field) {
                    if (memory.lengths.contains(field.name)) field.refused_past = memory.lengths.at(field.name);
                    return !value.text(field).isNull();
                };
                if (!last_found.empty() && std::ranges::none_of(last_found, takes)) continue;
                Round round{office, screen, value, way, failures, &memory};
                run_round(round, screen, value.label + way_words(way), failures);
                try_alone(office, screen, value, way, round, memory, failures);
                if (std::vector<FoundField> found_now = round.swept_fields(); !found_now.empty())
                    last_found = std::move(found_now);
                const std::set<QString> names = round.found_names();
                if (!first_found && !names.empty()) first_found = names;
                for (const QString& name : first_found && !names.empty() ? *first_found : std::set<QString>{}) {
                    if (names.contains(name) || !lost.insert(name).second) continue;
                    failures.push_back({.page = screen.page,
                                        .name = name,
                                        .value = value.label + way_words(way),
                                        .what = u"gone from the screen since an earlier round was kept: no later "
                                                u"value reaches it"_s});
                }
                found.insert(names.begin(), names.end());
                swept = std::max(swept, round.swept_count());
                calculates = (way != Way::calculated && way != Way::calculated_by_key) || round.typed_any();
            }
        }
        // A screen that shows nothing to type into, or a table that names what it does not show, sweeps less than
        // it says: the field was renamed, disabled or moved, and its rule now stands for nothing.
        if (swept == 0) {
            failures.push_back(
                {.page = screen.page, .value = u"every value"_s, .what = u"the screen shows no field to sweep"_s});
        }
        for (const FieldRule& rule : screen.fields) {
            if (found.contains(rule.name)) continue;
            failures.push_back({.page = screen.page,
                                .name = rule.name,
                                .value = u"every value"_s,
                                .what = u"the table names a field that the screen does not show"_s});
        }
    }
    // The dialogs that the screens' buttons bring up, each of which some screen sweeps or names.
    std::set<QString> known, pressed, opened;
    for (const FieldScreen& screen : screens) {
        known.insert(screen.dialog);
        known.insert(screen.outer_dialog);
        for (const FieldRule& other : screen.other_dialogs) {
            EXPECT_FALSE(other.reason.isEmpty()) << "a dialog named without its reason: " << other.name.toStdString();
            known.insert(other.name);
        }
    }
    known.erase(QString{});
    for (const FieldScreen& screen : screens) {
        std::vector<OpenedDialog> found;
        Round{office, screen, values().front(), Way::typed, failures}.look_for_dialogs(pressed, found);
        for (const OpenedDialog& dialog : found) {
            const bool first = opened.insert(dialog.name).second;
            // The title bar is the user's; the name is the code's.
            if (first && (dialog.title.trimmed().isEmpty() || dialog.title == dialog.name)) {
                failures.push_back({.page = screen.page,
                                    .caption = dialog.title,
                                    .name = dialog.name,
                                    .value = dialog.button,
                                    .what = u"brings up a dialog titled by its name rather than in words"_s});
            }
            if (!first || known.contains(dialog.name)) continue;
            failures.push_back({.page = screen.page,
                                .caption = dialog.title,
                                .name = dialog.name,
                                .value = dialog.button,
                                .what = u"brings up a dialog with fields that no screen of the table sweeps"_s});
        }
    }
    for (const FieldScreen& screen : screens) {
        for (const FieldRule& other : screen.other_dialogs) {
            if (opened.contains(other.name)) continue;
            failures.push_back({.page = screen.page,
                                .name = other.name,
                                .value = u"every button"_s,
                                .what = u"the table names a dialog that no button of the screens brings up"_s});
        }
    }
    return failed_lines(failures, program);
}

void sweep_fields(Office& office, const QString& program, const std::vector<FieldScreen>& screens) {
    const QStringList failed = swept_failures(office, program, screens);
    sweep::report_failed(failed);
}

}  // namespace test
