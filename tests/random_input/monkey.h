#pragma once

#include <QStringList>
#include <random>

#include "platform/ui/window.h"

namespace test {

/// Presses keys and clicks at random in whatever window is in front, dialogs too. A seed always gives the same run.
class Monkey {
public:
    explicit Monkey(unsigned seed) : random_{seed} {}

    /// Returns after so many steps, or when the window has closed. Gives the steps that are left.
    int work(ui::Window& window, int steps);

    /// The text of every message that was shown.
    const QStringList& messages() const { return messages_; }

private:
    void step();
    void act(QWidget& window);
    void click(QWidget& window);
    int below(qsizetype count) { return static_cast<int>(random_() % count); }

    std::mt19937 random_;
    ui::Window* window_ = nullptr;
    int steps_left_ = 0;
    int actions_under_way_ = 0;
    bool finished_ = false;
    bool lingered_ = false;
    QStringList messages_;
};

}  // namespace test
