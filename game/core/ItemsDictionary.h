#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "game/core/FieldCodecs.h"
#include "game/core/ItemCategory.h"

namespace kt {

using ItemsList = std::vector<std::pair<ItemCategory, std::int32_t>>;

// Counts per category. Entries keep their insertion order, except that a category added after
// removals takes the place of the most recently removed one; emptying forgets every place.
// Listing, saving and every screen built from a holder follow this order.
class ItemsDictionary {
 public:
  // 0 when the category is absent.
  std::int32_t Count(ItemCategory key) const;
  bool Contains(ItemCategory key) const { return Find(key) != kNone; }
  // Inserts the category (in the latest freed place, if any) or changes its count.
  void Set(ItemCategory key, std::int32_t count);
  void Remove(ItemCategory key);
  void Clear();

  size_t Size() const { return slots_.size() - freed_.size(); }
  bool Empty() const { return Size() == 0; }
  // The entries in order.
  ItemsList Entries() const;
  void AppendEntriesTo(ItemsList& out) const;

  friend bool operator==(const ItemsDictionary& a, const ItemsDictionary& b) {
    return a.Entries() == b.Entries();
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  struct Slot {
    ItemCategory key = ItemCategory::None;
    std::int32_t count = 0;
    bool used = false;
  };
  size_t Find(ItemCategory key) const;

  std::vector<Slot> slots_;
  std::vector<size_t> freed_;  // the most recently freed place last
};

// Stored form: {"m_keys": [categories], "m_values": [counts]}, pairs at equal positions. Reading
// empties and refills the dictionary only when both arrays are present and equally long (a
// category given twice ends with the later count); otherwise the dictionary keeps its entries.
// A pair whose category names no item or whose count is below 1 is left out with a warning.
struct ItemsDictionaryCodec {
  RecordJson Write(const ItemsDictionary& dictionary) const;
  void Read(const ParsedJson& in, ItemsDictionary& out, JsonReadContext& context) const;
};

template <>
struct DefaultCodecFor<ItemsDictionary> {
  using type = ItemsDictionaryCodec;
};

}  // namespace kt
