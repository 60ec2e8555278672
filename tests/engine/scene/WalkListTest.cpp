/*
 * Checks a list whose entries may be added or ended while it is being walked. Walk() steps the
 * entries, and the callbacks change the list in the middle of it; Live() then reads back through
 * ForEach() what is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/WalkList.h"

namespace kt {
namespace {

// Find() looks entries up by id, and setting ended takes an entry out of the list.
struct Entry {
  int id = 0;
  bool ended = false;
};

std::vector<int> Live(const WalkList<Entry>& list) {
  std::vector<int> ids;
  list.ForEach([&ids](const Entry& e) { ids.push_back(e.id); });
  return ids;
}

TEST(WalkList, WhatAStepAddsJoinsAfterTheWalkAndWhatItEndsIsSkippedThenDropped) {
  WalkList<Entry> list;
  for (int id : {1, 2, 3}) list.Add({id});
  std::vector<int> stepped;
  list.Walk([&](Entry& e) {
    stepped.push_back(e.id);
    if (e.id == 1) {
      list.Add({4});
      EXPECT_NE(list.Find(4), nullptr) << "found while it waits to join";
      list.Find(3)->ended = true;  // a later one ends before its turn
    }
  });
  EXPECT_EQ(stepped, (std::vector<int>{1, 2}));
  EXPECT_EQ(list.Find(3), nullptr);
  EXPECT_EQ(Live(list), (std::vector<int>{1, 2, 4}));

  stepped.clear();
  list.Walk([&](Entry& e) {
    stepped.push_back(e.id);
    e.ended = e.id == 2;  // ends itself
  });
  // Entry 2 still shows here because it ended during its own step; it is missing only afterwards.
  EXPECT_EQ(stepped, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(Live(list), (std::vector<int>{1, 4}));
}

TEST(WalkList, AnEntryEndedBeforeItJoinsNeverSteps) {
  WalkList<Entry> list;
  list.Add({1});
  std::vector<int> stepped;
  list.Walk([&](Entry& e) {
    stepped.push_back(e.id);
    list.Add({2});
    list.Find(2)->ended = true;
  });
  list.Walk([&](Entry& e) { stepped.push_back(e.id); });
  // One step of entry 1 per walk. Had entry 2 joined after the first walk, a 2 would follow.
  EXPECT_EQ(stepped, (std::vector<int>{1, 1}));
  EXPECT_EQ(Live(list), (std::vector<int>{1}));
}

}  // namespace
}  // namespace kt
