#pragma once

#include <QCoreApplication>
#include <memory>

namespace ui {

/// One of its kind, made at its first use and ended with the application, while the toolkit still stands: for what
/// holds a printer or a window, which must not outlive it.
template <class Kind>
Kind& lasting() {
    static std::unique_ptr<Kind> one;
    if (!one) {
        one = std::make_unique<Kind>();
        qAddPostRoutine([] { one.reset(); });
    }
    return *one;
}

}  // namespace ui
