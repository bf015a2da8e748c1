#include "platform/ui/busy.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

namespace {

/// Counts the paints that happen while the work goes on, before any event is handled.
struct CountedBar : ui::ProgressBar {
    CountedBar() : ProgressBar{"ProgressBar1"} {}

    /// Shown, with its first paint done and not counted.
    void show_painted() {
        show();
        QApplication::processEvents();
        paints = 0;
    }

    void paintEvent(QPaintEvent* event) override {
        ++paints;
        ProgressBar::paintEvent(event);
    }

    int paints = 0;
};

// A bar keeps every value but repaints seldom; the end must show even straight after a repaint, or a short run looks
// as if it stopped short of it.
TEST(ProgressBar, KeepsEveryValueAndPaintsTheEndAtOnce) {
    // The last count is the total, or runs past it, as the last of an odd number of pairs does.
    for (const qsizetype last : {10, 11}) {
        CountedBar bar;
        bar.show_painted();

        bar.set_progress(1, 10);
        EXPECT_EQ(bar.value(), 10);
        EXPECT_EQ(bar.paints, 1);
        bar.set_progress(2, 10);
        EXPECT_EQ(bar.value(), 20);
        EXPECT_EQ(bar.paints, 1);
        bar.set_progress(last, 10);
        EXPECT_EQ(bar.value(), 100);
        EXPECT_EQ(bar.paints, 2);

        bar.set_progress(0, 0);
        EXPECT_EQ(bar.value(), 0);
    }
}

// A step that the work may stand at for a while, such as a statement that sorts, shows at once, and the rows after it
// repaint seldom again.
TEST(ProgressBar, PaintsAStepAtOnce) {
    CountedBar bar;
    bar.show_painted();

    bar.set_progress(1, 10);
    bar.show_step(2, 10);
    EXPECT_EQ(bar.value(), 20);
    EXPECT_EQ(bar.paints, 2);
    bar.set_progress(3, 10);
    EXPECT_EQ(bar.value(), 30);
    EXPECT_EQ(bar.paints, 2);
}

// A count of many rows moves the bar by what it has done, not by whole percents: a long statement after another may
// otherwise leave it standing for seconds while the count goes on. Its value stays the percent.
TEST(ProgressBar, ALongCountFillsTheBarBetweenItsPercents) {
    CountedBar bar;
    bar.setFixedWidth(1000);
    bar.show_painted();
    bar.show_step(0, 100'000);
    const QImage empty = bar.grab().toImage();

    bar.show_step(500, 100'000);
    EXPECT_EQ(bar.value(), 0);
    const QImage moved = bar.grab().toImage();
    EXPECT_NE(moved, empty);

    bar.show_step(1'000, 100'000);
    EXPECT_EQ(bar.value(), 1);
    EXPECT_NE(bar.grab().toImage(), moved);

    // The same fill as a percent gives the same picture as before.
    ui::ProgressBar whole{"ProgressBar2"};
    whole.setFixedWidth(1000);
    whole.show();
    whole.show_step(1, 100);
    EXPECT_EQ(whole.grab().toImage(), bar.grab().toImage());
}

// The bar must be seen before the work starts, not at the first repaint that the work is due, and it must go however
// the work ends; an action inside another leaves the outer one's bar alone.
TEST(ProgressBar, AnActionShowsItsBarPaintedAtItsStartUntilItEndsHoweverItEnds) {
    QWidget window;
    auto* bar = new CountedBar;
    bar->setParent(&window);
    bar->set_progress(10, 10);
    window.show();
    QApplication::processEvents();
    bar->paints = 0;

    {
        const ui::ShownProgress shown{*bar};
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->paints, 1);
        { const ui::ShownProgress inner{*bar}; }
        EXPECT_TRUE(bar->isVisible());
    }
    EXPECT_FALSE(bar->isVisible());

    try {
        const ui::ShownProgress shown{*bar};
        throw std::runtime_error{"failed half way"};
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(bar->isVisible());

    const ui::ShownProgress nothing_to_count{*bar, false};
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
