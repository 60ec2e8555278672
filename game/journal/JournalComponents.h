#pragma once

namespace kt {

class ActivityData;
class LayoutLoader;
class PlayerData;

// The layout keys of the journal components, so screens authored as layout files can carry
// them (values not given keep the component's defaults):
//   "activityLog":        {}   the journal screen, its parts named as ActivityLog says
//   "activityRowWindow":  {"spacing"}
//   "activityTabButton":  {"activeSprite", "passiveSprite"}
// The record and the journal outlive the scene.
class JournalComponents {
 public:
  static void Register(LayoutLoader& loader, PlayerData& record, ActivityData& journal);
};

}  // namespace kt
