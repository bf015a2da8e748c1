#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

#include <map>
#include <set>

#include "master_test.h"
#include "materialsmaster/store/category_registration.h"
#include "materialsmaster/store/category_rewrite.h"
#include "materialsmaster/store/material_registration.h"
#include "materialsmaster/store/unit_list.h"
#include "platform/db/transaction.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace materialsmaster {
namespace {

class Categories : public MasterTest {
protected:
    QStringList estimate_lines() { return rows("select BL_KUBUN, BM_KUBUN from DAT_MITUMORI_M order by CNT"); }
    QStringList budgets() { return rows("select KOUSYU from DAT_JIKKOU order by K_NO"); }
};

TEST_F(Categories, RowsFollowTheirMajorThroughMovingInsertingAndRemoving) {
    open();
    press(F6);
    delete_row();
    press(F4);
    type("外構");
    click("DBNavigator4_last");
    press(F7);
    EXPECT_THAT(test::row_texts(grid("DBGrid1")), ElementsAre("1|外構", "2|屋根", "3|仮設"));

    for (int round = 0; round < 2; ++round) {
        register_list("大項目");
        EXPECT_THAT(rows("select BL_KUBUN, NAME01 from MAS_KOUSYU_01 order by CNT"),
                    ElementsAre("1|外構", "2|屋根", "3|仮設"));
        EXPECT_THAT(places(), ElementsAre("2|1|平瓦", "3|1|単管", "3|1|クランプ", "3|1|足場板", "3|2|シート"));
        EXPECT_THAT(estimate_lines(), ElementsAre("3|1", "3|2", "-2|1", "2|1", "0|0"));
        EXPECT_THAT(budgets(), ElementsAre("301", "302", "-199", "201", "0"));
    }
    EXPECT_THAT(rows("select BL_KUBUN, NAME01 from MAS_KOUSYU_02 order by 1, CNT"),
                ElementsAre("2|瓦", "3|足場", "3|養生"));
    EXPECT_THAT(rows("select BUI, KOUSYU from MAS_SIAGE02"), ElementsAre("-301|301"));
    EXPECT_THAT(rows("select L_KUBUN, M_KUBUN from DAT_JIKKOU_MEISAI"), ElementsAre("3|2"));
    EXPECT_THAT(rows("select L_KUBUN, M_KUBUN, KU_KOUSYU from DAT_MEISAI03"), ElementsAre("3|2|302"));
    EXPECT_EQ(focused(), "DBGrid1");
}

TEST_F(Categories, OnlyThePastLinesWhoseCodesMoveAreVisited) {
    add("DAT_MITUMORI_M (CNT, BL_KUBUN, BM_KUBUN)", {"6, 7, 1"});
    add("DAT_JIKKOU_MEISAI (K_NO, L_KUBUN, M_KUBUN)", {"'2', 7, 1"});
    open();
    QStringList statements;
    window->shared().set_observer([&](const QString& sql) { statements << sql; });
    const auto past_line_writes = [&] {
        return statements.filter(QRegularExpression{"^update (DAT_MITUMORI_M|DAT_JIKKOU_MEISAI) "});
    };

    // A code that no category has is taken for a removed one's, as before.
    register_list("大項目");
    EXPECT_THAT(estimate_lines(), ElementsAre("1|1", "1|2", "2|1", "3|1", "0|0", "-7|1"));
    EXPECT_THAT(rows("select L_KUBUN from DAT_JIKKOU_MEISAI order by K_NO"), ElementsAre("1", "-7"));
    EXPECT_EQ(past_line_writes().size(), 2);

    statements.clear();
    register_list("大項目");
    EXPECT_THAT(past_line_writes(), ElementsAre());
    EXPECT_THAT(estimate_lines(), ElementsAre("1|1", "1|2", "2|1", "3|1", "0|0", "-7|1"));
    window->shared().set_observer({});
}

// Where most codes move, a table of past lines is rewritten in the order of its documents, a few thousand rows a
// statement, and the bar moves after each: even the rows of one code are not one long statement.
TEST_F(Categories, TheBarMovesWhileTheRowsOfOneCodeAreRewritten) {
    {
        db::Transaction tx{shared()};
        for (int job = 0; job < 4'500; ++job)
            tx.insert("DAT_JIKKOU", {{"K_NO", QString::number(10'000 + job)}, {"KOUSYU", (2 + job % 2) * 100 + 1}});
        for (int line = 0; line < 9'000; ++line)
            tx.insert("DAT_MITUMORI_M",
                      {{"M_NO", 900'000 + line / 10}, {"CNT", line}, {"BL_KUBUN", 3}, {"BM_KUBUN", 1}});
        tx.commit();
    }
    open();
    const auto& bar = find<ui::ProgressBar>("ProgressBar1");
    // Before each statement of a table, the bar and how many of the added lines have moved so far.
    std::map<QString, std::vector<std::pair<int, int>>> seen;
    bool counting = false;
    window->shared().set_observer([&](const QString& sql) {
        static const QRegularExpression rewrite{"^update (DAT_MITUMORI_M|DAT_JIKKOU) "};
        const auto match = rewrite.match(sql);
        if (counting || !match.hasMatch()) return;
        counting = true;
        const int moved = window->shared()
                              .value("select count(*) from DAT_MITUMORI_M where M_NO >= 900000 and BL_KUBUN = 2")
                              .integer();
        counting = false;
        seen[match.captured(1)].emplace_back(bar.value(), moved);
    });
    delete_row();
    register_list("大項目");
    window->shared().set_observer({});

    seen["DAT_MITUMORI_M"].emplace_back(bar.value(), 9'000);
    const auto& lines = seen["DAT_MITUMORI_M"];
    EXPECT_GE(lines.size(), 4u);
    for (std::size_t step = 1; step < lines.size(); ++step) {
        // A statement's range takes the rest of the lines of the estimate that it ends in, ten at most here.
        EXPECT_LE(lines[step].second - lines[step - 1].second, Rewrite::sweep_rows + 10) << step;
        EXPECT_GT(lines[step].first, lines[step - 1].first) << step;
    }
    std::set<int> shown_for_budgets;
    for (const auto& [shown, moved] : seen["DAT_JIKKOU"]) shown_for_budgets.insert(shown);
    EXPECT_GE(shown_for_budgets.size(), 2u);
    EXPECT_THAT(rows("select KOUSYU, count(*) from DAT_JIKKOU where char_length(K_NO) = 5 group by 1"),
                ElementsAre("101|2250", "201|2250"));
    EXPECT_THAT(rows("select BL_KUBUN, BM_KUBUN, count(*) from DAT_MITUMORI_M where M_NO >= 900000 group by 1, 2"),
                ElementsAre("2|1|9000"));
    EXPECT_THAT(rows("select BL_KUBUN, BM_KUBUN from DAT_MITUMORI_M where coalesce(M_NO, 0) < 900000 order by CNT"),
                ElementsAre("-1|1", "-1|2", "1|1", "2|1", "0|0"));
    EXPECT_EQ(bar.value(), 100);
}

// Where few codes move, the rows of each are still rewritten a share at a time with the bar moving in between, even
// those of codes that change places, which must each move once.
TEST_F(Categories, TheBarMovesWhileCodesThatChangePlacesAreRewritten) {
    {
        db::Transaction tx{shared()};
        for (int line = 0; line < 3'000; ++line) {
            tx.insert("DAT_MITUMORI_M",
                      {{"M_NO", 900'000 + line / 10}, {"CNT", line}, {"BL_KUBUN", 1}, {"BM_KUBUN", 1 + line / 1'500}});
        }
        tx.commit();
    }
    open("中項目");
    const auto& bar = find<ui::ProgressBar>("ProgressBar1");
    const QString moved =
        "select count(*) from DAT_MITUMORI_M where M_NO >= 900000 and BM_KUBUN <> iif(CNT < 1500, 1, 2)";
    std::vector<std::pair<int, int>> seen;  // the bar and the lines moved, before each statement of the lines
    bool counting = false;
    window->shared().set_observer([&](const QString& sql) {
        if (counting || !sql.startsWith("update DAT_MITUMORI_M ")) return;
        counting = true;
        seen.emplace_back(bar.value(), window->shared().value(moved).integer());
        counting = false;
    });
    press(F6);  // 足場 after 養生
    press(Qt::Key_Down);
    press(F7);
    register_list("中項目");
    window->shared().set_observer({});
    seen.emplace_back(bar.value(), shared().value(moved).integer());

    // The bar shows whole percents, and each thousand lines here are more than one.
    const std::size_t thousand = 1'000 / Rewrite::step_rows;
    ASSERT_GE(seen.size(), 3 * thousand);
    for (std::size_t step = 1; step < seen.size(); ++step) {
        EXPECT_LE(seen[step].second - seen[step - 1].second, Rewrite::step_rows) << step;
        EXPECT_GE(seen[step].first, seen[step - 1].first) << step;
        if (step >= thousand) {
            EXPECT_GT(seen[step].first, seen[step - thousand].first) << step;
        }
    }
    EXPECT_THAT(rows("select min(CNT), BM_KUBUN, count(*) from DAT_MITUMORI_M where M_NO >= 900000 group by 2 "
                     "order by 1"),
                ElementsAre("0|2|1500", "1500|1|1500"));
    EXPECT_THAT(rows("select BL_KUBUN, BM_KUBUN from DAT_MITUMORI_M where coalesce(M_NO, 0) < 900000 order by CNT"),
                ElementsAre("1|2", "1|1", "2|1", "3|1", "0|0"));
    EXPECT_THAT(rows("select BM_KUBUN, NAME01 from MAS_KOUSYU_02 where BL_KUBUN = 1 order by CNT"),
                ElementsAre("1|養生", "2|足場"));
}

// The next reader of the rewritten lines finds no old versions of them left to clean away.
TEST_F(Categories, ARenumberingLeavesNoOldVersionsToTheNextReader) {
    open();
    delete_row();
    register_list("大項目");
    db::Connection next_user{shared().address()};
    for (const QString table : {"DAT_MITUMORI_M", "DAT_JIKKOU", "DAT_JIKKOU_MEISAI", "DAT_MEISAI03", "MAS_BUZAI"})
        next_user.value("select count(*) from " + table);
    EXPECT_EQ(next_user
                  .value("select r.MON$RECORD_PURGES + r.MON$RECORD_EXPUNGES from MON$ATTACHMENTS a join "
                         "MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID where a.MON$ATTACHMENT_ID = "
                         "current_connection")
                  .integer(),
              0);
}

// The old versions are collected after the commit, through a connection of its own: when that one cannot attach, they
// are left to the next reader, and the registration, which is done, is reported as done.
TEST_F(Categories, ARegistrationIsDoneWhenItsOldVersionsCannotBeCollected) {
    open();
    delete_row();
    const QStringList before = stored();
    const QString file = shared().address().path;
    // The connections that are open keep the file that they hold; a new one finds none.
    ASSERT_TRUE(QFile::rename(file, file + ".away"));
    const auto put_back = qScopeGuard([&] { QFile::rename(file + ".away", file); });
    register_list("大項目");
    EXPECT_THAT(rows("select BL_KUBUN, NAME01 from MAS_KOUSYU_01 order by CNT"), ElementsAre("1|木工", "2|屋根"));
    EXPECT_NE(stored(), before);
}

// The budgets take their split codes from the work type at every registration, and the finishing tables their work
// type from the codes: a row that disagrees is mended even when no code moves, and among moving codes the ones that
// stay keep their rows.
TEST_F(Categories, DerivedCodesAreMendedWhetherOrNotCodesMove) {
    add("DAT_JIKKOU (K_NO, KOUSYU, L_KUBUN, M_KUBUN)", {"'6', 199, 2, -1", "'7', 401, 4, 1"});
    add("MAS_SIAGE02 (BUI, KOUSYU, BL_KUBUN, BM_KUBUN)", {"7, 0, 2, 1"});
    add("DAT_SIAGE02 (BUI, KOUSYU, BL_KUBUN, BM_KUBUN)", {"0, 0, 3, 1"});
    const auto finishing = [&] {
        return rows("select BUI, KOUSYU from MAS_SIAGE02 order by BL_KUBUN") +
               rows("select BUI, KOUSYU from DAT_SIAGE02");
    };
    open();
    for (const QString master : {"大項目", "中項目"}) {
        shared().run("update DAT_JIKKOU set L_KUBUN = 3, M_KUBUN = 9 where K_NO in ('1', '4')");
        shared().run("update DAT_MEISAI03 set M_KUBUN = null");
        shared().run("update MAS_SIAGE02 set KOUSYU = 999, BUI = iif(BUI < 0, -5, BUI)");
        shared().run("update DAT_SIAGE02 set BUI = 0");
        show(master);
        register_list(master);
        EXPECT_THAT(rows("select L_KUBUN, M_KUBUN, KOUSYU from DAT_JIKKOU order by K_NO"),
                    ElementsAre("1|1|101", "1|2|102", "2|1|201", "3|1|301", "0|0|0", "2|-1|199", "-4|1|-399"));
        EXPECT_THAT(rows("select L_KUBUN, M_KUBUN, KU_KOUSYU from DAT_MEISAI03"), ElementsAre("1|2|102"));
        EXPECT_THAT(finishing(), ElementsAre("-101|101", "7|201", "-301|301"));
    }

    db::Rows majors = shared().rows("select * from MAS_KOUSYU_01 order by CNT");
    std::swap(majors[0], majors[1]);
    register_majors(shared(), majors, PastLines::convert, [](qsizetype, qsizetype) {});
    EXPECT_THAT(rows("select L_KUBUN, M_KUBUN, KOUSYU from DAT_JIKKOU order by K_NO"),
                ElementsAre("2|1|201", "2|2|202", "1|1|101", "3|1|301", "0|0|0", "1|-1|99", "-4|1|-399"));
    EXPECT_THAT(rows("select L_KUBUN, M_KUBUN, KU_KOUSYU from DAT_MEISAI03"), ElementsAre("2|2|202"));
    EXPECT_THAT(finishing(), ElementsAre("7|101", "-201|201", "-301|301"));
}

TEST_F(Categories, ANewMajorInheritsNothingFromADeletedOneAndPastLinesCanStay) {
    open();
    test::click_cell(grid("DBGrid1"), 3, "NAME01");
    delete_row();
    press(Qt::Key_Down);
    type("外構");
    click("CheckBox1");
    expect_question("大項目マスターを登録しますか？", Answer::yes);
    expect_message("登録しました。");
    press(F3);
    EXPECT_THAT(rows("select NAME01 from MAS_KOUSYU_01 where BL_KUBUN = 3"), ElementsAre("外構"));
    EXPECT_THAT(rows("select NAME01 from MAS_BUZAI where BL_KUBUN = 3"), ElementsAre());
    EXPECT_THAT(estimate_lines(), ElementsAre("1|1", "1|2", "2|1", "3|1", "0|0"));
}

TEST_F(Categories, ARemovedMiddleNeverLandsInAnotherCategory) {
    open("中項目");
    delete_row();
    register_list("中項目");
    register_list("中項目");
    EXPECT_THAT(rows("select BM_KUBUN, NAME01, KU_KAMOKU from MAS_KOUSYU_02 where BL_KUBUN = 1"),
                ElementsAre("1|養生|401"));
    EXPECT_THAT(places(), ElementsAre("1|1|シート", "2|1|柱", "3|1|平瓦"));
    EXPECT_THAT(rows("select distinct KU_KAMOKU from MAS_BUZAI"), ElementsAre("NULL"));
    EXPECT_THAT(estimate_lines(), ElementsAre("1|-1", "1|1", "2|1", "3|1", "0|0"));

    show("大項目");
    press(F4);
    type("解体");
    register_list("大項目");
    EXPECT_THAT(rows("select L_KUBUN, M_KUBUN, KOUSYU from DAT_JIKKOU where K_NO < '3' order by K_NO"),
                ElementsAre("2|-1|199", "2|1|201"));
}

TEST_F(Categories, AMiddlePastedFromAnotherMajorTakesOverNothing) {
    open("中項目");
    press(F6);
    click("DBNavigator1_next");
    press(F7);
    register_list("中項目");
    EXPECT_THAT(rows("select NAME01, KU_KAMOKU from MAS_KOUSYU_02 where BL_KUBUN = 2 order by CNT"),
                ElementsAre("足場|NULL", "構造材|101"));
    EXPECT_THAT(places(), testing::Contains("2|2|柱"));
    EXPECT_THAT(budgets(), ElementsAre("101", "102", "202", "301", "0"));
}

TEST_F(Categories, AnEmptyMasterIsFilledFromTheTop) {
    shared().run("delete from MAS_KOUSYU_01");
    open("中項目");
    expect_error("先に大項目を登録してください。");
    press(F3);
    show("部　材");
    expect_error("先に中項目を登録してください。");
    press(F3);

    // An inserted middle category has a code of its own, but still no major one.
    show("中項目");
    press(F4);
    type("足場");
    expect_question("中項目の変更が登録されていません。\n別のタブを開くと、この変更は失われます。\n\n開きますか？",
                    Answer::yes);
    show("部　材");
    expect_error("先に中項目を登録してください。");
    press(F3);

    show("大項目");
    type("仮設");
    register_list("大項目");
    EXPECT_EQ(estimate_lines().last(), "0|0");
}

// A work type is the major's code times 100 plus the middle's, and at most 32,767.
TEST_F(Categories, AListOfMoreCategoriesThanWorkTypesTellApartIsRefusedBeforeTheQuestions) {
    for (int code = 3; code <= 100; ++code)
        add("MAS_KOUSYU_02 (CNT, BL_KUBUN, BM_KUBUN, NAME01)", {QString{"%1, 1, %1, 'y'"}.arg(code)});
    open("中項目");
    expect_error("中項目は、一つの大項目に99件までしか登録できません。一覧には100件あります。");
    press(F3);
    shared().run("delete from MAS_KOUSYU_02 where NAME01 = 'y'");
    for (int code = 4; code <= 328; ++code)
        add("MAS_KOUSYU_01 (CNT, BL_KUBUN, NAME01)", {QString{"0, %1, 'x'"}.arg(code)});
    const QStringList before = stored();
    open();
    expect_error("大項目は327件までしか登録できません。一覧には328件あります。");
    press(F3);
    EXPECT_EQ(stored(), before);

    // The last major that fits takes its middles along: 屋根's 瓦 becomes the work type 32,701.
    delete_row();
    register_list("大項目");
    EXPECT_THAT(rows("select KOUSYU from DAT_JIKKOU where K_NO = '4'"), ElementsAre("32701"));
}

TEST_F(Categories, RegistrationsAreAllOrNothing) {
    open("中項目");
    delete_row();
    expect_all_or_nothing("中項目", "DBGrid2");
    show("大項目");
    delete_row();
    expect_all_or_nothing("大項目", "DBGrid1");
}

// Another PC, A, calls a list up, this one, B, calls it up too, A registers and then B: B is refused and told what
// to do, A's work stays whole and B's stays on the screen. A category list keeps the codes that it was loaded with,
// which after A's registration stand for other categories, and registering it would move them.
TEST_F(Categories, AListThatAnotherPCRegisteredSinceItsLoadIsRefusedAndKept) {
    const auto nothing = [](qsizetype, qsizetype) {};
    const auto swap_first_two = [](db::Rows rows) {
        std::swap(rows[0], rows[1]);
        return rows;
    };
    const auto version = [&](const db::RowSet& rows) { return db::version_of(shared(), {&rows, 1}); };
    const struct {
        QString master;
        QString grid, field;
        db::RowSet stored;
        std::function<void(const db::Value&)> register_on_a;
        QStringList kept, reloaded;
    } cases[] = {
        {"部　材",
         "DBGrid3",
         "NAME01",
         material_rows({1, 1}),
         [&](const db::Value& called_up) {
             db::Rows materials =
                 shared().rows("select * from MAS_BUZAI where BL_KUBUN = 1 and BM_KUBUN = 1 order by BS_KUBUN");
             materials[2].set("NAME01", "足場板Ｌ");
             register_materials(shared(), {1, 1}, materials, FinishingLink::on, nothing, called_up);
         },
         {"クランプ", "足場板"},
         {"単管", "クランプ", "足場板Ｌ"}},
        {"単　位",
         "DBGrid7",
         "NAME",
         unit_rows(),
         [&](const db::Value& called_up) {
             register_units(shared(), swap_first_two(shared().rows("select * from LOOK_TANI order by CD")), called_up);
         },
         {"枚"},
         {"枚", "本"}},
        {"中項目",
         "DBGrid2",
         "NAME01",
         middle_rows(1),
         [&](const db::Value& called_up) {
             const db::Rows middles = shared().rows("select * from MAS_KOUSYU_02 where BL_KUBUN = 1 order by CNT");
             register_middles(shared(), 1, swap_first_two(middles), PastLines::convert, nothing, called_up);
         },
         {"養生"},
         {"養生", "足場"}},
        {"大項目",
         "DBGrid1",
         "NAME01",
         major_rows(),
         [&](const db::Value& called_up) {
             const db::Rows majors = shared().rows("select * from MAS_KOUSYU_01 order by CNT");
             register_majors(shared(), swap_first_two(majors), PastLines::convert, nothing, called_up);
         },
         {"木工", "屋根"},
         {"木工", "仮設", "屋根"}},
    };
    open();
    for (const auto& [master, grid_name, field, stored_rows, register_on_a, kept, reloaded] : cases) {
        SCOPED_TRACE(master.toStdString());
        const db::Value called_up_by_a = version(stored_rows);
        show(master);
        register_on_a(called_up_by_a);
        const QStringList registered = stored();
        delete_row();
        expect_questions(QString{master}.remove(u'　'));
        expect_error(
            "の一覧は、読み込んだ後に他のパソコンで登録されています。\n"
            "別のタブを開いてから戻ると読み込み直されますので、確かめてからもう一度登録してください。");
        press(F3);
        EXPECT_EQ(stored(), registered);
        EXPECT_EQ(test::column_texts(grid(grid_name), field), kept);

        expect_question("別のタブを開くと、この変更は失われます。", Answer::yes);
        show(master == "部　材" ? "単　位" : "部　材");
        show(master);
        EXPECT_EQ(test::column_texts(grid(grid_name), field), reloaded);
        register_list(QString{master}.remove(u'　'));
    }
}

// A change that this PC writes to the masters at once leaves the lists as they are. Registering a list that it has
// overtaken would undo it: the registration is refused by the change's name, not put down to another PC, and once the
// list is loaded again it registers over the change. A change that writes nothing overtakes nothing.
TEST_F(Categories, AListThatAChangeOfThisPCOvertookIsRefusedByTheChangesName) {
    const QString reload = "別のタブを開いてから戻ると読み込み直されますので、確かめてからもう一度登録してください。";
    const auto reload_page = [&](const QString& page) {
        show(page == "単　位" ? "部　材" : "単　位");
        show(page);
    };
    // Another PC that registers after this one's change is named as it always is.
    open("部　材");
    press(Shift + F8);
    shared().run("update MAS_BUZAI set KIN_02 = 1 where NAME01 = '単管'");
    expect_questions("部材");
    expect_error("この部材の一覧は、読み込んだ後に他のパソコンで登録されています。\n" + reload);
    press(F3);
    reload_page("部　材");
    press(Shift + F8);  // the same again, which changes nothing
    register_list("部材");

    make_template({"1, 1, '外部'", "5, 1, '内部'"});
    const struct {
        QString page;
        ui::FunctionKey key;
        QString change;
    } cases[] = {
        {"部　材", Shift + F8, "「桁の初期化（Shift+F8）」"},
        {"部　材", Shift + F9, "「テンプレートの部材取込（Shift+F9）」"},
        {"大項目", Shift + F10, "「テンプレートの大項目取込（Shift+F10）」"},
        {"中項目", Shift + F11, "「テンプレートの中項目取込（Shift+F11）」"},
    };
    shared().run("update MAS_BUZAI set KETA = 2 where NAME01 = '単管'");
    for (const auto& [page, key, change] : cases) {
        SCOPED_TRACE(change.toStdString());
        const QString master = QString{page}.remove(u'　');
        reload_page(page);
        press(key);
        const QStringList changed = stored();
        expect_questions(master);
        expect_error("この" + master + "の一覧は、読み込んだ後に、このパソコンの\n" + change +
                     "でマスターが書き換えられています。\nこのまま登録すると、その書き換えが元に戻ります。\n" + reload);
        press(F3);
        EXPECT_EQ(stored(), changed);
        reload_page(page);
        register_list(master);
    }
}

TEST_F(Categories, PickersGoByCodeNotByPosition) {
    shared().run("delete from MAS_KOUSYU_01 where BL_KUBUN = 1");
    open("単　位");
    show("部　材");
    click("DBNavigator2_next");
    EXPECT_THAT(materials(), ElementsAre("平瓦"));
    expect_dialog("Form_koumoku", [&] { type("\n"); });
    double_click("DBEdit4");
    EXPECT_EQ(text("DBEdit6"), "構造材");
    EXPECT_THAT(materials(), ElementsAre("柱"));
}

TEST_F(Categories, TheTemplateReplacesAMasterOnlyWhenItCanBeRead) {
    open();
    const QStringList before = stored();
    // Not where "NET.TXT" says: the template is always beside the site's database.
    expect_error("ファイル「HOLVENTA2.FDB」がその場所にあることを確かめてください。");
    press(Shift + F11);
    EXPECT_EQ(stored(), before);

    make_template({"6, 1, '内部'", "5, 1, '外部'"});
    show("単　位");
    for (const auto key : {F9, F10, F11}) press(Shift + key);
    EXPECT_THAT(rows("select CNT, BL_KUBUN, NAME01, NAME02 from MAS_KOUSYU_01"), ElementsAre("1|5|塗装|NULL"));
    EXPECT_THAT(rows("select CNT, NAME01 from MAS_KOUSYU_02 order by CNT"), ElementsAre("1|外部", "2|内部"));
    EXPECT_THAT(rows("select BM_KUBUN, KIN_01, KIN_02, KETA from MAS_BUZAI"), ElementsAre("0|NULL|0|NULL"));
}

TEST_F(Categories, SettingsStopAtAMalformedCompanyName) {
    sys::write_lines("SYSTEM.DAT", {"x0=120", "会社名１=41420043", "単価桁数=2"});
    SystemSettings settings = load_system_settings();
    EXPECT_EQ(settings.window_corner, QPoint(120, 0));
    EXPECT_EQ(settings.company_name, "AB");
    EXPECT_EQ(std::pair(settings.work_type_mode, settings.unit_price_decimals), std::pair(0, 2));

    sys::write_lines("SYSTEM.DAT", {"会社名１=414", "単価桁数=2"});
    settings = load_system_settings();
    EXPECT_EQ(std::pair(settings.work_type_mode, settings.unit_price_decimals), std::pair(1, 0));

    // Written by an editor in UTF-8, the file reads as written; one that reads in no code says so, by its name.
    sys::write_bytes("SYSTEM.DAT", QString{"会社名１=41420043\n単価桁数=2\n"}.toUtf8());
    settings = load_system_settings();
    EXPECT_EQ(std::pair(settings.company_name, settings.unit_price_decimals), std::pair(QString{"AB"}, 2));
    EXPECT_EQ(settings.unreadable, "");
    sys::write_bytes("SYSTEM.DAT", QString{"X0=120\n単価桁数"}.toUtf8().chopped(1));
    const QString unreadable = "ファイルを読み込めません。\n" + sys::resolve("SYSTEM.DAT") + " の 2 行目に、";
    EXPECT_TRUE(load_system_settings().unreadable.startsWith(unreadable));
    expect_message(unreadable);
    open();
}

TEST_F(Categories, TheWindowOpensWhereTheSettingsSayButWholeOnTheScreen) {
    open();
    const QPoint far_corner = QGuiApplication::primaryScreen()->availableGeometry().bottomRight() + QPoint{1, 1} -
                              QPoint{window->width(), window->height()};
    const std::pair<QPoint, QPoint> cases[] = {
        {{0, 10}, {0, 10}},
        {{27777770, 27777770}, far_corner},
        {{-5000, -400}, {0, 0}},
    };
    for (const auto& [saved, opened] : cases) {
        sys::write_lines("SYSTEM.DAT", {QString{"X0=%1"}.arg(saved.x()), QString{"Y0=%1"}.arg(saved.y())});
        open();
        EXPECT_EQ(window->pos(), opened) << saved.x() << ',' << saved.y();
    }
}

}  // namespace
}  // namespace materialsmaster
