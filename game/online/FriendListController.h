#pragma once
#include <string>
#include <vector>

#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/online/BackendTypes.h"

namespace kt {

class InputField;
class Label;
class PlayerData;

// The friends screen: the child's own name (shown and changed), the friends list as cards, adding
// a friend by name, a friend's eight statistics, and removing that friend. The waiting overlay it
// shows goes when the answer comes, whether it failed or not, and after kLoadingTimeout at the
// latest. A name another child has leaves the record's name as it was and shows NameTaken, in
// the language in force, until a name is taken.
//
// Parts, found by name below its object when it is created:
//   Panel/MyName (label), Panel/NameField (InputField with a Text label), Panel/NameButton,
//   Panel/NameTaken, Panel/FriendName (InputField with a Text label), Panel/AddButton,
//   Panel/Cards (the cards' container), Templates/FriendCard (a FriendsController),
//   Panel/Info (the statistics panel) with Coins, DonatedCoins, SavedCoins, DaysSpent,
//   SpentCoins, JoyStars, CommunityStars, FinantialStars (each with a Value label) and
//   RemoveButton, Panel/CloseButton.
class FriendListController : public SingleInstance<FriendListController> {
 public:
  static constexpr float kLoadingTimeout = 10;
  static constexpr const char* kAdded = "Friend added";
  static constexpr const char* kAddedArabic = "تمت إضافة الصديق";
  static constexpr const char* kNotAdded = "Failed to add friend";
  static constexpr const char* kNotAddedArabic = "لم تتم الإضافة";

  explicit FriendListController(PlayerData& record) : record_(record) {}

  Ref<Label> txt_displayName;
  Ref<InputField> if_displayName;
  Ref<GameObject> friendCardsContainer;
  ObjectTemplate friendCardPrefab;
  Ref<GameObject> friendInfoPanel;
  Ref<Label> txt_GainedCoins;
  Ref<Label> txt_DonatedCoins;
  Ref<Label> txt_SavedCoins;
  Ref<Label> txt_DaysSpent;
  Ref<Label> txt_SpentCoins;
  Ref<Label> txt_Stars_Joy;
  Ref<Label> txt_Stars_Community;
  Ref<Label> txt_Stars_Financial;
  Ref<InputField> friendName;
  Ref<GameObject> nameTaken;
  // The friend whose statistics are shown; "" when none.
  std::string shownFriend;

  void UpdateDisplayName();
  void AddFriend();
  void OnFriendCardClicked(const std::string& backendFriendId);
  void RemoveShownFriend();
  void Close();

 protected:
  void OnInstanceCreated() override;
  void OnShown() override;
  void OnUpdate(float dt) override;
  void OnInstanceDestroyed() override;

 private:
  void OnFriendListUpdated(const std::vector<FriendEntry>& list);
  void ShowLoading();
  void HideLoading();
  void ShowName();
  void TellStory();

  PlayerData& record_;
  float loadingLeft_ = -1;  // negative: no waiting overlay of this screen
  Subscription onList_;
  std::vector<Subscription> clicks_;
};

}  // namespace kt
