#pragma once
#include <utility>
#include <vector>

namespace kt {

// The entries of a system that steps them every frame while the steps add and end entries (waits,
// tweens): one added during a walk joins at its end, one ended (its `ended` set) is dropped after
// it, and the walk itself never sees the list move under it. Entry has an `int id` and a
// `bool ended`.
template <typename Entry>
class WalkList {
 public:
  void Add(Entry entry) { (walking_ ? joining_ : entries_).push_back(std::move(entry)); }

  // The live entry with this id, or null.
  Entry* Find(int id) {
    // Newest last: the setters right after an entry is made find it at once.
    for (auto* list : {&joining_, &entries_}) {
      for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (it->id == id && !it->ended) return &*it;
      }
    }
    return nullptr;
  }
  const Entry* Find(int id) const { return const_cast<WalkList*>(this)->Find(id); }

  // Every live entry, joining ones included.
  template <typename Visit>
  void ForEach(Visit&& visit) {
    for (auto* list : {&entries_, &joining_}) {
      for (Entry& entry : *list) {
        if (!entry.ended) visit(entry);
      }
    }
  }
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    const_cast<WalkList*>(this)->ForEach([&visit](const Entry& entry) { visit(entry); });
  }

  // Steps every live entry in the order they were added; what the steps add waits for the next walk.
  template <typename Step>
  void Walk(Step&& step) {
    walking_ = true;
    // Steps add to joining_ only, so entries_ stays where it is.
    for (Entry *entry = entries_.data(), *end = entry + entries_.size(); entry != end; ++entry) {
      if (!entry->ended) step(*entry);
    }
    walking_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.ended; });
    for (Entry& entry : joining_) {
      if (!entry.ended) entries_.push_back(std::move(entry));
    }
    joining_.clear();
  }

 private:
  std::vector<Entry> entries_;
  std::vector<Entry> joining_;  // added while a walk goes through entries_
  bool walking_ = false;
};

}  // namespace kt
