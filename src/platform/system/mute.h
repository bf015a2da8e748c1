#pragma once

#include <QScopedValueRollback>

/// Keeps change handlers quiet while the program itself fills a screen:
///
///     const auto quiet = loading_.hold();   // in the routine that fills
///     if (loading_) return;                 // in the handlers
class Mute {
public:
    [[nodiscard]] QScopedValueRollback<bool> hold() { return QScopedValueRollback{held_, true}; }

    explicit operator bool() const { return held_; }

private:
    bool held_ = false;
};
