#include "support/field_sweep_parts.h"

#include <cmath>

#include "platform/db/field_text.h"
#include "platform/text/kana.h"
#include "platform/text/number.h"
#include "platform/ui/grid.h"

namespace test::sweep {
namespace {

using namespace Qt::StringLiterals;

bool names_a_column(const QString& text) {
    static const QRegularExpression identifier{u"\\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\\b"_s};
    return identifier.match(text).hasMatch();
}

int digit_count(const QString& text) {
    return static_cast<int>(std::ranges::count_if(text::to_half_width(text), [](QChar c) { return c.isDigit(); }));
}

/// The digits that a number keeps: not the zeros that a format pads after its point, as the .00 of a quantity.
int kept_digit_count(const QString& text) {
    QString number = text::to_half_width(text).trimmed();
    if (number.contains(u'.')) {
        while (number.endsWith(u'0')) number.chop(1);
    }
    return digit_count(number);
}

}  // namespace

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
    kind.count = !name && (has({u"人数", u"年数", u"日数", u"台数", u"回数", u"年齢"}) || unit == u"才" ||
                           unit == u"歳" || unit == u"人");
    return kind;
}

void Round::judge_refusal(const Field& field, const std::vector<Driver::Message>& messages, const QString& stored) {
    const QString text = folded_caption(said(messages));
    if (field.found.caption.isEmpty() || !text.contains(field.found.caption)) {
        fail(&field, u"refused in a message that does not name the field's caption"_s, messages, stored);
    }
    // Bounds typed in reverse are wrong together: the refusal names both, so that the user sees which to mend.
    if (value_.label == u"bounds in reverse" && !field.bound_with.isEmpty()) {
        const auto other = std::ranges::find(fields_, field.bound_with, [](const Field& f) { return f.found.name; });
        if (other != fields_.end() && !other->found.caption.isEmpty() && !text.contains(other->found.caption))
            fail(&field, "refused without naming the other bound, " + other->found.caption, messages, stored);
    }
    // "0から2147483647" bounds the column, not the family or the years that the user counts.
    if (kind_of(field.found.caption, field.found.unit).count) {
        constexpr int most_digits_of_a_count = 6;
        static const QRegularExpression figure{u"[0-9][0-9,]*"_s};
        const QString typed = digits_of(value_.text(field.found));
        for (const auto& match : figure.globalMatch(text::to_half_width(said(messages)))) {
            const QString digits = match.captured().remove(u',');
            if (digits.size() > most_digits_of_a_count && digits != typed)
                fail(&field, "refused in figures that no count means: " + digits, messages, stored);
        }
    }
    if (names_a_column(said(messages)) || text.contains(u"再度登録ボタンを押してください")) {
        fail(&field, u"the refusal names a column, or asks to press again"_s, messages, stored);
    }
}

void Round::check_called_up() {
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
                     (own.comes_back || own.comes_back_in_row || own.comes_back_beside ? " (expected " + expected + ')'
                                                                                       : QString{}),
                 {}, stored, after);
        }
        if (typed_.contains(field.found.name)) check_sense(field, own, left, after, stored);
        check_stored_as_shown(field, *again, after, stored);
    }
    // A period kept ending before it starts: its end should have been refused by its caption, or the start. A cell
    // is read where its row is once called up, as the grid keeps it.
    const auto date_in = [&](const std::array<QString, 3>& parts, const Field& field) {
        if (!field.column.isEmpty()) {
            const std::optional<Field> again = called_up(field, now);
            if (!again || !again->grid || again->record > again->grid->dataset().count()) return QDate{};
            const db::Value kept = again->grid->dataset().record(again->record)[again->column];
            return kept.is_null() ? QDate{} : kept.date();
        }
        int numbers[3] = {};
        for (int part = 0; part < 3; ++part) {
            const auto found = now.find(parts[part]);
            if (found == now.end()) return QDate{};
            numbers[part] = text::to_half_width(text_of(found->second)).toInt();
        }
        return QDate{numbers[0], numbers[1], numbers[2]};
    };
    for (const Period& period : periods_) {
        if (skipped(*period.end_field) || skipped(*period.start_field) || is_gone(*period.end_field)) continue;
        const QDate start = date_in(period.start, *period.start_field), end = date_in(period.end, *period.end_field);
        if (start.isValid() && end.isValid() && end < start) {
            fail(period.end_field, "kept ending before it starts: " + start.toString(u"yyyy/MM/dd"_s), {}, stored,
                 end.toString(u"yyyy/MM/dd"_s));
        }
    }
    // A range kept with its upper bound below its lower one holds nothing.
    for (const Field& upper : fields_) {
        if (upper.found.bound != 2 || skipped(upper) || untypable_.contains(upper.found.name) || is_gone(upper))
            continue;
        const auto lower = std::ranges::find(fields_, upper.bound_with, [](const Field& f) { return f.found.name; });
        if (lower == fields_.end() || skipped(*lower)) continue;
        const std::optional<Field> upper_again = called_up(upper, now), lower_again = called_up(*lower, now);
        if (!upper_again || !lower_again) continue;
        const auto from = text::read_amount(text_of(*lower_again)), below = text::read_amount(text_of(*upper_again));
        if (from && below && *below > 0 && *below < *from) {
            fail(&upper, "kept with its upper bound below its lower one, " + text_of(*lower_again), {}, stored,
                 text_of(*upper_again));
        }
    }
}

void Round::check_stored_as_shown(const Field& field, const Field& cell, const QString& after, const QString& stored) {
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

bool Round::is_gone(const Field& field) const {
    if (field.column.isEmpty()) return false;
    if (!screen_.rows_named_by.isEmpty()) {
        bool naming = false, named = false;
        for (const Field& other : fields_) {
            if (grid_of(other) != grid_of(field) || other.record != field.record || other.row != field.row ||
                !screen_.rows_named_by.contains(other.column))
                continue;
            naming = true;
            named = named || (shown_.contains(other.found.name) && !shown_.at(other.found.name).trimmed().isEmpty());
        }
        if (naming && !named) return true;
    }
    if (!screen_.emptied_rows_go && field.row != Row::added) return false;
    return std::ranges::all_of(fields_, [&](const Field& other) {
        const bool swept = !other.column.isEmpty() && grid_of(other) == grid_of(field) &&
                           other.record == field.record && !skipped(other) && !untypable_.contains(other.found.name);
        const QString left = shown_.contains(other.found.name) ? shown_.at(other.found.name) : QString{};
        return !swept || left.isEmpty() || (other.numeric && text::read_amount(left) == 0.0);
    });
}

QString Round::expected_of(const Field& field) {
    const FieldRule& own = rule(field);
    const QString& left = shown_[field.found.name];
    if (own.comes_back_in_row) return own.comes_back_in_row(field.column.isEmpty() ? 0 : field.record, left);
    if (own.comes_back_beside) return own.comes_back_beside(shown_, left);
    return own.comes_back ? own.comes_back(left) : left;
}

void Round::find_rows_again(const std::map<QString, Field>& now) {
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

std::optional<Field> Round::called_up(const Field& field, const std::map<QString, Field>& now) const {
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

void Round::check_sense(const Field& field, const FieldRule& own, const QString& left, const QString& after,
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
    if (field.numeric && number && kept_digit_count(after) > 15)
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

}  // namespace test::sweep
