#pragma once
#include <string>

#include "game/progress/StarType.h"

namespace kt {

class PlayerData;

// What a topic's slot (0 to 5, a TopicType's number) stands for: slots 0 and 3 are paid with joy
// stars, 1 and 4 with community stars, 2 and 5 with financial stars, and each slot has its own
// done flag in the record. Slots outside 0 to 5 have no flag.
StarType TopicStarType(int slot);
float TopicStars(const PlayerData& record, int slot);
bool* TopicDoneFlag(PlayerData& record, int slot);
bool TopicDone(const PlayerData& record, int slot);

// A cost or reward as its button shows it: 1 as "1", 0.5 as "0.5".
std::string DecimalText(float value);

}  // namespace kt
