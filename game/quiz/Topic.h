#pragma once
#include <cstdint>
#include <vector>

#include "game/core/RecordSchema.h"
#include "game/quiz/QuestionStructure.h"
#include "game/quiz/TopicType.h"

namespace kt {

// One topic in one language, as authored.
struct Topic {
  TopicType topicType = TopicType::topic_Type_0;
  float topicStarsCost = 0;                           // stars of the topic's value spent to start
  std::int32_t topicCoinsReward = 0;                  // coins for a topic answered all right
  float topicFinStarsReward = 0;                      // the reward figure its button shows
  std::vector<QuestionStructure> questionStructures;  // asked in this order

  static const RecordSchema<Topic>& Schema();
};

}  // namespace kt
