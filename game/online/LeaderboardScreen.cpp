/*
 * Shows the ranking of one statistic at a time. OnCreated makes a filter from each child of the
 * filters object and lends the board and a copy of the row to the backend manager. A filter click
 * or OnShown leads to ShowStatistic, which clears the cells and asks for a page; the manager's
 * event then brings the player's own place to ShowOwnPlace. Without a manager the chosen mark
 * still moves, but nothing is fetched.
 */
#include "game/online/LeaderboardScreen.h"

#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/online/BackendManager.h"

namespace kt {

void LeaderboardScreen::OnCreated() {
  const ScreenParts parts(Owner(), "LeaderboardScreen");
  parts.Fill(board, "Panel/Board/First");
  parts.Fill(secondColumn, "Panel/Board/Second", true);
  parts.Fill(ownPlace, "Panel/OwnPlace");
  cell_ = parts.Find<GameObject>("Templates/Cell");
  if (const GameObject* filters = parts.Find<GameObject>("Panel/Filters")) {
    for (size_t i = 0; i < filters->ChildCount(); ++i) {
      GameObject* button = filters->Child(i);
      // The button's object name doubles as the statistic's key for the backend.
      const std::string statistic = button->Name();
      filters_.push_back({statistic, button->Find("Chosen")});
      clicks_.push_back(parts.OnClick(button, statistic, [this, statistic] { ShowStatistic(statistic); }));
    }
  }
  clicks_.push_back(parts.OnClick("Panel/CloseButton", [this] { Close(); }));
  if (BackendManager* backend = BackendManager::Instance) {
    backend->leaderBoard = board;
    backend->leaderBoardSecondColumn = secondColumn;
    if (cell_) backend->leaderBoardCell = ObjectTemplate::CopyOf(*cell_);
    onShown_ =
        backend->OnLeaderBoardShown.Subscribe([this](const LeaderboardPage& page) { ShowOwnPlace(page); });
  }
}

void LeaderboardScreen::OnDestroyed() {
  // The callbacks capture this, so they must not outlast the component.
  onShown_.Reset();
  clicks_.clear();
}

void LeaderboardScreen::OnShown() {
  // Reopening keeps the last statistic; the first opening takes the first button's.
  if (!filters_.empty()) ShowStatistic(filter.empty() ? filters_.front().statistic : filter);
}

void LeaderboardScreen::ShowStatistic(const std::string& statistic) {
  filter = statistic;
  for (const Filter& button : filters_) {
    if (button.chosen) button.chosen->SetActive(button.statistic == statistic);
  }
  // Hidden until the new page arrives, so the previous statistic's place is not shown under this
  // one.
  if (ownPlace) ownPlace->SetActive(false);
  BackendManager* backend = BackendManager::Instance;
  if (!backend) return;
  backend->RemoveCells();
  // Must come before the fetch, which takes no statistic of its own.
  backend->SetLeaderBoardFilter(statistic);
  backend->GetLeaderBoard();
}

void LeaderboardScreen::ShowOwnPlace(const LeaderboardPage& page) {
  if (!ownPlace) return;
  ownPlace->SetActive(page.hasOwn);
  if (!page.hasOwn) return;
  const std::pair<const char*, std::string> texts[] = {{"Place", std::to_string(page.own.position + 1)},
                                                       {"PlayerName", page.own.displayName},
                                                       {"Value", std::to_string(page.own.value)}};
  for (const auto& [name, text] : texts) {
    GameObject* part = ownPlace->Find(name);
    if (Label* label = part ? part->GetComponent<Label>() : nullptr) label->SetText(text);
  }
}

}  // namespace kt
