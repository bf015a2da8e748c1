#include "platform/ui/busy.h"

#include <gtest/gtest.h>

#include <QApplication>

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
