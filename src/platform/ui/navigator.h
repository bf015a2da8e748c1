#pragma once

#include <QWidget>
#include <array>

#include "platform/db/dataset_view.h"
#include "platform/ui/buttons.h"
#include "platform/ui/control.h"

namespace ui {

/// Four buttons that move a dataset's cursor. They leave the focus where it is.
class Navigator : public QWidget, public Control, public db::DatasetView {
public:
    enum class Step { first, previous, next, last };

    /// With a `subject` such as "集計表" the buttons get hints: "集計表の最初のレコード".
    Navigator(const QString& name, db::Dataset& dataset, const QString& subject = {});

    Event<> before_move;  ///< An exception from here calls the move off.
    Event<> after_move;

    /// Each is also named after the navigator: "DBNavigator1_next".
    Button* button(Step step) const { return buttons_[static_cast<int>(step)]; }

private:
    void dataset_changed(const db::DatasetChange&) override { enable_buttons(); }
    void enable_buttons();
    void take(Step step);

    std::array<Button*, 4> buttons_{};
};

}  // namespace ui
