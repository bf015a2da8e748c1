#include <gmock/gmock.h>

#include <iterator>

#include "platform/report/document.h"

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

}  // namespace
}  // namespace report
