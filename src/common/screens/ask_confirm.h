#pragma once

#include "platform/ui/messages.h"

namespace common {

/// Asks before a step that can be left out. Anything but Yes, Enter alone too, leaves it out.
inline bool ask_confirm(const QString& question) {
    return ui::confirm(question, ui::Default::no);
}

}  // namespace common
