#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

/// Keeps a handler on an event while it lives, and takes it off when it ends. Either may end first: a subscription
/// that outlives its event does nothing.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : end_{std::exchange(other.end_, {})} {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            end();
            end_ = std::exchange(other.end_, {});
        }
        return *this;
    }
    ~Subscription() { end(); }

    bool is_active() const { return static_cast<bool>(end_); }

    void end() {
        if (end_) std::exchange(end_, {})();
    }

private:
    template <typename...>
    friend class Event;
    explicit Subscription(std::function<void()> end) : end_{std::move(end)} {}

    std::function<void()> end_;
};

/// Something that happens, and the handlers that want to know: `edit->on_change += [this] { search(); };`
/// Handlers run at once, in the order they were added, and may raise the event again. One that has no use for the
/// arguments leaves them out. An exception ends the round and reaches whoever raised the event.
///
/// A handler added with `+=` stays as long as the event. One whose owner may go first, such as a dialog made on first
/// use that listens to the window, is added with `subscribe`, and the subscription is kept in a member of the owner.
template <typename... Args>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <typename Handler>
    void operator+=(Handler handler) {
        add(std::move(handler));
    }

    /// Adds a handler that is taken off when the returned subscription ends.
    template <typename Handler>
    [[nodiscard]] Subscription subscribe(Handler handler) {
        return Subscription{[entry = std::weak_ptr<Entry>{add(std::move(handler))}] {
            if (const auto ended = entry.lock()) ended->ended = true;
        }};
    }

    void operator()(Args... args) const {
        const Round round{raising_};
        // By index, since a handler may add another.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const std::shared_ptr<Entry> entry = entries_[i];
            if (!entry->ended) entry->function(args...);
        }
    }

    bool is_handled() const {
        return std::ranges::any_of(entries_, [](const auto& entry) { return !entry->ended; });
    }

private:
    struct Round {
        explicit Round(int& depth) : depth{depth} { ++depth; }
        ~Round() { --depth; }
        int& depth;
    };
    struct Entry {
        std::function<void(Args...)> function;
        bool ended = false;  ///< Kept until no round is under way, since it may be running now.
    };

    template <typename Handler>
    std::shared_ptr<Entry> add(Handler handler) {
        if (raising_ == 0) std::erase_if(entries_, [](const auto& entry) { return entry->ended; });
        if constexpr (std::invocable<Handler&, Args...>) {
            return entries_.emplace_back(std::make_shared<Entry>(Entry{std::move(handler)}));
        } else {
            return entries_.emplace_back(std::make_shared<Entry>(Entry{[handler](Args...) mutable { handler(); }}));
        }
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    mutable int raising_ = 0;
};
