#pragma once

#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/text/stored_text.h"
#include "support/office.h"

// Every field of every screen that keeps something, tried with the values that users get wrong.
//
// The sweep finds the fields in the window itself: the visible, enabled line edits that are not read-only, the
// editable combo boxes, and the cells that typing opens in three rows of a grid: the current one, the last one, and
// one added after it as the user steps down from the last (where the grid takes one). A field added to a screen later
// is swept without a new line here. Once called up again, each row is looked for where the list puts it, sorted by its
// start or its code: the row that shows the most of what it showed; a row added and left empty is none, and one added
// whose refusal putting back does not end is taken back with Ctrl+Delete, as a user gives it up. Each value goes into
// all the fields of a screen at once, as a user types it (focus, select all, type, leave); then the screen is kept.
// Some values go in by other ways too, each a round of its own: pasted with Ctrl+V, typed and left by Enter, and a
// formula entered through the calculator that a double click on the field opens, or Space in it (a screen whose fields
// open none is tried once each way). Besides the values that users get wrong, the good ones go in: the code that a
// field shows, typed again, and a whole date. So do dates in reverse, each a day before the one it follows: a period
// (of one line under one caption, or a start and its end such as 開始日 and 完了日, 着工, 上棟 and 完成, on one line or
// not, or the date cells of one row of a grid under such titles) kept ending before it starts fails, and a refusal of
// one end is mended with the other put back too. Two numbers of one line that bound a range, "[ ]～[ ]" or 以上 and
// 未満, are typed in reverse: kept so fails, and a refusal names both captions. At a field's limit go the most that it
// takes and one more: the top of the range that its rule or its caption gives (100 of a rate, 2100 of a year), or, of a
// field without a length of its own, the characters that its refusal of a longer text named ("半角40文字まで").
// A good value is not emptied or changed as it is left: a code stays the number typed, a whole date the same date.
// Either a field is refused, in a message that names its caption (the label beside or above it, or the column's title),
// with the stored rows as they were, and is put back and the screen kept again; or the screen goes through, the same
// record is called up again, and every field shows exactly what it showed once it was left, and what a field of its
// caption (or of the unit after it, 円 ％ or a date's 年) means:
//
//     率 ％ 割合                                 0 to 100
//     金額 額 価 費 面積 数 日数 期間 収入          not negative
//     CD コード 担当 区分 地区 (not a 名)          a code of nothing (99999) does not come back
//     …年                                        1900 to 2100
//     any number                                  no more than fifteen digits; a sign or a decimal point typed is not
//                                                 dropped from what the field shows
//     a rate or an amount by its caption          keeps nothing but a number
//     a year, a right-aligned field               keeps no text without a digit
//
// A program's sweep is one file, tests/<program>/fields_test.cpp, with one line in its CMakeLists.txt:
// `holventa_fields(<program> <libraries>...)`. The file is a table of screens; a field is named in it only where it
// must come back otherwise, is not swept, or has a range of its own, always with the reason (the last two rules stand
// for those of other screens):
//
//     TEST(Fields, EveryFieldOfEveryScreen) {
//         test::Office office;
//         office.shared().run("insert into LOOK_KAMOKU (CD, NAME) values (101, '木材')");
//         const test::FieldScreen screen{
//             .page = "科目マスター",
//             .open = [](test::Office& office) {
//                 office.start<accountsmaster::AccountsWindow>();
//                 office.fill("E_CD", "101");
//             },
//             .keep = [](test::Office& office) { office.press(ui::keys::F3); },
//             .call_up = [](test::Office& office, const test::FieldTexts& shown) {
//                 office.start<accountsmaster::AccountsWindow>();
//                 office.fill("E_CD", shown.at("E_CD"));
//             },
//             .stored = "select CD, NAME, KUBUN, BANGOU from LOOK_KAMOKU order by CD",
//             .fields = {
//                 {.name = "E_CD", .range = text::NumberRange{100, 599}, .reason = "the codes of the five pages"},
//                 {.name = "E_MEMO", .comes_back = [](const QString& left) { return left.trimmed(); },
//                  .reason = "a memo is kept without the spaces around it"},
//                 {.name = "DBGrid1.KIN_01", .skip = true, .reason = "worked out from the others"},
//             },
//         };
//         test::sweep_fields(office, "accountsmaster", {screen});
//     }
//
// A screen that is a modal dialog names it, `.dialog = "Form6"`: `open` then starts the program and presses what
// brings the dialog up, and the sweep works in the dialog while it waits.
//
// A screen that prints names its paper, `.paper = "注文書"`: `keep` then prints it, and a refusal must come before any
// paper is made. Once it goes through, the paper, read back from its PDF, shows each field typed as the field showed
// it, and what it shows holds to the field's caption as what is kept does: whole, on one line (a figure that runs on,
// as the 12 of "120年" or the 16.9 of "16.90", is another number), and as often on one page as the fields typed give
// it, so that another copy or another sheet stands for none of them; where it shows a figure that several fields give
// too seldom, each of them is tried alone, and the one that it lacks is reported. A tool that writes at once or works
// out what is stored, such as a replacement over a list, says what it must store, `.stores`, from what its fields
// showed: the stored rows are compared with it in every round that goes through, not only under a refusal.
// The fields of such a screen take different ranges, so that a value is refused somewhere in most rounds, and one
// field may print or store what another showed: where a typed round was refused, each field that kept the value is
// tried with it alone (with two values each), the others as they opened (one that still shows the value shows what
// it showed as the screen first opened), and the second of them must print its figure on a line that differs from
// the paper of the first: a figure that another sheet prints too, as the numbers of a breakdown's rows, stands for
// none. A date's parts, or two fields that the table names as one value, go in together; the cells of a list are not
// tried alone.
// On any screen, a refusal at keeping that neither names nor takes the focus to a field typed, one that is refused
// again once put back, and what a tool stored otherwise, are laid at the field typed: each field of the round is tried
// alone, and those rounds report it, by the field typed ("(alone)" after the value); what only the fields together
// bring about is reported as the round found it.
//
// A field of a grid is named "<grid>.<field of its column>", in its last row "<grid>.<field>:<record>" and in one added
// "<grid>.<field>:added"; a rule of the table holds for it in every row. `open` leaves the screen ready to type, with
// the record called up; `keep` is what keeps it (F3, the dialog's OK or 閉じる); `call_up` brings the same record back,
// from the texts that the fields showed when the screen went through (call up the code, reopen the dialog, restart the
// program). Messages met on the way are noted, not expected one by one, and questions are answered as `answer` says;
// a dialog that `keep` must work in is expected there as elsewhere, and forgotten when a refusal forestalls it.
// A refusal names a field that the round typed, or one left empty that it asks for, not one left as it opened (the
// days that two typed dates give), and a count of people, years or days (人数 年数 日数 台数 回数 年齢) is refused
// in figures that a user could mean: none of more than six digits, such as the 2147483647 or the fifteen nines that
// bound its column.
// Every failure of the program is reported at the end, one line each, in a single failure of the test. So is a screen
// on which nothing is typed, and a rule of the table whose field the sweep finds neither on the screen nor on another
// page of its window: a field renamed, disabled or hidden since leaves its rule standing for nothing. So is a field
// that an earlier round found and a later one does not, as the rows of a grid that a round emptied and kept: `open`
// puts back what the values after it need.
//
// Last, each button that a screen shows and each key of the bar that Shift brings up is pressed, and each field that
// answers a double click is double-clicked, each on an opening of the screen of its own and with every question
// answered No: a dialog that comes up with fields of its own must be a screen of the table (`dialog`, or the
// `outer_dialog` of one), or be named by the screen's `other_dialogs` with the reason; the calculator, the calendar,
// the papers' preview and the system's file and printer dialogs are swept otherwise. Such a dialog, and the dialog
// of a screen, is titled in words, not by its objectName.
namespace test {

/// What each field showed, by its name.
using FieldTexts = std::map<QString, QString>;

/// A field that is swept otherwise than the sweep would by its caption.
struct FieldRule {
    QString name;
    /// Not typed into at all: a key that calls up another record, or a field that the screen fills itself.
    bool skip = false;
    /// What the field shows after calling up again, from what it showed once it was left.
    std::function<QString(const QString& left)> comes_back;
    /// The same, for a cell that comes back from what its own row kept: told the record of that row (0 for a field
    /// out of a grid).
    std::function<QString(int record, const QString& left)> comes_back_in_row;
    /// The same, for a field that comes back from what the others showed: told every field's text once left.
    std::function<QString(const FieldTexts& shown, const QString& left)> comes_back_beside;
    /// The numbers that its meaning admits, in place of what its caption says.
    std::optional<text::NumberRange> range;
    /// Holds a text, though its caption or its alignment speaks of a number or a code: a name beside 担当.
    bool text = false;
    /// Typed into in the current row of its grid alone, not in the last nor in one added: the text that tells its rows
    /// apart, of which two rows of one are kept as one.
    bool current_row_alone = false;
    /// Where its failures are still to mend: they are listed, but do not fail the test.
    QString to_mend;
    /// The caption that the screen shows for it where the sweep cannot find it by place, as in "[ ]年[ ]月度実績".
    QString caption = {};
    /// The field that holds one value with it under another caption, as a share and the amount that it gives: where
    /// either is refused again once put back, the other is put back too, as a date's parts are.
    QString one_value_with = {};
    /// On a screen that prints: what its paper shows of the field, from what the fields showed once left and its own
    /// text, such as the amount with its commas; a null text where the paper does not show it. Else its own text.
    std::function<QString(const FieldTexts& shown, const QString& left)> printed = {};
    /// Why the field is named here; never empty.
    QString reason;
};

/// A page or dialog that keeps what is typed into it.
struct FieldScreen {
    QString page;
    std::function<void(Office&)> open;
    std::function<void(Office&)> keep;
    std::function<void(Office&, const FieldTexts& shown)> call_up;
    /// The rows that the screen stores, which a refusal leaves as they were.
    QString stored;
    std::vector<FieldRule> fields = {};
    Driver::Answer answer = Driver::Answer::yes;
    /// Its memos are swept as well: the texts of several lines that it keeps, such as what is written beside a photo.
    bool memos = false;
    /// The objectName of the dialog that `open` and `call_up` bring up, for a screen that is a modal dialog: the
    /// sweep then works in it while it waits. One that is still open when the sweep is done with it is closed.
    QString dialog = {};
    /// For a dialog opened from within another: the objectName of that other, which `open` and `call_up` then bring
    /// up, and what the user presses in it to bring up this one. The other is closed once this one is done with.
    QString outer_dialog = {};
    std::function<void(Office&)> from_outer = {};
    /// For a list whose row, left empty in every cell (or at 0 in a number), is no row of what is stored: once the
    /// record is called up again, the cells of a grid that were all left so are not compared, for their row is gone.
    bool emptied_rows_go = false;
    /// The cells of a list without which a row is none of what is stored, as a material without a name or a
    /// description: a row that leaves them all empty is gone once called up, whatever its other cells held.
    QStringList rows_named_by = {};
    /// The record of the later row of its grids that is swept, where the last one does not open for typing; 0 for the
    /// last one.
    int later_row = 0;
    /// Where `stored` is read, for a screen that keeps its rows in a database of its own; else the shared one.
    std::function<db::Connection&(Office&)> database = {};
    /// Readies the screen to be typed into once `open` or `call_up` has brought it up, where a dialog calls up its
    /// record in itself: a dialog that brings up a picker as it opens has that picker closed, and this picks.
    std::function<void(Office&)> ready = {};
    /// For a screen whose `keep` prints: the name of its paper, as the print job names the document (a part of the
    /// name is enough). Read back from the PDF that the paper makes.
    QString paper = {};
    /// For a tool: the rows that `stored` must read once the screen went through, from what each field showed once
    /// left and the rows read as the round began.
    std::function<QStringList(const FieldTexts& shown, const QStringList& before)> stores = {};
    /// The dialogs with fields of their own that a button of the screen brings up, and that no screen of the table
    /// sweeps: each by its objectName, with the reason (a picker, whose search words keep nothing).
    std::vector<FieldRule> other_dialogs = {};
};

/// A field as the sweep found it in the window.
struct FoundField {
    QString name;  ///< Its objectName, or "<grid>.<field>" for a grid cell.
    /// With its spaces folded: the label beside or above it, else that of the field whose unit stands before it or of
    /// the date whose period it ends, else the title of its frame.
    QString caption;
    int max_length = 0;
    int max_bytes = 0;
    QString unit = {};  ///< Such as 円 or 年 right after it.
    /// Of a date's edits: 1 for its year, 2 for its month, 3 for its day; else 0.
    int date_part = 0;
    /// Of a date's edits: the place of the date among those of the window, in reading order, from 1; of a date cell of
    /// a grid that starts or ends a period of its row, its place among the dates of its row.
    int date_order = 0;
    /// Of two numbers on one line that bound a range, as "[ ]～[ ]" or the columns 以上 and 未満: 1 for the lower
    /// bound, 2 for the upper; else 0.
    int bound = 0;
    /// What it showed as the screen opened, once the sweep has found it there.
    QString opening = {};
    /// The numbers that it takes, by its rule in the table or else by its caption, once the sweep has found it.
    std::optional<text::NumberRange> range = {};
    /// Of a field without a length of its own: the characters that a refusal of a longer text said that it holds.
    int refused_past = 0;
};

/// The year, month and day of the date `DateField{number}` (NEN01, TUKI01, HI01 ...), each of which comes back as its
/// part of today where it was left empty, as the date is kept.
std::vector<FieldRule> parts_left_empty_are_today(const QString& number, const QString& reason);

/// The fields of the window in front, in their tab order.
std::vector<FoundField> find_fields(Office& office);
/// "科　目" and "科 目" are "科目".
QString folded_caption(const QString& caption);

/// The values that the sweep types, as a cell of a user's file holds them: each as it would be typed into a field of
/// `width` characters, less those that only a field's own code or date makes.
QStringList file_values(int width);

/// A field of a search screen that is swept otherwise than its caption says.
struct SearchRule {
    QString name;
    /// Not typed into: a field that does not filter the list, such as a name that the screen fills from a code.
    bool skip = false;
    /// Filters by a code, or holds a text, against what its caption says: a salesperson's name under 営業担当. Of
    /// the columns under its caption, it filters by those of numbers, or of texts.
    std::optional<bool> code = {};
    /// The caption that the screen shows for it where the sweep cannot find it by place: the name beside a code.
    QString caption = {};
    /// A text that lists the rows whose column starts with it, rather than holding it anywhere.
    bool from_start = false;
    /// Of a number or a date: the rows whose column is at least (1) or at most (-1) what is typed, as the two ends
    /// of a range.
    int bound = 0;
    /// Whether a row must be listed for the text typed, where the field means more than its columns holding it, as
    /// a number that is a customer's code: told the text and the row as `rows` has it. Nothing where the caption's
    /// rule holds.
    std::function<std::optional<bool>(const QString& typed, const db::Row& row)> lists = {};
    QString to_mend = {};
    /// Why the field is named here; never empty.
    QString reason;
};

/// A screen whose fields filter a list: search words and filters, each typed alone with the others as they open.
//
// The sweep finds its fields as it does those of a screen that keeps them, and types into each the values of its own
// table (typed, and some pasted), the characters that LIKE reads as wildcards, and good values taken from the rows: a
// part of a name that a row holds, a code that a row has. Each field filters by the columns of `rows` that stand
// under its caption; the column's kind says how:
//
//     a text      lists the rows that hold what is typed, and no other: "%" and "_" are characters searched for; a
//                 row that holds it only in the other width or kana may be listed, or not
//     a code      lists the rows of that code (a code of nothing lists none, and 0 may list as an empty field
//                 does); a text that is no code ("abc", "-5") is refused by the field's caption, and lists nothing
//                 or what it listed before
//     a date      lists the rows of that day, the three parts of a date together; what is no date is refused
//                 as a code is
//     empty       lists no row that `rows` lacks
//
// A field without a column under its caption fails, as does a text column whose rows hold no "%" and no "_" and
// rows without them: the rows that the table seeds must show what a wildcard would list.
struct SearchScreen {
    QString page;
    /// Brings up the screen with its list, the fields as the user finds them.
    std::function<void(Office&)> open;
    /// What the user does once a field is typed into, with the focus still there, to have the list follow it: Enter,
    /// F5 or a button. Without it the field is left by Tab.
    std::function<void(Office&)> search = {};
    /// The objectName of the dialog that `open` brings up, for a search that is a modal dialog.
    QString dialog = {};
    /// The grid that lists the rows, and its field that tells them apart.
    QString list;
    QString key;
    /// Every row that the list may show: the key first, then each column that a field filters by, named by that
    /// field's caption, as `select T_CD, T_NAME01 as "検索キー", T_KEY as "検索キー" from MAS_TOKUI`.
    QString rows;
    std::vector<SearchRule> fields = {};
};

/// Sweeps the fields of every search screen, and reports what failed in one list.
void sweep_searches(Office& office, const QString& program, const std::vector<SearchScreen>& screens);
/// The same list, a line for each failure, and none for those still to mend.
QStringList searched_failures(Office& office, const QString& program, const std::vector<SearchScreen>& screens);

/// Sweeps every screen, and reports what failed in one list.
void sweep_fields(Office& office, const QString& program, const std::vector<FieldScreen>& screens);
/// The same list, a line for each failure, and none for those still to mend.
QStringList swept_failures(Office& office, const QString& program, const std::vector<FieldScreen>& screens);

}  // namespace test
