#include "platform/system/event.h"

#include <gmock/gmock.h>

#include <QStringList>
#include <optional>

namespace {

using testing::ElementsAre;

TEST(Events, AHandlerWhoseSubscriptionHasEndedIsNoLongerCalled) {
    Event<const QString&> event;
    QStringList heard;
    event += [&](const QString& text) { heard << "kept " + text; };
    std::optional<Subscription> dialog = event.subscribe([&](const QString& text) { heard << "dialog " + text; });
    Subscription moved = event.subscribe([&] { heard << "moved"; });
    Subscription taken = std::move(moved);
    event("1");
    dialog.reset();
    event("2");
    taken.end();
    taken.end();
    event("3");
    EXPECT_THAT(heard, ElementsAre("kept 1", "dialog 1", "moved", "kept 2", "moved", "kept 3"));
    EXPECT_TRUE(event.is_handled());
    EXPECT_FALSE(taken.is_active());
}

TEST(Events, ASubscriptionMayOutliveItsEvent) {
    Subscription subscription;
    {
        Event<> event;
        subscription = event.subscribe([] {});
        EXPECT_TRUE(event.is_handled());
    }
    EXPECT_TRUE(subscription.is_active());
    subscription.end();
}

TEST(Events, HandlersMayEndSubscriptionsAndAddHandlersDuringARound) {
    Event<> event;
    QStringList heard;
    Subscription first, second;
    first = event.subscribe([&] {
        heard << "first";
        first.end();   // itself, while it runs
        second.end();  // one that has not yet had its turn
        event += [&] { heard << "added"; };
    });
    second = event.subscribe([&] { heard << "second"; });
    event();
    event();
    EXPECT_THAT(heard, ElementsAre("first", "added", "added"));
}

}  // namespace
