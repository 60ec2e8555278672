#include "engine/scene/Event.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace kt {
namespace {

TEST(Event, RaisesInSubscriptionOrderAndStopsWhenTheHandleGoes) {
  Event<int> event;
  std::vector<int> heard;
  Subscription first = event.Subscribe([&](int v) { heard.push_back(v); });
  std::optional<Subscription> second = event.Subscribe([&](int v) { heard.push_back(v * 10); });
  event.Raise(1);
  second.reset();
  event.Raise(2);
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 2}));
}

TEST(Event, ListenersMayUnsubscribeOthersWhileRaised) {
  Event<> event;
  int laterCalls = 0;
  Subscription later;
  Subscription first = event.Subscribe([&] { later.Reset(); });
  later = event.Subscribe([&] { ++laterCalls; });
  event.Raise();
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(event.ListenerCount(), 1u);
}

}  // namespace
}  // namespace kt
