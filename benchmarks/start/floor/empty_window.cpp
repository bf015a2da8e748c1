#include <QApplication>
#include <QLabel>
#include <list>

#include "platform/db/connection.h"

// The least that a program's start could cost: it attaches to the databases that its arguments name and shows a word.
int main(int argc, char** argv) {
    QApplication::setDesktopSettingsAware(false);
    const QApplication application{argc, argv};
    std::list<db::Connection> databases;
    for (const QString& path : QApplication::arguments().mid(1)) {
        databases.emplace_back(db::Address::parse(path, {}, {})).connect();
    }
    QLabel window{"空"};
    window.show();
    return QApplication::exec();
}
