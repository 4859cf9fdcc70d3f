/*
 * Checks that raising an event stays correct while handlers unsubscribe, raise it again or throw.
 */
#include <gtest/gtest.h>

#include "platform/base/Event.h"

#include <optional>

TEST(Event, DispatchSurvivesHandlersRemovingThemselvesAndOthers)
{
    Event<int> event;
    std::vector<std::string> calls;
    // Optionals let a handler name subscriptions that are made after it and drop them during the
    // call. They are declared after the event, so they are destroyed before it.
    std::optional<Subscription> a, b, c;
    a = event.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        a.reset(); // removes itself
        c.reset(); // and a later one, which must not be called now
    });
    b = event.Subscribe([&](int v) {
        calls.push_back("b" + std::to_string(v));
        if (v == 1) event.Raise(2); // nested raise
    });
    c = event.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    Subscription late;
    // Handler a removes itself and c, then b records 1 and raises 2, which reaches b alone. That
    // gives a1, b1, b2.
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));

    calls.clear();
    late = event.Subscribe([&](int v) { calls.push_back("late" + std::to_string(v)); });
    event.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"b3", "late3"}));
}

TEST(Event, DestroyedSubscriberIsNeverCalledAndAThrowingHandlerDoesNotStopOthers)
{
    Event<> event;
    int calls = 0;
    {
        Subscription gone = event.Subscribe([&] { ++calls; });
    }
    Subscription thrower = event.Subscribe([] { throw std::runtime_error("bad handler"); });
    Subscription counter = event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
    // Throwing does not unsubscribe a handler, so thrower and counter remain; gone left with its
    // scope.
    EXPECT_EQ(event.subscriberCount(), 2u);
}
