#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Source {
    const char* path;
    const char* text;
};

/// What cmake/include_order.cmake says of a small tree: empty when it passes, else its list of breaches.
QString breaches_in(std::initializer_list<Source> sources) {
    const QTemporaryDir tree;
    for (const auto& [path, text] : sources) {
        const QString name = tree.filePath(path);
        QDir{}.mkpath(QFileInfo{name}.path());
        QFile file{name};
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QProcess check;
    check.start("cmake", {"-DSOURCES=" + tree.path(), "-P", INCLUDE_ORDER_SCRIPT});
    EXPECT_TRUE(check.waitForFinished(60'000));
    const QString said = QString::fromUtf8(check.readAllStandardError());
    EXPECT_EQ(check.exitCode() == 0, said.isEmpty()) << said.toStdString();
    return said.simplified();
}

const Source headers[] = {
    {"ordering/screens/desk.h", ""}, {"ordering/store/work.h", ""}, {"ordering/rules/sums.h", ""},
    {"platform/ui/grid.h", ""},      {"platform/db/row.h", ""},     {"schedule/store/plan.h", ""},
};

QString with_headers(const Source& source) {
    return breaches_in({headers[0], headers[1], headers[2], headers[3], headers[4], headers[5], source});
}

TEST(IncludeOrder, JudgesAQuotedIncludeByWhereItLiesHoweverItIsSpelled) {
    const struct {
        Source source;
        const char* breach;  // empty when the include is allowed
    } cases[] = {
        {{"ordering/screens/page.cpp", "#include \"ordering/store/work.h\"\n"}, ""},
        {{"ordering/screens/page.cpp", "#include \"desk.h\"\n#include \"../store/work.h\"\n"}, ""},
        {{"ordering/store/work.cpp", "#include \"ordering/rules/sums.h\"\n#include \"platform/db/row.h\"\n"}, ""},
        {{"ordering/store/work.cpp", "#include \"ordering/screens/desk.h\"\n"}, "\"ordering/screens/desk.h\""},
        {{"ordering/store/work.cpp", "#include \"../screens/desk.h\"\n"}, "\"../screens/desk.h\""},
        {{"ordering/store/work.cpp", "#include \"./../../ordering/screens/desk.h\"\n"},
         "\"./../../ordering/screens/desk.h\""},
        {{"ordering/store/work.cpp", "#include \"../../platform/ui/grid.h\"\n"}, "\"../../platform/ui/grid.h\""},
        {{"ordering/rules/sums.cpp", "#include \"../store/work.h\"\n"}, "\"../store/work.h\""},
        {{"ordering/screens/page.cpp", "#include \"../../schedule/store/plan.h\"\n"},
         "\"../../schedule/store/plan.h\""},
        {{"ordering/screens/page.cpp", "#include \"screens/desk.h\"\n"}, "\"screens/desk.h\" is not in the tree"},
        {{"ordering/screens/page.cpp", "#include \"../../../outside.h\"\n"},
         "\"../../../outside.h\" is not in the tree"},
    };
    for (const auto& [source, breach] : cases) {
        const QString said = with_headers(source);
        SCOPED_TRACE(source.text);
        if (*breach == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_THAT(said.toStdString(), testing::HasSubstr(std::string{source.path} + ": " + breach));
        }
    }
}

TEST(IncludeOrder, RefusesAHeaderBesideTheTreeThatTheCompilerWouldFind) {
    const QTemporaryDir tree;
    QDir{tree.path()}.mkpath("tests");
    QFile{tree.filePath("tests/fixture.h")}.open(QIODevice::WriteOnly);
    QDir{tree.path()}.mkpath("src/ordering/store");
    QFile source{tree.filePath("src/ordering/store/work.cpp")};
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("#include \"../../../tests/fixture.h\"\n");
    source.close();

    QProcess check;
    check.start("cmake", {"-DSOURCES=" + tree.filePath("src"), "-P", INCLUDE_ORDER_SCRIPT});
    ASSERT_TRUE(check.waitForFinished(60'000));
    EXPECT_NE(check.exitCode(), 0);
    EXPECT_THAT(QString::fromUtf8(check.readAllStandardError()).simplified().toStdString(),
                testing::HasSubstr("ordering/store/work.cpp: \"../../../tests/fixture.h\" lies outside the tree"));
}

}  // namespace
