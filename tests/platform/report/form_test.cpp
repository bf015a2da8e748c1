#include <gmock/gmock.h>

#include "platform/report/painting.h"
#include "platform/report/report.h"

namespace report {
namespace {

using testing::ElementsAre;

Band saying(const QString& text, double height) {
    Band band{height};
    band.text({0, 0}, text);
    return band;
}

/// How many rows each page takes.
std::vector<qsizetype> rows_on_pages(Form form, int count, double height) {
    form.rows.assign(count, saying("行", height));
    std::vector<qsizetype> counts;
    for (const Page& page : lay_out(form).pages) counts.push_back(page.texts().count("行"));
    return counts;
}

TEST(Form, RowsFillWhatTheHeaderOfEachPageLeaves) {
    const Form slip{.paper = a4_landscape, .margins_mm = {.top = 8, .bottom = 8}, .header = [](PageNumber page) {
                        return Band{page.first() ? 373.0 : 45.0};
                    }};
    EXPECT_THAT(rows_on_pages(slip, 0, 33), ElementsAre(0));
    EXPECT_THAT(rows_on_pages(slip, 10, 33), ElementsAre(10));
    EXPECT_THAT(rows_on_pages(slip, 31, 33), ElementsAre(10, 20, 1));
    EXPECT_THAT(rows_on_pages(slip, 2, 5000), ElementsAre(1, 1));
}

TEST(Form, RowsMayFillThePageExactly) {
    Form ledger{.margins_mm = {.top = 17, .bottom = 10}};
    EXPECT_THAT(rows_on_pages(ledger, 4, mm(90)), ElementsAre(3, 1));
    ledger.footer = Band{1};
    EXPECT_THAT(rows_on_pages(ledger, 4, mm(90)), ElementsAre(2, 2));
    ledger.title = Band{mm(200)};
    EXPECT_THAT(rows_on_pages(ledger, 3, mm(90)), ElementsAre(0, 2, 1));
}

TEST(Form, APageEndsAtItsLimitOrBeforeARowThatStartsOne) {
    EXPECT_THAT(rows_on_pages({.rows_per_page = {40, 47}}, 88, 10), ElementsAre(40, 47, 1));

    Band group = saying("見出し", 20);
    group.starts_page = true;
    const Document document = lay_out(Form{.rows = {group, saying("行", 20), group}});
    ASSERT_EQ(document.pages.size(), 2);
    EXPECT_THAT(document.pages[0].texts(), ElementsAre("見出し", "行"));
}

// What the paper tests read as overlapping: ink over ink, and ink past the paper, but not neighbours that touch or a
// text under a white box.
TEST(Form, TextsThatOverlapOrLeaveThePaperAreNamed) {
    Band sheet{200};
    sheet.text({0, 0}, "TEL:0311112222");
    sheet.text({40, 0}, "FAX");
    sheet.text({0, 40, 60}, "左");
    sheet.text({60, 40, 60}, "右");
    sheet.text({5, 80}, "覆われた");
    sheet.box({0, 70, 200, 40});
    sheet.text({0, 80}, "上");
    sheet.text({780, 120}, "はみ出す");
    const Document document = lay_out(Form{.margins_mm = {.left = 0}, .title = sheet});
    EXPECT_THAT(document.overlapping_texts(), ElementsAre("TEL:0311112222｜FAX", "はみ出す"));
}

TEST(Form, BandsTakeTheirPlacesOnEveryPage) {
    const Form form{.margins_mm = {.top = 25.4, .bottom = 25.4, .left = 12.7},
                    .title = saying("表題", 100),
                    .header = saying("見出し", 20),
                    .rows = {saying("一", 500), saying("二", 500)},
                    .footer = [](PageNumber page) { return saying(page_of_total(page), 30); },
                    .overlay = saying("秘", 0)};
    const auto pages = lay_out(form).pages;
    ASSERT_EQ(pages.size(), 2);
    ASSERT_THAT(pages[0].texts(), ElementsAre("表題", "見出し", "一", "1 / 2", "秘"));
    ASSERT_THAT(pages[1].texts(), ElementsAre("見出し", "二", "2 / 2", "秘"));
    EXPECT_EQ(pages[0].find("一")->box.topLeft(), QPointF(48, 96 + 100 + 20));
    EXPECT_EQ(pages[1].find("二")->box.topLeft(), QPointF(48, 96 + 20));
    EXPECT_DOUBLE_EQ(pages[1].find("2 / 2")->box.top(), mm(297) - 96 - 30);
    EXPECT_EQ(pages[1].text_at(1, 1), "秘");

    // Rows that several papers share are copied onto the pages where the form's own would be moved.
    const std::vector<Band> shared = form.rows;
    Form without_rows = form;
    without_rows.rows.clear();
    const auto again = lay_out(without_rows, shared).pages;
    ASSERT_EQ(again.size(), 2);
    EXPECT_THAT(again[1].texts(), ElementsAre("見出し", "二", "2 / 2", "秘"));
    EXPECT_EQ(again[0].find("一")->box, pages[0].find("一")->box);
    EXPECT_EQ(again[1].find("二")->box, pages[1].find("二")->box);
    EXPECT_EQ(shared[1].items().size(), 1);
    EXPECT_EQ(std::get<Text>(shared[1].items()[0]).box.topLeft(), QPointF(0, 0));
}

TEST(Form, RowsMadeAPageAtATimeGiveThePagesOfAllRows) {
    const Form form{.title = saying("表題", 100),
                    .footer = [](PageNumber page) { return saying(page_of_total(page), 30); }};
    Form with_rows = form;
    for (int row = 0; row < 70; ++row) with_rows.rows.push_back(saying(QString::number(row), 40));
    const Document whole = lay_out(with_rows);

    std::vector<std::pair<size_t, size_t>> asked;
    const Document paged = lay_out(form, 70, 40, [&](size_t first, size_t count) {
        asked.emplace_back(first, count);
        return std::vector<Band>{with_rows.rows.begin() + first, with_rows.rows.begin() + first + count};
    });
    ASSERT_EQ(paged.pages.size(), whole.pages.size());
    EXPECT_EQ(asked.size(), whole.pages.size());
    for (size_t page = 0; page < whole.pages.size(); ++page) {
        EXPECT_EQ(paged.pages[page].texts(), whole.pages[page].texts());
        for (const QString& text : whole.pages[page].texts()) {
            EXPECT_EQ(paged.pages[page].find(text)->box, whole.pages[page].find(text)->box) << text.toStdString();
        }
    }
}

/// The rows laid out together, and made one by one.
std::pair<Document, Document> laid_out_both_ways(const Form& form, const std::vector<Band>& rows) {
    Form with_rows = form;
    with_rows.rows = rows;
    size_t made = 0;
    Document one_by_one = lay_out(form, [&]() -> std::optional<Band> {
        if (made == rows.size()) return std::nullopt;
        return rows[made++];
    });
    return {lay_out(with_rows), std::move(one_by_one)};
}

// Rows of several heights, some starting a page, one taller than a page, under a title, with limits per page and
// bands that show the page's number and the total: the pages are those of all rows laid out together, item for item.
TEST(Form, RowsMadeOneByOneGiveThePagesOfAllRows) {
    Form form{
        .title = saying("表題", 300),
        .header =
            [](PageNumber page) { return saying("見出し" + QString::number(page.number), page.first() ? 20 : 35); },
        .rows_per_page = {.first = 9, .later = 14},
        .footer = [](PageNumber page) { return saying(page_of_total(page), 30); },
        .overlay = [](PageNumber page) { return saying(page.last() ? "以上" : "", 0); }};
    std::vector<Band> rows;
    for (int row = 0; row < 90; ++row) {
        Band band = saying(QString::number(row), 13.7 + row % 7 * 21.3);
        band.box({5, 1, 20, 3});
        band.starts_page = row % 31 == 30;
        rows.push_back(band);
    }
    rows[50].height = 5000;
    const auto [whole, one_by_one] = laid_out_both_ways(form, rows);
    ASSERT_GT(whole.pages.size(), 8);
    ASSERT_EQ(one_by_one.pages.size(), whole.pages.size());
    for (size_t page = 0; page < whole.pages.size(); ++page) {
        const std::vector<Item> expected{whole.pages[page].items.begin(), whole.pages[page].items.end()};
        const std::vector<Item> got{one_by_one.pages[page].items.begin(), one_by_one.pages[page].items.end()};
        EXPECT_EQ(one_by_one.pages[page].texts(), whole.pages[page].texts());
        ASSERT_EQ(got.size(), expected.size()) << page;
        for (size_t item = 0; item < got.size(); ++item) {
            const auto box = [](const Item& one) { return std::visit([](const auto& kind) { return kind.box; }, one); };
            EXPECT_EQ(got[item].index(), expected[item].index());
            EXPECT_EQ(box(got[item]), box(expected[item])) << page << " " << item;
        }
    }

    // With no rows at all there is still the one page.
    const Document none = lay_out(form, [] { return std::optional<Band>{}; });
    ASSERT_EQ(none.pages.size(), 1);
    EXPECT_THAT(none.pages[0].texts(), ElementsAre("表題", "見出し1", "1 / 1", "以上"));
}

/// The same items in the same places, in the same order.
void expect_same_items(const Page& page, const Page& expected, size_t number) {
    const std::vector<Item> got{page.items.begin(), page.items.end()};
    const std::vector<Item> wanted{expected.items.begin(), expected.items.end()};
    ASSERT_EQ(got.size(), wanted.size()) << number;
    const auto box = [](const Item& one) { return std::visit([](const auto& kind) { return kind.box; }, one); };
    for (size_t item = 0; item < got.size(); ++item) {
        ASSERT_EQ(got[item].index(), wanted[item].index()) << number << " " << item;
        EXPECT_EQ(box(got[item]), box(wanted[item])) << number << " " << item;
        if (const auto* text = std::get_if<Text>(&got[item])) {
            EXPECT_EQ(text->text, std::get<Text>(wanted[item]).text) << number << " " << item;
        }
    }
}

// A long paper's pages go to its file as they are made, before the number of pages is known: the bands that show it
// stand on every page as they would if all rows had been laid out together, on the pages held and on those read back
// from the file, in any order, and in copies of the paper.
TEST(Form, PageTotalsStandOnEveryPageOfRowsMadeOneByOne) {
    Form form{.title = saying("表題", 120),
              .header = [](PageNumber page) { return saying("見出し " + page_of_total(page), 25); },
              .footer = [](PageNumber page) { return saying(page_of_total(page), 30); },
              .overlay = [](PageNumber page) { return saying(page.last() ? "以上" : "", 0); }};
    form.frame = Pen{};
    // The first rows are heavy enough to fill what a paper holds; the pages after theirs wait in the file.
    const QString heavy{400'000, QChar{u'邸'}};
    std::vector<Band> rows;
    for (int row = 0; row < 700; ++row) {
        Band band = saying(QString::number(row), 13.7 + row % 7 * 21.3);
        if (row < 40) band.add(std::vector<Item>{Text{.box = {0, 0, 10, 10}, .text = heavy}});
        band.starts_page = row % 97 == 96;
        rows.push_back(std::move(band));
    }
    const auto [whole, one_by_one] = laid_out_both_ways(form, rows);
    const size_t count = whole.pages.size();
    ASSERT_GT(count, 60);
    ASSERT_EQ(one_by_one.pages.size(), count);
    for (size_t page = count; page-- > 0;) expect_same_items(one_by_one.pages[page], whole.pages[page], page);

    const QString total = QString::number(count);
    EXPECT_THAT(one_by_one.pages[0].texts(), testing::Contains("見出し 1 / " + total));
    EXPECT_THAT(one_by_one.pages[count - 2].texts(), testing::Contains(QString::number(count - 1) + " / " + total));
    const Document copy = one_by_one;
    const Document all = joined("全部", std::vector<Document>{Document{"一", a4_portrait, {Page{}}}, copy});
    const QStringList last = all.pages[count].texts();
    EXPECT_EQ(last.front(), "見出し " + total + " / " + total);
    EXPECT_THAT(last.mid(last.size() - 3), ElementsAre("699", total + " / " + total, "以上"));
    expect_same_items(all.pages[count / 2 + 1], whole.pages[count / 2], count / 2);
}

TEST(Table, CellsSpanColumnsAndARowGrowsWithItsLines) {
    const Table table{400, {{.share = 1}, {.share = 2}, {.share = 1, .align = Align::right}}};
    const Band total = table.total({Cell{"合計"}.spanning(2)});
    const auto boxes = Page{total.items()}.all<Box>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].box, QRectF(0, 0, 300, mm(6)));
    EXPECT_EQ(boxes[1].fill, shade);

    const Band tall = table.row({"一\n二\n三", Cell{QString{"長"}.repeated(90)}.wrapped()});
    EXPECT_GT(tall.height, 6 * mincho(9).height());
    for (const Text& text : Page{tall.items()}.all<Text>()) EXPECT_EQ(text.font, mincho(9));
    EXPECT_THROW(table.row({"1", "2", "3", "4"}), std::out_of_range);
}

// A block of rows is the rows one below another, each as it would be alone: rows of several lines, a wrapped and a
// spanning cell, a ground, a row left empty, in the table's own font and pen.
TEST(Table, RowsAsOneBandLieAsEachRowAppended) {
    const Table table{400,
                      {{.share = 2}, {.share = 1, .align = Align::centre}, {.share = 1, .align = Align::right}},
                      {.font = gothic(8), .pen = {.width = 1.6}, .row_height = mm(4.6)}};
    const std::vector<Cells> rows{{"一", "二", "3"},
                                  {"上\n下", Cell{QString{"長"}.repeated(30)}.wrapped()},
                                  {Cell{"合計"}.spanning(2).filled(shade), Cell{"9"}.in(bold(gothic(8)))},
                                  {}};
    Band appended;
    for (const Cells& cells : rows) appended.append(table.row(cells));
    const Band block = table.rows(rows);

    EXPECT_GT(appended.height, 6 * mm(4.6));
    EXPECT_EQ(block.height, appended.height);
    ASSERT_EQ(block.items().size(), appended.items().size());
    const auto box = [](const Item& item) { return std::visit([](const auto& one) { return one.box; }, item); };
    for (size_t item = 0; item < block.items().size(); ++item)
        EXPECT_EQ(box(block.items()[item]), box(appended.items()[item])) << item;
    const auto painted = [](const Band& band) { return page_image({.pages = {{band.items()}}}, 0, 2); };
    EXPECT_EQ(painted(block), painted(appended));
    // What is added to the block later is in its own font and pen, as on any band.
    EXPECT_EQ(block.font, Font{});
    EXPECT_EQ(block.pen.width, Pen{}.width);

    const Band none = table.rows({});
    EXPECT_EQ(none.height, 0);
    EXPECT_TRUE(none.items().empty());
}

TEST(List, RepeatsItsHeadingAndEndsWithTheTotals) {
    List list{.title = "発注一覧",
              .note = "発行日 2026/04/01",
              .columns = {{"業者名", 1}, {"金額", 1, Align::right}},
              .totals = {"合計", "60,000"}};
    for (int number = 1; number <= 60; ++number) list.rows.push_back({QString{"業者%1"}.arg(number), "1,000"});
    list.rows[0][0] = QString{"長"}.repeated(60);

    const Document document = lay_out(list);
    ASSERT_EQ(document.pages.size(), 2);
    const Page& last = document.pages[1];
    EXPECT_THAT(last.row_of("発注一覧"), ElementsAre("発注一覧", "発行日 2026/04/01"));
    EXPECT_THAT(last.row_of("業者名"), ElementsAre("業者名", "金額"));
    EXPECT_THAT(last.row_of("業者60"), ElementsAre("業者60", "1,000"));
    EXPECT_THAT(last.row_of("合計"), ElementsAre("合計", "60,000"));
    EXPECT_EQ(last.texts().last(), "2 / 2");
    EXPECT_EQ(document.texts().count("1,000"), 60);
    EXPECT_THAT(document.cut_texts(), ElementsAre());
}

}  // namespace
}  // namespace report
