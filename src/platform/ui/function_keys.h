#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "platform/system/event.h"
#include "platform/ui/key.h"

class QStackedWidget;

namespace ui {

class Button;
class Window;

struct FunctionKey {
    int number;  ///< 1 to 12.
    bool shifted = false;

    bool operator==(const FunctionKey&) const = default;
};

/// A function key as one page of a window has it. One without a caption may still answer.
struct PageKey {
    FunctionKey key;
    QString caption;
    std::function<void()> action;
    bool enabled = true;
    QString hint = {};
};

namespace keys {
inline constexpr FunctionKey F1{1}, F2{2}, F3{3}, F4{4}, F5{5}, F6{6}, F7{7}, F8{8}, F9{9}, F10{10}, F11{11}, F12{12};

inline constexpr struct ShiftKey {
    constexpr FunctionKey operator+(FunctionKey key) const { return {key.number, true}; }
} Shift;
}  // namespace keys

/// The bar of twelve buttons that F1 to F12 press (`SB01` ...), and the second bar that Shift shows (`SBS_01` ...).
class FunctionKeys : public QWidget {
public:
    explicit FunctionKeys(Window& window);

    /// Whether a disabled button still answers its key.
    bool disabled_keys_answer = false;

    void set(FunctionKey key, const QString& caption, std::function<void()> action, const QString& hint = {});
    /// Makes the button blank and idle.
    void clear(FunctionKey key) { set(key, {}, {}); }
    void set_caption(FunctionKey key, const QString& caption);
    QString caption(FunctionKey key) const;
    void set_enabled(FunctionKey key, bool enabled);
    /// The keys of the page that is being shown, in place of those of the page before, which are cleared. Of a key
    /// given twice, the later holds.
    void show_page_keys(const std::vector<PageKey>& keys);
    Button* button(FunctionKey key) const { return commands_[position(key)].button; }

    void press(FunctionKey key);

private:
    struct Command {
        Button* button = nullptr;
        std::function<void()> action;
    };

    static int position(FunctionKey key) { return key.number - 1 + (key.shifted ? 12 : 0); }
    QWidget* make_bar(bool shifted);
    void take(Key& key);

    std::array<Command, 24> commands_;
    std::vector<FunctionKey> page_keys_;
    QStackedWidget* bars_;
    Subscription keys_pressed_, keys_released_;  ///< The window may outlive its bar.
};

}  // namespace ui
