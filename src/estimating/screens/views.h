#pragma once

#include <QString>

#include "estimating/rules/edition.h"
#include "platform/system/event.h"

namespace estimating {

/// Which columns the line grids have, and whether costs are on screen at all.
class Views {
public:
    explicit Views(const Edition& edition) : edition_{edition} {}

    /// Writes the layout files afresh, ends a face-to-face mode that the last run left on, and shows the first view.
    void start();
    void show_next();
    /// The next view is the estimate view, whichever is shown.
    void restart_cycle() { next_ = View::estimate; }
    void switch_face_to_face();

    /// Names the view that comes next.
    QString caption() const;
    /// Says which view a press brings: in the read-only edition, which skips the cost view, the combined one.
    QString hint() const;
    /// Not in front of a customer, and never in a light edition.
    bool costs_allowed() const { return !locked_ && !face_to_face_; }
    bool shows_costs() const { return shown_ != View::estimate; }
    bool shows_line_panels() const { return line_panels_; }

    /// The layout file that the grids are to load.
    Event<const QString&> on_layout;
    Event<> on_change;

private:
    enum class View { estimate, combined, cost };

    void show(View view);
    View coming() const;

    const Edition& edition_;
    View shown_ = View::estimate;
    View next_ = View::cost;
    bool line_panels_ = false;
    bool locked_ = false;
    bool face_to_face_ = false;
};

}  // namespace estimating
