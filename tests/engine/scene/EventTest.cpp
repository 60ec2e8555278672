/*
 * Checks an event that calls its listeners in subscription order and hands out a handle whose loss
 * ends the subscription. Several tests change something from inside a listener, such as the
 * listener list, the event's lifetime or the raise itself, and then compare what was heard with
 * the expected order or count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

TEST(Event, RaisesInSubscriptionOrderAndStopsWhenTheHandleGoes) {
  Event<int> event;
  std::vector<int> heard;
  Subscription first = event.Subscribe([&](int v) { heard.push_back(v); });
  std::optional<Subscription> second = event.Subscribe([&](int v) { heard.push_back(v * 10); });
  event.Raise(1);
  // Destroying the handle unsubscribes, so the second raise adds 2 but not 20.
  second.reset();
  event.Raise(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
}

TEST(Event, ListenersMayUnsubscribeOthersWhileRaised) {
  Event<> event;
  int laterCalls = 0;
  // Declared before the first listener, which captures it by reference and empties it before its
  // turn comes in the same raise.
  Subscription later;
  Subscription first = event.Subscribe([&] { later.Reset(); });
  later = event.Subscribe([&] { ++laterCalls; });
  event.Raise();
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, ListenerMayUnsubscribeItselfWhileItRuns) {
  Event<> event;
  std::vector<std::string> heard;
  Subscription self;
  // The capture outlives the removal of its own handler: it must not be destroyed mid-call.
  auto name = std::make_shared<std::string>("self");
  self = event.Subscribe([&, name] {
    self.Reset();
    heard.push_back(*name);
  });
  Subscription after = event.Subscribe([&] { heard.push_back("after"); });
  event.Raise();
  event.Raise();
  EXPECT_EQ(heard, (std::vector<std::string>{"self", "after", "after"}));
}

TEST(Event, ListenerAddedWhileRaisedHearsTheNextRaise) {
  Event<int> event;
  std::vector<int> heard;
  std::vector<Subscription> added;
  Subscription adder = event.Subscribe([&](int v) {
    // Enough newcomers to make any vector of listeners grow under the running raise.
    for (int i = 0; i < 16; ++i)
      added.push_back(event.Subscribe([&heard, i](int w) { heard.push_back(w * 100 + i); }));
    heard.push_back(v);
  });
  // The 16 newcomers would have added 100 to 115 here if the running raise had reached them.
  event.Raise(1);
  EXPECT_EQ(heard, (std::vector<int>{1}));
  EXPECT_EQ(event.ListenerCount(), 17u);
  // Without this the second raise would subscribe 16 more and also record 2.
  adder.Reset();
  heard.clear();
  event.Raise(2);
  ASSERT_EQ(heard.size(), 16u);
  EXPECT_EQ(heard.front(), 200);
  EXPECT_EQ(heard.back(), 215);
}

TEST(Event, ListenerMayDestroyTheEventsOwner) {
  struct Owner {
    Event<> changed;
  };
  auto owner = std::make_unique<Owner>();
  int calls = 0;
  Subscription destroyer = owner->changed.Subscribe([&] {
    ++calls;
    owner.reset();
  });
  // Still called after the first listener has destroyed the event, which brings the count to 2;
  // its handle then reports inactive.
  Subscription next = owner->changed.Subscribe([&] { ++calls; });
  owner->changed.Raise();
  EXPECT_EQ(owner, nullptr);
  EXPECT_EQ(calls, 2) << "the raise finishes over the listeners it had";
  destroyer.Reset();  // the event is gone: nothing to remove from
  EXPECT_FALSE(next.Active());
}

TEST(Event, ListenerThatThrowsIsLoggedAndTheOthersStillHear) {
  test::LogCapture log;
  Event<int> event;
  int heard = 0;
  Subscription bad = event.Subscribe([](int) { throw std::runtime_error("bad listener"); });
  Subscription good = event.Subscribe([&](int v) { heard = v; });
  event.Raise(5);
  EXPECT_EQ(heard, 5);
  EXPECT_TRUE(log.Has(LogLevel::Error, "bad listener"));
  event.Raise(6);
  EXPECT_EQ(heard, 6) << "a throw leaves the event usable";
}

TEST(Event, NestedRaiseReachesEveryListener) {
  Event<int> event;
  std::vector<int> heard;
  // The inner raise runs to its end inside the first listener, so 2 and 20 land before the outer
  // raise reaches the second listener with 10.
  Subscription first = event.Subscribe([&](int v) {
    heard.push_back(v);
    if (v == 1) event.Raise(2);
  });
  Subscription second = event.Subscribe([&](int v) { heard.push_back(v * 10); });
  event.Raise(1);
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 20, 10}));
}

TEST(Event, RaisingWithNoListenersDoesNothing) {
  Event<const std::string&> event;
  event.Raise("nobody");
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Event, CopyStartsWithoutListeners) {
  Event<> original;
  int calls = 0;
  Subscription s = original.Subscribe([&] { ++calls; });
  // A copy takes no subscriptions along: the handle stays tied to the original, which still calls
  // its listener.
  Event<> copy = original;
  copy.Raise();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(copy.ListenerCount(), 0u);
  original.Raise();
  EXPECT_EQ(calls, 1);
}

TEST(Event, SubscriptionMovesAndOutlivesItsEvent) {
  Subscription kept;
  int calls = 0;
  {
    Event<> event;
    Subscription s = event.Subscribe([&] { ++calls; });
    // Moving hands the subscription over, leaving the source inactive while the listener still
    // hears the raise.
    kept = std::move(s);
    EXPECT_FALSE(s.Active());
    EXPECT_TRUE(kept.Active());
    event.Raise();
  }
  EXPECT_FALSE(kept.Active());
  // Resetting after the event has gone must be harmless, because a handle may outlive what it was
  // subscribed to.
  kept.Reset();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kt
