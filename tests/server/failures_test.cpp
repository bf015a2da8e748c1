#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QScopeGuard>
#include <QThread>
#include <optional>
#include <thread>

#include "estimating/screens/estimating_window.h"
#include "on_a_server.h"
#include "ordering/screens/ordering_window.h"
#include "platform/system/files.h"
#include "platform/system/settings.h"

namespace {

using namespace ui::keys;

/// A listener that answers every connection with a refusal, as a server does that will not talk with this client.
class RefusingServer {
public:
    RefusingServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(socket_, 4);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread{[this] {
            for (int client; (client = ::accept(socket_, nullptr, nullptr)) >= 0; ::close(client)) {
                char request[4096];
                ::recv(client, request, sizeof request, 0);
                const unsigned char reject[] = {0, 0, 0, 3};  // The operation that refuses a connection.
                ::send(client, reject, sizeof reject, MSG_NOSIGNAL);
            }
        }};
    }
    ~RefusingServer() {
        ::shutdown(socket_, SHUT_RDWR);
        thread_.join();
        ::close(socket_);
    }

    QString location() const { return QString{"127.0.0.1/%1:HOLVENTA.FDB"}.arg(port_); }

private:
    int socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    quint16 port_ = 0;
    std::thread thread_;
};

/// The error as the user sees it: the sentence, and the engine's own words below it.
struct Shown {
    QString sentence;
    QString details;
};

/// Nothing of `secrets` may show.
void expect_error(test::Driver& user, const Shown& shown, const QStringList& secrets = {}) {
    user.expect_dialog("MASSAGE_FORM", [&user, shown, secrets] {
        for (const QString& secret : secrets) {
            EXPECT_FALSE(user.text("LABEL").contains(secret) || user.text("DETAILS").contains(secret));
        }
        EXPECT_THAT(user.text("LABEL").toStdString(), testing::HasSubstr(shown.sentence.toStdString()));
        EXPECT_THAT(user.text("DETAILS").toStdString(), testing::HasSubstr(shown.details.toStdString()));
        EXPECT_FALSE(user.text("LABEL").contains(shown.details)) << user.text("LABEL").toStdString();
        user.press(Qt::Key_Return);
    });
}

using DatabaseFailures = OnAServer;

TEST_F(DatabaseFailures, AProgramThatCannotOpenItsDatabaseSaysWhyAndWhatToDo) {
    const QString wrong_password = "wrong-0123";
    std::optional<RefusingServer> refusing;
    const struct {
        const char* situation;
        std::function<void()> cause, mend;
        Shown shown;
    } cases[] = {
        {"the server is down",
         [&] { server.stop(); },
         [&] { server.start(); },
         {"サーバーが動いていること、ネットワークにつながっていることを確かめて",
          "Unable to complete network request"}},
        {"NET.TXT names no database",
         [&] {
             sys::write_lines("NET.TXT", {server.location("無い.FDB"), address.server});
         },
         [&, net = sys::read_lines("NET.TXT").value()] { sys::write_lines("NET.TXT", net); },
         {"無い.FDB のファイルがありません。\n「NET.TXT」に書かれた場所と、そこにあるファイルを確かめてください。",
          "無い.FDB がありません。"}},
        {"the server refuses the connection",
         [&] {
             refusing.emplace();
             sys::write_lines("NET.TXT", {refusing->location(), address.server});
         },
         [&, net = sys::read_lines("NET.TXT").value()] {
             sys::write_lines("NET.TXT", net);
             refusing.reset();
         },
         {"サーバーが接続を断りました。\nサーバーの設定（版、認証、暗号化）がこのPCからの接続を受け付けることを確かめ"
          "て",
          "connection rejected by remote interface"}},
        {"the site's account has another password",
         [&] { sys::set_setting("database_password", wrong_password); },
         [&] { sys::set_setting("database_password", address.password); },
         {"ユーザー名またはパスワードが違います。", "user name and password are not defined"}},
    };
    for (const auto& [situation, cause, mend, shown] : cases) {
        SCOPED_TRACE(situation);
        cause();
        expect_error(user, shown, {wrong_password, address.password});
        EXPECT_FALSE(user.start<ordering::OrderingWindow>().isVisible());
        user.quit();
        mend();
    }
}

TEST_F(DatabaseFailures, AFailedStatementSaysWhatHappenedAndWhatToDo) {
    other_pc.run("create table FAULT (CD smallint primary key, NAME varchar(2))");
    other_pc.run("insert into FAULT values (1, 'a')");
    const struct {
        const char* sql;
        Shown shown;
    } cases[] = {
        {"insert into FAULT (CD) values (1)",
         {"同じキーのデータが既に登録されています。", "violation of PRIMARY or UNIQUE KEY constraint"}},
        {"update FAULT set NAME = 'abc'", {"文字列が長すぎます。", "string right truncation"}},
        {"update FAULT set NAME = cast(x'FCFC' as varchar(2) character set cp943c)",
         {"使用できない文字が含まれています。", "Cannot transliterate character"}},
        {"update FAULT set CD = 40000",
         {"数値が大きすぎるか、計算できない値があります。", "numeric value is out of range"}},
        {"update FAULT set CD = 1 / (CD - 1)", {"数値が大きすぎるか、計算できない値があります。", "divide by zero"}},
        {"update NO_SUCH_TABLE set CD = 1",
         {"データベースの処理に失敗しました。\nもう一度操作しても同じときは", "Table unknown"}},
    };
    auto& window = user.start<estimating::EstimatingWindow>();
    user.fill("E_KOUJI_NAME", "失敗の家");
    for (const auto& [sql, shown] : cases) {
        SCOPED_TRACE(sql);
        bool armed = true;
        window.shared().set_observer([&, sql](const QString&) {
            if (std::exchange(armed, false)) other_pc.run(sql);
        });
        expect_error(user, shown);
        user.press(F3);
        EXPECT_EQ(user.text("E_KOUJI_NAME"), "失敗の家");
    }
    window.shared().set_observer({});
    EXPECT_THAT(rows("select count(*) from DAT_MITUMORI_H where NAME02 = '失敗の家'"), testing::ElementsAre("0"));
}

TEST_F(DatabaseFailures, ARowThatAnotherPcHoldsIsAConflictInJapaneseAlone) {
    auto& window = user.start<estimating::EstimatingWindow>();
    user.fill("E_KOUJI_NAME", "競合の家");
    other_pc.run("create table FAULT (CD smallint primary key)");
    other_pc.run("insert into FAULT values (1)");
    db::Connection third_pc{address};
    bool armed = true;
    window.shared().set_observer([&](const QString&) {
        if (!std::exchange(armed, false)) return;
        // The third PC changes the row and commits while the second waits for it.
        db::Transaction holding{third_pc};
        holding.run("update FAULT set CD = 2");
        std::unique_ptr<QThread> committer{QThread::create([&] {
            EXPECT_TRUE(eventually_waiting("update FAULT set CD = 3"));
            holding.commit();
        })};
        committer->start();
        const auto joined = qScopeGuard([&] { committer->wait(); });
        other_pc.run("update FAULT set CD = 3");
    });
    expect_error(user, {"他の利用者が同じデータを更新中です。", "update conflicts with concurrent update"});
    user.press(F3);
    window.shared().set_observer({});
}

}  // namespace
