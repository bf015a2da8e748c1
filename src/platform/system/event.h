#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

/// Something that happens, and the handlers that want to know: `edit->on_change += [this] { search(); };`
/// Handlers run at once, in the order they were added, and may raise the event again. One that has no use for the
/// arguments leaves them out. An exception ends the round and reaches whoever raised the event.
template <typename... Args>
class Event {
public:
    template <typename Handler>
    void operator+=(Handler handler) {
        if constexpr (std::invocable<Handler&, Args...>) {
            handlers_.push_back(std::make_unique<Function>(std::move(handler)));
        } else {
            handlers_.push_back(std::make_unique<Function>([handler](Args...) mutable { handler(); }));
        }
    }

    void operator()(Args... args) const {
        // By index, since a handler may add another.
        for (std::size_t i = 0; i < handlers_.size(); ++i) (*handlers_[i])(args...);
    }

    bool is_handled() const { return !handlers_.empty(); }

private:
    using Function = std::function<void(Args...)>;
    std::vector<std::unique_ptr<Function>> handlers_;
};
