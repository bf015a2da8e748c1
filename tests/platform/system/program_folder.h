#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

/// Runs a test in an empty program folder, `root() + "/exe"`.
class InProgramFolder : public testing::Test {
protected:
    InProgramFolder() {
        QDir{}.mkpath(root() + "/exe");
        QDir::setCurrent(root() + "/exe");
    }
    ~InProgramFolder() override { QDir::setCurrent(previous_); }

    QString root() const { return QDir{temporary_.path()}.canonicalPath() + "/事務所"; }

private:
    QString previous_ = QDir::currentPath();
    QTemporaryDir temporary_;
};
