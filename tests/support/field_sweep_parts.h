#pragma once

// What the files of the field sweep share: the fields as they stand in the window, the values typed into them, and the
// round that takes one value through one screen. Each file holds one part of the work:
//
//     field_sweep_finding.cpp    the fields of a window and their captions
//     field_sweep_typing.cpp     the values, and the ways they go into a field
//     field_sweep.cpp            the round: typing every field, keeping, putting back what is refused, calling up
//     field_sweep_judging.cpp    what a refusal must say and what a field must show once called up again
//     field_sweep_papers.cpp     what a paper shows of the fields, and what a tool stores of them
//     field_sweep_reporting.cpp  a failure as a line of the report

#include <QPointer>
#include <QtWidgets>
#include <array>
#include <set>
#include <utility>

#include "support/field_sweep.h"

namespace ui {
class Grid;
}

namespace test::sweep {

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
    QString bound_with = {};  ///< Of a bound of a range: the name of the other bound.
};

struct Value {
    QString label;
    /// A null text for a field that the value is not typed into, such as a code into a field that holds none.
    std::function<QString(const FoundField&)> text;
};

/// How a value reaches a field: typed and left for the next field, pasted with Ctrl+V, typed and left by Enter, or
/// entered through the calculator that a double click on the field opens, or the one that Space opens.
enum class Way { typed, pasted, entered, calculated, calculated_by_key };

/// The words that a line of the report adds to the value for the way, as " (pasted)".
QString way_words(Way way);
/// The values that go in by the way: every value is typed, and those that the other ways handle otherwise go in by
/// them too.
bool goes_in(const Value& value, Way way);

/// What a field's caption or unit says that it holds.
struct Kind {
    std::optional<text::NumberRange> range;
    bool amount = false;  ///< A rate, a share or an amount, which is a number and nothing else.
    bool code = false;
    /// Of people, years or days, which a refusal bounds by what a user could mean rather than by its column.
    bool count = false;
};
Kind kind_of(const QString& caption, const QString& unit);

// Finding the fields.

QWidget& front_window();
QRect place_in(const QWidget& widget, const QWidget& window);
bool overlaps(int top, int bottom, int other_top, int other_bottom);
int current_record(const ui::Grid& grid);
/// The name that a table gives a field, in any row.
QString rule_name(const QString& name);
std::vector<Field> fields_of(QWidget& window, bool with_memos = false, int later_row = 0);
/// Two dates that the screen shows in their order: a period of one line under one caption, as "期間 [ ]から[ ]まで",
/// or a start and its end wherever they stand, as 開始日 and 完了日, or 着工, 上棟 and 完成, in the edits of the window
/// or in the cells of one row of a grid. The edits by the names of their year, month and day.
struct Period {
    std::array<QString, 3> start;
    std::array<QString, 3> end;
    const Field* start_field = nullptr;
    const Field* end_field = nullptr;
};
std::vector<Period> periods_of(const std::vector<Field>& fields);
/// Marks the two numbers of one line that bound a range, as "[ ]～[ ]", 以上 and 未満, 下限 and 上限: each is told
/// the other.
void find_bounds(std::vector<Field>& fields);
/// The names of the widgets that lie on a page of the window other than the one shown, and of the cells of its grids
/// there: a table's rules that several pages share name them.
std::set<QString> names_on_other_pages(QWidget& window);
/// Two parts of one value under one caption: of one date, or on one line, as "日付 [ ]年[ ]月". The dates of a column
/// under its title are each a value of its own.
bool of_one_value(const Field& part, const Field& other);

// Typing.

const std::vector<Value>& values();
QString text_of(const Field& field);
/// Whether the field, out of a grid, has the keyboard.
bool holds_caret(const Field& field);
/// Into the field, as a user goes there.
void enter(Office& office, const Field& field);
/// Types over what the field holds, or pastes over it. False for a cell that does not open for typing.
bool type_into(Office& office, const Field& field, const QString& text, Way way = Way::typed);
/// Enters the text through the calculator that a double click on the field opens (or Space, `by_key`), as the user
/// types a formula there and presses Enter; a calculator that refuses it is left by Escape. False when no calculator
/// opens, and then a Space that went into the field is taken back.
bool calculate_into(Office& office, const Field& field, const QString& text, bool by_key = false);
/// What a number is written with, but for its sign and point.
QString digits_of(const QString& text);

// Reporting.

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
    static QString brief(const QString& text);
    /// The failure as a line of the report, its parts apart by " | ".
    QString line(const QString& program) const;
};

/// The lines of the failures that fail the test; those still to mend are printed apart, failing nothing.
QStringList failed_lines(const std::vector<Failure>& failures, const QString& program);
/// Fails the test with every line of `failed`, if there are any.
void report_failed(const QStringList& failed);

/// The message boxes among what was met: a picker that a field brings up on the way is closed, and is no refusal.
std::vector<Driver::Message> boxes_of(std::vector<Driver::Message> met);
QString said(const std::vector<Driver::Message>& messages);
QString changed_rows(const QStringList& before, const QStringList& after);

/// What the rounds of one screen learn for those after them.
struct ScreenMemory {
    /// By a field's name: the characters that a refusal of a longer text said that it holds.
    std::map<QString, int> lengths;
    /// By a field's name: the values that went into it alone already, as the field showed them.
    std::map<QString, std::set<QString>> tried_alone;
    /// What each field showed as the screen first opened, before any round was kept.
    FieldTexts first_opening;
    /// By a field's name: what it gave the paper in its first round alone, and the paper's text then.
    std::map<QString, std::pair<QString, QStringList>> papers_alone;
};

/// A dialog with fields of its own that a button, a key or a double click on a screen brought up.
struct OpenedDialog {
    QString name;
    QString title;
    QString button;  ///< What brought it up, as "pressing SB05" or "double-clicking E_CD".
};

/// One value through one screen.
class Round {
public:
    /// A round that types the value into `alone` of the fields and the other parts of its value, the others left as
    /// they opened, where it is not empty.
    Round(Office& office, const FieldScreen& screen, const Value& value, Way way, std::vector<Failure>& failures,
          ScreenMemory* memory = nullptr, QString alone = {})
        : office_{office},
          screen_{screen},
          value_{value},
          way_{way},
          failures_{failures},
          memory_{memory},
          alone_{std::move(alone)} {}

    void run();
    /// The fields that it found as the screen opened, each under the name that a table gives it, and what lies on the
    /// window's other pages.
    std::set<QString> found_names() const;
    /// The fields that it found to type into, as it found them.
    std::vector<FoundField> swept_fields() const;
    /// How many of them it typed into: none on a screen whose every field is disabled, hidden or skipped.
    int swept_count() const;
    /// Whether the value went into any field by the round's way: through a calculator, none may open one.
    bool typed_any() const { return !typed_.empty() || !refused_.empty(); }
    /// The fields out of a list that the value is to go into alone: where a refusal of the round could not be laid
    /// at the field typed, every field typed; on a screen that prints or stores at once, and where the round was
    /// refused somewhere, each field that kept what was typed, so that what reaches the paper is told apart from
    /// what the others gave it: in a round that types the values, not in the other ways.
    std::vector<QString> to_try_alone(bool typed) const;
    /// What the round could not lay at the field typed: its refusals at keeping, and what a tool stored otherwise,
    /// which the rounds of each field alone report by their field, and which stand where those say nothing like it.
    std::vector<Failure> take_held() { return std::exchange(held_, {}); }
    /// What the field showed once the round had typed every field.
    QString shown(const QString& name) const { return shown_.contains(name) ? shown_.at(name) : QString{}; }
    /// Brings the screen up afresh for each button that it shows (or key, or field that answers a double click), but
    /// those already `pressed`, presses it, and notes the dialogs that come up with fields of their own.
    void look_for_dialogs(std::set<QString>& pressed, std::vector<OpenedDialog>& found);

private:
    void make_ready();
    /// Brings up the screen, as `open` does, and runs the work in it.
    void bring_up_and(const std::function<void()>& work);
    /// The value as a line of the report names it, with its way.
    QString label() const {
        return value_.label + way_words(way_) + (alone_.isEmpty() ? QString{} : QStringLiteral(" (alone)"));
    }
    /// The field that a round alone types into.
    const Field* alone_field() const;
    /// Two parts of one value, as a date's year, month and day, or an amount and the share that the table names with
    /// it.
    bool parts_of_one_value(const Field& one, const Field& other) const;
    /// Whether a round alone types into the field: the field named, and the other parts of its value.
    bool of_alone_value(const Field& field) const;
    /// Before a round alone: a field that still shows what an earlier round typed into every field, as the same
    /// value, shows what it showed as the screen first opened, so that the paper tells the two apart.
    void tell_apart_from_alone();
    /// Two fields of which one refused may be named by the other: parts of one value, the ends of a period or a
    /// range, or two that the table names as one value.
    bool named_together(const Field& one, const Field& other) const;
    /// A refusal at keeping of a round that typed one field: it is that field's. False where the round cannot go on.
    bool judge_alone_refusal(const std::vector<Driver::Message>& messages, const Field* named, const Field* focused,
                             const QString& stored);
    /// The field's limit as the rounds before learned it, from a refusal of a longer text.
    void learn_length(const Field& field, const std::vector<Driver::Message>& messages);
    /// Brings up the screen's dialog, through its outer dialog where it has one, and runs the work in it.
    bool within_screen(const std::function<void()>& bring_up, const std::function<void()>& work);
    /// Runs the work in the dialog, and closes the dialog if it is still open: as a user would, or else by force.
    void in_dialog(const std::function<void()>& work);
    void type_and_keep();
    QStringList stored_rows() const;
    const FieldRule& rule(const Field& field) const;
    /// Not typed into, nor compared.
    bool skipped(const Field& field) const;
    void fail(const Field* field, const QString& what, const std::vector<Driver::Message>& messages = {},
              const QString& stored = {}, const QString& after = {});
    void leave(std::size_t index);
    /// What each field of the round shows once it is left.
    void read_shown();
    bool typable(const Field& field) const { return !untypable_.contains(field.found.name); }
    void type_and_leave(std::size_t index);
    /// A refusal names the field's caption, and no column, and does not ask to press again.
    void judge_refusal(const Field& field, const std::vector<Driver::Message>& messages, const QString& stored);
    void put_back(const Field& field);
    /// Takes back the row that the refused field's cell was added in, as a user does who gave it up: Ctrl+Delete.
    /// False when it stays.
    bool remove_added_row(const Field& refused);
    /// Puts back the other parts of the refused field's value that were typed into, or the other cells of a row that
    /// was added, or the other end of its period or range. False when there are none.
    bool put_back_parts(const Field& refused);
    /// One is a part of the start of a period and the other of its end.
    bool of_one_period(const Field& part, const Field& other) const;
    const Field* focused_field() const;
    /// The field that the messages name: the focused one if they name it, else the one of the longest caption.
    const Field* named_field(const std::vector<Driver::Message>& messages, const Field* focused) const;
    /// Keeps the screen until it goes through, putting back each field that is refused. False when it never does.
    bool keep();
    void check_called_up();
    /// The papers that keeping made since `printed` of them had been: one of the screen's, showing what its fields
    /// showed.
    void check_paper(std::size_t printed);
    /// Of a round alone: the field's figure must stand where its value changed the paper since its first round alone,
    /// and not only where another field, or the paper itself, prints the same figure.
    void check_paper_changed(const Field& field, const QString& printed_text, const QStringList& papers);
    /// What a tool stored, against what its fields showed, with what it said.
    void check_tool(const std::vector<Driver::Message>& messages);
    /// The number behind a cell of a grid is the number that its text shows: a display format that hides a part of it
    /// leaves the rest of the system working with a value that the user never saw.
    void check_stored_as_shown(const Field& field, const Field& cell, const QString& after, const QString& stored);
    /// A cell of a row that was left empty in every cell swept, or at 0 in a number, where such a row is no row of
    /// the list.
    ///
    /// A row added after the last one and left so is gone in any grid: the grid drops it as it is left.
    bool is_gone(const Field& field) const;
    /// The window may be another by now, and its grids with it: a cell is known by its name.
    static QString grid_of(const Field& cell) { return cell.found.name.section(u'.', 0, 0); }
    QString expected_of(const Field& field);
    /// Where each row of a grid is once the record is called up again, as a list sorted by its start or its code puts
    /// it: the row of the called-up grid that shows the most of what it showed, of those that no other row took, and of
    /// those the nearest to its place (for the current row, that of the row current once called up).
    void find_rows_again(const std::map<QString, Field>& now);
    /// The field as it stands once the record is called up again.
    std::optional<Field> called_up(const Field& field, const std::map<QString, Field>& now) const;
    void check_sense(const Field& field, const FieldRule& own, const QString& left, const QString& after,
                     const QString& stored);
    /// The texts of the papers made since `printed` of them had been, read back from their PDF, with the spaces
    /// that lay them out left out.
    QString papers_since(std::size_t printed) const;
    /// The same, each as its PDF reads, laid out in lines and pages.
    QStringList papers_printed(std::size_t printed) const;

    Office& office_;
    const FieldScreen& screen_;
    const Value& value_;
    Way way_;
    std::vector<Failure>& failures_;
    ScreenMemory* memory_;
    QString alone_;
    /// While true, what fails is held, not reported: a refusal at keeping of a round that typed several fields.
    bool holding_ = false;
    std::vector<Failure> held_;
    /// By a field's name: the other parts of its value.
    std::map<QString, std::set<QString>> partners_;
    /// Of a round alone: the refusal that named another field than the one typed, and that field's caption.
    std::vector<Driver::Message> named_elsewhere_;
    QString named_elsewhere_caption_;
    std::vector<Field> fields_;
    FieldTexts opening_;
    QStringList opening_rows_;
    FieldTexts shown_;
    std::set<QString> typed_;
    std::set<QString> refused_;
    std::set<QString> untypable_;
    std::set<QString> on_other_pages_;
    std::vector<Period> periods_;
    /// Of each row after the current one, by its grid and record: its record once the record is called up again.
    std::map<std::pair<QString, int>, int> rows_again_;
    bool went_through_ = false;
    /// What keeping said once it went through.
    std::vector<Driver::Message> kept_messages_;
};

}  // namespace test::sweep
