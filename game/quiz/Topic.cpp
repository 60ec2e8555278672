/*
 * Ties the five keys of a topic's JSON to the fields of Topic, once on first use; the type is read
 * by its name and the questions as nested records.
 */
#include "game/quiz/Topic.h"

namespace kt {

const RecordSchema<Topic>& Topic::Schema() {
  static const auto schema =
      RecordSchema<Topic>()
          .Field("topicType", &Topic::topicType, EnumNameCodec<TopicType>{})
          .Field("topicStarsCost", &Topic::topicStarsCost)
          .Field("topicCoinsReward", &Topic::topicCoinsReward)
          .Field("topicFinStarsReward", &Topic::topicFinStarsReward)
          .Field("questionStructures", &Topic::questionStructures, NestedListCodec<QuestionStructure>{});
  return schema;
}

}  // namespace kt
