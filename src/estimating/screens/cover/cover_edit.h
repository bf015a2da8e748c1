#pragma once

#include "platform/ui/edit.h"
#include "platform/ui/fonts.h"

namespace estimating {

/// An edit of the cover. It is low, so that all the lines of the cover fit on a small screen.
inline ui::Edit* cover_edit(const QString& name, const ui::EditOptions& options) {
    auto* edit = new ui::Edit{name, options};
    edit->setFont(ui::font(ui::mincho, 16));
    edit->setFixedHeight(22);
    return edit;
}

}  // namespace estimating
