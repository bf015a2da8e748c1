#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <cmath>

#include "platform/db/catalogue.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/text/cp932.h"
#include "platform/text/delimited.h"
#include "platform/text/kana.h"
#include "platform/text/lines.h"
#include "platform/text/stored_text.h"
#include "sales_office.h"
#include "salesassist/rules/import_lines.h"
#include "salesassist/store/customer_import.h"
#include "support/field_sweep.h"

namespace salesassist {
namespace {

TEST(ImportHeadings, AreCleanedAndCut) {
    const std::pair<QString, QStringList> cases[] = {
        {"顧客CD,得意先 名,50%", {"顧客CD", "得意先名", "50％"}},
        {R"(,"住所,""1""",)", {"", R"(住所,"1")", ""}},
        {"\001A\002B\003,C\004", {"A", "B", "C"}},
        {QString(101, u'名') + ",한", {QString(100, u'名'), "?"}},
        {"", {}},
    };
    for (const auto& [line, headings] : cases) EXPECT_EQ(import_headings(line, u','), headings);
    EXPECT_EQ(import_headings("顧客CD\t\"得意先\r\n名\"\t施工,面積", u'\t'),
              (QStringList{"顧客CD", "得意先名", "施工,面積"}));
}

struct Import : SalesOffice {
    Import() {
        shared().run("insert into MAS_TOKUI (T_CD, T_NAME01) values (5, '旧五')");
        shared().run("insert into DAT_SOVAN_S (T_CD, T_CD2, T_NAME01) values (5, 5, '旧五')");
        shared().run("insert into MAS_TOKUI (T_CD, T_NAME01) values (90, '台帳のみ')");
        before = customers();
    }

    /// `prepare` works the dialog before 取込 is pressed, and says what is expected after it.
    void take_in(
        const QStringList& lines, const std::function<void()>& prepare = [] {}) {
        take_in_file(text::join_lines(lines), prepare);
    }
    void take_in_file(
        const QString& file, const std::function<void()>& prepare = [] {}) {
        sys::write_bytes("in.CSV", text::encode(file));
        expect_file_dialog(sys::resolve("in.CSV"));
        expect_dialog("Form_Txt_Con", [=, this] {
            prepare();
            click("BitBtn1");
        });
        press(Shift + F9);
    }
    void replace_all() { choose("RadioGroup1", "入れ替え"); }

    QStringList customers() {
        return rows("select 'record', T_CD2, T_NAME01 from DAT_SOVAN_S order by T_CD") +
               rows("select 'master', T_CD, T_NAME01 from MAS_TOKUI order by T_CD");
    }
    int last_code() { return shared().value("select gen_id(TOKUI_ID, 0) from RDB$DATABASE").integer(); }

    QStringList before;
};

TEST_F(Import, ValuesAreConvertedByTheirKind) {
    take_in({"得意先名,無関係,顧客CD,ﾌﾘｶﾞﾅ,施工面積,地区CD,TEL", "本店　営業部 50％,x, 7,ヤマダＡ１,\"1,234.5\", ３,"});
    EXPECT_THAT(rows("select T_CD2, T_NAME01, T_KEY, MENSEKI, CD_TIKU, T_TEL, T_FAX from DAT_SOVAN_S where T_CD = 7"),
                ElementsAre("7|本店 営業部 50%|ﾔﾏﾀﾞA1|1234.5|3||NULL"));
    EXPECT_THAT(rows("select T_NAME01, T_KEY, T_TEL from MAS_TOKUI where T_CD = 7"),
                ElementsAre("本店 営業部 50%|ﾔﾏﾀﾞA1|NULL"));
    EXPECT_EQ(last_code(), 90);
}

// A file is cut where it cuts itself: a tab-separated one at its tabs only, so that a comma is the figure's, and a
// quoted cell over its line ends, as a spreadsheet writes a cell of two lines, which a one-line field takes as a
// blank. A line that is refused is named by the line where it starts in the file, and shown as read.
TEST_F(Import, AFileIsCutWhereItsSpreadsheetCutIt) {
    const struct {
        QString file;
        QStringList stored;  // T_CD|MENSEKI|T_NAME01|T_ADD_1
        QString message;
    } cases[] = {
        {"顧客CD\t施工面積\t得意先名\r\n7\t1,234.5\t山田\r\n", {"7|1234.5|山田|NULL"}, {}},
        {"顧客CD,得意先名,住所1\r\n8,\"山田\r\n太郎\r\n\",\"東京都\n千代田区\"\r\n",
         {"8|NULL|山田 太郎|東京都 千代田区"},
         {}},
        {"顧客CD\t得意先名\t住所1\n\"9\"\t\"a\"\"\tb\"\t\"c,d\"\n", {"9|NULL|a\" b|c,d"}, {}},
        {"顧客CD,得意先名,住所1\r\n\"A\r\n12\",名,x\r\n\r\n7230,短い行\r\n10,\"e\tf\",g\r\n",
         {"10|NULL|e f|g"},
         "2行を取り込めませんでした。\n"
         "2行目: 「顧客CD」には数値を入力してください。\n　\"A\n　12\",名,x\n"
         "5行目: 「住所1」の列がありません。\n　7230,短い行"},
    };
    for (const auto& [file, stored, message] : cases) {
        SCOPED_TRACE(file.toStdString());
        take_in_file(file, [&] {
            replace_all();
            if (!message.isEmpty()) expect_message(message);
        });
        EXPECT_EQ(rows("select T_CD, MENSEKI, T_NAME01, T_ADD_1 from DAT_SOVAN_S order by T_CD"), stored);
    }
}

// Every line that is left out is named in one message at the end, by its number and why, and shown as it was read;
// an empty line is none.
TEST_F(Import, FailingLinesAreNamedTogetherAndKeepTheirCustomer) {
    take_in({"顧客CD,得意先名", "6,前", "A12,名", "0,名", "8", "", "5," + QString(101, u'長'), "6,後"}, [&] {
        expect_message(
            "4行を取り込めませんでした。\n"
            "3行目: 「顧客CD」には数値を入力してください。\n　A12,名\n"
            "4行目: 「顧客CD」には1から2147483647までの数を入力してください。\n　0,名\n"
            "5行目: 「得意先名」の列がありません。\n　8\n"
            "7行目: 「得意先名」は100文字以内にしてください。\n　5," +
            QString(98, u'長') + "…");
    });
    EXPECT_THAT(customers(),
                ElementsAre("record|5|旧五", "record|6|後", "master|5|旧五", "master|6|後", "master|90|台帳のみ"));
}

TEST_F(Import, WhatTheTablesCannotHoldFailsOnlyItsLine) {
    take_in({"顧客CD,得意先名,地区CD"}, [&] {
        sys::write_bytes("in.CSV", "\uFEFF見出し\n1,한,1\n2,二,99999\n3,三,3");
        expect_message(
            "2行を取り込めませんでした。\n"
            "2行目: 「得意先名」に使用できない文字があります。\n　1,한,1\n"
            "3行目: 「地区CD」には0から32767までの数を入力してください。\n　2,二,99999");
    });
    EXPECT_THAT(rows("select T_CD, T_NAME01 from DAT_SOVAN_S where T_CD < 5"), ElementsAre("3|三"));
}

// A number that cannot be read stays 0, as files have always been read, and its line is named; one that its column
// cannot mean refuses its line. Full-width digits are read as the record's fields read them.
TEST_F(Import, NumbersThatCannotBeReadAreNamedAndThoseThatMeanNothingRefused) {
    take_in({"顧客CD,施工面積,営業担当CD,面談区分", "11,abc,１２,", "12,80,abc,2.5", "13,-5,1,1", "14,1,-5,1",
             "１５,120.5,3,"},
            [&] {
                expect_message(
                    "2行を取り込めませんでした。\n"
                    "4行目: 「施工面積」には0から9999999999999までの数を入力してください。\n　13,-5,1,1\n"
                    "5行目: 「営業担当CD」には0から32767までの数を入力してください。\n　14,1,-5,1\n\n"
                    "2行は数値として読めない値を0として取り込みました。\n"
                    "2行目: 「施工面積」\n"
                    "3行目: 「営業担当CD」「面談区分」");
            });
    EXPECT_THAT(rows("select T_CD, MENSEKI, CD_TANTOU_1, KU_05 from DAT_SOVAN_S where T_CD > 10 order by T_CD"),
                ElementsAre("11|0|12|0", "12|80|0|0", "15|120.5|3|0"));
}

// However many lines are named, the message and its OK button stay on the screen, and the text scrolls to its end.
TEST_F(Import, AMessageOfManyLinesStaysOnTheScreen) {
    QStringList file{"顧客CD,施工面積"};
    for (int i = 0; i < 40; ++i) file << QString{"A%1,1"}.arg(i);
    for (int i = 0; i < 35; ++i) file << QString{"%1,abc"}.arg(100 + i);
    take_in(file, [&] {
        expect_dialog("MASSAGE_FORM", [&] {
            QWidget& message = *QApplication::activeModalWidget();
            const QRect screen = message.screen()->availableGeometry();
            EXPECT_LE(message.frameGeometry().height(), screen.height());
            const auto* ok = message.findChild<QWidget*>("BitBtn1");
            EXPECT_TRUE(screen.contains(QRect{ok->mapToGlobal(QPoint{}), ok->size()}));
            EXPECT_TRUE(message.findChild<QLabel*>("LABEL")->text().endsWith("ほか5行"));
            click("BitBtn1");
        });
    });
    EXPECT_EQ(shared().value("select count(*) from DAT_SOVAN_S where T_CD >= 100").integer(), 35);
}

// The values that users get wrong in fields, each in each column of a file: a line is refused in the closing message
// by its number and the column's caption, or the value is stored as the file has it and makes sense, or, where it
// cannot be read as a number, as 0 with its line named.
TEST_F(Import, EachValueThatUsersGetWrongInEachColumnIsRefusedByItsCaptionOrStoredAsItMeans) {
    // The sweep's values, as a cell of twenty characters holds them, and besides them figures past what any
    // number column holds and a text past any column.
    const QStringList swept = test::file_values(20) + QStringList{QString{20, u'9'}, QString{101, u'あ'}};
    std::vector<ImportColumn> columns;
    QStringList heading;
    for (const ImportTarget& target : import_targets()) {
        columns.push_back({int(columns.size()) + 1, target.code, target.column, target.type, target.label});
        heading << target.label;
    }
    struct Tried {
        const ImportColumn* column;
        QString value;
        int code;  ///< of a line taken
    };
    QStringList lines{heading.join(u',')};
    std::vector<Tried> tried;
    for (const ImportColumn& column : columns) {
        for (const QString& value : swept) {
            QStringList fields;
            for (const ImportColumn& other : columns) fields << (other.target == customer_code_target ? "1000" : "1");
            fields[column.position - 1] = value;
            const int code = 1000 + int(tried.size());
            if (column.target != customer_code_target) fields[0] = QString::number(code);
            lines << text::join_fields(fields, u',', text::Quoting::when_needed);
            tried.push_back({&column, value, column.target == customer_code_target ? -1 : code});
        }
    }
    const common::ImportOutcome outcome = import_customers(shared(), text::split_records(text::join_lines(lines)), 1,
                                                           columns, ImportMode::append, [](qsizetype) {});

    const auto why_refused = [&](int line) {
        for (const common::RefusedLine& refused : outcome.refused) {
            if (refused.line == line) return refused.why;
        }
        return QString{};
    };
    const auto read_as_zero = [&](int line) {
        for (const auto& [number, captions] : outcome.read_as_zero) {
            if (number == line) return captions;
        }
        return QStringList{};
    };
    for (int i = 0; i < int(tried.size()); ++i) {
        const auto& [column, value, code] = tried[i];
        const int line = i + 2;
        const std::string where = QString{"%1 %2"}.arg(column->caption, value).toStdString();
        if (const QString why = why_refused(line); !why.isEmpty()) {
            EXPECT_TRUE(why.contains("「" + column->caption + "」")) << where << ": " << why.toStdString();
            if (code > 0) {
                EXPECT_THAT(rows("select T_CD from MAS_TOKUI where T_CD = :C", {{"C", code}}), IsEmpty());
            }
            continue;
        }
        const std::optional<double> number = text::read_amount(value);
        if (column->target == customer_code_target) {
            ASSERT_TRUE(number) << where;
            EXPECT_THAT(rows("select T_CD2 from DAT_SOVAN_S where T_CD = :C", {{"C", int(*number)}}),
                        ElementsAre(QString::number(int(*number))))
                << where;
            continue;
        }
        const db::Value stored =
            shared().value("select " + column->name + " from DAT_SOVAN_S where T_CD = :C", {{"C", code}});
        if (column->type != "数字") {
            const QString one_line = text::one_line(value);
            const QString kept = column->type == "文字列半" ? text::to_half_width(one_line) : one_line;
            EXPECT_EQ(stored.text(), kept) << where;
            continue;
        }
        const double kept = stored.number();
        EXPECT_GE(kept, 0) << where;
        EXPECT_LT(kept, 1e15) << where;
        if (number && (column->name == "MENSEKI" || *number == std::trunc(*number))) {
            EXPECT_EQ(kept, *number) << where;
            EXPECT_TRUE(read_as_zero(line).isEmpty()) << where;
        } else {
            EXPECT_EQ(kept, 0) << where;
            EXPECT_EQ(read_as_zero(line), value.isEmpty() ? QStringList{} : QStringList{column->caption}) << where;
        }
    }
}

TEST_F(Import, AppendingReplacesItsOwnCodesAndReplacingEverybody) {
    take_in({"顧客CD,得意先名", "5,新五"});
    EXPECT_THAT(customers(), ElementsAre("record|5|新五", "master|5|新五", "master|90|台帳のみ"));
    // A code above every code of the record may still be the master's.
    take_in({"顧客CD,得意先名", "90,新九十"});
    EXPECT_THAT(customers(), ElementsAre("record|5|新五", "record|90|新九十", "master|5|新五", "master|90|新九十"));
    take_in({"顧客CD,得意先名", "3,前", "3,後"}, [&] { replace_all(); });
    EXPECT_THAT(customers(), ElementsAre("record|3|後", "master|3|後"));
    EXPECT_EQ(last_code(), 3);
    take_in({"顧客CD,得意先名"});
    EXPECT_THAT(customers(), IsEmpty());
    EXPECT_EQ(last_code(), 0);
}

// A database on this PC of the version before has no index of the highest codes: its first import adds both.
TEST_F(Import, ADatabaseWithoutTheIndexesOfTheHighestCodesGetsThemAtItsFirstImport) {
    const QString descending_indexes =
        "select trim(RDB$INDEX_NAME) from RDB$INDICES where RDB$INDEX_NAME in ('DAT_SOVAN_S_LAST_CODE', "
        "'MAS_TOKUI_LAST_CODE') and RDB$INDEX_TYPE = 1 order by 1";
    shared().run("drop index DAT_SOVAN_S_LAST_CODE");
    shared().run("drop index MAS_TOKUI_LAST_CODE");
    db::Catalogue{window->shared()}.forget();  // as the program reads it once started on such a database
    ASSERT_THAT(rows(descending_indexes), IsEmpty());
    take_in({"顧客CD,得意先名", "5,新五", "90,新九十"});
    EXPECT_THAT(rows(descending_indexes), ElementsAre("DAT_SOVAN_S_LAST_CODE", "MAS_TOKUI_LAST_CODE"));
    EXPECT_THAT(customers(), ElementsAre("record|5|新五", "record|90|新九十", "master|5|新五", "master|90|新九十"));
}

TEST_F(Import, ANewCustomerInheritsNoStepsWithAFreedCode) {
    shared().run("insert into DAT_E_KOUTEI (CNT, T_CD2, CD, E_DATE1) values (1, 5, 1001, '2020-04-01')");
    take_in({"顧客CD,得意先名", "4,四"}, [&] { replace_all(); });
    fill("E_T_NAME01", "新五");
    register_customer();
    ASSERT_EQ(text("E_T_CD"), "5");
    EXPECT_THAT(rows("select CD from DAT_E_KOUTEI"), IsEmpty());
}

TEST_F(Import, ColumnsAreAssignedAndClearedByHand) {
    take_in({"7,鈴木,TEL"}, [&] {
        const auto assign = [&](int column, int steps_down, Qt::Key answer) {
            expect_dialog("Form7", [=, this] {
                EXPECT_EQ(grid("DBGrid2").columns().front().width, 42);
                for (int step = 0; step < steps_down; ++step) press(Qt::Key_Down);
                press(answer);
            });
            test::double_click_cell(grid("DBGrid1"), column, "NAME01");
        };
        assign(1, 0, Qt::Key_Return);
        assign(2, 2, Qt::Key_Return);
        assign(3, 1, Qt::Key_Escape);
        EXPECT_THAT(test::row_texts(grid("DBGrid1")), ElementsAre("1|7|1|顧客CD", "2|鈴木|3|得意先名", "3|TEL|9|TEL"));
        press(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(test::row_texts(grid("DBGrid1")).value(2), "3|TEL||");
        click("CheckBox1");
    });
    EXPECT_THAT(rows("select T_NAME01, T_TEL from DAT_SOVAN_S where T_CD = 7"), ElementsAre("鈴木|NULL"));
}

TEST_F(Import, AWrongMappingOrAVanishedFileChangesNothing) {
    take_in({"得意先名", "鈴木"}, [&] {
        replace_all();
        expect_message("顧客CDが必要です。");
    });
    take_in({"顧客CD,備考1,備考1", "7,a,b"}, [&] { expect_error("備考1"); });
    take_in({"顧客CD,得意先名", "鈴木,7", "佐藤,8"}, [&] {
        expect_error("取り込める行がありません。列の対応を確認してください。\n\n2行を取り込めませんでした。");
    });
    take_in({"顧客CD", "7"}, [&] {
        sys::remove_file("in.CSV");
        expect_error("in.CSV");
    });
    EXPECT_EQ(customers(), before);
}

TEST_F(Import, ARunThatBreaksOffAnywhereChangesNothing) {
    shared().run("set generator TOKUI_ID to 90");
    for (int failing = 0; customers() == before; ++failing) {
        ASSERT_GE(last_code(), 90);
        ASSERT_LT(failing, 30);
        int writes = 0;
        window->shared().set_observer([&](const QString& sql) {
            if (sql.startsWith("select") || writes++ != failing) return;
            expect_error("切断");
            throw db::Error{db::Error::Kind::lost_connection, "切断"};
        });
        take_in({"顧客CD,得意先名", "1,一", "2,二"}, [&] { replace_all(); });
        window->shared().set_observer({});
    }
    EXPECT_THAT(customers(), ElementsAre("record|1|一", "record|2|二", "master|1|一", "master|2|二"));
}

}  // namespace
}  // namespace salesassist
