/*
 * Checks that a listener's registration lasts exactly as long as the Subscription that holds it.
 * Dispatching an event bumps a captured counter, so a stale or doubled registration shows up as a
 * wrong count. The cases cover scope exit, moves, a dispatcher destroyed first, and a reset made
 * during dispatch.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Event.h"
#include "platform/EventDispatcher.h"
#include "platform/Subscription.h"

using namespace zentrove::platform;

namespace {

TEST(SubscriptionTest, ListensUntilItGoes) {
    EventDispatcher d;
    int calls = 0;
    {
        Subscription s(d, "ping", listener([&] { ++calls; }));
        EXPECT_TRUE(s.active());
        d.dispatchEventWith("ping");
        EXPECT_EQ(d.listenerCount("ping"), 1u);
    }
    d.dispatchEventWith("ping");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(d.listenerCount("ping"), 0u);
}

TEST(SubscriptionTest, AMovedSubscriptionKeepsOneRegistration) {
    EventDispatcher d;
    int calls = 0;
    Subscription outer;
    {
        Subscription inner(d, "ping", listener([&] { ++calls; }));
        outer = std::move(inner);
        EXPECT_FALSE(inner.active());
    }
    // Inner is destroyed by now; a count of 1 shows its destructor did not remove the registration
    // that outer took over.
    d.dispatchEventWith("ping");
    EXPECT_EQ(calls, 1);
    outer.reset();
    d.dispatchEventWith("ping");
    EXPECT_EQ(calls, 1);
}

TEST(SubscriptionTest, OutlivingItsDispatcherIsSafe) {
    auto d = std::make_unique<EventDispatcher>();
    Subscriptions subs;
    int calls = 0;
    subs.listen(*d, "a", [&] { ++calls; });
    subs.listen(*d, "b", [&](Event&) { ++calls; });
    d->dispatchEventWith("a");
    d->dispatchEventWith("b");
    d.reset();
    subs.clear();  // must not touch the freed dispatcher (the sanitizer build holds this)
    EXPECT_EQ(calls, 2);
}

TEST(SubscriptionTest, ResetFromInsideItsOwnListener) {
    EventDispatcher d;
    int calls = 0;
    Subscription s;
    // The lambda captures s itself, not the temporary, so s must be declared first. Its reset
    // drops the registration while the dispatcher is still running that listener, and the second
    // dispatch then finds nothing to call.
    s = Subscription(d, "ping", listener([&] {
                         ++calls;
                         s.reset();
                     }));
    d.dispatchEventWith("ping");
    d.dispatchEventWith("ping");
    EXPECT_EQ(calls, 1);
}

}  // namespace
