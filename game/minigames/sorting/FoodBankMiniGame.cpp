/*
 * Runs a sorting game in which wanted objects are counted down while the player pages through the
 * shelves. Begin sets up a play, CompareObject judges each object's id, and either zero counts or
 * the last page leads to EndPlay. That only shows the result; the game itself finishes through
 * End, after the end panel's continue or the back button. Kinds, remaining counts, labels and done
 * marks are matched by index, so their order must agree.
 */
#include "game/minigames/sorting/FoodBankMiniGame.h"

#include <algorithm>
#include <string>

#include "engine/fields/ListValue.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/StarAmountText.h"
#include "game/minigames/MiniGameEndPanel.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/sorting/ObjectSelection.h"
#include "game/progress/StarsManager.h"

namespace kt {

const ComponentFields<FoodBankMiniGame>& FoodBankMiniGame::Fields() {
  using E = FoodBankMiniGame;
  static const auto fields =
      ComponentFields<E>()
          .Field("correctObjectsToDrag", &E::correctObjectsToDrag, ListValue<std::string, TextValue>{})
          .Field("CustomNumberOfEachType", &E::CustomNumberOfEachType, ListValue<int, IntValue>{{0, 99}})
          .Field("starsReward", &E::starsReward, IntValue{0, 5});
  return fields;
}

std::unique_ptr<Component> FoodBankMiniGame::Clone() const {
  return Fields().Clone(*this);
}

void FoodBankMiniGame::OnCreated() {
  const ScreenParts parts(Owner(), "FoodBankMiniGame");
  parts.FillChildren(pages_, kPages);
  parts.Fill(box_, kBox);
  parts.Fill(end_, kEnd);
  parts.FillChildren(labels_, kCounters, kCount);
  if (const GameObject* counters = parts.Find<GameObject>(kCounters)) {
    // An entry is added even when a counter has no done mark, which keeps the marks in step with
    // the counters.
    for (size_t i = 0; i < counters->ChildCount(); ++i) done_.emplace_back(counters->Child(i)->Find(kDone));
  }
  // The kinds are read once: the objects that name them may vanish during a play.
  for (const std::string& path : correctObjectsToDrag) {
    if (const auto* wanted = parts.Find<ObjectSelection>(path)) correctObjectsToDragIDs.push_back(wanted->id);
  }
  if (correctObjectsToDragIDs.size() != CustomNumberOfEachType.size()) {
    Log::Warning("The sorting game " + Owner().Path() + " has " +
                 std::to_string(correctObjectsToDragIDs.size()) + " wanted kinds and " +
                 std::to_string(CustomNumberOfEachType.size()) +
                 " counts; only the kinds with a count are wanted");
    // Three kinds with two counts leave the first two kinds. CompareObject relies on equal lengths
    // when it uses a kind's position to index the counts.
    const size_t kinds = std::min(correctObjectsToDragIDs.size(), CustomNumberOfEachType.size());
    correctObjectsToDragIDs.resize(kinds);
    CustomNumberOfEachType.resize(kinds);
  }
  clicks_.push_back(parts.OnClick(kNext, [this] { ViewNextPanel(); }));
  clicks_.push_back(parts.OnClick(kBack, [this] { Leave(); }));
  if (end_) clicks_.push_back(end_->OnContinue.Subscribe([this] { GameFinised(); }));
}

void FoodBankMiniGame::OnShown() {
  Begin();
}

void FoodBankMiniGame::DefineGameMode() {
  MiniGameMode::Set(*this, MiniGameType::Food);
}

void FoodBankMiniGame::PrepareTheGame(bool /*isAutoStartAfterPrepareing*/) {
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->AddActivity("You Started A Food Bank Activity.");
    journal->AddActivity_Arabic("لقد بدأت لعبة بنك الطعام");
  }
  // The drop rules of the objects act only in this mode, whoever opened the game.
  DefineGameMode();
  Begin();
}

// Can run twice in a row, since both being shown and PrepareTheGame call it; each run rebuilds the
// play from the configured counts.
void FoodBankMiniGame::Begin() {
  finishGame = false;
  won_ = false;
  EntryPoint();
  if (end_) end_->Owner().SetActive(false);
  if (box_) box_->SetActive(true);
  index = 0;
  ShowPage(0);
  // Once End has run, showing the object again sets up the view but accepts no more objects.
  playing_ = !ended_;
}

void FoodBankMiniGame::EntryPoint() {
  for (const Ref<GameObject>& placed : draggedObjects_) {
    // A reference may have become empty if the object was destroyed elsewhere.
    if (placed) placed->Destroy();
  }
  draggedObjects_.clear();
  // Play counts down a copy, so the configured numbers survive for the next play.
  numberOfEachType = CustomNumberOfEachType;
  RefreshLabels();
}

// With counts {2, 1}, two hits on the first kind and one on the second give {0, 0} and win. A
// further object of a filled kind still returns true, but its count stays at 0.
bool FoodBankMiniGame::CompareObject(int id) {
  if (!playing_) return false;
  const auto kind = std::find(correctObjectsToDragIDs.begin(), correctObjectsToDragIDs.end(), id);
  const bool wanted = kind != correctObjectsToDragIDs.end();
  if (wanted) {
    int& needed = numberOfEachType[static_cast<size_t>(kind - correctObjectsToDragIDs.begin())];
    needed = std::max(0, needed - 1);
    ++correctAnsweringCounter;
  }
  RefreshLabels();
  // The emptiness test matters because all_of is true for an empty list, which would win a game
  // without wanted kinds.
  const bool full = !numberOfEachType.empty() && std::all_of(numberOfEachType.begin(), numberOfEachType.end(),
                                                             [](int n) { return n == 0; });
  if (full && !finishGame) {
    if (StarsManager::Instance)
      StarsManager::Instance->UpdateStars(StarType::joy, static_cast<float>(starsReward), true, true);
    finishGame = true;
    EndPlay(true);
  }
  return wanted;
}

void FoodBankMiniGame::Placed(GameObject& object) {
  draggedObjects_.emplace_back(&object);
}

// With 3 pages, the step from index 2 to 3 matches no page, so all are hidden and the play ends as
// lost.
void FoodBankMiniGame::ViewNextPanel() {
  if (!playing_) return;
  ++index;
  ShowPage(index);
  if (index >= static_cast<int>(pages_.size())) {
    index = 0;
    playAgain = false;
    EndPlay(false);
  }
}

void FoodBankMiniGame::ResetCorrectRefs() {
  numberOfEachType.clear();
  correctAnsweringCounter = 0;
}

// Clears the remaining counts, so callers must finish reading them first. The result is kept in
// won_ because GameFinised needs it later, when the player continues.
void FoodBankMiniGame::EndPlay(bool won) {
  ResetCorrectRefs();
  finishGame = false;
  playing_ = false;
  won_ = won;
  if (box_) box_->SetActive(true);
  // No page has index -1, so this hides them all.
  ShowPage(-1);
  if (end_) end_->Show(won, won ? "+" + StarAmountText::Format(static_cast<float>(starsReward)) : "");
}

void FoodBankMiniGame::RefreshLabels() {
  for (size_t i = 0; i < labels_.size(); ++i) {
    const bool counted = i < numberOfEachType.size();
    if (labels_[i]) labels_[i]->SetText(counted ? std::to_string(numberOfEachType[i]) : "0");
    // A counter without a matching kind shows 0 and its done mark, as if already filled.
    if (i < done_.size() && done_[i]) done_[i]->SetActive(!counted || numberOfEachType[i] == 0);
  }
}

void FoodBankMiniGame::ShowPage(int page) {
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (pages_[i]) pages_[i]->SetActive(static_cast<int>(i) == page);
  }
}

void FoodBankMiniGame::GameFinised() {
  // Checked here as well as in End, so a second continue adds no second journal entry.
  if (ended_) return;
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->AddActivity("You Finished A Food Bank Activity.");
    journal->AddActivity_Arabic("لقد انهيت لعبة بنك الطعام");
  }
  // A play that ran out of pages filled no box.
  End(won_ ? GameEndStat::Success : GameEndStat::Failed);
}

void FoodBankMiniGame::Leave() {
  End(GameEndStat::Cancelled);
}

// Continue and back both end here, and whichever comes first decides the result; later calls do
// nothing.
void FoodBankMiniGame::End(GameEndStat stat) {
  if (ended_) return;
  ended_ = true;
  playing_ = false;
  FinishGame(stat);
}

}  // namespace kt
