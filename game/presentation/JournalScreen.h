#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace kt {

class ActivityData;
class ActivityLog;
class GameObject;
class PlayerData;
struct JournalLayout;

// The journal screen over the town: a backdrop that holds back taps, the notebook with its title
// and close button, and two tabs over one page frame, the list of activities and the totals.
// Texts come in both languages and follow the language controller; the list rows and the total
// lines are mirrored for Arabic.
class JournalScreen : public Component {
 public:
  // Builds the screen, hidden, as the last child of parent (before or after the scene starts)
  // and answers its journal. The tabs and the close button are wired here; opening it is the
  // journal button's business (ActivityLog::Open).
  static ActivityLog& Build(GameObject& parent, const JournalLayout& layout, ActivityData& journal,
                            const PlayerData& record);

 private:
  std::vector<Subscription> clicks_;
};

}  // namespace kt
