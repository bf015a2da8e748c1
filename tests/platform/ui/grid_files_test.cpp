#include "platform/system/files.h"
#include "platform/text/cp932.h"
#include "platform/text/lines.h"
#include "platform/ui/fonts.h"
#include "platform/ui/grid_export.h"
#include "platform/ui/grid_layout_file.h"
#include "support/freed_memory.h"

namespace ui {
namespace {

class GridFiles : public testing::Test {
protected:
    GridFiles() {
        items.fill({{"CD", db::Type::integer}, {"NAME"}, {"KIN", db::Type::number}}, {{1, "釘 2\"", 1200.0}, {2}});
    }

    QString exported(const TextFileOptions& options = {}) {
        grid_to_text_file(path, grid, options);
        return text::decode(sys::read_bytes(path).value());
    }

    QTemporaryDir folder;
    const QString path = folder.filePath("一覧.txt");
    db::Dataset items;
    Grid grid{"DBGrid1",
              items,
              {{.field = "CD", .title = "CD"},
               {.field = "NAME", .title = "名称"},
               {.field = "KIN", .title = "金額", .format = "#,###"}}};
};

TEST_F(GridFiles, TheExportHoldsWhatTheGridShows) {
    EXPECT_EQ(exported(), "\"CD\",\"名称\",\"金額\"\r\n\"1\",\"釘 2\"\"\",\"1,200\"\r\n\"2\",\"\",\"\"\r\n");
    EXPECT_TRUE(items.at_end());

    for (const char* field : {"CD", "KIN"}) grid.change_column(field, [](auto& column) { column.visible = false; });
    EXPECT_EQ(exported({.title_row = false, .quote = false, .separator = u'\t'}), "\t釘 2\"\r\n\t\r\n");

    items.fill({});
    EXPECT_EQ(exported(), "");
}

TEST_F(GridFiles, AFailedExportIsReportedAndSparesTheOldFile) {
    const test::FreedBeneathUse freed{32};
    EXPECT_THAT([&] { grid_to_text_file(folder.filePath("無い/a.csv"), grid); },
                testing::ThrowsMessage<Failure>(testing::HasSubstr("無い/a.csv")));

    sys::write_bytes(path, "old");
    grid.change_column("KIN", [](auto& column) { column.field = "NOWHERE"; });
    EXPECT_THROW(exported(), Failure);
    EXPECT_EQ(sys::read_bytes(path), "old");

    // A moment later what was freed has gone back all the same.
    QTest::qWait(1'500);
    EXPECT_LT(test::resident_megabytes(), freed.resident() - 16);
}

TEST_F(GridFiles, ALayoutGoesByBytePositions) {
    const QString full_title = " あ,いうえおかきくけこさしすせそたちつて";
    const GridColumn written[] = {
        {.field = "NAME01",
         .title = "名   称",
         .width = 325,
         .input = InputMode::open,
         .font_family = mincho,
         .font_points = 12},
        {.field = "№",
         .title = full_title,
         .read_only = true,
         .align = Align::right,
         .color = 0xF7F7F7,
         .drop_down_rows = 20},
    };
    write_grid_layout(path, written);
    const QStringList lines = sys::read_lines(path).value();
    EXPECT_EQ(lines[0], "NAME01" + QString(18, u' ') + ",325,0,名   称" + QString(33, u' ') +
                            ",2,0,-2147483643,2,ＭＳ 明朝       ,12, 7");
    EXPECT_TRUE(lines[1].contains(", 0x00F7F7F7,"));

    save_load_grid_layout(path, grid);
    ASSERT_EQ(grid.columns().size(), 2u);
    EXPECT_EQ(grid.columns()[1].title, full_title);
    EXPECT_EQ(grid.columns()[1].color, 16250871);
    write_grid_layout(path, grid.columns());
    EXPECT_EQ(sys::read_lines(path), lines);

    // Saved by an editor in UTF-8, each field stands in the columns where it stood: where the code page's bytes are.
    sys::write_bytes(path, text::join_lines(lines).toUtf8());
    grid.set_columns({});
    save_load_grid_layout(path, grid);
    ASSERT_EQ(grid.columns().size(), 2u);
    EXPECT_EQ(grid.columns()[0].title, "名   称");
    EXPECT_EQ(grid.columns()[0].font_family, mincho);
    EXPECT_EQ(grid.columns()[1].title, full_title);
    EXPECT_EQ(grid.columns()[1].color, 16250871);
}

TEST_F(GridFiles, ALayoutIsWrittenOnlyWhereTheFileHoldsAnother) {
    const QDateTime long_ago{{2020, 1, 1}, {}};
    const auto written_at = [&] { return QFileInfo{path}.lastModified(); };
    write_grid_layout(path, grid.columns());
    QFile file{path};
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(long_ago, QFileDevice::FileModificationTime));
    file.close();

    write_grid_layout(path, grid.columns());
    EXPECT_EQ(written_at(), long_ago);

    GridColumns wider = grid.columns();
    wider[0].width = 80;
    write_grid_layout(path, wider);
    EXPECT_NE(written_at(), long_ago);
    save_load_grid_layout(path, grid);
    EXPECT_EQ(grid.columns()[0].width, 80);
}

TEST_F(GridFiles, ADamagedLayoutLoadsAsFarAsItCan) {
    save_load_grid_layout(folder.filePath("無い.frm"), grid);
    EXPECT_EQ(grid.columns().size(), 3u);

    const auto line = [](const QString& width, const QString& rest) {
        return text::pad_right("KIN", 24) + "," + width + ", ," + text::pad_right("額", 40) + rest;
    };
    sys::write_lines(path, {line("abc", ",2,1"), line(" 80", ",2,1,        red,2"),
                            line(" 90", ",1,0,        255,1,                ,10,  "), "CD"});
    save_load_grid_layout(path, grid);
    QStringList loaded;
    for (const GridColumn& c : grid.columns()) {
        loaded << QString{"%1 %2 %3 %4 %5"}
                      .arg(c.title)
                      .arg(c.width)
                      .arg(c.read_only)
                      .arg(int(c.input))
                      .arg(c.drop_down_rows);
    }
    EXPECT_EQ(loaded, (QStringList{"KIN 64 0 3 7", "額 80 1 3 7", "額 90 0 1 7", "CD 64 0 3 7"}));
    EXPECT_EQ(grid.columns()[2].align, Align::left);
}

}  // namespace
}  // namespace ui
