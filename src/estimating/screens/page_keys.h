#pragma once

#include "platform/ui/function_keys.h"

namespace estimating {

/// A function key of a page. One with a caption and no action is a command that this system doesn't have: it keeps
/// its place, greyed out. One without a caption may still answer, and has no hint.
inline ui::PageKey page_key(ui::FunctionKey key, const QString& caption = {}, std::function<void()> action = {},
                            const QString& hint = {}) {
    const bool enabled = caption.isEmpty() || action;
    return {key, caption, std::move(action), enabled, caption.isEmpty() ? QString{} : hint};
}

/// The rate change's, on every page that offers it.
inline const QString rate_hint = "原価・単価を掛け率で調整します。";

}  // namespace estimating
