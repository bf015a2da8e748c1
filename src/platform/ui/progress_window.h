#pragma once

#include "platform/ui/busy.h"
#include "platform/ui/dialog.h"
#include "platform/ui/label.h"

namespace ui {

/// A small window of its own, over the window in front, that says what is being made and shows a bar of how far it
/// is. It takes neither the focus nor a key: nothing but painting runs while it shows.
class ProgressWindow : public Dialog {
public:
    ProgressWindow(const QString& name, const QString& title);

    ProgressBar& bar() { return *bar_; }

    /// Shows it, painted at once, with the bar at its start.
    void appear(const QString& caption);
    /// Says something else without moving the bar.
    void set_caption(const QString& caption);

private:
    Label* caption_ = new Label{"caption"};
    ProgressBar* bar_ = new ProgressBar{"ProgressBar1"};
};

}  // namespace ui
