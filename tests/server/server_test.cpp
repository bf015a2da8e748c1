#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryFile>
#include <QThread>
#include <cstdio>
#include <iostream>

#include "customercare/screens/care_window.h"
#include "estimating/screens/estimating_window.h"
#include "on_a_server.h"
#include "ordering/screens/ordering_window.h"
#include "pictureledger/screens/ledger_window.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/settings.h"
#include "salesassist/screens/desk.h"
#include "salesassist/screens/sales_window.h"

namespace {

using namespace ui::keys;
using testing::ElementsAre;
using testing::ElementsAreArray;
using Answer = test::Driver::Answer;

const QString server_down = "サーバーが動いていること、ネットワークにつながっていることを確かめて";
/// A step that meets the server gone says that none of it was registered, and then what to do.
const QString down_and_undone = "この操作の内容は何も登録されていません。\n" + server_down;

/// What the process writes to its standard error while this lives.
class StandardError {
public:
    StandardError() : saved_{dup(STDERR_FILENO)} {
        file_.open();
        std::fflush(stderr);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~StandardError() { restore(); }

    QByteArray text() {
        restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::cerr.flush();
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }

    QTemporaryFile file_;
    int saved_;
};

TEST_F(OnAServer, ACustomerOutlastsAnOutageAndGetsACodeOfItsOwn) {
    user.expect_message("登録しました。");  // the default plan
    auto& window = user.start<salesassist::SalesWindow>();
    user.choose("PageControl1", "基本情報");
    user.fill("E_T_NAME01", "停電 太郎");
    draw_meanwhile(window, "TOKUI_ID");
    register_across_an_outage([&] { user.expect_error(down_and_undone); },
                              [&] { EXPECT_EQ(user.text("E_T_NAME01"), "停電 太郎"); });
    EXPECT_THAT(rows("select cast(:OTHER as integer) - T_CD from MAS_TOKUI where T_NAME01 = '停電 太郎'"),
                ElementsAre("1"));
}

TEST_F(OnAServer, AnEstimateOutlastsAnOutageAndGetsANumberOfItsOwn) {
    auto& window = user.start<estimating::EstimatingWindow>();
    user.fill("E_KOUJI_NAME", "停電の家");
    draw_meanwhile(window, "MITUMORI_H_ID");
    register_across_an_outage([&] { user.expect_error(down_and_undone); },
                              [&] { EXPECT_EQ(user.text("E_KOUJI_NAME"), "停電の家"); });
    EXPECT_THAT(rows("select cast(:OTHER as integer) - M_NO from DAT_MITUMORI_H where NAME02 = '停電の家'"),
                ElementsAre("1"));
}

TEST_F(OnAServer, OrdersOutlastAnOutage) {
    auto& window = user.start<ordering::OrderingWindow>();
    user.fill("KOUJI_NO", "1008\n");
    const QStringList lines = rows("select count(*) from DAT_JIKKOU_MEISAI where K_NO = '1008'");
    window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '停電'");
    const auto kept = [&] {
        return window.desk().local.value("select count(*) from DAT_JIKKOU_MEISAI where T_NAME03 = '停電'").text();
    };
    // The failure is named as the registration's, with the layer's word that none of it went in and what to do.
    const auto refused = [&] {
        user.expect_dialog("MASSAGE_FORM", [&] {
            const QString message = user.text("LABEL");
            EXPECT_TRUE(message.startsWith("登録に失敗しました。\n")) << message.toStdString();
            EXPECT_TRUE(message.contains(down_and_undone)) << message.toStdString();
            user.click("BitBtn1");
        });
    };
    register_across_an_outage(refused, [&] { EXPECT_THAT(QStringList{kept()}, ElementsAreArray(lines)); });
    EXPECT_EQ(rows("select count(*) from DAT_JIKKOU_MEISAI where K_NO = '1008' and T_NAME03 = '停電'"), lines);
}

TEST_F(OnAServer, AContactOutlastsAnOutageAndGetsANumberOfItsOwn) {
    auto& window = user.start<customercare::CareWindow>();
    user.fill("E_KEY_1", "1\n");
    user.fill("E_BIKOU_1", "停電");
    draw_meanwhile(window, "DAT_OB_U_ID");
    register_across_an_outage([&] { user.expect_error(down_and_undone); },
                              [&] { EXPECT_EQ(user.text("E_BIKOU_1"), "停電"); });
    EXPECT_THAT(rows("select cast(:OTHER as integer) - T_NO from DAT_OB_U where BIKOU1 = '停電'"), ElementsAre("1"));
}

TEST_F(OnAServer, APhotoLedgerOutlastsAnOutage) {
    other_pc.run("insert into DAT_KOUJI (K_NO, K_NAME1) values ('9901', '停電邸')");
    sys::make_folder_path("..\\local");
    sys::write_lines("..\\local\\koutei_syasin.TXT", {"9901", "停電邸", "3", "木工事", "2"});
    user.start<pictureledger::LedgerWindow>();
    user.fill("Memo1", "停電");
    const auto register_ledger = [&](const std::function<void()>& expect_outcome) {
        user.expect_question("工事写真台帳に登録しますか？", Answer::yes);
        expect_outcome();
        user.press(F3);
    };
    server.stop();
    register_ledger([&] { user.expect_error(down_and_undone); });
    EXPECT_EQ(user.text("Memo1"), "停電");
    server.start();
    register_ledger([&] { user.expect_message("登録しました。"); });
    EXPECT_THAT(rows("select E_KOUTEI_2 from DAT_SYASIN where K_NO = '9901' and CD3 = 1"), ElementsAre("停電"));
}

TEST_F(OnAServer, ACustomerThatAnotherPcRegisteredMeanwhileIsNotOverwrittenUnseen) {
    const auto customer = [&] { return rows("select T_NAME01, T_TEL from MAS_TOKUI where T_CD = 1"); };
    user.expect_message("登録しました。");  // the default plan
    auto& window = user.start<salesassist::SalesWindow>();
    window.desk().open_customer(1);
    other_pc.run("update MAS_TOKUI set T_TEL = '03-9999-0000' where T_CD = 1");
    const QStringList changed_by_the_other_pc = customer();
    user.choose("PageControl1", "基本情報");
    user.fill("E_T_NAME01", "渡辺 修一");
    user.expect_error("他のパソコンで変更されています");
    user.press(F3);
    EXPECT_EQ(customer(), changed_by_the_other_pc);
    EXPECT_EQ(user.text("E_T_NAME01"), "渡辺 修一");

    // Opened again, it registers; and again, since its own registration is no one else's.
    user.expect_question("お客様を呼び出すと、この変更は失われます。", Answer::yes);
    window.desk().open_customer(1);
    user.fill("E_T_NAME01", "渡辺 修一");
    for (int time = 0; time < 2; ++time) {
        user.expect_message("登録しました。");
        user.press(F3);
    }
    EXPECT_THAT(rows("select T_NAME01 from MAS_TOKUI where T_CD = 1"), ElementsAre("渡辺 修一"));
}

TEST_F(OnAServer, ACustomerThatAnotherPcRegistersAtTheSameMomentIsOneMessageInJapanese) {
    user.expect_message("登録しました。");  // the default plan
    auto& window = user.start<salesassist::SalesWindow>();
    window.desk().open_customer(1);
    user.choose("PageControl1", "基本情報");
    user.fill("E_T_NAME01", "渡辺 修一");

    // The other PC's registration holds the customer's row, and commits while this one waits for it.
    db::Transaction other_registration{other_pc};
    other_registration.run("update MAS_TOKUI set T_TEL = '03-9999-0000' where T_CD = 1");
    std::unique_ptr<QThread> committer{QThread::create([&] {
        EXPECT_TRUE(eventually_waiting("update MAS_TOKUI set T_CD = T_CD"));
        other_registration.commit();
    })};
    window.shared().set_observer([&](const QString& sql) {
        if (sql.startsWith("update MAS_TOKUI set T_CD = T_CD") && !committer->isRunning()) committer->start();
    });
    user.expect_dialog("MASSAGE_FORM", [&] {
        EXPECT_EQ(user.text("LABEL"),
                  "このお客様は他のパソコンで変更されています。\nお客様を呼び出し直してから登録してください。");
        EXPECT_EQ(user.text("DETAILS"), "");
        user.press(Qt::Key_Return);
    });
    user.press(F3);
    committer->wait();
    window.shared().set_observer({});
    EXPECT_THAT(rows("select T_NAME01 from MAS_TOKUI where T_CD = 1"), testing::Not(ElementsAre("渡辺 修一")));
    EXPECT_THAT(rows("select T_TEL from MAS_TOKUI where T_CD = 1"), ElementsAre("03-9999-0000"));
}

TEST_F(OnAServer, OrdersThatAnotherPcRegisteredMeanwhileAreNotOverwrittenUnseen) {
    report::Recorder printer;
    const auto names = [&] { return rows("select distinct T_NAME03 from DAT_JIKKOU_MEISAI where K_NO = '1008'"); };
    auto& window = user.start<ordering::OrderingWindow>();
    const auto call_up_and_edit = [&] {
        user.fill("KOUJI_NO", "1008\n");
        window.desk().local.run("update DAT_JIKKOU_MEISAI set T_NAME03 = 'この PC'");
    };
    call_up_and_edit();
    other_pc.run("update DAT_JIKKOU_MEISAI set T_NAME03 = '他の PC' where K_NO = '1008'");
    user.expect_error("他のパソコンで登録されています");
    user.press(F3);
    EXPECT_THAT(names(), ElementsAre("他の PC"));

    // Called up again, the job registers; and after its own registration and its own slips, again.
    other_pc.run("update DAT_JIKKOU set HT_NO = 0 where K_NO = '1008'");
    user.focus("KOUJI_NO");
    user.expect_question("初期化しますか？", Answer::yes);
    user.press(Qt::Key_Delete);
    call_up_and_edit();
    user.expect_message("登録しました。");
    user.press(F3);
    user.choose("PageControl1", "発注書発行");
    user.choose("ComboBox1", "注文請書");
    user.click("Button16");
    user.expect_dialog("Form6", [&] {
        user.click("SpeedButton2");
        user.click("BitBtn1");
    });
    user.press(F11);
    ASSERT_FALSE(printer.jobs.empty());
    user.expect_message("登録しました。");
    user.press(F3);
    EXPECT_THAT(names(), ElementsAre("この PC"));
}

TEST_F(OnAServer, ANumberThatAnotherPcTakesDuringThePreviewIsNotGivenTwice) {
    report::Recorder printer;
    other_pc.run("update DAT_JIKKOU set HT_NO = 0 where K_NO = '1008'");
    auto& window = user.start<ordering::OrderingWindow>();
    user.fill("KOUJI_NO", "1008\n");
    user.choose("PageControl1", "発注書発行");
    user.choose("ComboBox1", "注文請書");
    user.click("Button16");
    window.shared().set_observer([&](const QString& sql) {
        if (sql.startsWith("update DAT_KOUJI")) other_pc.run("insert into DAT_JIKKOU (K_NO, HT_NO) values ('1008', 1)");
    });
    user.expect_dialog("Form6", [&] {
        user.click("SpeedButton2");
        user.click("BitBtn1");
    });
    user.expect_error("他のパソコン");
    user.press(F11);
    EXPECT_THAT(rows("select count(*) from DAT_JIKKOU where K_NO = '1008' and HT_NO > 0"), ElementsAre("1"));
}

TEST_F(OnAServer, AWrongPasswordIsNamedButNeitherShownNorWritten) {
    const QString wrong = "not-the-secret";
    sys::set_setting("database_password", wrong);
    QByteArray printed;
    {
        StandardError standard_error;
        user.expect_dialog("MASSAGE_FORM", [&] {
            EXPECT_TRUE(user.text("LABEL").contains("パスワード")) << user.text("LABEL").toStdString();
            EXPECT_FALSE(user.text("LABEL").contains(wrong));
            user.press(Qt::Key_Return);
        });
        EXPECT_FALSE(user.start<ordering::OrderingWindow>().isVisible());
        user.quit();
        printed = standard_error.text();
    }
    EXPECT_FALSE(printed.contains(wrong.toUtf8())) << printed.toStdString();
    // Only the settings file holds it, where it was put.
    for (const QString& root : {folder.path(), server.folder()}) {
        for (QDirIterator file{root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories}; file.hasNext();) {
            QFile contents{file.next()};
            if (file.fileName() == "holventa.conf" || !contents.open(QFile::ReadOnly)) continue;
            EXPECT_FALSE(contents.readAll().contains(wrong.toUtf8())) << contents.fileName().toStdString();
        }
    }
}

}  // namespace
