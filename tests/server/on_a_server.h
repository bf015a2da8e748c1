#pragma once

#include <QDir>
#include <QTemporaryDir>

#include "common/screens/main_window.h"
#include "platform/db/transaction.h"
#include "sitesetup/site.h"
#include "support/login.h"
#include "support/office.h"
#include "support/patience.h"
#include "support/private_server.h"

/// One PC of an office whose sample database is on a server, and a connection that stands for a second PC.
struct OnAServer : testing::Test {
    explicit OnAServer(test::PrivateServer::Route route = test::PrivateServer::Route::direct) : server{route} {
        sitesetup::create_site({.folder = folder.path(),
                                .installed_programs = folder.path(),
                                .server_database = server.location("HOLVENTA.FDB"),
                                .database_account = {address.user, address.password},
                                .administrator = test::Site::administrator,
                                .contents = sitesetup::Contents::sample});
        test::log_in(other_pc);
    }
    ~OnAServer() override {
        user.quit();
        QDir::setCurrent(previous_folder);
    }

    /// F3 while the server is down, and again once it is back. The failure leaves the work on screen.
    void register_across_an_outage(const std::function<void()>& expect_complaint,
                                   const std::function<void()>& check_work_kept) {
        server.stop();
        expect_complaint();
        user.press(ui::keys::F3);
        {
            SCOPED_TRACE("after the failure");
            check_work_kept();
        }
        server.start();
        user.expect_message("登録しました。");
        user.press(ui::keys::F3);
    }

    /// Six jobs completed at the end of April 2021, which the after-care program lists as due for an inspection in May.
    void add_jobs_due_for_inspection() {
        for (int job = 1; job <= 6; ++job) {
            other_pc.run(
                "insert into DAT_KOUJI (K_NO, K_NAME1, T_CD_1, X_DATE07) values (:K_NO, '点検邸', 1, '2021-04-30')",
                {{"K_NO", QString{"T%1"}.arg(job)}});
        }
    }

    /// The second PC takes the next number of a generator just before this one commits.
    void draw_meanwhile(common::MainWindow& window, const QString& generator) {
        window.shared().set_observer([=, this](const QString& sql) {
            if (sql != "commit") return;
            db::Connection second{address};
            db::Transaction tx{second};
            drawn_by_other_pc = tx.next_id(generator);
            tx.commit();
        });
    }

    /// Waits until a statement that starts with `sql` waits on the server, for a row that another transaction holds.
    /// From any thread.
    bool eventually_waiting(const QString& sql) const {
        return test::eventually([&] {
            db::Connection watcher{address};
            return watcher
                       .value(
                           "select count(*) from MON$STATEMENTS where MON$STATE <> 0 and MON$ATTACHMENT_ID <> "
                           "current_connection and MON$SQL_TEXT starting with :SQL",
                           {{"SQL", sql}})
                       .integer() > 0;
        });
    }

    QStringList rows(const QString& sql) {
        db::Connection fresh{address};
        return test::rows_as_text(fresh, sql, {{"OTHER", drawn_by_other_pc}});
    }

    const QString previous_folder = QDir::currentPath();
    test::PrivateServer server;
    const db::Address address = server.address("HOLVENTA.FDB");
    const QTemporaryDir folder;
    db::Connection other_pc{address};
    int drawn_by_other_pc = 0;
    test::Driver user;
};
