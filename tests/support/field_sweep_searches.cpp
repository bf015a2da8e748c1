#include <QRegularExpression>

#include "common/screens/date_field.h"
#include "platform/text/kana.h"
#include "platform/ui/grid.h"
#include "platform/ui/window.h"
#include "support/field_sweep_parts.h"

namespace test {
namespace {

using namespace Qt::StringLiterals;
using sweep::Failure;
using sweep::Field;
using sweep::Way;

/// What a text holds, whatever its width and kana: the most that a search may take it for.
QString folded(const QString& text) {
    return text::to_half_width(text::to_katakana(text)).toUpper();
}

/// How a field filters the list.
enum class Filter { text, code, date };

/// The rows that a search screen may list, by their keys, with the columns that each caption filters by.
struct Seeded {
    struct Column {
        QString caption;
        db::Type type;
        int position;
    };
    std::vector<Column> columns;
    db::Rows rows;

    std::vector<const Column*> under(const QString& caption) const {
        std::vector<const Column*> found;
        for (const Column& column : columns) {
            if (column.caption == caption) found.push_back(&column);
        }
        return found;
    }
    QString key(const db::Row& row) const { return row.at(0).text(); }
    QStringList texts(const db::Row& row, const std::vector<const Column*>& of) const {
        QStringList texts;
        for (const Column* column : of) texts << row.at(column->position).text();
        return texts;
    }
};

Seeded seeded(Office& office, const QString& sql) {
    Seeded seeded{.columns = {}, .rows = office.shared().rows(sql)};
    // Read from an empty result too, for the captions.
    const db::Rows shape = seeded.rows.empty() ? db::Rows{} : db::Rows{seeded.rows.front()};
    if (shape.empty()) return seeded;
    const auto all = shape.front().columns().all();
    for (int position = 1; position < static_cast<int>(all.size()); ++position) {
        seeded.columns.push_back({folded_caption(all[position].name), all[position].type, position});
    }
    return seeded;
}

/// A field of a search screen, as the sweep judges it.
struct Searched {
    FoundField found;
    const SearchRule* rule = nullptr;
    Filter filter = Filter::text;
    std::vector<const Seeded::Column*> columns;
};

/// A value typed into a search field: those of the sweep's own table, the wildcards of LIKE, and good ones from the
/// rows.
struct SearchValue {
    QString label;
    QString text;
    Way way = Way::typed;
};

std::vector<SearchValue> values_for(const Searched& field, const Seeded& seeded) {
    std::vector<SearchValue> values;
    for (const Way way : {Way::typed, Way::pasted}) {
        for (const sweep::Value& value : sweep::values()) {
            if (!sweep::goes_in(value, way)) continue;
            if (const QString text = value.text(field.found); !text.isNull())
                values.push_back({value.label, text, way});
        }
    }
    for (const QString& wildcard : {u"%"_s, u"_"_s, u"%_"_s}) values.push_back({wildcard, wildcard});
    values.push_back({u"%"_s, u"%"_s, Way::pasted});
    // A good value, from the first row that has one: a part of its text, or its code.
    for (const db::Row& row : seeded.rows) {
        const QStringList texts = seeded.texts(row, field.columns);
        const auto good = std::ranges::find_if(texts, [](const QString& text) {
            return !text.trimmed().isEmpty() && !text.contains(u'%') && !text.contains(u'_');
        });
        if (good == texts.end()) continue;
        // A date's parts take the whole date of the sweep's own table.
        if (field.filter == Filter::date) break;
        if (field.filter == Filter::text) {
            const QString part = good->size() >= 3 ? good->mid(1, 2) : *good;
            values.push_back({"a part of a name: " + part, part});
            values.push_back({"the start of a name: " + good->left(2), good->left(2)});
        } else {
            values.push_back({"a code listed: " + *good, *good});
        }
        break;
    }
    return values;
}

/// What the list shows, by the keys of its rows.
QStringList listed(const QString& list, const QString& key) {
    for (QAbstractScrollArea* area : sweep::front_window().findChildren<QAbstractScrollArea*>()) {
        const auto* grid = dynamic_cast<const ui::Grid*>(area);
        if (!grid || grid->objectName() != list) continue;
        QStringList keys;
        if (!grid->dataset().is_open()) return keys;
        for (const db::Record& record : grid->dataset().records()) keys << record[key].text();
        return keys;
    }
    throw std::logic_error{"no list " + list.toStdString() + " in the window in front"};
}

QString keys_of(const QStringList& keys) {
    return keys.size() <= 12 ? keys.join(u", "_s) : keys.mid(0, 12).join(u", "_s) + u" …"_s;
}

/// One value through one field of one search screen.
class SearchRound {
public:
    SearchRound(Office& office, const SearchScreen& screen, const Seeded& seeded, const Searched& field,
                const SearchValue& value, std::vector<Failure>& failures)
        : office_{office}, screen_{screen}, seeded_{seeded}, field_{field}, value_{value}, failures_{failures} {}

    void run() {
        const auto work = [&] {
            office_.noting_messages([&] { search(); });
            close_dialog();
        };
        if (screen_.dialog.isEmpty()) {
            office_.noting_messages([&] { screen_.open(office_); });
            work();
        } else if (!office_.within_dialog(
                       screen_.dialog, [&] { office_.noting_messages([&] { screen_.open(office_); }); }, work)) {
            fail(u"the dialog "_s + screen_.dialog + u" does not open"_s);
            return;
        }
        if (typed_) judge();
    }

private:
    void search() {
        std::vector<Field> fields = sweep::fields_of(sweep::front_window());
        const auto found =
            std::ranges::find(fields, field_.found.name, [](const Field& each) { return each.found.name; });
        if (found == fields.end()) return fail(u"not on the screen as it opens again"_s);
        before_ = listed(screen_.list, screen_.key);
        const auto met = sweep::boxes_of(office_.noting_messages([&] {
            sweep::type_into(office_, *found, value_.text, value_.way);
            if (screen_.search) {
                screen_.search(office_);
            } else {
                office_.press(Qt::Key_Tab);
            }
        }));
        messages_ = met;
        shown_ = sweep::text_of(*found);
        // A date's part searches for the whole date that the three show.
        if (const auto* date =
                found->widget ? dynamic_cast<const common::DateField*>(found->widget->parentWidget()) : nullptr) {
            date_parts_ = {date->year->text(), date->month->text(), date->day->text()};
        }
        listed_ = listed(screen_.list, screen_.key);
        typed_ = true;
    }

    void close_dialog() {
        if (screen_.dialog.isEmpty()) return;
        const QPointer dialog{&sweep::front_window()};
        if (dialog->objectName() != screen_.dialog) return;
        office_.noting_messages([&] { office_.press(Qt::Key_Escape); }, Driver::Answer::no);
        if (!dialog || !dialog->isVisible()) return;
        if (auto* window = dynamic_cast<ui::Window*>(dialog.data())) window->may_close = nullptr;
        dialog->close();
    }

    void fail(const QString& what, const QStringList& keys = {}) {
        failures_.push_back({.page = screen_.page,
                             .caption = field_.found.caption,
                             .name = field_.found.name,
                             .value = value_.label + sweep::way_words(value_.way),
                             .shown = shown_,
                             .after = {},
                             .message = sweep::said(messages_),
                             .stored = "listed " + keys_of(listed_),
                             .what = keys.isEmpty() ? what : what + ": " + keys_of(keys),
                             .to_mend = field_.rule ? field_.rule->to_mend : QString{}});
    }

    bool refused() const { return !messages_.empty(); }

    void judge_refusal() {
        if (!folded_caption(sweep::said(messages_)).contains(field_.found.caption))
            fail(u"refused in a message that does not name the field's caption"_s);
        // The list may stay as it was, as the rows stored stay under a refusal of what would be kept.
        if (!listed_.isEmpty() && listed_ != before_) fail(u"refused, and lists rows other than before"_s);
    }

    /// The keys of the rows for which `means` holds.
    QStringList keys_where(const std::function<bool(const db::Row& row, const QStringList& texts)>& means) const {
        QStringList keys;
        for (const db::Row& row : seeded_.rows) {
            if (means(row, seeded_.texts(row, field_.columns))) keys << seeded_.key(row);
        }
        return keys;
    }

    QStringList all_keys() const {
        return keys_where([](const db::Row&, const QStringList&) { return true; });
    }

    static QStringList missing(const QStringList& wanted, const QStringList& from) {
        QStringList keys;
        for (const QString& key : wanted) {
            if (!from.contains(key)) keys << key;
        }
        return keys;
    }

    void judge() {
        if (const QStringList beyond = missing(listed_, all_keys()); !beyond.isEmpty())
            fail(u"lists rows that the list may not show"_s, beyond);
        if (field_.filter == Filter::code) return judge_code();
        if (field_.filter == Filter::date) return judge_date();
        judge_text();
    }

    void judge_date() {
        const QStringList parts = date_parts_.isEmpty() ? QStringList{shown_} : date_parts_;
        if (std::ranges::all_of(parts, [](const QString& part) { return part.trimmed().isEmpty(); })) return;
        // A date left incomplete is completed as the screen completes it: only a refusal is judged.
        if (refused()) return judge_refusal();
        if (std::ranges::any_of(parts, [](const QString& part) { return part.trimmed().isEmpty(); })) return;
        const QDate date = parts.size() == 3
                               ? QDate{text::to_half_width(parts[0]).toInt(), text::to_half_width(parts[1]).toInt(),
                                       text::to_half_width(parts[2]).toInt()}
                               : QDate::fromString(text::to_half_width(shown_), u"yyyy/M/d"_s);
        if (!date.isValid() || date.year() < 1900 || date.year() > 2100) {
            fail(listed_.isEmpty() ? u"lists nothing for what is no date, without a word"_s
                                   : u"lists rows for what is no date, without a word"_s);
            return;
        }
        const int bound = field_.rule ? field_.rule->bound : 0;
        const auto dated = [&](const db::Row& row) {
            std::vector<QDate> dates;
            for (const Seeded::Column* column : field_.columns) dates.push_back(row.at(column->position).date());
            return dates;
        };
        const auto means = [&](const db::Row& row) -> std::optional<bool> {
            if (field_.rule && field_.rule->lists) {
                if (const auto own = field_.rule->lists(date.toString(u"yyyy/MM/dd"_s), row)) return own;
            }
            return std::ranges::any_of(dated(row), [&](const QDate& day) {
                return day.isValid() && (bound > 0 ? day >= date : bound < 0 ? day <= date : day == date);
            });
        };
        const QStringList expected = keys_where([&](const db::Row& row, const QStringList&) { return *means(row); });
        if (const QStringList other = missing(listed_, expected); !other.isEmpty())
            fail(u"lists rows that the date typed does not mean"_s, other);
        if (const QStringList left_out = missing(expected, listed_); !left_out.isEmpty())
            fail(u"does not list rows that the date typed means"_s, left_out);
    }

    void judge_code() {
        // A field that takes only digits, or only so many, searches for what it shows.
        const QString typed = text::to_half_width(shown_).trimmed();
        if (typed.isEmpty()) return;
        static const QRegularExpression code{u"^[0-9]{1,9}$"_s};
        if (!code.match(typed).hasMatch()) {
            if (!refused()) {
                fail(listed_.isEmpty() ? u"lists nothing for what is no code, without a word"_s
                                       : u"lists rows for what is no code, without a word"_s);
            } else {
                judge_refusal();
            }
            return;
        }
        if (refused()) return judge_refusal();
        const double number = typed.toDouble();
        const int bound = field_.rule ? field_.rule->bound : 0;
        // Where codes start at 1, 0 is the code of every row, as an empty field is.
        if (number == 0 && missing(all_keys(), listed_).isEmpty()) return;
        const QStringList expected = keys_where([&](const db::Row& row, const QStringList& texts) {
            if (field_.rule && field_.rule->lists) {
                if (const auto own = field_.rule->lists(typed, row)) return *own;
            }
            return std::ranges::any_of(texts, [&](const QString& text) {
                if (text.trimmed().isEmpty()) return false;
                const double value = text.toDouble();
                return bound > 0 ? value >= number : bound < 0 ? value <= number : value == number;
            });
        });
        if (const QStringList other = missing(listed_, expected); !other.isEmpty())
            fail(u"lists rows that the code typed does not mean"_s, other);
        if (const QStringList left_out = missing(expected, listed_); !left_out.isEmpty())
            fail(u"does not list rows that the code typed means"_s, left_out);
    }

    void judge_text() {
        if (shown_.isEmpty()) return;
        if (refused()) return judge_refusal();
        const bool from_start = field_.rule && field_.rule->from_start;
        const auto holds = [&](const QString& text, const QString& part) {
            return from_start ? text.startsWith(part) : text.contains(part);
        };
        const auto own = [&](const db::Row& row) -> std::optional<bool> {
            if (!field_.rule || !field_.rule->lists) return std::nullopt;
            return field_.rule->lists(shown_, row);
        };
        const QStringList must = keys_where([&](const db::Row& row, const QStringList& texts) {
            if (const auto means = own(row)) return *means;
            return std::ranges::any_of(texts, [&](const QString& text) { return holds(text, shown_); });
        });
        const QStringList may = keys_where([&](const db::Row& row, const QStringList& texts) {
            if (const auto means = own(row)) return *means;
            return std::ranges::any_of(texts, [&](const QString& text) { return holds(folded(text), folded(shown_)); });
        });
        if (const QStringList other = missing(listed_, may); !other.isEmpty())
            fail(u"lists rows that do not hold what was typed"_s, other);
        if (const QStringList left_out = missing(must, listed_); !left_out.isEmpty())
            fail(u"does not list rows that hold what was typed"_s, left_out);
    }

    Office& office_;
    const SearchScreen& screen_;
    const Seeded& seeded_;
    const Searched& field_;
    const SearchValue& value_;
    std::vector<Failure>& failures_;
    std::vector<Driver::Message> messages_;
    QString shown_;
    QStringList before_;
    QStringList listed_;
    QStringList date_parts_;
    bool typed_ = false;
};

/// The fields of the screen as it opens, each with how it filters, or a failure where the sweep cannot tell.
std::vector<Searched> fields_of(Office& office, const SearchScreen& screen, const Seeded& seeded,
                                std::vector<Failure>& failures) {
    std::vector<FoundField> found;
    const auto find = [&] {
        office.noting_messages([&] {
            // The cells of a list that can be edited are no search fields.
            for (const Field& field : sweep::fields_of(sweep::front_window())) {
                if (!field.grid) found.push_back(field.found);
            }
        });
    };
    if (screen.dialog.isEmpty()) {
        office.noting_messages([&] { screen.open(office); });
        find();
    } else if (!office.within_dialog(
                   screen.dialog, [&] { office.noting_messages([&] { screen.open(office); }); },
                   [&] {
                       find();
                       office.noting_messages([&] { office.press(Qt::Key_Escape); }, Driver::Answer::no);
                       if (QWidget* dialog = QApplication::activeModalWidget();
                           dialog && dialog->objectName() == screen.dialog)
                           dialog->close();
                   })) {
        failures.push_back({.page = screen.page,
                            .value = u"every value"_s,
                            .what = u"the dialog "_s + screen.dialog + u" does not open"_s});
    }
    const auto failure = [&](const FoundField& field, const QString& what) {
        failures.push_back({.page = screen.page,
                            .caption = field.caption,
                            .name = field.name,
                            .value = u"every value"_s,
                            .what = what});
    };
    std::vector<Searched> fields;
    for (const FoundField& field : found) {
        const auto rule = std::ranges::find(screen.fields, field.name, &SearchRule::name);
        const SearchRule* own = rule != screen.fields.end() ? &*rule : nullptr;
        if (own && own->skip) continue;
        Searched searched{.found = field, .rule = own, .filter = Filter::text, .columns = {}};
        if (own && !own->caption.isEmpty()) searched.found.caption = folded_caption(own->caption);
        searched.columns = seeded.under(searched.found.caption);
        if (own && own->code) {
            const bool numbers = *own->code;
            std::erase_if(searched.columns, [numbers](const Seeded::Column* column) {
                return (column->type == db::Type::integer || column->type == db::Type::number) != numbers;
            });
        }
        if (searched.columns.empty()) {
            failure(searched.found, u"filters by no column that the rows name by its caption"_s);
            continue;
        }
        const auto is = [&](std::initializer_list<db::Type> types) {
            return std::ranges::all_of(searched.columns, [&](const Seeded::Column* column) {
                return std::ranges::find(types, column->type) != types.end();
            });
        };
        if (own && own->code) {
            searched.filter = *own->code ? Filter::code : Filter::text;
        } else if (is({db::Type::integer, db::Type::number})) {
            searched.filter = Filter::code;
        } else if (is({db::Type::date, db::Type::timestamp})) {
            searched.filter = Filter::date;
        }
        // A wildcard typed finds nothing to tell it apart from a character unless the rows hold both.
        if (searched.filter == Filter::text) {
            bool with = false, without = false;
            for (const db::Row& row : seeded.rows) {
                const QString texts = seeded.texts(row, searched.columns).join(u'\n');
                (texts.contains(u'%') || texts.contains(u'_') ? with : without) = true;
            }
            if (!with || !without)
                failure(searched.found,
                        u"the rows hold no \"%\" or \"_\", or no row without them, to tell a wildcard by"_s);
        }
        fields.push_back(std::move(searched));
    }
    for (const SearchRule& rule : screen.fields) {
        EXPECT_FALSE(rule.reason.isEmpty()) << "a field named without its reason: " << rule.name.toStdString();
        if (std::ranges::none_of(found, [&](const FoundField& field) { return field.name == rule.name; })) {
            failures.push_back({.page = screen.page,
                                .name = rule.name,
                                .value = u"every value"_s,
                                .what = u"the table names a field that the screen does not show"_s});
        }
    }
    if (found.empty()) {
        failures.push_back(
            {.page = screen.page, .value = u"every value"_s, .what = u"the screen shows no field to search by"_s});
    }
    return fields;
}

}  // namespace

QStringList searched_failures(Office& office, const QString& program, const std::vector<SearchScreen>& screens) {
    std::vector<Failure> failures;
    for (const SearchScreen& screen : screens) {
        const Seeded rows = seeded(office, screen.rows);
        if (rows.rows.empty()) {
            failures.push_back({.page = screen.page, .value = u"every value"_s, .what = u"the rows are none"_s});
            continue;
        }
        for (const Searched& field : fields_of(office, screen, rows, failures)) {
            for (const SearchValue& value : values_for(field, rows)) {
                try {
                    SearchRound{office, screen, rows, field, value, failures}.run();
                } catch (const std::exception& error) {
                    failures.push_back({.page = screen.page,
                                        .caption = field.found.caption,
                                        .name = field.found.name,
                                        .value = value.label + sweep::way_words(value.way),
                                        .what = "the sweep stopped: " + QString::fromUtf8(error.what())});
                }
            }
        }
    }
    return failed_lines(failures, program);
}

void sweep_searches(Office& office, const QString& program, const std::vector<SearchScreen>& screens) {
    const QStringList failed = searched_failures(office, program, screens);
    sweep::report_failed(failed);
}

}  // namespace test
