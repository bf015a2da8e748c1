#include <QRegularExpression>

#include "platform/ui/buttons.h"
#include "sales_office.h"

namespace salesassist {
namespace {

struct Record : SalesOffice {
    sys::FixedClock clock{QDate{2025, 6, 15}};
};

// On the first screen, with no customer, the keys that need one say what is missing.
TEST_F(SalesOffice, TheKeysThatNeedACustomerSaySo) {
    const struct {
        ui::FunctionKey key;
        const char* message;
    } cases[] = {
        {F3, "お客様名を入力してください。"},
        {Shift + F4, "お客様を呼び出してください。"},
        {F7, "お客様を登録するか、呼び出してください。"},
    };
    go_to("資金計画");
    for (const auto& [key, message] : cases) {
        expect_message(message);
        press(key);
    }
    EXPECT_EQ(focused(), "E_T_NAME01");
    EXPECT_THAT(rows("select T_CD from MAS_TOKUI"), IsEmpty());
}

TEST_F(Record, OneRegistrationKeepsEveryFieldTheFamilyTheStepsAndThePlan) {
    // Each edit of the two tabs gets a text of its own.
    std::map<QString, QString> shown;
    int count = 0;
    for (const auto& [tab, page] : Texts{{"基本情報", "TabSheet1"}, {"詳細情報", "TabSheet2"}}) {
        go_to(tab);
        for (const QLineEdit* edit : find(page).findChildren<QLineEdit*>(QRegularExpression{"^E_"})) {
            shown[edit->objectName()];
            // A code must name a row of its master; the names are chosen below.
            const bool is_code = edit->objectName().startsWith("E_CD_") || edit->objectName().startsWith("E_KU_");
            if (!edit->isReadOnly() && !is_code) fill(edit->objectName(), QString::number(++count));
        }
    }
    EXPECT_GT(count, 55);
    choose("youtotiiki", "商業地域");
    choose("boukasitei", "防火地域");
    choose("dourosyubetu", "農道");
    choose("ComboBox17", "切り捨て");
    click("CheckBox5");
    go_to("基本情報");
    fill_in({{"NEN99", "S60"}, {"TUKI99", "6"}, {"HI99", "15"}});
    choose("ComboBox7", "展示会");
    choose("ComboBox8", "アパート");
    choose("ComboBox6", "Ｄランク");
    focus("DBGrid1");
    type("花子\n妻\n1987/3/9\n一郎\n長男\n\n\n");
    EXPECT_EQ(focused(), "E_CD_TANTOU_1");
    go_to("営業タスク");
    type_into("DBG_01", 2, "E_DATE1", "25/6/10");
    go_to("資金計画");
    fill("E_k01", "緑野銀行");
    register_customer();

    for (const char* name : {"youtotiiki", "boukasitei", "dourosyubetu", "ComboBox17", "ComboBox6", "ComboBox7",
                             "ComboBox8", "ComboBox12", "E_k01", "kin_2"})
        shown[name];
    for (auto& [name, value] : shown) value = text(name);
    restart();
    EXPECT_EQ(text("E_T_NAME01"), "");
    search(1);

    for (const auto& [name, value] : shown) EXPECT_EQ(text(name), value) << qPrintable(name);
    expect_shown({{"NEN99", "1985"}, {"E_nenrei", "40"}, {"E_KU_EIGYOU", "11"}, {"NEN999", "2025"}});
    EXPECT_TRUE(find<ui::CheckBox>("CheckBox5").checked());
    EXPECT_THAT(test::row_texts(grid("DBGrid1")), ElementsAre("花子|妻|1987/03/09", "一郎|長男|"));
    EXPECT_EQ(test::row_texts(grid("DBG_01")).at(1), "2||25/06/10|自己紹介|");
    EXPECT_THAT(rows("select T_CD, T_CD2, KU_06, TASK_1, TASK_2, LAST_DATE from DAT_SOVAN_S"),
                ElementsAre("1|1|2|8|0|2025/06/10"));
    EXPECT_THAT(rows("select KU_RANK, KU_MENDAN, KU_EIGYOU, DATE_BIRTH from MAS_TOKUI"),
                ElementsAre("2|5|11|1985/06/15"));

    expect_question("入力画面を初期化しますか？", Answer::yes);
    press(F2);
    for (const char* name : {"E_T_CD", "E_T_NAME01", "ComboBox6", "ComboBox8", "ComboBox12", "youtotiiki",
                             "E_KIN_SOUKEI_2", "E_MENSEKI_3"})
        EXPECT_EQ(text(name), "") << name;
    EXPECT_THAT(test::row_texts(grid("DBGrid1")) + test::row_texts(grid("DBG_01")), IsEmpty());
}

TEST_F(Record, ATextThatCannotBeStoredAsTypedIsRefusedAtItsFieldBeforeAnythingIsWritten) {
    const struct {
        Texts typed;
        const char* focus;
        const char* message;
    } cases[] = {
        {{{"E_KIN_13", "abc"}}, "E_KIN_13", "「年収」には数値を入力してください。"},
        {{{"E_KIN_15", "x5"}}, "E_KIN_15", "「自己資金」には数値を入力してください。"},
        {{{"E_CD_TIKU", "abc"}}, "E_CD_TIKU", "「地区」には数値を入力してください。"},
        {{{"E_KAZOKU_SU", "1000"}}, "E_KAZOKU_SU", "「家族人数」には0から99までの数を入力してください。"},
        {{{"NEN99", "85"}, {"TUKI99", "2"}, {"HI99", "3"}},
         "NEN99",
         "「生年月日」に今日より後の日付は入力できません。"},
        {{{"NEN99", "1990"}, {"TUKI99", "2"}, {"HI99", ""}},
         "HI99",
         "「生年月日」は年・月・日をすべて入力してください。"},
    };
    for (const auto& [typed, focus, message] : cases) {
        SCOPED_TRACE(message);
        fill("E_T_NAME01", "山田");
        fill_in(typed);
        this->focus("E_T_NAME01");
        expect_error(message);
        press(F3);
        EXPECT_EQ(focused(), focus);
        for (const auto& [name, text] : typed) EXPECT_EQ(this->text(name), text == QString{"85"} ? "2085" : text);
        EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0"));
        fill_in({{"E_KIN_13", ""},
                 {"E_KIN_15", ""},
                 {"E_CD_TIKU", ""},
                 {"E_KAZOKU_SU", ""},
                 {"NEN99", ""},
                 {"TUKI99", ""},
                 {"HI99", ""}});
    }
    // A day past the month's end is its last day as soon as it is typed.
    fill_in({{"E_KIN_13", "１，２００"}, {"NEN99", "1990"}, {"TUKI99", "2"}, {"HI99", "30"}});
    EXPECT_EQ(text("HI99"), "28");
    register_customer();
    EXPECT_THAT(rows("select S.KIN_13, M.DATE_BIRTH from DAT_SOVAN_S S join MAS_TOKUI M on M.T_CD = S.T_CD2"),
                ElementsAre("1200|1990/02/28"));
}

// A code that names no row of its master is refused by its caption; one that does, and the one that the customer was
// stored with, are kept.
TEST_F(Record, ACodeOfNothingIsRefusedByItsCaption) {
    shared().run("insert into MAS_SYAIN (CD, NAME, KU_E) values (3, '鈴木', 1)");
    shared().run("insert into LOOK_TIKU (CD, NAME) values (2, '北区')");
    shared().run("insert into LOOK_MENDAN (CD, NAME) values (4, '展示会')");
    shared().run("insert into LOOK_E_KUBUN (CD, NAME) values (6, 'アパート')");
    fill("E_T_NAME01", "山田");
    const struct {
        const char* field;
        const char* message;
    } cases[] = {
        {"E_CD_TANTOU_1", "「営業担当」には登録されている担当者のコードを入力してください。"},
        {"E_KU_MENDAN", "「面談区分」には登録されている面談区分のコードを入力してください。"},
        {"E_KU_EIGYOU", "「営業区分」には登録されている営業区分のコードを入力してください。"},
        {"E_CD_TIKU", "「地区」には登録されている地区のコードを入力してください。"},
    };
    for (const auto& [field, message] : cases) {
        SCOPED_TRACE(field);
        fill(field, "99999");
        focus("E_T_NAME01");
        EXPECT_EQ(text(field), "9999");
        expect_error(message);
        press(F3);
        EXPECT_EQ(focused(), field);
        EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0"));
        fill(field, "");
    }
    fill_in({{"E_CD_TANTOU_1", "3"}, {"E_KU_MENDAN", "4"}, {"E_KU_EIGYOU", "6"}, {"E_CD_TIKU", "2"}});
    expect_shown({{"ComboBox9", "鈴木"}, {"ComboBox7", "展示会"}, {"ComboBox8", "アパート"}, {"ComboBox11", "北区"}});
    register_customer();
    shared().run("delete from LOOK_TIKU");
    search(1);
    expect_shown({{"E_CD_TIKU", "2"}, {"ComboBox11", ""}});
    register_customer();
    EXPECT_THAT(rows("select CD_TANTOU_1, KU_05, KU_04, CD_TIKU from DAT_SOVAN_S"), ElementsAre("3|4|6|2"));
}

// Closing names what was typed and not registered, and No goes back to it; what the program works out itself, as it
// calls a customer up or shows a tab, is no change of the user's.
TEST_F(Record, ClosingNamesATypedChangeThatIsNotRegistered) {
    const QString unregistered =
        "顧客データーの変更が登録されていません。\n終了すると、この変更は失われます。\n\n終了しますか？";
    const auto closing_asks = [this](const QString& question) {
        expect_question(question, test::Office::Answer::no);
        press(F12);
    };
    closing_asks("終了しますか？");
    fill("E_T_NAME01", "山田");
    closing_asks(unregistered);
    EXPECT_EQ(text("E_T_NAME01"), "山田");
    register_customer();
    closing_asks("終了しますか？");

    search(1);
    for (const char* tab : {"詳細情報", "資金計画", "税金概算", "工程と資金", "営業タスク", "基本情報"}) go_to(tab);
    closing_asks("終了しますか？");
    go_to("資金計画");
    fill("kin_hiyou_07", "40000");
    closing_asks(unregistered);
    // Calling up the customer again drops the change, as the user agrees.
    const auto search_over_a_change = [this] {
        expect_dialog("KYAKU_SEL", [this] {
            ASSERT_TRUE(grid("DBGrid1").dataset().locate({{"T_CD", 1}}));
            click("BitBtn2");
        });
        expect_question("顧客データーの変更が登録されていません。\nお客様を呼び出すと、この変更は失われます。",
                        test::Office::Answer::yes);
        press(F5);
    };
    search_over_a_change();
    closing_asks("終了しますか？");
    go_to("詳細情報");
    click("CheckBox5");
    closing_asks(unregistered);
    search_over_a_change();
    go_to("営業タスク");
    expect_dialog("Form_calen", [&] { click("BitBtn3"); });
    test::double_click_cell(grid("DBG_01"), 1, "S_DATE1");
    closing_asks(unregistered);
}

// The tax estimate's rates and thresholds are the company's, stored by 初期登録 alone: a customer's registration leaves
// them unregistered, and closing names them until 初期登録 or calling up a customer puts them back in step. Calling up
// asks first, and No keeps them.
TEST_F(Record, ClosingNamesTaxParametersThatOnlyTheirOwnRegistrationStores) {
    const auto closing_asks = [this](const QString& change) {
        expect_question(change.isEmpty() ? "終了しますか？"
                                         : change +
                                               "の変更が登録されていません。\n終了すると、この変更は失われます。"
                                               "\n\n終了しますか？",
                        test::Office::Answer::no);
        press(F12);
    };
    const QString parameters = "税金概算の計算初期値";
    fill("E_T_NAME01", "山田");
    register_customer();
    search(1);
    go_to("税金概算");
    fill("kin_zei_s01", "70");
    closing_asks("顧客データーと" + parameters);
    register_customer();
    closing_asks(parameters);
    const auto call_up_answering = [this, &parameters](test::Office::Answer answer) {
        expect_dialog("KYAKU_SEL", [this] { click("BitBtn2"); });
        expect_question(
            parameters + "の変更が登録されていません。\nお客様を呼び出すと、この変更は失われます。\n\n呼び出しますか？",
            answer);
        press(F5);
    };
    call_up_answering(test::Office::Answer::no);
    EXPECT_EQ(text("kin_zei_s01"), "70");
    closing_asks(parameters);
    call_up_answering(test::Office::Answer::yes);
    EXPECT_EQ(text("kin_zei_s01"), "60");
    closing_asks("");

    go_to("税金概算");
    fill("kin1_zei_ritu01", "4");
    register_customer();
    expect_question("設定項目及び計算初期値を登録してよろしいですか？", test::Office::Answer::yes);
    expect_message("登録しました。");
    press(F8);
    closing_asks("");
    // What the program writes there itself is no change of the user's.
    click("CheckBox3");
    register_customer();
    closing_asks("");
}

// Calling up a customer over what was typed for another asks first: No keeps it on screen, yes shows the customer.
TEST_F(Record, ACustomerCalledUpOverTypedDataAsksFirstAndNoKeepsIt) {
    fill("E_T_NAME01", "山田");
    register_customer();
    fill("E_T_NAME01", "山田花子");
    const auto call_up_answering = [this](test::Office::Answer answer) {
        expect_dialog("KYAKU_SEL", [this] {
            ASSERT_TRUE(grid("DBGrid1").dataset().locate({{"T_CD", 1}}));
            click("BitBtn2");
        });
        expect_question(
            "顧客データーの変更が登録されていません。\nお客様を呼び出すと、この変更は失われます。\n\n呼び出しますか？",
            answer);
        press(F5);
    };
    call_up_answering(test::Office::Answer::no);
    EXPECT_EQ(text("E_T_NAME01"), "山田花子");
    call_up_answering(test::Office::Answer::yes);
    EXPECT_EQ(text("E_T_NAME01"), "山田");
    // As it was read, the customer is called up again without a question.
    search(1);
    EXPECT_EQ(text("E_T_NAME01"), "山田");
}

// The rate is a percentage; an emptied one is the current rate again only once the field is left.
TEST_F(Record, TheTaxRateIsAPercentageThatTypingOverDoesNotMix) {
    shared().run("insert into LOOK_TAX_RATE (E_DATE01, RATE) values ('2019-10-01', 10)");
    fill("E_T_NAME01", "山田");
    go_to("詳細情報");
    for (const char* typed : {"-5", "150", "99999999999"}) {
        SCOPED_TRACE(typed);
        fill("E_TAX_RATE", typed);
        focus("E_KIN_05");
        expect_error("「消費税率」には0から100までの数を入力してください。");
        press(F3);
        EXPECT_EQ(focused(), "E_TAX_RATE");
        EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0"));
    }
    for (const auto& [typed, shown] : Texts{{"8", "8"}, {"１２", "12"}, {"", "10"}}) {
        focus("E_TAX_RATE");
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        EXPECT_EQ(text("E_TAX_RATE"), "");
        type(typed);
        focus("E_KIN_05");
        EXPECT_EQ(text("E_TAX_RATE"), shown);
    }
    fill("E_TAX_RATE", "１２");
    register_customer();
    EXPECT_THAT(rows("select TAX_RATE from DAT_SOVAN_S"), ElementsAre("12"));
}

// An input method's full-width digits are the year they spell; a year of letters is no year, and is refused.
TEST_F(Record, AYearIsWhatItSpellsOrIsRefusedByItsField) {
    fill("E_T_NAME01", "山田");
    for (const auto& [date, caption] : {std::pair{"99", "生年月日"}, {"06_2", "契約日"}}) {
        SCOPED_TRACE(caption);
        const QString year = QString{"NEN"} + date;
        fill(year, "abc");
        fill(QString{"TUKI"} + date, "2");
        fill(QString{"HI"} + date, "3");
        focus("E_T_NAME01");
        expect_error(QString{"「"} + caption + "」の日付が不正です。");
        press(F3);
        EXPECT_EQ(focused(), year);
        EXPECT_EQ(text(year), "abc");
        EXPECT_THAT(rows("select count(*) from MAS_TOKUI"), ElementsAre("0"));
        for (const char* part : {"NEN", "TUKI", "HI"}) fill(part + QString{date}, "");
    }
    fill_in({{"NEN99", "１９９０"}, {"TUKI99", "２"}, {"HI99", "２８"}});
    fill_in({{"NEN06_2", "２０２５"}, {"TUKI06_2", "５"}, {"HI06_2", "１"}});
    focus("E_T_NAME01");
    expect_shown({{"NEN99", "1990"}, {"TUKI99", "2"}, {"HI99", "28"}, {"NEN06_2", "2025"}, {"E_nenrei", "35"}});
    // The family's birth dates too.
    focus("DBGrid1");
    type("花子\n妻\n");
    expect_error("「生年月日」の日付が不正です。");
    type("abc/3/9\n");
    press(Qt::Key_Escape);
    type("１９８７/３/９\n");
    register_customer();
    EXPECT_THAT(rows("select M.DATE_BIRTH, S.E_DATE03 from DAT_SOVAN_S S join MAS_TOKUI M on M.T_CD = S.T_CD2"),
                ElementsAre("1990/02/28|2025/05/01"));
    EXPECT_THAT(rows("select NAME, DATE_BIRTH from MAS_TOKUI_KAZOKU"), ElementsAre("花子|1987/03/09"));
}

TEST_F(Record, WorksOutAgeAreasFundsAndTheRankOfAContract) {
    fill_in({{"NEN99", "1990"},
             {"TUKI99", "6"},
             {"HI99", "16"},
             {"E_MEN_1F", "60.5"},
             {"E_MEN_2F", "39.5"},
             {"E_MEN_03", "10"},
             {"E_KIN_15", "350"},
             {"E_KIN_16", "0.5"},
             {"E_T_KEY", "やまだ"},
             {"NEN06_2", "R7"},
             {"TUKI06_2", "7"}});
    expect_shown({{"E_nenrei", "34"},
                  {"E_MENSEKI_1", "100.00"},
                  {"E_MENSEKI_2", "110.00"},
                  {"E_MENSEKI_3", "33.28"},
                  {"E_KINTEMOTI1", "3,500,000"},
                  {"E_KINTEMOTI2", "5,000"},
                  {"E_T_KEY", "ﾔﾏﾀﾞ"},
                  {"ComboBox6", ""}});
    fill_in({{"HI99", "15"}, {"HI06_2", "1"}, {"E_T_NAME01", "山田"}});
    expect_shown({{"E_nenrei", "35"}, {"ComboBox6", "受注客"}, {"NEN06", "2025"}, {"SB07", ""}});

    fill("NEN99", "H3");  // still being typed
    register_customer();
    EXPECT_THAT(rows("select DATE_BIRTH, E_DATE03, KU_06 from DAT_SOVAN_S"), ElementsAre("1991/06/15|2025/07/01|9"));
    EXPECT_EQ(text("SB07"), "書　庫");
}

TEST_F(Record, ARegistrationKeepsWhatTheScreenDoesNotShow) {
    shared().run(
        "insert into MAS_TOKUI (T_CD, T_NAME01, T_NAME02, KU_RANK, BIKOU_02, E_DATE01) "
        "values (7, 'O''Neil', '様方', 12, '090', '2020-01-02')");
    search(7);
    expect_shown({{"E_T_NAME01", "O'Neil"}, {"E_BIKOU_02", "090"}});
    fill("E_T_TEL", "054");
    register_customer();
    register_customer();
    EXPECT_THAT(rows("select T_NAME02, T_TEL, KU_RANK, E_DATE01 from MAS_TOKUI"),
                ElementsAre("様方|054|12|2020/01/02"));
    EXPECT_THAT(rows("select T_CD2, M_TEL, KU_06, E_DATE01 from DAT_SOVAN_S"), ElementsAre("7|090|12|2020/01/02"));
}

TEST_F(Record, RegistrationAndDeletionAreAllOrNothing) {
    const auto stored = [&] {
        QStringList counts;
        for (const char* table : {"MAS_TOKUI where E_DATE04 is null", "DAT_SOVAN_S where E_DATE04 is null",
                                  "DAT_SOVAN_S4", "DAT_E_KOUTEI", "MAS_TOKUI_KAZOKU"})
            counts << rows("select count(*) from " + QString{table});
        return counts.join(' ');
    };
    expect_message("お客様名を入力してください。");
    press(F3);
    fill("E_T_NAME01", "山田");
    focus("DBGrid1");
    type("花子");
    window->desk().steps.fill({{{}, {}, {}, {{.task = "引渡し", .done = sys::today()}}}});

    EXPECT_GT(fail_each_write(
                  window->shared(), [&] { register_customer(); },
                  [&] {
                      EXPECT_EQ(stored(), "0 0 0 0 0");
                      expect_shown({{"E_T_CD", ""}, {"E_T_NAME01", "山田"}, {"ComboBox6", ""}});
                  }),
              6);
    EXPECT_EQ(stored(), "1 1 1 1 1");

    expect_question("顧客データーを削除しますか？", Answer::no);
    press(Shift + F4);
    fail_statements_with("delete from DAT_SOVAN_S4");
    expect_question("顧客データーを削除しますか？", Answer::yes);
    expect_error();
    press(Shift + F4);
    EXPECT_EQ(stored(), "1 1 1 1 1");

    EXPECT_GT(fail_each_write(
                  window->shared(),
                  [&] {
                      expect_question("顧客データーを削除しますか？", Answer::yes);
                      expect_message("削除しました。");
                      press(Shift + F4);
                  },
                  [&] {
                      EXPECT_EQ(stored(), "1 1 1 1 1");
                      expect_shown({{"E_T_NAME01", "山田"}});
                  }),
              4);
    EXPECT_EQ(stored(), "0 0 0 0 0");
    EXPECT_THAT(rows("select E_DATE04 from MAS_TOKUI"), ElementsAre("2025/06/15"));
    expect_shown({{"E_T_CD", ""}, {"E_T_NAME01", ""}});
}

TEST_F(Record, ACustomerThatAnotherPcRegisteredSinceItWasCalledUpIsNotDeletedUnseen) {
    fill("E_T_NAME01", "山田");
    register_customer();
    const QString code = text("E_T_CD");
    const auto deleted = [&] { return rows("select count(*) from MAS_TOKUI where E_DATE04 is not null"); };
    for (const char* table : {"MAS_TOKUI set T_TEL = '054' where T_CD", "DAT_SOVAN_S set M_TEL = '090' where T_CD2"}) {
        SCOPED_TRACE(table);
        shared().run("update " + QString{table} + " = " + code);
        expect_question("顧客データーを削除しますか？", Answer::yes);
        expect_error("このお客様は他のパソコンで変更されています。\nお客様を呼び出し直してから削除してください。");
        press(Shift + F4);
        EXPECT_THAT(deleted(), ElementsAre("0"));
        EXPECT_EQ(text("E_T_CD"), code);
        search(code.toInt());
    }
    expect_question("顧客データーを削除しますか？", Answer::yes);
    expect_message("削除しました。");
    press(Shift + F4);
    EXPECT_THAT(deleted(), ElementsAre("1"));
}

// Deleted by another PC since it was called up, a customer is gone as the user wants when deleted here too, and a
// registration says that it is deleted and stores nothing.
TEST_F(Record, ACustomerThatAnotherPcDeletedSinceItWasCalledUpIsNeitherDeletedAgainNorRegistered) {
    const auto customers = [&] { return rows("select T_CD, T_NAME01, E_DATE04 from MAS_TOKUI order by T_CD"); };
    const auto other_pc_deletes = [&](const QString& code) {
        shared().run("update MAS_TOKUI set E_DATE04 = '2025-06-01' where T_CD = " + code);
        shared().run("update DAT_SOVAN_S set E_DATE04 = '2025-06-01' where T_CD2 = " + code);
    };
    fill("E_T_NAME01", "山田");
    register_customer();
    other_pc_deletes(text("E_T_CD"));
    const QStringList deleted = customers();
    expect_question("顧客データーを削除しますか？", Answer::yes);
    expect_message("削除しました。");
    press(Shift + F4);
    EXPECT_EQ(customers(), deleted);

    fill("E_T_NAME01", "鈴木");
    register_customer();
    other_pc_deletes(text("E_T_CD"));
    const QStringList both = customers();
    fill("E_T_NAME01", "鈴木一郎");
    expect_error("このお客様は他のパソコンで削除されています。");
    press(F3);
    EXPECT_EQ(customers(), both);
    EXPECT_EQ(text("E_T_NAME01"), "鈴木一郎") << "the work stays on screen";
}

TEST_F(SampleSalesOffice, EachTabHasItsKeysAndFitsASmallScreen) {
    search(8);
    for (const auto& [tab, captions] : Texts{
             {"詳細情報", "初期化|登　録|検　索|書　庫||||削　除"},
             {"資金計画", "初期化|登　録||書　庫|初期登録|||削　除"},
             {"税金概算", "初期化|登　録||書　庫|初期登録|||削　除"},
             {"工程と資金", "初期化|登　録||書　庫|初期登録|||削　除"},
             {"営業タスク", "初期化|登　録|検　索|書　庫||MAS読込|MAS登録|"},
             {"顧客情報一覧", "読　込||検　索|||||"},
             {"詳細情報", "初期化|登　録|検　索|書　庫||||削　除"},
             {"基本情報", "初期化|登　録|検　索|書　庫||||削　除"},
         }) {
        go_to(tab);
        screenshot(tab);
        QStringList shown;
        for (const char* button : {"SB02", "SB03", "SB05", "SB07", "SB08", "SBS_02", "SBS_03", "SBS_04"})
            shown << text(button);
        EXPECT_EQ(shown.join('|'), QString{captions}) << tab;
        EXPECT_EQ(find("SB09").isEnabled(), !text("SBS_04").isEmpty()) << tab;
    }
    // The window starts maximised: what it needs must leave room for a frame on a screen of 1366 × 768.
    EXPECT_LE(window->minimumSizeHint().height(), 728);
    EXPECT_LE(window->minimumSizeHint().width(), 1358);
    for (const char* number : {"E_KIN_13", "E_KAZOKU_SU", "E_CAR_DAI"})
        EXPECT_TRUE(find<ui::Edit>(number).alignment() & Qt::AlignRight) << number;
    press(Shift + F6);
    EXPECT_THAT(programs.started(), ElementsAre("meetingmaster"));
}

TEST_F(SampleSalesOffice, AKeyWithABlankButtonStillAnswers) {
    go_to("資金計画");
    ASSERT_EQ(text("SB05"), "");
    search(8);
    EXPECT_EQ(text("E_T_CD"), "8");

    go_to("顧客情報一覧");
    ASSERT_EQ(text("SB07"), "");
    expect_error("プログラムフォルダーに「docarchive」がありません。");
    press(F7);
}

TEST_F(Record, EmptyFieldsOfferCodesAndPhrasesOnEnter) {
    shared().run("insert into LOOK_MEMO (CD, CNT, NAME) values (301, 1, '専用住宅')");
    expect_dialog("Form_hasuu_sel", [&] { type("\n"); });
    focus("E_KU_MENDAN");
    type("\n");
    expect_dialog("Form_memo", [&] { click("BitBtn2"); });
    focus("E_TEKIYOU_01");
    type("\n");
    expect_shown({{"E_KU_MENDAN", "1"}, {"ComboBox7", "紹介(お施主様)"}, {"E_TEKIYOU_01", "専用住宅"}});
    EXPECT_EQ(focused(), "E_TEKIYOU_02");
}

}  // namespace
}  // namespace salesassist
