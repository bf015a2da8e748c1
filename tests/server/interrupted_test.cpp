#include <QDir>
#include <QProgressBar>

#include "customercare/screens/care_window.h"
#include "estimating/store/lookups.h"
#include "materialsmaster/screens/master_window.h"
#include "obcustomers/screens/inspection_window.h"
#include "on_a_server.h"
#include "platform/db/transaction.h"
#include "platform/report/recorder.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

using namespace ui::keys;
using testing::ElementsAre;
using Answer = test::Driver::Answer;

/// What every step that the outage stopped says, a registration as much as an export.
const QString lost =
    "データベースとの接続が切れました。この操作の内容は何も登録されていません。もう一度操作してください。";
/// What the next action that attaches again finds.
const QString unreachable = "サーバーが動いていること、ネットワークにつながっていることを確かめてから";

/// The server goes down while a long action shows its bar, as a power cut or a pulled cable would stop it half way.
struct Interrupted : OnAServer {
    /// Once the bar named `bar` has passed `percent`, the server stops, and `meanwhile` looks at what is there then.
    void stop_server_at(const QString& bar, int percent, std::function<void()> meanwhile = {}) {
        auto& progress = user.find<QProgressBar>(bar);
        QObject::connect(&progress, &QProgressBar::valueChanged, &progress, [=, this](int value) {
            if (value < percent || std::exchange(stopped, true)) return;
            if (meanwhile) meanwhile();
            server.stop();
        });
    }

    bool bar_hidden(const QString& bar) const { return user.find<QProgressBar>(bar).isHidden(); }

    bool stopped = false;
    report::Recorder printer;
};

TEST_F(Interrupted, AContactsExportSaysTheConnectionIsLostAndLeavesTheOldFile) {
    {
        db::Transaction tx{other_pc};
        for (int number = 1000; number < 4000; ++number) {
            tx.run(
                "insert into DAT_OB_U (T_NO, S_DATE1, T_CD, U_CD, BIKOU1) values (:T_NO, '2021-01-01', 1, 1, "
                "'点検')",
                {{"T_NO", number}});
        }
        tx.commit();
    }
    const int contacts = other_pc.value("select count(*) from DAT_OB_U where E_DATE04 is null").integer();
    user.start<customercare::CareWindow>();
    user.choose("PageControl1", " 受付一覧 ");
    user.press(F2);
    sys::write_bytes("contacts.csv", "old");
    const QStringList files = QDir{}.entryList(QDir::Files);

    QStringList files_while_writing;
    stop_server_at("ProgressBar1", 30, [&] { files_while_writing = QDir{}.entryList(QDir::Files); });
    user.expect_file_dialog("contacts.csv");
    user.expect_error(lost);
    user.press(F10);
    EXPECT_EQ(sys::read_bytes("contacts.csv"), "old");
    // The rows written so far were in a file without a name, which went with the failure.
    EXPECT_EQ(files_while_writing, files);
    EXPECT_EQ(QDir{}.entryList(QDir::Files), files);
    EXPECT_TRUE(bar_hidden("ProgressBar1"));

    server.start();
    user.expect_file_dialog("contacts.csv");
    user.press(F10);
    EXPECT_EQ(sys::read_lines("contacts.csv")->size(), 1 + contacts);
}

TEST_F(Interrupted, APastPriceSearchFailsWholeAndTheNextOneReconnects) {
    {
        db::Transaction tx{other_pc};
        for (int day = 0; day < 400; ++day) {
            tx.insert("DAT_JIKKOU_MEISAI", {{"K_NO", "1008"},
                                            {"S_KUBUN", 1},
                                            {"T_NAME01", "構造用合板"},
                                            {"T_NAME02", day % 50 ? "9mm" : "12mm"},
                                            {"KIN_01", 1000 + day},
                                            {"H_DATE", QDate{2024, 1, 1}.addDays(day)}});
        }
        tx.commit();
    }
    db::Connection estimating{address};
    db::Dataset list{estimating};
    const estimating::PastPriceSearch search{.name = "構造用合板", .description = "12mm"};
    EXPECT_THROW(estimating::open_past_prices(estimating, list, search,
                                              [&](qsizetype done, qsizetype) {
                                                  if (done == 5) server.stop();
                                              }),
                 db::Error);
    EXPECT_FALSE(list.is_open());

    server.start();
    estimating::open_past_prices(estimating, list, search);
    EXPECT_EQ(list.count(), 8);
}

TEST_F(Interrupted, CheckSheetsStopAtTheLostConnectionAndTheNextPrintHasThemAll) {
    const sys::FixedClock clock{QDate{2021, 5, 10}};
    add_jobs_due_for_inspection();
    user.start<obcustomers::InspectionWindow>();
    user.press(F2);
    const qsizetype sheets = user.grid("DBGrid1").dataset().count();
    ASSERT_GE(sheets, 6);
    const auto print_all_sheets = [&](const QString& error) {
        user.expect_dialog("Form5", [&] {
            user.choose("RadioGroup1", "全てのシート");
            user.click("BitBtn1");
        });
        if (!error.isEmpty()) user.expect_error(error);
        user.press(F11);
    };

    // The next sheet's reading finds the connection lost, and tries the server again: each sheet goes out as it is
    // made, so those made before it have gone, and the rest have not.
    stop_server_at("ProgressBar1", 30);
    print_all_sheets(unreachable);
    EXPECT_LT(std::ssize(printer.jobs), sheets);
    EXPECT_TRUE(bar_hidden("ProgressBar1"));

    server.start();
    printer.jobs.clear();
    print_all_sheets({});
    EXPECT_EQ(std::ssize(printer.jobs), sheets);
}

TEST_F(Interrupted, ATransferOfTheTargetsIsWholeOrNotAtAll) {
    const sys::FixedClock clock{QDate{2021, 5, 10}};
    add_jobs_due_for_inspection();
    const QString visits = "select count(*) from DAT_OB_U";
    const int before = other_pc.value(visits).integer();
    user.start<obcustomers::InspectionWindow>();
    user.press(F2);
    user.press(F8);
    const auto transfer = [&](const std::function<void()>& outcome) {
        user.expect_question("点検顧客を対応表に転送しますか？", Answer::yes);
        outcome();
        user.click("SpeedButton4");
    };

    stop_server_at("ProgressBar1", 30);
    transfer([&] { user.expect_error(lost); });
    EXPECT_TRUE(bar_hidden("ProgressBar1"));
    server.start();
    EXPECT_EQ(other_pc.value(visits).integer(), before);

    transfer([&] { user.expect_message("転送しました。"); });
    EXPECT_GE(other_pc.value(visits).integer(), before + 6);
}

TEST_F(Interrupted, ACategoryRegistrationIsWhollyUndoneAndTheListStaysToRegisterAgain) {
    const auto stored = [&] {
        return rows("select BL_KUBUN, BM_KUBUN, count(*) from DAT_MITUMORI_M group by 1, 2") +
               rows("select BL_KUBUN, NAME01 from MAS_KOUSYU_01 order by 1") +
               rows("select BL_KUBUN, count(*) from MAS_BUZAI group by 1");
    };
    const QStringList before = stored();
    user.start<materialsmaster::MasterWindow>();
    user.choose("PageControl1", "大項目");
    const QStringList majors = test::column_texts(user.grid("DBGrid1"), "NAME01");
    ASSERT_GT(majors.size(), 2);
    user.expect_question("行削除してよろしいですか？", Answer::yes);
    user.press(Shift + F4);
    const auto register_majors = [&](const std::function<void()>& outcome) {
        user.expect_question("過去の見積明細・発注明細も修正変更します。", Answer::yes);
        user.expect_question("大項目マスターを登録しますか？", Answer::yes);
        outcome();
        user.press(F3);
    };

    stop_server_at("ProgressBar1", 40);
    register_majors([&] { user.expect_error(lost); });
    EXPECT_TRUE(bar_hidden("ProgressBar1"));
    EXPECT_TRUE(user.find<QWidget>("DBGrid1").isVisible());
    EXPECT_FALSE(user.find<QWidget>("Memo1").isVisible());
    EXPECT_EQ(test::column_texts(user.grid("DBGrid1"), "NAME01"), majors.mid(1));
    server.start();
    EXPECT_EQ(stored(), before);

    register_majors([&] { user.expect_message("登録しました。"); });
    EXPECT_NE(stored(), before);
    EXPECT_EQ(rows("select NAME01 from MAS_KOUSYU_01 order by BL_KUBUN"), majors.mid(1));
}

TEST_F(Interrupted, ACountDigitsResetIsWholeOrNotAtAll) {
    {
        db::Transaction tx{other_pc};
        for (int major = 1; major <= 6; ++major) {
            for (int item = 1; item <= 50; ++item) {
                tx.insert("MAS_BUZAI", {{"BL_KUBUN", major},
                                        {"BM_KUBUN", 1},
                                        {"BS_KUBUN", 100 + item},
                                        {"NAME01", QString{"数物%1-%2"}.arg(major).arg(item)},
                                        {"TANI", "本"},
                                        {"KETA", 2}});
            }
        }
        tx.commit();
    }
    const QString unreset = "select count(*) from MAS_BUZAI where NAME01 starting with '数物' and KETA = 2";
    user.start<materialsmaster::MasterWindow>();
    user.choose("PageControl1", "部　材");

    stop_server_at("ProgressBar1", 40);
    user.expect_error(lost);
    user.press(Shift + F8);
    EXPECT_TRUE(bar_hidden("ProgressBar1"));
    server.start();
    EXPECT_EQ(other_pc.value(unreset).integer(), 300);

    user.press(Shift + F8);
    EXPECT_EQ(other_pc.value(unreset).integer(), 0);
}

TEST_F(Interrupted, ImportedMaterialsStayOnScreenWhileTheServerIsDownAndRegisterOnceItIsBack) {
    QStringList lines{"名称,単位,単価"};
    for (int line = 1; line <= 3000; ++line) lines << QString{"取込材%1,本,%2"}.arg(line).arg(100 + line);
    sys::write_lines("materials.csv", lines);
    user.start<materialsmaster::MasterWindow>();
    user.choose("PageControl1", "部　材");
    const qsizetype listed = user.grid("DBGrid3").dataset().count();
    const QString stored = "select count(*) from MAS_BUZAI where NAME01 starting with '取込材'";

    // The import reads the file into this PC's work tables alone, so the server may stop meanwhile.
    user.expect_question("読み込みますか？", Answer::yes);
    user.expect_file_dialog(sys::resolve("materials.csv"));
    user.expect_dialog("BZAI_CMV", [&] {
        stop_server_at("ProgressBar1", 30);
        user.click("SpeedButton1");
    });
    user.press(F11);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(user.grid("DBGrid3").dataset().count(), listed + 3000);

    const auto register_materials = [&](bool fails) {
        user.expect_question("部材マスターを登録しますか？", Answer::yes);
        fails ? user.expect_error(unreachable) : user.expect_message("登録しました。");
        user.press(F3);
    };
    register_materials(true);
    EXPECT_TRUE(bar_hidden("ProgressBar1"));
    EXPECT_EQ(user.grid("DBGrid3").dataset().count(), listed + 3000);
    server.start();
    EXPECT_THAT(rows(stored), ElementsAre("0"));
    register_materials(false);
    EXPECT_THAT(rows(stored), ElementsAre("3000"));
}

}  // namespace
