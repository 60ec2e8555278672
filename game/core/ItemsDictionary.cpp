/*
 * Stores counts per category in a list of slots and converts them to and from JSON. Removing an
 * entry leaves a gap whose index goes onto the freed_ stack, and the next new category fills the
 * latest gap. Each unused slot must appear in freed_ exactly once, because Size subtracts one
 * length from the other. The codec works only through the public methods, so it never sees the
 * gaps.
 */
#include "game/core/ItemsDictionary.h"

#include <limits>
#include <optional>
#include <string>

namespace kt {

size_t ItemsDictionary::Find(ItemCategory key) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].used && slots_[i].key == key) return i;
  }
  return kNone;
}

std::int32_t ItemsDictionary::Count(ItemCategory key) const {
  const size_t index = Find(key);
  return index == kNone ? 0 : slots_[index].count;
}

void ItemsDictionary::Set(ItemCategory key, std::int32_t count) {
  if (const size_t index = Find(key); index != kNone) {
    slots_[index].count = count;
    return;
  }
  if (!freed_.empty()) {
    // With A, B and C stored, removing A and then B leaves freed_ as 0, 1. Adding D then takes
    // place 1 and the listing becomes D, C; adding E after that takes place 0 and gives E, D, C.
    slots_[freed_.back()] = {key, count, true};
    freed_.pop_back();
  } else {
    slots_.push_back({key, count, true});
  }
}

void ItemsDictionary::Remove(ItemCategory key) {
  const size_t index = Find(key);
  if (index == kNone) return;
  // Resetting the slot clears its used flag, so Find and the listings skip it; erasing it would
  // shift later slots and make the indexes in freed_ wrong.
  slots_[index] = {};
  freed_.push_back(index);
}

void ItemsDictionary::Clear() {
  slots_.clear();
  freed_.clear();
}

ItemsList ItemsDictionary::Entries() const {
  ItemsList entries;
  entries.reserve(Size());
  AppendEntriesTo(entries);
  return entries;
}

// Adds to whatever the list already holds, so a caller can join several dictionaries in one list.
void ItemsDictionary::AppendEntriesTo(ItemsList& out) const {
  for (const Slot& slot : slots_) {
    if (slot.used) out.emplace_back(slot.key, slot.count);
  }
}

RecordJson ItemsDictionaryCodec::Write(const ItemsDictionary& dictionary) const {
  RecordJson keys = RecordJson::array();
  RecordJson values = RecordJson::array();
  // Gaps are not written, so after a reload the next new category goes to the end.
  for (const auto& [key, count] : dictionary.Entries()) {
    keys.push_back(static_cast<std::int64_t>(key));
    values.push_back(static_cast<std::int64_t>(count));
  }
  RecordJson out = RecordJson::object();
  out["m_keys"] = std::move(keys);
  out["m_values"] = std::move(values);
  return out;
}

void ItemsDictionaryCodec::Read(const ParsedJson& in, ItemsDictionary& out, JsonReadContext& context) const {
  if (!in.is_object()) return context.Reject("expected an object");
  const auto keys = in.find("m_keys");
  const auto values = in.find("m_values");
  if (context.Strict()) {
    for (const auto& [key, value] : in.items()) {
      if (key != "m_keys" && key != "m_values") context.Unknown(key);
    }
  }
  if (keys == in.end() && values == in.end()) {
    if (context.Strict()) context.Missing("m_keys");
    return;
  }
  if (keys == in.end() || values == in.end() || !keys->is_array() || !values->is_array()) {
    return context.Reject("expected the arrays m_keys and m_values");
  }
  if (keys->size() != values->size()) return context.Reject("m_keys and m_values differ in length");

  // The unsigned test must come first, since is_number_integer also accepts unsigned values and a
  // huge one would turn negative when converted. Fractional numbers, even 3.0, give no value.
  const auto whole = [](const ParsedJson& number) -> std::optional<std::int64_t> {
    if (number.is_number_unsigned()) {
      const auto value = number.get<std::uint64_t>();
      if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return static_cast<std::int64_t>(value);
    }
    if (number.is_number_integer()) return number.get<std::int64_t>();
    return std::nullopt;
  };
  ItemsDictionary read;
  for (size_t i = 0; i < keys->size(); ++i) {
    const auto key = whole((*keys)[i]);
    const auto category = key ? EnumFromNumber<ItemCategory>(*key) : std::nullopt;
    const auto count = whole((*values)[i]);
    if (!category || *category == ItemCategory::None) {
      context.Drop("pair " + std::to_string(i) + " names no item");
    } else if (!count || *count < 1 || *count > std::numeric_limits<std::int32_t>::max()) {
      context.Drop("pair " + std::to_string(i) + " has no count from 1 to 2147483647");
    } else {
      read.Set(*category, static_cast<std::int32_t>(*count));
    }
  }
  // Dropped pairs do not prevent the replacement; if every pair was dropped, the result is an
  // empty dictionary.
  out = std::move(read);
}

}  // namespace kt
