/*
 * Checks that C++ functions registered as story operations receive typed arguments and survive bad
 * calls. Enumeration values travel as names: the loader rejects an unknown name when it reads the
 * story, and the operation checks again when it is invoked. Operations bound to an instance look
 * up their target at each call, so they can be registered once and outlive any scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flowchart/StoryLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "game/core/InstanceOperations.h"
#include "game/core/StoryEventType.h"
#include "game/core/StoryOperations.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

// Joins the errors so that a failed check prints them all.
std::string Errors(const StoryLoader& loader) {
  std::string all;
  for (const StoryError& error : loader.Errors()) all += error.ToString() + "\n";
  return all;
}

TEST(StoryOperations, AnEnumerationIsWrittenByNameAndAWrongNameFailsTheLoad) {
  OperationRegistry operations;
  std::vector<StoryEventType> seen;
  std::vector<int> counts;
  ASSERT_TRUE(StoryOperations::Register(operations, "Mark", [&](StoryEventType event, int count) {
    seen.push_back(event);
    counts.push_back(count);
  }));
  StoryLoader loader(operations);
  EXPECT_EQ(loader.Load({{"a.story",
                          "block A\n  call Mark(\"Market\", 2)\nend\n"
                          "block B\n  call Mark(\"Markt\", 1)\nend\n"}}),
            nullptr);
  ASSERT_EQ(loader.Errors().size(), 1u) << Errors(loader);
  EXPECT_EQ(loader.Errors()[0].line, 5);
  EXPECT_NE(loader.Errors()[0].message.find("\"Markt\""), std::string::npos) << Errors(loader);
  EXPECT_NE(loader.Errors()[0].message.find("\"FinishTutorial\""), std::string::npos) << Errors(loader);

  const OperationRegistry::Operation* mark = operations.Find("Mark");
  ASSERT_NE(mark, nullptr);
  OperationRegistry::Invoke(*mark, {std::string("FinishTutorial"), 3});
  // Holds only the direct call, so loading did not run the call in block A.
  EXPECT_EQ(seen, std::vector<StoryEventType>{StoryEventType::FinishTutorial});
  EXPECT_EQ(counts, std::vector<int>{3});

  test::LogCapture log;
  // The unknown name is caught at the call: the function is not run and a warning names the
  // operation.
  OperationRegistry::Invoke(*mark, {std::string("Nothing"), 1});  // a call the loader never saw
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Mark"));
}

class Counter : public SingleInstance<Counter> {
 public:
  void Add(int amount) { total += amount; }
  int total = 0;
};

TEST(InstanceOperations, ActOnTheInstanceLiveAtTheCallOrWarn) {
  OperationRegistry operations;
  InstanceOperations<Counter> counter(operations, "counter");
  counter.Register("Add", &Counter::Add);
  counter.Register("Event",
                   [](Counter& target, StoryEventType event) { target.total += static_cast<int>(event); });
  const OperationRegistry::Operation* add = operations.Find("Add");
  const OperationRegistry::Operation* event = operations.Find("Event");
  ASSERT_NE(add, nullptr);
  ASSERT_NE(event, nullptr);
  // The enumeration appears as a string parameter, and the Counter& target is not listed among the
  // parameters.
  EXPECT_EQ(event->parameters.at(0).type, OperationRegistry::Type::String);

  test::LogCapture log;
  OperationRegistry::Invoke(*add, {2});
  EXPECT_TRUE(log.Has(LogLevel::Warning, "The story called Add with no counter in the scene"));

  // The second round has a new Counter after the first was destroyed with its scene, so a
  // remembered pointer would fail here. The total is 5 from Add plus 1, the value of Market.
  for (int round = 0; round < 2; ++round) {
    Scene scene;
    Counter& live = scene.Root().AddChild("Counter").AddComponent<Counter>();
    scene.Start();
    OperationRegistry::Invoke(*add, {5});
    OperationRegistry::Invoke(*event, {std::string("Market")});
    EXPECT_EQ(live.total, 6) << "each scene's own counter, round " << round;
  }
}

}  // namespace
}  // namespace kt
