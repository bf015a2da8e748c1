#include <gmock/gmock.h>
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QTemporaryDir>
#include <iterator>
#include <tuple>
#include <utility>

#include "platform/report/document.h"
#include "platform/text/failure.h"

namespace report {
namespace {

using testing::ElementsAre;

Item named(const QString& name) {
    return Text{.box = {0, 0, 10, 10}, .text = name};
}

QStringList names(const Items& items) {
    QStringList found;
    for (const Item& item : items) found << std::get<Text>(item).text;
    return found;
}

const Item* nth(const Items& items, size_t index) {
    return &*std::next(items.begin(), static_cast<std::ptrdiff_t>(index));
}

// A sheet shares the frame that every sheet of its print shows, with its own values set between the frame's runs.
TEST(PageItems, RunsOfAnotherPageAreSharedBetweenThePagesOwnInDrawingOrder) {
    const Items frame{{named("a"), named("b"), named("c"), named("d")}};
    Items sheet;
    sheet.reserve(3, 3);
    sheet.append(frame, 0, 1);
    sheet.push_back(named("1"));
    sheet.append(frame, 1, 3);
    sheet.push_back(named("2"));
    sheet.push_back(named("3"));
    sheet.append(frame, 3, 3);
    sheet.append(frame, 3, 4);
    EXPECT_THAT(names(sheet), ElementsAre("a", "1", "b", "c", "2", "3", "d"));
    EXPECT_EQ(sheet.size(), 7);
    EXPECT_EQ(nth(sheet, 0), nth(frame, 0));
    EXPECT_EQ(nth(sheet, 3), nth(frame, 2));
    EXPECT_EQ(nth(sheet, 6), nth(frame, 3));

    // A copy shares what the page shares, and holds its own values apart.
    Items copy = sheet;
    copy.push_back(named("4"));
    EXPECT_THAT(names(copy), ElementsAre("a", "1", "b", "c", "2", "3", "d", "4"));
    EXPECT_THAT(names(sheet), ElementsAre("a", "1", "b", "c", "2", "3", "d"));
    EXPECT_EQ(nth(copy, 2), nth(frame, 1));
    EXPECT_NE(nth(copy, 1), nth(sheet, 1));

    // A part of a page may begin and end inside its runs; what that page holds alone is copied.
    Items part;
    part.push_back(named("0"));
    part.append(sheet, 1, 6);
    EXPECT_THAT(names(part), ElementsAre("0", "1", "b", "c", "2", "3"));
    EXPECT_EQ(nth(part, 2), nth(frame, 1));
    EXPECT_NE(nth(part, 1), nth(sheet, 1));
}

TEST(PageItems, APageOfItsOwnOrOfNoneReadsAsGiven) {
    EXPECT_EQ(Items{}.begin(), Items{}.end());
    const Items none{std::vector<Item>{}};
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.begin(), none.end());

    Items laid_out{{named("a"), named("b")}};
    laid_out.push_back(named("c"));
    EXPECT_THAT(names(laid_out), ElementsAre("a", "b", "c"));
    EXPECT_EQ(laid_out.size(), 3);

    const Page page{laid_out};
    EXPECT_THAT(page.texts(), ElementsAre("a", "b", "c"));
    EXPECT_EQ(page.all<Text>().size(), 3);
}

/// A page of every kind of item, with a text long enough that some twenty such pages fill what a paper holds in memory.
Page page_of_every_kind(int number) {
    Items items;
    items.push_back(Text{.box = {1, 2, 300, 40},
                         .text = QString{"%1 "}.arg(number) + QString{400'000, QChar{u'邸'}},
                         .font = {.family = "IPAMincho", .points = 10.5, .bold = true},
                         .color = QColor{10, 20, 30},
                         .fill = QColor{200, 210, 220, 128},
                         .underline = true,
                         .cut = true,
                         .lines = {{"一行目", {0.5, 0.25, 40, 12}}, {"", {}}}});
    items.push_back(Box{.box = {3, 4, 50, 60},
                        .pen = {.color = Qt::red, .width = 0.5, .style = Qt::DashLine},
                        .fill = QColor{1, 2, 3, 4}});
    items.push_back(Ellipse{.box = {5, 6, 7, 8}, .pen = no_pen, .fill = Qt::transparent});
    items.push_back(Rule{.box = {9, 10, 11, 0}, .pen = {}});
    items.push_back(Picture{.box = {12, 13, 14, 15}, .file = QByteArray{"\xff\xd8\x00jpeg", 8}, .path = {}});
    items.push_back(Picture{.box = {16, 17, 18, 19}, .file = {}, .path = "写真/1.jpg"});
    return {std::move(items)};
}

void expect_same(const Page& page, const Page& expected) {
    const auto texts = page.all<Text>();
    const auto expected_texts = expected.all<Text>();
    ASSERT_EQ(texts.size(), expected_texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const Text& one = texts[i];
        const Text& other = expected_texts[i];
        EXPECT_EQ(one.box, other.box);
        EXPECT_EQ(one.text, other.text);
        EXPECT_EQ(one.font, other.font);
        EXPECT_TRUE(one.color == other.color && one.fill == other.fill);
        EXPECT_EQ(std::tie(one.underline, one.cut), std::tie(other.underline, other.cut));
        ASSERT_EQ(one.lines.size(), other.lines.size());
        for (size_t line = 0; line < one.lines.size(); ++line) {
            EXPECT_EQ(one.lines[line].text, other.lines[line].text);
            EXPECT_EQ(one.lines[line].ink, other.lines[line].ink);
        }
    }
    const auto same_shape = [](const auto& one, const auto& other) {
        return one.box == other.box && one.pen.color == other.pen.color && one.pen.width == other.pen.width &&
               one.pen.style == other.pen.style;
    };
    ASSERT_EQ(page.all<Box>().size(), 1);
    EXPECT_TRUE(same_shape(page.all<Box>()[0], expected.all<Box>()[0]));
    EXPECT_EQ(page.all<Box>()[0].fill, expected.all<Box>()[0].fill);
    ASSERT_EQ(page.all<Ellipse>().size(), 1);
    EXPECT_TRUE(same_shape(page.all<Ellipse>()[0], expected.all<Ellipse>()[0]));
    EXPECT_EQ(page.all<Ellipse>()[0].fill, expected.all<Ellipse>()[0].fill);
    ASSERT_EQ(page.all<Rule>().size(), 1);
    EXPECT_TRUE(same_shape(page.all<Rule>()[0], expected.all<Rule>()[0]));
    const auto pictures = page.all<Picture>();
    const auto expected_pictures = expected.all<Picture>();
    ASSERT_EQ(pictures.size(), 2);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(pictures[i].box, expected_pictures[i].box);
        EXPECT_EQ(pictures[i].file, expected_pictures[i].file);
        EXPECT_EQ(pictures[i].path, expected_pictures[i].path);
    }
    // Drawing order.
    EXPECT_EQ(page.items.begin()->index(), 0);
    EXPECT_EQ(std::next(page.items.begin(), 4)->index(), 4);
}

// The pages of a long paper that wait in its file come back as they went in, in their order, for copies of the
// paper and for papers joined to it as well.
TEST(DocumentPages, PagesBeyondWhatIsHeldComeBackFromTheFileAsTheyWere) {
    constexpr int count = 60;
    Document long_paper{"長い一覧", a4_portrait};
    long_paper.pages.reserve(count);
    for (int number = 0; number < count; ++number) long_paper.pages.push_back(page_of_every_kind(number));
    ASSERT_EQ(long_paper.pages.size(), count);

    const Document copy = long_paper;
    const auto number_of = [](const Page& page) { return page.all<Text>().at(0).text.section(' ', 0, 0).toInt(); };
    for (const Document* paper : {&std::as_const(long_paper), &copy}) {
        int expected = 0;
        for (const Page& page : paper->pages) EXPECT_EQ(number_of(page), expected++);
        EXPECT_EQ(expected, count);
    }
    expect_same(copy.pages[count - 1], page_of_every_kind(count - 1));
    expect_same(copy.pages.at(0), page_of_every_kind(0));
    EXPECT_THROW(copy.pages.at(count), std::out_of_range);

    // A page read back stays where it is while a few more are read, as a page turned to in the preview.
    const Page* last = &long_paper.pages.back();
    for (int number : {count - 2, count - 3, count - 4}) EXPECT_EQ(number_of(long_paper.pages[number]), number);
    EXPECT_EQ(last, &long_paper.pages.back());

    // Pages added to one copy are not the other's, though both write to the same file.
    Document added = copy;
    added.pages.push_back(page_of_every_kind(count));
    EXPECT_EQ(copy.pages.size(), count);
    EXPECT_EQ(number_of(added.pages.back()), count);
    EXPECT_EQ(number_of(copy.pages.back()), count - 1);

    const Document chosen{"一部", a4_portrait, {copy.pages.begin() + 30, copy.pages.begin() + 50}};
    EXPECT_EQ(number_of(chosen.pages.front()), 30);
    EXPECT_EQ(number_of(chosen.pages.back()), 49);

    std::vector<Document> papers{Document{"一", a4_portrait, {page_of_every_kind(-1)}}, copy, added};
    const Document all = joined("全部", std::move(papers));
    ASSERT_EQ(all.pages.size(), 2 * count + 2);
    EXPECT_EQ(number_of(all.pages[0]), -1);
    EXPECT_EQ(number_of(all.pages[count]), count - 1);
    EXPECT_EQ(number_of(all.pages.back()), count);
    expect_same(all.pages[count + 1], page_of_every_kind(0));
}

// What surrounds a page joins it in drawing order, whether the page is held or waits in the file, and a page read
// back before it was surrounded is read again with it.
TEST(DocumentPages, ItemsPutAroundAPageJoinItWhereverItWaits) {
    constexpr int count = 30;
    Pages pages;
    for (int number = 0; number < count; ++number) pages.push_back(page_of_every_kind(number));
    const QString read_early = pages[count - 1].all<Text>().at(0).text;
    for (int number = 0; number < count; ++number) {
        pages.surround(number, {named("上" + QString::number(number))}, {named("下"), named(QString::number(count))});
    }
    EXPECT_THROW(pages.surround(count, {}, {}), std::out_of_range);

    const Pages copy = pages;
    for (const int number : {count - 1, 0, count / 2, count - 2}) {
        for (const Pages* paper : {&std::as_const(pages), &copy}) {
            const Page& page = (*paper)[number];
            ASSERT_EQ(page.items.size(), 9);
            EXPECT_EQ(std::get<Text>(*page.items.begin()).text, "上" + QString::number(number));
            EXPECT_EQ(std::get<Text>(*nth(page.items, 1)).text.section(' ', 0, 0).toInt(), number);
            EXPECT_THAT(names(Items{{*nth(page.items, 7), *nth(page.items, 8)}}), ElementsAre("下", "30"));
        }
    }
    EXPECT_EQ(std::get<Text>(*nth(pages[count - 1].items, 1)).text, read_early);
}

/// Pages of a label sheet: small, as most pages are, so that some thousands of them fill what a paper holds.
Page small_page(int number) {
    return {Items{{Text{.box = {0, 0, 10, 10}, .text = QString{"%1 "}.arg(number) + QString{1000, QChar{u'様'}}}}}};
}

/// The folder for temporary files, while it lives.
struct TemporaryFolder {
    QTemporaryDir folder;
    QByteArray was = qgetenv("TMPDIR");

    TemporaryFolder() { qputenv("TMPDIR", QFile::encodeName(folder.path())); }
    ~TemporaryFolder() { qputenv("TMPDIR", was); }
    QStringList entries() const {
        return QDir{folder.path()}.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// The file holds customers' names and addresses: it has no name that another account, or what is left after the
// program is killed, could open.
TEST(DocumentPages, TheFileOfALongPaperHasNoNameInTheFolder) {
    const TemporaryFolder temporary;
    {
        Pages pages;
        for (int number = 0; number < 10'000; ++number) pages.push_back(small_page(number));
        EXPECT_THAT(temporary.entries(), testing::IsEmpty());
        EXPECT_EQ(pages.back().all<Text>().at(0).text.section(' ', 0, 0), "9999");
    }
    EXPECT_THAT(temporary.entries(), testing::IsEmpty());
}

// On a full disk the paper fails while it is made, not halfway through painting it on the printer.
TEST(DocumentPages, APageThatTheDiskCannotTakeFailsTheMaking) {
    const TemporaryFolder temporary;
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto previous_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = was;
    limit.rlim_cur = 200 << 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    Pages pages;
    int made = 0;
    try {
        // The file takes the first pages past those held, and then no more.
        for (; made < 8'300; ++made) pages.push_back(small_page(made));
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message(), "印刷するページを一時ファイルに書き出せませんでした。\n" + QDir::tempPath() +
                                         "\nディスクの空きが足りないか、ファイルが大きすぎます。");
    }
    setrlimit(RLIMIT_FSIZE, &was);
    signal(SIGXFSZ, previous_handler);
    EXPECT_LT(made, 8'300);
}

qsizetype open_files() {
    return QDir{"/proc/self/fd"}.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

// Printing some pages from the preview, or joining papers, copies the pages of a long paper: those that wait in its
// file wait in the copy's own as well, rather than all being held.
TEST(DocumentPages, PagesCopiedFromALongPaperWaitInAFileOfTheirOwn) {
    constexpr int count = 16'000;
    Pages long_paper;
    for (int number = 0; number < count; ++number) long_paper.push_back(small_page(number));
    const auto number_of = [](const Page& page) { return page.all<Text>().at(0).text.section(' ', 0, 0).toInt(); };

    const qsizetype files_before = open_files();
    const Pages chosen{long_paper.begin() + 1, long_paper.end()};
    EXPECT_EQ(open_files(), files_before + 1);
    ASSERT_EQ(chosen.size(), count - 1);
    EXPECT_EQ(number_of(chosen.back()), count - 1);
    EXPECT_EQ(number_of(chosen[count / 2]), count / 2 + 1);

    Pages all;
    all.append(Pages{long_paper});
    EXPECT_EQ(open_files(), files_before + 2);
    ASSERT_EQ(all.size(), count);
    EXPECT_EQ(number_of(all.back()), count - 1);
}

}  // namespace
}  // namespace report
