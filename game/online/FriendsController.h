#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace kt {

class FriendListController;
class Label;

// What one friend card shows.
struct UICardData_Friend {
  std::string FriendBackendId;
  int Index = 0;  // counted from 1
  std::string Name;
};

// One card of the friends list: a tap shows the friend's statistics. Parts, found by name below
// its object when it is created: Index and Name (labels); its own object carries the Button.
class FriendsController : public Component {
 public:
  Ref<Label> txt_idx;
  Ref<Label> txt_playerName;
  UICardData_Friend cardData;
  FriendListController* parentPanel = nullptr;

  void Init(FriendListController& parent, const UICardData_Friend& data);
  void OnCardClicked();

  std::unique_ptr<Component> Clone() const override { return std::make_unique<FriendsController>(); }

 protected:
  void OnCreated() override;

 private:
  Subscription click_;
};

}  // namespace kt
