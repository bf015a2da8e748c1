#include "support/field_sweep.h"

#include <array>

#include "common/screens/calculator_dialog.h"
#include "common/screens/date_field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/form.h"
#include "platform/report/output.h"
#include "platform/text/number.h"
#include "platform/ui/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/errors.h"
#include "platform/ui/function_keys.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout.h"
#include "platform/ui/messages.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::Not;

/// A line that holds the words, which a failure prints as words: HasSubstr would print them as escaped bytes.
MATCHER_P(Says, words, std::string{negation ? "does not say \"" : "says \""} + words + '"') {
    return arg.contains(QString::fromUtf8(words));
}

/// A form with the faults that the sweep is there to find: a quantity that drops the sign typed, a name stored
/// shorter than it is shown, a rate kept beyond 100, a note refused by the name of its column, and a missing name
/// asked for without taking the focus to it.
struct Form : ui::Window {
    explicit Form(db::Connection& database) : Window{"form", "入力"}, database_{database} {
        ui::layout::Column{ui::layout::Row{"数量", quantity, "品名", name, "率", rate, "備考", note}}.fill(this);
        const db::Row row = *database_.first("select * from SWEEP_FORM");
        quantity->set_text(row["QTY"].text());
        name->set_text(row["NAME"].text());
        rate->set_text(row["RATE"].text());
        note->set_text(row["NOTE"].text());
        // What it shows once left is its digits alone, though it took the sign and the point as they were typed.
        quantity->on_exit +=
            [this] { quantity->set_text(QString{quantity->text()}.remove(QRegularExpression{"\\D"})); };
    }

    void keep() {
        if (name->is_empty()) return ui::inform("品名を入力してください。");
        const auto typed_quantity = quantity->stored_integer("数量");
        const auto typed_rate = rate->stored_number("率");
        if (note->text() == "abc") throw text::Refusal{Failure{"NOTE_01が不正です。"}, "note"};
        database_.run("update SWEEP_FORM set QTY = :QTY, NAME = :NAME, RATE = :RATE, NOTE = :NOTE",
                      {{"QTY", typed_quantity ? db::Value{*typed_quantity} : db::null},
                       {"NAME", name->text().left(5)},
                       {"RATE", typed_rate ? db::Value{*typed_rate} : db::null},
                       {"NOTE", note->text()}});
    }

    ui::Edit* quantity = new ui::Edit{"quantity", {.align = ui::Align::right}};
    ui::Edit* name = new ui::Edit{"name", {.max_length = 20}};
    ui::Edit* rate = new ui::Edit{"rate", {.align = ui::Align::right}};
    ui::Edit* note = new ui::Edit{"note", {.max_length = 20}};

private:
    db::Connection& database_;
};

/// A line of a grid whose quantity is stored without its sign.
struct Lines : ui::Window {
    explicit Lines(db::Connection& database) : Window{"lines", "明細"}, database_{database} {
        const db::Row row = *database_.first("select * from SWEEP_LINES");
        lines.fill({{"NAME", db::Type::text, 6}, {"KAZU", db::Type::number}}, {{row["NAME"], row["KAZU"]}});
        auto* grid =
            new ui::Grid{"DBGrid1", lines, {{.field = "NAME", .title = "品　名"}, {.field = "KAZU", .title = "数量"}}};
        grid->set_rows_fixed(true);
        ui::layout::Column{grid}.fill(this);
    }

    void keep() {
        lines.post();
        database_.run("update SWEEP_LINES set NAME = :NAME, KAZU = :KAZU",
                      {{"NAME", lines["NAME"]}, {"KAZU", std::abs(lines["KAZU"].number())}});
    }

    db::Dataset lines;

private:
    db::Connection& database_;
};

/// Lines of an order, of which the first is kept as typed, a later one cut to the length of a short name, and one
/// added after the last is not kept at all.
struct Order : ui::Window {
    explicit Order(db::Connection& database) : Window{"order", "注文"}, database_{database} {
        std::vector<std::vector<db::Value>> rows;
        for (const db::Row& row : database_.rows("select NAME, KAZU from SWEEP_ORDER order by LINE_NO"))
            rows.push_back({row["NAME"], row["KAZU"]});
        lines.fill({{"NAME", db::Type::text, 6}, {"KAZU", db::Type::number}}, rows);
        ui::layout::Column{
            new ui::Grid{"DBGrid1", lines, {{.field = "NAME", .title = "品　名"}, {.field = "KAZU", .title = "数量"}}}}
            .fill(this);
        loaded_ = lines.count();
    }

    void keep() {
        lines.post();
        for (int record = 1; record <= loaded_; ++record) {
            const db::Record line = lines.record(record);
            const QString name = line["NAME"].text();
            database_.run("update SWEEP_ORDER set NAME = :NAME, KAZU = :KAZU where LINE_NO = :NO",
                          {{"NAME", record == 1 ? name : name.left(3)}, {"KAZU", line["KAZU"]}, {"NO", record}});
        }
    }

    db::Dataset lines;

private:
    db::Connection& database_;
    int loaded_ = 0;
};

/// Prices shown in whole yen: the unit price keeps the fraction that its format hides, the amount keeps what it shows.
struct Prices : ui::Window {
    explicit Prices(db::Connection& database) : Window{"prices", "単価"}, database_{database} {
        const db::Row row = *database_.first("select * from SWEEP_PRICES");
        prices.fill({{"TANKA", db::Type::number}, {"KINGAKU", db::Type::number}}, {{row["TANKA"], row["KINGAKU"]}});
        ui::layout::Column{new ui::Grid{"DBGrid1",
                                        prices,
                                        {{.field = "TANKA", .title = "単価", .format = "#,###"},
                                         {.field = "KINGAKU", .title = "金額", .format = "#,###"}}}}
            .fill(this);
    }

    void keep() {
        prices.post();
        const double amount = text::text_to_double(text::format_number(prices["KINGAKU"].number(), "#,###"));
        database_.run("update SWEEP_PRICES set TANKA = :TANKA, KINGAKU = :KINGAKU",
                      {{"TANKA", prices["TANKA"]}, {"KINGAKU", amount}});
    }

    db::Dataset prices;

private:
    db::Connection& database_;
};

/// A share and its amount, which is refused unless the share gives it: one put back alone is refused again.
struct Share : ui::Window {
    explicit Share(db::Connection& database) : Window{"share", "出来高"}, database_{database} {
        ui::layout::Column{ui::layout::Row{"出来高", share, "％", "出来高金額", amount, "円"}}.fill(this);
        const db::Row row = *database_.first("select * from SWEEP_SHARE");
        share->set_text(row["SHARE"].text());
        amount->set_text(row["AMOUNT"].text());
    }

    void keep() {
        const auto typed_share = share->stored_number("出来高", {0, 100});
        const auto typed_amount = amount->stored_number("出来高金額", {0, 1e9});
        if (typed_share.value_or(0) * 1000 != typed_amount.value_or(0))
            throw text::Refusal{Failure{"「出来高金額」は出来高のとおりにしてください。"}, "amount"};
        database_.run("update SWEEP_SHARE set SHARE = :SHARE, AMOUNT = :AMOUNT",
                      {{"SHARE", typed_share ? db::Value{*typed_share} : db::null},
                       {"AMOUNT", typed_amount ? db::Value{*typed_amount} : db::null}});
    }

    ui::Edit* share = new ui::Edit{"share", {.align = ui::Align::right}};
    ui::Edit* amount = new ui::Edit{"amount", {.align = ui::Align::right}};

private:
    db::Connection& database_;
};

/// An amount shown with its commas once left and without them while it is edited, as the office's amounts are, and a
/// note after it. The window starts in the note, so that the amount holds the caret only as the field typed last is
/// left for it.
struct Amount : ui::Window {
    explicit Amount(db::Connection& database) : Window{"amount", "金額"}, database_{database} {
        ui::layout::Column{ui::layout::Row{"金額", amount, "円", "備考", note}}.fill(this);
        const db::Row row = *database_.first("select * from SWEEP_AMOUNT");
        amount->set_number(row["AMOUNT"].number(), shown);
        note->set_text(row["NOTE"].text());
        amount->on_enter += [this] { amount->reformat("###.##"); };
        amount->on_exit += [this] { amount->reformat(shown); };
        on_show += [this] { note->set_focus(); };
    }

    void keep() {
        const auto typed = amount->stored_number("金額");
        database_.run("update SWEEP_AMOUNT set AMOUNT = :AMOUNT, NOTE = :NOTE",
                      {{"AMOUNT", typed ? db::Value{*typed} : db::null}, {"NOTE", note->text()}});
    }

    static constexpr const char* shown = "#,###.##";
    ui::Edit* amount = new ui::Edit{"amount", {.align = ui::Align::right}};
    ui::Edit* note = new ui::Edit{"note", {.max_length = 20}};

private:
    db::Connection& database_;
};

/// A dialog that stores its rate as typed when it is closed.
struct Settings : ui::Dialog {
    explicit Settings(db::Connection& database) : Dialog{"Form_SETTINGS", "設定"} {
        auto* close = new ui::Button{"BitBtn1", "閉じる", [this, &database] {
                                         database.run("update SWEEP_FORM set NOTE = :NOTE", {{"NOTE", rate->text()}});
                                         accept();
                                     }};
        ui::layout::Column{ui::layout::Row{"掛率", rate}, close}.fill(this);
        rate->set_text(database.first("select NOTE from SWEEP_FORM")->at(0).text());
    }

    ui::Edit* rate = new ui::Edit{"rate", {.max_length = 20}};
};

struct Sweep : testing::Test {
    Sweep() {
        office.shared().run(
            "create table SWEEP_FORM (QTY integer, NAME varchar(20), RATE double precision, "
            "NOTE varchar(20))");
        office.shared().run("insert into SWEEP_FORM values (1, '釘', 10, '')");
        office.shared().run("create table SWEEP_LINES (NAME varchar(6), KAZU double precision)");
        office.shared().run("insert into SWEEP_LINES values ('釘', 2)");
        office.shared().run("create table SWEEP_ORDER (LINE_NO integer, NAME varchar(6), KAZU double precision)");
        office.shared().run("insert into SWEEP_ORDER values (1, '釘', 2)");
        office.shared().run("insert into SWEEP_ORDER values (2, '板', 3)");
        office.shared().run("insert into SWEEP_ORDER values (3, '角材', 4)");
        office.shared().run("create table SWEEP_PRICES (TANKA double precision, KINGAKU double precision)");
        office.shared().run("insert into SWEEP_PRICES values (100, 200)");
        office.shared().run("create table SWEEP_SHARE (SHARE double precision, AMOUNT double precision)");
        office.shared().run("insert into SWEEP_SHARE values (null, null)");
        office.shared().run("create table SWEEP_AMOUNT (AMOUNT double precision, NOTE varchar(20))");
        office.shared().run("insert into SWEEP_AMOUNT values (null, '')");
        office.shared().run("create table SWEEP_WORKS (NAME varchar(6), S_DATE date, E_DATE date)");
        office.shared().run("insert into SWEEP_WORKS values ('基礎', '2026-07-01', '2026-07-10')");
    }

    QStringList failures(std::vector<test::FieldRule> rules = {}) {
        const auto open = [this](test::Office& office) { form = &office.start<Form>(office.shared()); };
        const test::FieldScreen screen{
            .page = "入力",
            .open = open,
            .keep =
                [this](test::Office& office) {
                    // Expected at every keeping, and never shown: the sweep forgets it.
                    office.expect_dialog("Form_kakunin", [] {});
                    ui::guarded([&] { form->keep(); });
                },
            .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
            .stored = "select * from SWEEP_FORM",
            .fields = std::move(rules),
        };
        QStringList lines = test::swept_failures(office, "sweep", {screen});
        return lines;
    }

    /// The failures of a window that keeps its rows by `keep()` and calls them up again as it starts.
    template <typename Window>
    QStringList window_failures(const QString& page, const QString& stored, std::vector<test::FieldRule> rules = {}) {
        Window* window = nullptr;
        const auto open = [&window](test::Office& office) { window = &office.start<Window>(office.shared()); };
        const test::FieldScreen screen{
            .page = page,
            .open = open,
            .keep = [&window](test::Office&) { ui::guarded([&] { window->keep(); }); },
            .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
            .stored = stored,
            .fields = std::move(rules),
        };
        QStringList lines = test::swept_failures(office, "sweep", {screen});
        return lines;
    }

    test::Office office;
    Form* form = nullptr;
};

// A user's file is tried with the values that the screens are, each once: the empty cell among them, and the long
// ones as long as the column is wide.
TEST(SweepValues, OfAFileAreThoseOfTheScreens) {
    QStringList values = test::file_values(20);
    EXPECT_EQ(values.removeDuplicates(), 0);
    const QStringList expected{
        "", "１２", "abc", "-5", "99999999999999999", "1/0", QString{"1234567890"}.repeated(4), QString{21, u'あ'}};
    for (const QString& value : expected) EXPECT_THAT(values, Contains(value)) << value.toStdString();
}

TEST_F(Sweep, FindsTheFieldsOfTheWindowByTheirCaptions) {
    office.start<Form>(office.shared());
    QStringList found;
    for (const test::FoundField& field : test::find_fields(office)) found << field.caption + "=" + field.name;
    EXPECT_THAT(found, testing::ElementsAre("数量=quantity", "品名=name", "率=rate", "備考=note"));
    EXPECT_EQ(test::folded_caption("科　目 名："), "科目名");

    struct Dates : ui::Window {
        Dates() : Window{"dates", "日付"} {
            using namespace ui::layout;
            const auto edit = [](const char* name) { return new ui::Edit{name, {.width = 40}}; };
            Column{Row{"発注日付", edit("year"), "年", edit("month"), "月", edit("day"), "日", stretch},
                   Group{"掛　率", Row{edit("rate"), "％", stretch}}}
                .fill(this);
        }
    };
    office.start<Dates>();
    found.clear();
    for (const test::FoundField& field : test::find_fields(office)) {
        found << field.caption + "=" + field.name + "=" + field.unit;
    }
    EXPECT_THAT(found, testing::ElementsAre("発注日付=year=年", "発注日付=month=月", "発注日付=day=日", "掛率=rate=%"));
}

/// The stages of a piece of work, a row each under the titles of their columns, and the period that they fall in. The
/// start of the second stage is refused by a word that its column does not say.
struct Stages : ui::Window {
    Stages() : Window{"stages", "工程"} {
        using namespace ui::layout;
        const auto date = [](const char* number, const char* word) {
            return new common::DateField{number, {.end_key = common::EndKey::moves_caret, .day_caption = word}};
        };
        std::vector<Table::Line> table{{"工程", "開始日", "完了日", "出来高", "出来高金額"}};
        for (int stage = 0; stage < 2; ++stage) {
            const QString number = QString::number(stage + 1).rightJustified(2, '0');
            starts[stage] = date(qPrintable(number), "日～");
            table.push_back({new ui::Edit{"NAME" + number, {.width = 120}}, starts[stage],
                             date(qPrintable(QString::number(stage + 3).rightJustified(2, '0')), "日迄"),
                             Row{new ui::Edit{"RATE" + number, {.width = 44, .align = ui::Align::right}}, "％"},
                             new ui::Edit{"KIN" + number, {.width = 110, .align = ui::Align::right}}});
        }
        Column{Row{"期間", date("05", "日から"), date("06", "日まで"), stretch}, Table{table}}.fill(this);
    }

    void keep() {
        starts[0]->stored_date("1段階目の開始日");
        starts[1]->stored_date("2段階目の着手日");
    }

    std::array<common::DateField*, 2> starts{};
};

TEST_F(Sweep, ReadsAGridOfEditsByItsRowsAndTheTitlesOfItsColumns) {
    office.start<Stages>();
    QStringList found;
    for (const test::FoundField& field : test::find_fields(office)) found << field.name + "=" + field.caption;
    const QStringList stage = {"NAME%1=工程",   "NEN%1=開始日", "TUKI%1=開始日", "HI%1=開始日",     "NEN%2=完了日",
                               "TUKI%2=完了日", "HI%2=完了日",  "RATE%1=出来高", "KIN%1=出来高金額"};
    QStringList expected = {"NEN05=期間", "TUKI05=期間", "HI05=期間", "NEN06=期間", "TUKI06=期間", "HI06=期間"};
    for (const auto& [row, end] : {std::pair{"01", "03"}, {"02", "04"}}) {
        for (QString field : stage) expected << field.replace("%1", row).replace("%2", end);
    }
    EXPECT_EQ(found, expected) << "the words of a date and the unit of a figure name nothing after them";

    Stages* window = nullptr;
    const test::FieldScreen stages{
        .page = "工程",
        .open = [&window](test::Office& office) { window = &office.start<Stages>(); },
        .keep = [&window](test::Office&) { ui::guarded([&] { window->keep(); }); },
        .call_up = [](test::Office&, const test::FieldTexts&) {},
        .stored = "select * from SWEEP_FORM",
    };
    QStringList failed = test::swept_failures(office, "sweep", {stages});
    EXPECT_THAT(failed, Contains(AllOf(Says("開始日 (NEN02) | value abc"), Says("does not name"))))
        << "the second stage is refused apart from the first, under its column's title";
    EXPECT_THAT(failed, Not(Contains(Says("(NEN01)"))));
    EXPECT_THAT(failed, Contains(AllOf(Says("期間 (NEN06) | value dates in reverse"),
                                       Says("kept ending before it starts: 2026/07/28"))))
        << "nothing refuses a period that ends the day before it starts";
}

TEST_F(Sweep, ListsEveryFieldThatFailsAndNoneThatIsRefusedByItsCaption) {
    const auto failed = failures();
    const auto failure = [](const char* field, const char* value, const char* what) {
        return AllOf(Says(field), Says(value), Says(what));
    };
    EXPECT_THAT(failed, Contains(failure("(quantity)", "value -5", "the sign typed was dropped")));
    EXPECT_THAT(failed, Contains(failure("(quantity)", "value 16.9", "the decimal point typed was dropped")));
    EXPECT_THAT(failed, Contains(failure("(quantity)", "value -5 (pasted)", "the sign typed was dropped")));
    EXPECT_THAT(failed, Contains(failure("(quantity)", "value -5 (left by Enter)", "the sign typed was dropped")));
    EXPECT_THAT(failed, Contains(failure("(name)", "value twice its length", "comes back otherwise")));
    EXPECT_THAT(failed, Contains(failure("(rate)", "value -5", "kept outside 0 to 100")));
    EXPECT_THAT(failed, Contains(failure("(note)", "value abc", "does not name the field's caption")));
    EXPECT_THAT(failed, Contains(failure("(note)", "value abc", "names a column")));
    EXPECT_THAT(failed, Contains(failure("(name)", "value nothing", "without taking the focus to its field")));
    EXPECT_THAT(failed, Not(Contains(failure("(rate)", "value abc", ""))))
        << "a rate of letters is refused by its caption";
}

// After the last field the sweep moves on to the first, as a user does: that one is judged by what it shows once the
// user leaves it again, not while it is edited.
TEST_F(Sweep, ReadsAFieldAsItShowsOnceLeftThoughTheLastMoveEnteredIt) {
    const auto failed = window_failures<Amount>("金額", "select * from SWEEP_AMOUNT");
    EXPECT_THAT(failed, Not(Contains(AllOf(Says("(amount)"), Says("comes back otherwise")))));
}

TEST_F(Sweep, AFieldToMendOrWithARangeOfItsOwnFailsNoLonger) {
    const auto failed = failures({
        {.name = "rate", .range = text::NumberRange{-100, 100}, .reason = "a rate that may fall"},
        {.name = "name", .to_mend = "cut at five", .reason = "the name's column"},
    });
    EXPECT_THAT(failed, Not(Contains(Says("(name)"))));
    EXPECT_THAT(failed, Not(Contains(Says("(rate) | value -5"))));
    EXPECT_THAT(failed, Contains(Says("(quantity)")));
    const auto twice =
        failures({{.name = "rate", .reason = "kept as it is"},
                  {.name = "rate", .range = text::NumberRange{-100, 100}, .reason = "a rate that may fall"}});
    EXPECT_THAT(twice, Contains(AllOf(Says("(rate) | value every value"), Says("names the field twice"))));
}

TEST_F(Sweep, TypesIntoTheCellsOfAGridByTheTitlesOfTheirColumns) {
    const auto failed = window_failures<Lines>("明細", "select * from SWEEP_LINES");
    EXPECT_THAT(failed, Contains(AllOf(Says("数量 (DBGrid1.KAZU) | value -5"), Says("comes back otherwise"))));
    EXPECT_THAT(failed, Not(Contains(Says("value abc")))) << "refused by the column's title";
    EXPECT_THAT(failed, Not(Contains(Says("(DBGrid1.NAME)")))) << "typing stops at the column's length";
}

TEST_F(Sweep, TypesIntoTheLastRowOfAGridAndIntoOneAddedAfterIt) {
    const auto failed = window_failures<Order>("注文", "select * from SWEEP_ORDER order by LINE_NO");
    EXPECT_THAT(failed, Contains(AllOf(Says("品名 (DBGrid1.NAME:3) | value twice its length"),
                                       Says("shown once left: 123456"), Says("shown after: 123"))));
    EXPECT_THAT(failed, Contains(AllOf(Says("数量 (DBGrid1.KAZU:added) | value -5"),
                                       Says("not on the screen once the record is called up again"))));
    EXPECT_THAT(failed, Not(Contains(Says("(DBGrid1.NAME) | value twice its length")))) << "the first row is kept";
    EXPECT_THAT(failed, Not(Contains(Says("(DBGrid1.KAZU:added) | value nothing"))))
        << "a row added and left empty is none";
}

TEST_F(Sweep, ListsACellThatStoresOtherwiseThanItShows) {
    const auto failed = window_failures<Prices>("単価", "select * from SWEEP_PRICES");
    EXPECT_THAT(failed, Contains(AllOf(Says("単価 (DBGrid1.TANKA) | value 1234.5"), Says("shown after: 1,235"),
                                       Says("stored otherwise than shown: 1234.5"))));
    EXPECT_THAT(failed,
                Contains(AllOf(Says("(DBGrid1.TANKA) | value 16.9"), Says("stored otherwise than shown: 16.9"))));
    EXPECT_THAT(failed, Not(Contains(AllOf(Says("(DBGrid1.KINGAKU)"), Says("stored otherwise")))))
        << "the amount keeps the whole yen that it shows";
    EXPECT_THAT(failed, Not(Contains(AllOf(Says("value nothing"), Says("stored otherwise")))))
        << "an empty cell shows no number to compare";
}

TEST_F(Sweep, PutsBackTogetherTheFieldsNamedAsOneValue) {
    const auto put_back_alone = window_failures<Share>("出来高", "select * from SWEEP_SHARE");
    EXPECT_THAT(put_back_alone, Contains(AllOf(Says("出来高 (share) | value １２ (alone)"),
                                               Says("refused by another field, 出来高金額, than the one typed"))));
    const auto together = window_failures<Share>(
        "出来高", "select * from SWEEP_SHARE",
        {{.name = "amount", .one_value_with = "share", .reason = "refused unless its share gives it"}});
    EXPECT_THAT(together, Not(Contains(Says("refused again"))));
}

/// A page whose one field is disabled: nothing on it can be typed into.
struct Closed : ui::Window {
    Closed() : Window{"closed", "閉鎖"} {
        ui::layout::Column{ui::layout::Row{"品名", name}}.fill(this);
        name->setEnabled(false);
    }

    ui::Edit* name = new ui::Edit{"name", {.max_length = 20}};
};

TEST_F(Sweep, FailsOnAScreenWithoutAFieldAndOnARuleWithoutOne) {
    const auto open = [](test::Office& office) { office.start<Closed>(); };
    const test::FieldScreen closed{
        .page = "閉鎖",
        .open = open,
        .keep = [](test::Office&) {},
        .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
        .stored = "select * from SWEEP_FORM",
        .fields = {{.name = "E_GONE", .skip = true, .reason = "a field of another screen"}},
    };
    QStringList failed = test::swept_failures(office, "sweep", {closed});
    EXPECT_THAT(failed, Contains(Says("閉鎖 | (no caption) () | value every value")));
    EXPECT_THAT(failed, Contains(Says("the screen shows no field to sweep")));
    EXPECT_THAT(failed, Contains(AllOf(Says("(E_GONE)"), Says("names a field that the screen does not show"))));

    // A rule for a row of a grid names no field: a table's rule holds in every row, under the column's name.
    const auto rows = failures({{.name = "name:2", .skip = true, .reason = "a row of its own"}});
    EXPECT_THAT(rows, Contains(AllOf(Says("(name:2)"), Says("does not show"))));
    EXPECT_THAT(failures({{.name = "name", .skip = true, .reason = "the name"}}), Not(Contains(Says("does not show"))));
}

/// A price that its calculator works out with no bounds, though typed it is held to fifteen digits.
struct Priced : ui::Window {
    explicit Priced(db::Connection& database) : Window{"priced", "単価"}, database_{database} {
        ui::layout::Column{ui::layout::Row{"単価", price}}.fill(this);
        price->set_text(database_.first("select NOTE from SWEEP_FORM")->at(0).text());
        price->on_double_click += [this] {
            if (const auto worked_out = calculator.calculate(price->text())) price->set_number(worked_out->value, "0");
        };
    }

    void keep() {
        const auto typed = price->stored_number("単価", {.min = 0, .max = 999'999'999'999'999});
        database_.run("update SWEEP_FORM set NOTE = :NOTE", {{"NOTE", typed ? text::general(*typed) : QString{}}});
    }

    ui::Edit* price = new ui::Edit{"price", {.align = ui::Align::right}};
    common::CalculatorDialog calculator;

private:
    db::Connection& database_;
};

TEST_F(Sweep, EntersAValueThroughTheCalculatorThatAFieldOpens) {
    const auto failed = window_failures<Priced>("単価", "select NOTE from SWEEP_FORM");
    EXPECT_THAT(failed, Contains(AllOf(Says("単価 (price) | value 1/0 (through the calculator)"),
                                       Says("does not name the field's caption"))));
    EXPECT_THAT(failed, Not(Contains(Says("value 1/0 |")))) << "typed, a division is refused by the caption";
    EXPECT_THAT(failed, Not(Contains(Says("value 99999999999999999 (through")))) << "the price refuses it";
}

/// A price whose calculator opens by Space, as a user keeps to the keyboard, and admits a price below 0 that typing
/// refuses.
struct KeyedPrices : ui::Window {
    explicit KeyedPrices(db::Connection& database) : Window{"keyed", "単価"}, database_{database} {
        const db::Row row = *database_.first("select * from SWEEP_PRICES");
        prices.fill({{"TANKA", db::Type::number}}, {{row["TANKA"]}});
        auto* grid =
            new ui::Grid{"DBGrid1", prices, {{.field = "TANKA", .title = "単価", .range = text::NumberRange{0}}}};
        grid->set_rows_fixed(true);
        grid->on_key += [this](ui::Key& key) {
            if (!key.is(Qt::Key_Space)) return;
            key.consume();
            if (const auto worked_out = calculator.calculate(prices["TANKA"].text())) {
                prices.edit();
                prices.set("TANKA", worked_out->value);
            }
        };
        ui::layout::Column{grid}.fill(this);
    }

    void keep() {
        prices.post();
        database_.run("update SWEEP_PRICES set TANKA = :TANKA", {{"TANKA", prices["TANKA"]}});
    }

    db::Dataset prices;
    common::CalculatorDialog calculator;

private:
    db::Connection& database_;
};

TEST_F(Sweep, EntersAValueThroughTheCalculatorThatSpaceOpens) {
    const auto failed = window_failures<KeyedPrices>("単価", "select TANKA from SWEEP_PRICES");
    EXPECT_THAT(failed, Contains(AllOf(Says("単価 (DBGrid1.TANKA) | value -5 (through the calculator that Space"),
                                       Says("kept below 0"))));
    EXPECT_THAT(failed, Not(Contains(Says("value -5 |")))) << "typed, the price is refused below 0";
    EXPECT_THAT(failed, Not(Contains(Says("(through the calculator)")))) << "a double click opens none";
}

/// Works of a job, a row each from its start to its end, which keeps a work that ends before it starts.
struct Works : ui::Window {
    explicit Works(db::Connection& database) : Window{"works", "工事"}, database_{database} {
        const db::Row row = *database_.first("select * from SWEEP_WORKS");
        works.fill({{"NAME", db::Type::text, 6}, {"S_DATE", db::Type::date}, {"E_DATE", db::Type::date}},
                   {{row["NAME"], row["S_DATE"], row["E_DATE"]}});
        auto* grid = new ui::Grid{"DBGrid1",
                                  works,
                                  {{.field = "NAME", .title = "工事"},
                                   {.field = "S_DATE", .title = "開　始"},
                                   {.field = "E_DATE", .title = "完　了"}}};
        grid->set_rows_fixed(true);
        ui::layout::Column{grid}.fill(this);
    }

    void keep() {
        works.post();
        database_.run("update SWEEP_WORKS set NAME = :NAME, S_DATE = :S_DATE, E_DATE = :E_DATE",
                      {{"NAME", works["NAME"]}, {"S_DATE", works["S_DATE"]}, {"E_DATE", works["E_DATE"]}});
    }

    db::Dataset works;

private:
    db::Connection& database_;
};

TEST_F(Sweep, FindsARowOfAGridKeptEndingBeforeItStarts) {
    const auto failed = window_failures<Works>("工事", "select * from SWEEP_WORKS");
    EXPECT_THAT(failed, Contains(AllOf(Says("完了 (DBGrid1.E_DATE) | value dates in reverse"),
                                       Says("kept ending before it starts: 2026/07/28"))));
    EXPECT_THAT(failed, Not(Contains(Says("value a whole date")))) << "a whole date is kept as typed";
}

/// Two bounds of a bracket of amounts on one line, which keeps them as they are typed unless it is told to refuse the
/// upper below the lower, and then names the upper alone.
struct Bracket : ui::Window {
    Bracket(db::Connection& database, bool refuses)
        : Window{"bracket", "金額帯"}, database_{database}, refuses_{refuses} {
        ui::layout::Column{ui::layout::Row{"請負金額", from, "～", below, ui::layout::stretch}}.fill(this);
        const db::Row row = *database_.first("select * from SWEEP_SHARE");
        from->set_text(row["SHARE"].text());
        below->set_text(row["AMOUNT"].text());
    }

    void keep() {
        const auto typed_from = from->stored_number("請負金額", {0, 1e9});
        const auto typed_below = below->stored_number("請負金額", {0, 1e9});
        if (refuses_ && typed_from && typed_below && *typed_below < *typed_from)
            throw text::Refusal{Failure{"「上限」には下限より大きい金額を入力してください。"}, "below"};
        database_.run("update SWEEP_SHARE set SHARE = :SHARE, AMOUNT = :AMOUNT",
                      {{"SHARE", typed_from ? db::Value{*typed_from} : db::null},
                       {"AMOUNT", typed_below ? db::Value{*typed_below} : db::null}});
    }

    ui::Edit* from = new ui::Edit{"from", {.align = ui::Align::right}};
    ui::Edit* below = new ui::Edit{"below", {.align = ui::Align::right}};

private:
    db::Connection& database_;
    bool refuses_;
};

TEST_F(Sweep, TypesTheBoundsOfARangeInReverse) {
    const auto swept = [this](bool refuses) {
        Bracket* window = nullptr;
        const auto open = [&window, refuses](test::Office& office) {
            window = &office.start<Bracket>(office.shared(), refuses);
        };
        const test::FieldScreen bracket{
            .page = "金額帯",
            .open = open,
            .keep = [&window](test::Office&) { ui::guarded([&] { window->keep(); }); },
            .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
            .stored = "select * from SWEEP_SHARE",
        };
        QStringList lines = test::swept_failures(office, "sweep", {bracket});
        return lines;
    };
    const auto kept = swept(false);
    EXPECT_THAT(kept, Contains(AllOf(Says("請負金額 (below) | value bounds in reverse"),
                                     Says("kept with its upper bound below its lower one, 2000"))));
    const auto refused = swept(true);
    EXPECT_THAT(refused,
                Contains(AllOf(Says("(below) | value bounds in reverse"), Says("does not name the field's caption"))))
        << "the upper bound goes by the caption of the lower, past the dash";
    EXPECT_THAT(refused, Not(Contains(Says("upper bound below"))));
}

/// The planned start and completion of a house, a line each, kept as they are typed unless told to refuse a completion
/// before the start.
struct Milestones : ui::Window {
    Milestones(db::Connection& database, bool refuses)
        : Window{"milestones", "予定"}, database_{database}, refuses_{refuses} {
        using namespace ui::layout;
        Column{Row{"着工予定", start, stretch}, Row{"完成予定", end, stretch}}.fill(this);
        const db::Row row = *database_.first("select * from SWEEP_WORKS");
        start->set_date(row["S_DATE"].date());
        end->set_date(row["E_DATE"].date());
    }

    void keep() {
        const auto started = start->stored_date("着工予定");
        const auto ended = end->stored_date("完成予定");
        if (refuses_ && started && ended && *ended < *started)
            throw text::Refusal{Failure{"「完成予定」が「着工予定」より前になっています。"}, end->year->objectName()};
        database_.run(
            "update SWEEP_WORKS set S_DATE = :S_DATE, E_DATE = :E_DATE",
            {{"S_DATE", started ? db::Value{*started} : db::null}, {"E_DATE", ended ? db::Value{*ended} : db::null}});
    }

    common::DateField* start = new common::DateField{"01", {.end_key = common::EndKey::moves_caret}};
    common::DateField* end = new common::DateField{"02", {.end_key = common::EndKey::moves_caret}};

private:
    db::Connection& database_;
    bool refuses_;
};

TEST_F(Sweep, FindsMilestonesOnTwoLinesKeptInReverseAndPutsBackBothEnds) {
    const auto swept = [this](bool refuses) {
        Milestones* window = nullptr;
        const auto open = [&window, refuses](test::Office& office) {
            window = &office.start<Milestones>(office.shared(), refuses);
        };
        const test::FieldScreen milestones{
            .page = "予定",
            .open = open,
            .keep = [&window](test::Office&) { ui::guarded([&] { window->keep(); }); },
            .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
            .stored = "select * from SWEEP_WORKS",
        };
        QStringList lines = test::swept_failures(office, "sweep", {milestones});
        return lines;
    };
    EXPECT_THAT(swept(false), Contains(AllOf(Says("完成予定 (NEN02) | value dates in reverse"),
                                             Says("kept ending before it starts: 2026/07/28"))));
    const auto refused = swept(true);
    EXPECT_THAT(refused, Not(Contains(Says("kept ending before"))));
    EXPECT_THAT(refused, Not(Contains(Says("refused again"))))
        << "an end refused against a start typed is mended by putting the start back too";
}

/// A household with the faults of its messages and its good values: the family is refused beyond what its column
/// holds rather than what a family can mean, the salesperson's code that it opened with is emptied as it is left, a
/// framing before the start is refused by the days between them, which nobody typed, and its note's dialog is
/// titled by its name.
struct Household : ui::Window {
    explicit Household(db::Connection& database) : Window{"household", "顧客"}, database_{database} {
        using namespace ui::layout;
        Column{
            Row{"家族人数", family, "担当CD", staff, new ui::Button{"Button1", "メモ", [] { Note{}.run(); }}, stretch},
            Row{"着工", start, stretch}, Row{"上棟", framing, stretch}, Row{"上棟までの日数", days, stretch}}
            .fill(this);
        const db::Row row = *database_.first("select * from SWEEP_HOUSE");
        family->set_text(row["FAMILY"].text());
        staff->set_text(row["STAFF"].text());
        start->set_date(row["S_DATE"].date());
        framing->set_date(row["F_DATE"].date());
        // The days between the two dates, as they were kept.
        const QDate started = row["S_DATE"].date(), framed = row["F_DATE"].date();
        days->set_text(started.isValid() && framed.isValid() ? QString::number(started.daysTo(framed))
                                                             : row["DAYS"].text());
        staff->on_exit += [this, opened = staff->text()] {
            if (staff->text() == opened) staff->clear();
        };
    }

    void keep() {
        const auto family_count = family->stored_integer("家族人数", {0, 999'999'999'999'999, true});
        const auto code = staff->stored_integer("担当CD", {0, 99, true});
        if (!code) throw text::Refusal{Failure{"「担当CD」を入力してください。"}, "staff"};
        const auto day_count = days->stored_integer("上棟までの日数", {0, 999, true});
        const auto started = start->stored_date("着工");
        const auto framed = framing->stored_date("上棟");
        if (started && framed && *framed < *started)
            throw text::Refusal{Failure{"「上棟までの日数」には0以上の数を入力してください。"}, "days"};
        const auto value = [](const auto& typed) { return typed ? db::Value{*typed} : db::null; };
        database_.run(
            "update SWEEP_HOUSE set FAMILY = :FAMILY, STAFF = :STAFF, S_DATE = :S_DATE, F_DATE = :F_DATE, "
            "DAYS = :DAYS",
            {{"FAMILY", value(family_count)},
             {"STAFF", value(code)},
             {"S_DATE", value(started)},
             {"F_DATE", value(framed)},
             {"DAYS", value(day_count)}});
    }

    struct Note : ui::Dialog {
        Note() : Dialog{"Form_note", "Form_note"} { ui::layout::Column{ui::layout::Row{"メモ", text}}.fill(this); }
        ui::Edit* text = new ui::Edit{"text", {.max_length = 20}};
    };

    ui::Edit* family = new ui::Edit{"family", {.align = ui::Align::right}};
    ui::Edit* staff = new ui::Edit{"staff", {.align = ui::Align::right}};
    common::DateField* start = new common::DateField{"01", {.end_key = common::EndKey::moves_caret}};
    common::DateField* framing = new common::DateField{"02", {.end_key = common::EndKey::moves_caret}};
    ui::Edit* days = new ui::Edit{"days", {.align = ui::Align::right}};

private:
    db::Connection& database_;
};

TEST_F(Sweep, JudgesTheFiguresOfARefusalTheFieldThatItNamesAGoodValueAndADialogsTitle) {
    office.shared().run(
        "create table SWEEP_HOUSE (FAMILY integer, STAFF integer, S_DATE date, F_DATE date, DAYS integer)");
    office.shared().run("insert into SWEEP_HOUSE values (4, 3, '2026-07-01', '2026-07-20', 19)");
    const auto failed = window_failures<Household>("顧客", "select * from SWEEP_HOUSE",
                                                   {{.name = "days", .reason = "typed as it is kept"}});
    EXPECT_THAT(failed, Contains(AllOf(Says("家族人数 (family) | value -5 |"),
                                       Says("refused in figures that no count means: 999999999999999"))));
    EXPECT_THAT(failed, Not(Contains(AllOf(Says("(days)"), Says("no count means")))))
        << "a count refused in figures that a user can mean";
    EXPECT_THAT(failed, Contains(AllOf(Says("担当CD (staff) | value the code it showed"),
                                       Says("a good value was emptied or changed as it was left"))));
    EXPECT_THAT(failed, Contains(AllOf(Says("着工 (NEN01) | value dates in reverse (alone)"),
                                       Says("refused by another field, 上棟までの日数, than the one typed"))));
    EXPECT_THAT(failed, Contains(AllOf(Says("(Form_note) | value pressing Button1"), Says("titled by its name"))));
}

/// Lines of which those left without a name are taken away as they are kept, and a list that shows no grid once it
/// has none.
struct Dropping : ui::Window {
    explicit Dropping(db::Connection& database) : Window{"dropping", "明細"}, database_{database} {
        std::vector<std::vector<db::Value>> rows;
        for (const db::Row& row : database_.rows("select NAME, KAZU from SWEEP_ORDER order by LINE_NO"))
            rows.push_back({row["NAME"], row["KAZU"]});
        lines.fill({{"NAME", db::Type::text, 6}, {"KAZU", db::Type::number}}, rows);
        auto* grid =
            new ui::Grid{"DBGrid1", lines, {{.field = "NAME", .title = "品　名"}, {.field = "KAZU", .title = "数量"}}};
        grid->set_rows_fixed(true);
        grid->setVisible(!rows.empty());
        ui::layout::Column{ui::layout::Row{"注文名", title}, grid}.fill(this);
    }

    void keep() {
        lines.post();
        db::Transaction tx{database_};
        tx.run("delete from SWEEP_ORDER");
        for (int record = 1; record <= lines.count(); ++record) {
            const db::Record line = lines.record(record);
            if (line["NAME"].text().trimmed().isEmpty()) continue;
            tx.run("insert into SWEEP_ORDER values (:NO, :NAME, :KAZU)",
                   {{"NO", record}, {"NAME", line["NAME"]}, {"KAZU", line["KAZU"]}});
        }
        tx.commit();
    }

    db::Dataset lines;
    ui::Edit* title = new ui::Edit{"title", {.max_length = 20}};

private:
    db::Connection& database_;
};

TEST_F(Sweep, FailsWhereARoundTakesAwayTheRowsThatTheValuesAfterItNeed) {
    const auto failed = window_failures<Dropping>("明細", "select * from SWEEP_ORDER order by LINE_NO",
                                                  {{.name = "title", .skip = true, .reason = "kept nowhere"}});
    EXPECT_THAT(failed, Contains(AllOf(Says("(DBGrid1.NAME) | value"),
                                       Says("gone from the screen since an earlier round was kept"))));
}

/// A window whose buttons bring up a note of several fields, a question and a dialog of no fields, and whose Shift+F2
/// brings up a memo of a field.
struct Opener : ui::Window {
    Opener() : Window{"opener", "開く"} {
        ui::layout::Column{ui::layout::Row{"品名", name},
                           ui::layout::Row{new ui::Button{"Button1", "メモ", [] { Note{}.run(); }},
                                           new ui::Button{"Button2", "確認", [] { ui::confirm("よろしいですか？"); }},
                                           new ui::Button{"Button3", "空", [] { Empty{}.run(); }}},
                           keys}
            .fill(this);
        keys->set(ui::keys::Shift + ui::keys::F2, "メモ", [] { Memo{}.run(); });
    }

    struct Note : ui::Dialog {
        Note() : Dialog{"Form_note", "メモ"} { ui::layout::Column{ui::layout::Row{"メモ", text}}.fill(this); }
        ui::Edit* text = new ui::Edit{"text", {.max_length = 20}};
    };
    struct Memo : ui::Dialog {
        Memo() : Dialog{"Form_memo", "メモ"} { ui::layout::Column{ui::layout::Row{"メモ", text}}.fill(this); }
        ui::Edit* text = new ui::Edit{"text", {.max_length = 20}};
    };
    struct Empty : ui::Dialog {
        Empty() : Dialog{"Form_empty", "空"} {
            ui::layout::Column{new ui::Button{"BitBtn1", "OK", [this] { accept(); }}}.fill(this);
        }
    };

    ui::Edit* name = new ui::Edit{"name", {.max_length = 20}};
    ui::FunctionKeys* keys = new ui::FunctionKeys{*this};
};

TEST_F(Sweep, FailsOnADialogWithFieldsThatNoScreenSweeps) {
    const auto swept = [this](std::vector<test::FieldRule> others) {
        const auto open = [](test::Office& office) { office.start<Opener>(); };
        const test::FieldScreen opener{
            .page = "開く",
            .open = open,
            .keep = [](test::Office&) {},
            .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
            .stored = "select * from SWEEP_FORM",
            .other_dialogs = std::move(others),
        };
        QStringList lines = test::swept_failures(office, "sweep", {opener});
        return lines;
    };
    const auto unnamed = swept({});
    EXPECT_THAT(unnamed, Contains(AllOf(Says("メモ (Form_note) | value pressing Button1"),
                                        Says("brings up a dialog with fields that no screen of the table sweeps"))));
    EXPECT_THAT(unnamed, Contains(AllOf(Says("(Form_memo) | value pressing SBS_02"), Says("no screen"))))
        << "a key of the bar that Shift shows is pressed too";
    EXPECT_THAT(unnamed, Not(Contains(Says("Form_empty")))) << "a dialog without fields keeps nothing";
    const auto named = swept({{.name = "Form_note", .reason = "a note kept nowhere"},
                              {.name = "Form_memo", .reason = "a memo kept nowhere"},
                              {.name = "Form_gone", .reason = "a dialog taken off the screen"}});
    EXPECT_THAT(named, Not(Contains(Says("(Form_note)"))));
    EXPECT_THAT(named, Contains(AllOf(Says("(Form_gone)"), Says("no button of the screens brings up"))));
}

TEST_F(Sweep, WorksInADialogWhileItWaits) {
    const auto open = [](test::Office& office) {
        office.start<Form>(office.shared());
        Settings{office.shared()}.run();
    };
    const test::FieldScreen settings{
        .page = "設定",
        .open = open,
        .keep = [](test::Office& office) { office.click("BitBtn1"); },
        .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
        .stored = "select NOTE from SWEEP_FORM",
        .dialog = "Form_SETTINGS",
    };
    QStringList failed = test::swept_failures(office, "sweep", {settings});
    EXPECT_THAT(failed, Contains(AllOf(Says("掛率 (rate) | value abc"), Says("no number"))));
    EXPECT_THAT(failed, Contains(AllOf(Says("掛率 (rate) | value -5"), Says("outside 0 to 100"))));
}

/// An order slip that prints its rate in whole percent, and refuses a rate below 0 only once the paper is made.
struct Slip : ui::Window {
    explicit Slip(db::Connection& database) : Window{"slip", "発注書発行"}, database_{database} {
        ui::layout::Column{ui::layout::Row{"消費税率", rate, "％", "宛名", name}}.fill(this);
        const db::Row row = *database_.first("select RATE, NAME from SWEEP_FORM");
        rate->set_text(row["RATE"].text());
        name->set_text(row["NAME"].text());
    }

    void print() {
        report::Form form{.name = "注文書"};
        form.rows.emplace_back(500).text({0, 0}, "税率 " + QString::number(rate->number(), 'f', 0) + "%");
        form.rows.emplace_back(500).text({0, 0}, name->text() + " 様");
        report::print(report::lay_out(form));
        const auto typed = rate->stored_number("消費税率", {.min = 0, .max = 999'999'999'999'999});
        database_.run("update SWEEP_FORM set RATE = :RATE, NAME = :NAME",
                      {{"RATE", typed ? db::Value{*typed} : db::null}, {"NAME", name->text()}});
    }

    ui::Edit* rate = new ui::Edit{"rate", {.width = 60, .align = ui::Align::right}};
    ui::Edit* name = new ui::Edit{"name", {.max_length = 20}};

private:
    db::Connection& database_;
};

TEST_F(Sweep, ReadsBackThePaperThatAScreenPrints) {
    Slip* slip = nullptr;
    const auto open = [&slip](test::Office& office) { slip = &office.start<Slip>(office.shared()); };
    test::FieldScreen screen{
        .page = "発注書発行",
        .open = open,
        .keep = [&slip](test::Office&) { ui::guarded([&] { slip->print(); }); },
        .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
        .stored = "select RATE, NAME from SWEEP_FORM",
        .paper = "注文書",
    };
    QStringList failed = test::swept_failures(office, "sweep", {screen});
    // The name gives the paper the same figure: the rate alone is the one that the paper lacks.
    EXPECT_THAT(failed, Contains(AllOf(Says("消費税率 (rate) | value 16.9 (alone) |"),
                                       Says("the paper does not show it as the field did: 16.9"))));
    EXPECT_THAT(failed, Not(Contains(Says("(name) | value 16.9"))));
    EXPECT_THAT(failed, Contains(AllOf(Says("消費税率 (rate) | value 99999999999 |"),
                                       Says("stored: on the paper 注文書"), Says("kept outside 0 to 100"))));
    EXPECT_THAT(failed,
                Contains(AllOf(Says("消費税率 (rate) | value abc |"), Says("a paper was made under a refusal"))));
    EXPECT_THAT(failed, Not(Contains(Says("(name) | value abc")))) << "the name is printed as it was shown";

    screen.keep = [](test::Office&) {};
    failed = test::swept_failures(office, "sweep", {screen});
    EXPECT_THAT(failed, Contains(Says("went through, and no paper 注文書 was made")));
}

/// A replacement over every line's name, which cuts what it stores to the column's six characters, though the name
/// that replaces is shown whole.
struct Replace : ui::Dialog {
    explicit Replace(db::Connection& database) : Dialog{"Form_CHIKAN", "置換"} {
        auto* replace =
            new ui::Button{"BitBtn1", "置換", [this, &database] {
                               database.run("update SWEEP_ORDER set NAME = :NAME", {{"NAME", with->text().left(6)}});
                               accept();
                           }};
        ui::layout::Column{ui::layout::Row{"置換後", with}, replace}.fill(this);
    }

    ui::Edit* with = new ui::Edit{"with", {.max_length = 20}};
};

TEST_F(Sweep, ComparesWhatAToolStoresWithWhatItsScreenShowed) {
    const auto open = [](test::Office& office) {
        office.start<Form>(office.shared());
        Replace{office.shared()}.run();
    };
    test::FieldScreen replace{
        .page = "置換",
        .open = open,
        .keep = [](test::Office& office) { office.click("BitBtn1"); },
        .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
        .stored = "select LINE_NO, NAME from SWEEP_ORDER order by LINE_NO",
        .fields = {{.name = "with",
                    .comes_back = [](const QString&) { return QString{}; },
                    .reason = "the dialog opens empty for each replacement"}},
        .dialog = "Form_CHIKAN",
        .stores =
            [](const test::FieldTexts& shown, const QStringList& before) {
                QStringList rows;
                for (const QString& row : before) rows << row.section(u'|', 0, 0) + u'|' + shown.at("with");
                return rows;
            },
    };
    QStringList failed = test::swept_failures(office, "sweep", {replace});
    EXPECT_THAT(failed, Contains(AllOf(Says("value twice its length"),
                                       Says("stored: 1|123456; 2|123456; 3|123456; gone 1|1234567890"),
                                       Says("the tool stored otherwise than its screen showed"))));
    EXPECT_THAT(failed, Not(Contains(AllOf(Says("value abc"), Says("the tool")))))
        << "what fits the column is stored as shown";
}

/// The terms of an order, printed on two copies from the rates of the interests, 0 to 100, and the year that the
/// warranty runs to, 1900 to 2100, with a breakdown sheet after them: each of which a careless paper prints rounded,
/// from the other rate, or with a figure more.
struct Terms : ui::Window {
    enum class Fault { none, rounded, from_other_rate, figure_more };

    Terms(db::Connection& database, Fault fault)
        : Window{"terms", "法令発注書設定"}, database_{database}, fault_{fault} {
        using namespace ui::layout;
        Column{Row{"遅延利息", late, "％"}, Row{"返還利息", refund, "％"}, Row{"瑕疵担保期間", year, "年"}}.fill(this);
        const db::Row row = *database_.first("select * from SWEEP_TERMS");
        late->set_text(row["LATE"].text());
        refund->set_text(row["REFUND"].text());
        year->set_text(row["UNTIL_YEAR"].text());
    }

    void print() {
        const auto late_rate = late->stored_number("遅延利息", {0, 100});
        const auto refund_rate = refund->stored_number("返還利息", {0, 100});
        const auto until = year->stored_integer("瑕疵担保期間", {1900, 2100, true});
        const QString late_printed = fault_ == Fault::rounded           ? QString::number(late->number(), 'f', 0)
                                     : fault_ == Fault::from_other_rate ? refund->text()
                                                                        : late->text();
        std::vector<report::Document> copies;
        for (const QString copy : {"注文書", "注文書（控）"}) {
            report::Form form{.name = "注文書"};
            form.rows.emplace_back(60).text({0, 0}, copy);
            form.rows.emplace_back(60).text({0, 0}, "遅延利息 " + late_printed + "％");
            form.rows.emplace_back(60).text({0, 0}, "返還利息 " + refund->text() + "％");
            form.rows.emplace_back(60).text(
                {0, 0}, "瑕疵担保期間 " + year->text() + (fault_ == Fault::figure_more ? "0年" : "年"));
            copies.push_back(report::lay_out(std::move(form)));
        }
        // The breakdown sheet after them numbers its rows, as figures of every size that no field gave it.
        report::Form breakdown{.name = "発注内訳書"};
        for (int row = 0; row <= 20; ++row) breakdown.rows.emplace_back(20).text({0, 0}, QString::number(row));
        copies.push_back(report::lay_out(std::move(breakdown)));
        report::print(report::joined("注文書", std::move(copies)));
        // Kept as typed, as the company keeps its terms.
        const auto value = [](const auto& typed, const ui::Edit* edit) {
            return typed ? db::Value{edit->text()} : db::null;
        };
        database_.run("update SWEEP_TERMS set LATE = :LATE, REFUND = :REFUND, UNTIL_YEAR = :UNTIL_YEAR",
                      {{"LATE", value(late_rate, late)},
                       {"REFUND", value(refund_rate, refund)},
                       {"UNTIL_YEAR", value(until, year)}});
    }

    ui::Edit* late = new ui::Edit{"late", {.align = ui::Align::right}};
    ui::Edit* refund = new ui::Edit{"refund", {.align = ui::Align::right}};
    ui::Edit* year = new ui::Edit{"year", {.align = ui::Align::right}};

private:
    db::Connection& database_;
    Fault fault_;
};

// The fields of a paper take different ranges, so that every value is refused somewhere: each field that kept it is
// tried with it alone, and the paper must show each figure whole, on one page as often as the fields give it, and
// where the field's value changes the paper.
TEST_F(Sweep, FindsOnAPaperAFigureRoundedRunOnOrPrintedFromAnotherField) {
    office.shared().run("create table SWEEP_TERMS (LATE varchar(20), REFUND varchar(20), UNTIL_YEAR varchar(20))");
    office.shared().run("insert into SWEEP_TERMS values ('14.6', '5', '2030')");
    const auto swept = [this](Terms::Fault fault) {
        Terms* terms = nullptr;
        const auto open = [&terms, fault](test::Office& office) {
            terms = &office.start<Terms>(office.shared(), fault);
        };
        const test::FieldScreen screen{
            .page = "法令発注書設定",
            .open = open,
            .keep = [&terms](test::Office&) { ui::guarded([&] { terms->print(); }); },
            .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
            .stored = "select * from SWEEP_TERMS",
            .fields = {{.name = "year", .range = text::NumberRange{1900, 2100}, .reason = "the year it runs to"}},
            .paper = "注文書",
        };
        return test::swept_failures(office, "sweep", {screen});
    };
    EXPECT_THAT(swept(Terms::Fault::none), testing::IsEmpty());
    // The other rate gives the paper the same figure, and prints it as typed.
    const QStringList rounded = swept(Terms::Fault::rounded);
    EXPECT_THAT(rounded, Contains(AllOf(Says("遅延利息 (late) | value 16.9 (alone) |"),
                                        Says("the paper does not show it as the field did"))));
    EXPECT_THAT(rounded, Not(Contains(Says("(refund)"))));
    // The breakdown sheet's numbers would stand for the figure that the rate no longer gives its line.
    EXPECT_THAT(swept(Terms::Fault::from_other_rate),
                Contains(AllOf(Says("遅延利息 (late) | value"), Says(" (alone) |"),
                               Says("the paper shows it only where the field's value does not change it"))));
    EXPECT_THAT(swept(Terms::Fault::figure_more), Contains(AllOf(Says("瑕疵担保期間 (year) | value the most that fits"),
                                                                 Says("does not show it as the field did: 2100"))));
}

/// A replacement of the names and the notes of every line, which holds 40 characters and says so, and refuses the
/// field that is too long by the caption of the other, as told; it stores what fits, or cuts a name at half of it.
struct Rename : ui::Dialog {
    enum class Fault { none, cut_at_half, named_by_other };

    Rename(db::Connection& database, Fault fault) : Dialog{"Form_RENAME", "置換"}, database_{database}, fault_{fault} {
        auto* replace = new ui::Button{"BitBtn1", "置換", [this] { ui::guarded([this] { this->replace(); }); }};
        ui::layout::Column{ui::layout::Row{"名称", name}, ui::layout::Row{"摘要", note}, replace}.fill(this);
    }

    void replace() {
        for (ui::Edit* edit : {name, note}) {
            if (edit->text().size() <= 40) continue;
            const bool other = fault_ == Fault::named_by_other && edit == note;
            throw text::Refusal{
                Failure{QString{"「%1」は半角40文字までです。"}.arg(edit == name || other ? "名称" : "摘要")},
                (other ? name : edit)->objectName()};
        }
        const auto stored = [](const QString& text) { return text.isEmpty() ? db::null : db::Value{text}; };
        database_.run("update SWEEP_NAMES set NAME = :NAME, NOTE = :NOTE",
                      {{"NAME", stored(fault_ == Fault::cut_at_half ? name->text().left(20) : name->text())},
                       {"NOTE", stored(note->text())}});
        accept();
    }

    ui::Edit* name = new ui::Edit{"name"};
    ui::Edit* note = new ui::Edit{"note"};

private:
    db::Connection& database_;
    Fault fault_;
};

// A field without a length of its own is typed to the length that its refusal of a longer text names, and one past
// it; what a refusal or a tool gets wrong of several fields typed is laid at the field typed, each tried alone.
TEST_F(Sweep, TypesAFieldToTheLengthThatItsRefusalNamesAndLaysWhatFailsAtTheFieldTyped) {
    office.shared().run("create table SWEEP_NAMES (NAME varchar(40), NOTE varchar(40))");
    office.shared().run("insert into SWEEP_NAMES values ('釘', '鉄')");
    const auto swept = [this](Rename::Fault fault) {
        const auto open = [fault](test::Office& office) {
            office.start<Form>(office.shared());
            Rename{office.shared(), fault}.run();
        };
        const auto empty = [](const QString&) { return QString{}; };
        const test::FieldScreen rename{
            .page = "置換",
            .open = open,
            .keep = [](test::Office& office) { office.click("BitBtn1"); },
            .call_up = [open](test::Office& office, const test::FieldTexts&) { open(office); },
            .stored = "select NAME, NOTE from SWEEP_NAMES",
            .fields = {{.name = "name", .comes_back = empty, .reason = "the dialog opens empty"},
                       {.name = "note", .comes_back = empty, .reason = "the dialog opens empty"}},
            .dialog = "Form_RENAME",
            .stores =
                [](const test::FieldTexts& shown, const QStringList&) {
                    const auto stored = [](const QString& text) { return text.isEmpty() ? "NULL" : text; };
                    return QStringList{stored(shown.at("name")) + '|' + stored(shown.at("note"))};
                },
        };
        return test::swept_failures(office, "sweep", {rename});
    };
    EXPECT_THAT(swept(Rename::Fault::none), testing::IsEmpty());
    const QStringList cut = swept(Rename::Fault::cut_at_half);
    EXPECT_THAT(cut, Contains(AllOf(Says("名称 (name) | value the most that fits (alone) |"),
                                    Says("stored: 12345678901234567890|"),
                                    Says("the tool stored otherwise than its screen showed"))));
    EXPECT_THAT(cut, Not(Contains(Says("(note) | value the most that fits (alone)"))));
    const QStringList named_by_other = swept(Rename::Fault::named_by_other);
    EXPECT_THAT(named_by_other, Contains(AllOf(Says("摘要 (note) | value twice its length (alone) |"),
                                               Says("refused by another field, 名称"))));
    EXPECT_THAT(named_by_other, Not(Contains(Says("(name) |")))) << "the name is refused by its own caption";
}

/// A list of names that its fields filter as they are left. The careless one reads a "%" typed as any text, and lists
/// every row for a salesperson's code or a first day that is none; the sound one searches for the characters typed
/// and refuses what is no code and no day.
struct Names : ui::Window {
    Names(db::Connection& database, bool sound) : Window{"names", "名簿"}, list{database}, sound_{sound} {
        ui::layout::Column{
            ui::layout::Row{"名称", name, "担当CD", staff, "登録日", since},
            new ui::Grid{"DBGrid1", list, {{.field = "CD", .title = "CD"}, {.field = "NAME", .title = "名称"}}}}
            .fill(this);
        name->on_exit += [this] { search(); };
        staff->on_exit += [this] { search(); };
        for (ui::Edit* part : {since->year, since->month, since->day}) part->on_exit += [this] { search(); };
        since->set_date({2026, 7, 1});
        search();
    }

    void search() {
        list.close();
        ui::guarded([this] {
            db::Query query{"select CD, NAME from SWEEP_NAMES"};
            if (sound_) {
                query.where_contains({"NAME"}, name->text());
                if (const auto code = staff->stored_integer("担当CD", {1, 999, true}))
                    query.where("TANTOU = :TANTOU", {{"TANTOU", *code}});
                if (const auto day = since->stored_date("登録日")) query.where("ENTERED >= :SINCE", {{"SINCE", *day}});
            } else {
                if (!name->is_empty()) query.where("NAME like :NAME", {{"NAME", db::containing(name->text())}});
                if (const int code = text::int_or(staff->text()); code > 0)
                    query.where("TANTOU = :TANTOU", {{"TANTOU", code}});
                if (const QDate day = since->date(); day.isValid()) query.where("ENTERED >= :SINCE", {{"SINCE", day}});
            }
            query.order_by("CD").open(list);
        });
    }

    ui::Edit* name = new ui::Edit{"name", {.max_length = 20}};
    ui::Edit* staff = new ui::Edit{"staff", {.width = 50}};
    common::DateField* since = new common::DateField{"01"};
    db::Dataset list;

private:
    bool sound_;
};

struct Searches : Sweep {
    Searches() {
        office.shared().run("create table SWEEP_NAMES (CD integer, NAME varchar(20), TANTOU integer, ENTERED date)");
        for (const auto& [code, name, staff] :
             {std::tuple{1, "山田%工務店", 1}, {2, "山田工務店", 2}, {3, "佐藤_建設", 1}, {4, "佐藤建設", 3}})
            office.shared().run(
                "insert into SWEEP_NAMES values (:CD, :NAME, :TANTOU, :ENTERED)",
                {{"CD", code}, {"NAME", name}, {"TANTOU", staff}, {"ENTERED", QDate{2026, 7, 5 * code}}});
    }

    QStringList searched(bool sound, std::vector<test::SearchRule> rules = {},
                         const QString& rows =
                             R"(select CD, NAME as "名称", TANTOU as "担当CD", ENTERED as "登録日" from SWEEP_NAMES)") {
        for (const char* part : {"NEN01", "TUKI01", "HI01"})
            rules.push_back({.name = part, .bound = 1, .reason = "the first day listed"});
        const test::SearchScreen names{
            .page = "名簿",
            .open = [sound](test::Office& office) { office.start<Names>(office.shared(), sound); },
            .list = "DBGrid1",
            .key = "CD",
            .rows = rows,
            .fields = std::move(rules),
        };
        QStringList lines = test::searched_failures(office, "sweep", {names});
        return lines;
    }
};

TEST_F(Searches, FindAWildcardTypedAndAFilterThatListsEveryRowForWhatIsNoCodeOrNoDay) {
    const auto careless = searched(false);
    EXPECT_THAT(careless, Contains(AllOf(Says("名称 (name) | value % |"),
                                         Says("lists rows that do not hold what was typed: 2, 3, 4"))));
    EXPECT_THAT(careless, Contains(AllOf(Says("名称 (name) | value _ |"), Says("do not hold"))));
    EXPECT_THAT(careless, Contains(AllOf(Says("担当CD (staff) | value abc |"),
                                         Says("lists rows for what is no code, without a word"))));
    EXPECT_THAT(careless, Contains(AllOf(Says("(staff) | value -5 |"), Says("without a word"))));
    EXPECT_THAT(careless, Not(Contains(Says("value a part of a name")))) << "a name part lists what it means";
    EXPECT_THAT(careless, Not(Contains(Says("value a code listed")))) << "so does a code";

    EXPECT_THAT(careless, Contains(AllOf(Says("登録日 (NEN01) | value abc |"),
                                         Says("lists rows for what is no date, without a word"))));
    EXPECT_THAT(careless, Contains(AllOf(Says("登録日 (HI01) | value 0 |"), Says("no date"))));
    EXPECT_THAT(careless, Not(Contains(Says("value a whole date")))) << "a whole date lists from its day";

    EXPECT_THAT(searched(true), testing::IsEmpty()) << "characters searched for, and what is no code refused";
}

TEST_F(Searches, FailWhereTheRowsCannotTellAWildcardOrNameNoColumnForAField) {
    const auto failed = searched(
        true, {{.name = "gone", .skip = true, .reason = "a field of another screen"}},
        R"(select CD, NAME as "名称" from SWEEP_NAMES where NAME not like '%\%%' escape '\' and NAME not like '%\_%' escape '\')");
    EXPECT_THAT(failed, Contains(AllOf(Says("(name)"), Says("to tell a wildcard by"))));
    EXPECT_THAT(failed, Contains(AllOf(Says("(staff)"), Says("filters by no column"))));
    EXPECT_THAT(failed, Contains(AllOf(Says("(gone)"), Says("does not show"))));
}

}  // namespace
