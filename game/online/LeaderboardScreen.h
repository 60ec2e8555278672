#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/online/BackendTypes.h"

namespace kt {

class Label;

// The leaderboard screen: the top twenty of the statistic chosen by a filter button, the cells
// removed before each fetch, and the child's own place below them, even when it lies outside the
// twenty. It lends its board and row template to the backend manager, which fills them.
//
// Parts, found by name below its object when it is created:
//   Panel/Board/First and Panel/Board/Second (the cells' two columns, the second optional),
//   Templates/Cell (a LeaderBoardCell),
//   Panel/Filters/<statistic> (a Button per statistic name, first one shown first; its optional
//   Chosen child is shown while its statistic is),
//   Panel/OwnPlace (Place, PlayerName, Value labels), Panel/CloseButton.
class LeaderboardScreen : public Component {
 public:
  Ref<GameObject> board;
  Ref<GameObject> secondColumn;
  Ref<GameObject> ownPlace;
  // The statistic shown.
  std::string filter;

  void ShowStatistic(const std::string& statistic);
  void Close() { Owner().SetActive(false); }

 protected:
  void OnCreated() override;
  void OnShown() override;
  void OnDestroyed() override;

 private:
  void ShowOwnPlace(const LeaderboardPage& page);

  struct Filter {
    std::string statistic;
    GameObject* chosen;  // may be null
  };
  std::vector<Filter> filters_;
  GameObject* cell_ = nullptr;
  std::vector<Subscription> clicks_;
  Subscription onShown_;
};

}  // namespace kt
