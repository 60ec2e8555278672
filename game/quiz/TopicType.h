#pragma once
#include <cstdint>

#include "game/core/EnumTable.h"

namespace kt {

// The six quiz topics. Types 0 and 3 are paid with joy stars, 1 and 4 with community stars,
// 2 and 5 with financial stars; each has its own done flag in the player record.
enum class TopicType : std::int32_t {
  topic_Type_0 = 0,
  topic_Type_1 = 1,
  topic_Type_2 = 2,
  topic_Type_3 = 3,
  topic_Type_4 = 4,
  topic_Type_5 = 5,
};

inline constexpr int kTopicTypeCount = 6;

template <>
struct EnumTraits<TopicType> {
  using E = TopicType;
  static constexpr EnumEntry<E> list[] = {
      {E::topic_Type_0, "topic_Type_0"}, {E::topic_Type_1, "topic_Type_1"}, {E::topic_Type_2, "topic_Type_2"},
      {E::topic_Type_3, "topic_Type_3"}, {E::topic_Type_4, "topic_Type_4"}, {E::topic_Type_5, "topic_Type_5"},
  };
  static constexpr std::span<const EnumEntry<E>> entries{list};
};

}  // namespace kt
