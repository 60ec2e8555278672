/*
 * Runs a game of several boxes, each a shelf of foods and a few cards saying how many pieces are
 * wanted. PrepareTheGame shows the selection, StartGame sets time, box count and reward and opens
 * the count-down, and each StartNextRound clears the last box and builds a new one. Dropped foods
 * are counted through the collecting methods, and Submit compares the sum with the cards' sum.
 * Once the boxes are used up EndGame decides and pays, and ExitGameWindow cleans up and reports
 * the outcome. Foods come from a pool, so they are reused from box to box.
 */
#include "game/minigames/foodbank/FoodBank.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/StoryEventType.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/StarAmountText.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/Timer.h"
#include "game/minigames/UIDragAndDropElementFood.h"
#include "game/minigames/foodbank/FoodElement.h"
#include "game/progress/StarsManager.h"
#include "game/sound/AudioControl.h"
#include "game/story/StoryManager.h"

namespace kt {

const ComponentFields<FoodBank>& FoodBank::Fields() {
  static const auto fields =
      ComponentFields<FoodBank>().Field("maxNumberInRow", &FoodBank::maxNumberInRow, IntValue{3, 64});
  return fields;
}

void FoodBank::OnCreated() {
  const ScreenParts parts(Owner(), "FoodBank");
  parts.Fill(selection_, kSelection);
  parts.Fill(countdown_, kCountdown);
  parts.Fill(game_, kGame);
  parts.Fill(timer_, kTimer);
  parts.Fill(shelf_, kShelf);
  parts.Fill(targetShelf_, kTargets);
  parts.Fill(box_, kBox);
  parts.Fill(result_, kResult);
  parts.Fill(finalWin_, kFinalWin);
  parts.Fill(finalLose_, kFinalLose);
  parts.Fill(foodTemplate_, kFoodTemplate);
  // The pool spawns from this copy, and food_ is also the key under which foods are stocked and
  // forgotten.
  if (foodTemplate_) food_ = ObjectTemplate::CopyOf(*foodTemplate_);
  parts.Fill(boxNumber_, kBoxNumber);
  parts.Fill(boxesCount_, kBoxesCount);
  parts.Fill(placed_, kPlaced);
  parts.Fill(collectedText_, "BoxResult/Collected");
  parts.Fill(requiredText_, "BoxResult/Required");
  parts.Fill(finalCorrect_, "FinalWin/Correct");
  parts.Fill(finalTarget_, "FinalWin/Target");
  parts.Fill(finalCorrectLose_, "FinalLose/Correct");
  parts.Fill(finalTargetLose_, "FinalLose/Target");
  parts.Fill(rewardEnglish_, "FinalWin/Reward/English");
  parts.Fill(rewardArabic_, "FinalWin/Reward/Arabic");
  std::vector<Ref<Image>> pictures;
  parts.FillChildren(pictures, kPictures);
  for (const Ref<Image>& picture : pictures) {
    // Slots without an Image are skipped, so the shelf width is checked against the pictures
    // really found.
    if (picture) images_.push_back(picture->picture);
  }
  // Checked here, once: a shelf wider than its pictures, or too narrow for three cards, cannot be
  // filled.
  const int widest = static_cast<int>(images_.size());
  if (maxNumberInRow > widest || maxNumberInRow < 3) {
    Log::Warning("The food bank " + Owner().Path() + " has " + std::to_string(maxNumberInRow) +
                 " shelf slots for " + std::to_string(widest) + " pictures; it uses " +
                 std::to_string(std::clamp(maxNumberInRow, 3, std::max(widest, 3))));
    // The inner max keeps the upper bound from falling below 3, which std::clamp requires. With 8
    // pictures a width of 12 becomes 8 and a width of 1 becomes 3.
    maxNumberInRow = std::clamp(maxNumberInRow, 3, std::max(widest, 3));
  }
  subscriptions_.push_back(parts.OnClick(kDone, [this] { Submit(); }));
  // Also serves the last box: the round number then passes targetBoxes and the game ends instead.
  subscriptions_.push_back(parts.OnClick(kContinue, [this] { StartNextRound(false); }));
  subscriptions_.push_back(parts.OnClick(kBack, [this] { ExitGameWindow(); }));
  subscriptions_.push_back(parts.OnClick("FinalWin/Leave", [this] { ExitGameWindow(); }));
  subscriptions_.push_back(parts.OnClick("FinalLose/Leave", [this] { ExitGameWindow(); }));
}

void FoodBank::OnUpdate(float /*dt*/) {
  // The count-down's frames build the first box's foods one a frame, so that no single frame
  // builds them all.
  if (!countdown_ || !countdown_->ActiveSelf() || !foodTemplate_) return;
  // One box needs a food for each shelf slot and one for each card.
  GetScene()->System<ObjectPool>().Stock(food_, static_cast<size_t>(maxNumberInRow) + _counters.size());
}

void FoodBank::OnDestroyed() {
  // Foods waiting in the pool are not below the game: they would outlive it.
  if (Scene* scene = GetScene()) scene->System<ObjectPool>().Forget(food_);
}

void FoodBank::DefineGameMode() {
  MiniGameMode::Set(*this, MiniGameType::Food);
}

void FoodBank::PrepareTheGame(bool /*isAutoStartAfterPrepareing*/) {
  rounds = 0;
  correctCollectedBoxes = 0;
  // While this is false, leaving the game counts as cancelled.
  finished_ = false;
  won_ = false;
  SetText(boxNumber_, "0");
  if (selection_) selection_->SetActive(true);
  for (GameObject* part : {countdown_.Get(), game_.Get(), result_.Get(), finalWin_.Get(), finalLose_.Get()}) {
    if (part) part->SetActive(false);
  }
}

void FoodBank::StartGame(int noOfBoxes, float starsReward, float time) {
  if (timer_) {
    timer_->ResetTimer();
    timer_->timerSpeed = 1;
    // A time below one second, zero included, becomes one second.
    timer_->endTime = std::max(time, 1.0f);
  }
  PassMetaPresets(noOfBoxes, starsReward);
  EntryPoint();
}

void FoodBank::PassMetaPresets(int noOfBoxes, float starsReward) {
  // At least one box. With a target of 0, EndGame would find 0 right boxes out of 0 and count it
  // as a win.
  targetBoxes = std::max(noOfBoxes, 1);
  const std::string boxes = std::to_string(targetBoxes);
  SetText(boxesCount_, boxes);
  SetText(finalTarget_, boxes);
  SetText(finalTargetLose_, boxes);
  reward = starsReward;
  const std::string stars = "+" + StarAmountText::Format(reward);
  SetText(rewardEnglish_, stars);
  SetText(rewardArabic_, stars);
}

// Opens the count-down but builds no box. The round number stays at 0, so that the first
// StartNextRound makes it 1.
void FoodBank::EntryPoint() {
  rounds = 0;
  correctCollectedBoxes = 0;
  finished_ = false;
  trackingCounter = 0;
  SetText(placed_, "0");
  if (selection_) selection_->SetActive(false);
  if (result_) result_->SetActive(false);
  if (countdown_) countdown_->SetActive(true);
}

// With three boxes the first three calls each build one and the fourth ends the game; finalRound
// ends it at once, whatever the number. After the end further calls do nothing.
void FoodBank::StartNextRound(bool finalRound) {
  if (finished_) return;
  // ChooseCards adds to this sum, so it has to start from zero for each box.
  targetReqiured = 0;
  ClearLists();
  ++rounds;
  if (rounds > targetBoxes || finalRound) {
    EndGame();
    return;
  }
  SetText(boxNumber_, std::to_string(rounds));
  if (result_) result_->SetActive(false);
  ShowPlay(true);
  FillShelf();
  ChooseCards();
}

void FoodBank::ClearLists() {
  // The shelf, the cards and the last box's pieces go back to the pool; everything else the game
  // made waits for the finish. Gathered first: a release may move a child out at once.
  std::vector<GameObject*> foods;
  for (GameObject* holder : {shelf_.Get(), targetShelf_.Get(), box_.Get()}) {
    if (!holder) continue;
    for (size_t i = 0; i < holder->ChildCount(); ++i) {
      GameObject* child = holder->Child(i);
      // Other children of the shelf, the card row and the box are left where they are.
      if (child->GetComponent<FoodElement>()) foods.push_back(child);
    }
  }
  if (!foods.empty()) {
    auto& pool = GetScene()->System<ObjectPool>();
    for (GameObject* food : foods) pool.Release(*food);
  }
  // These lists point at foods the pool may hand out again in the next box, so none of them may
  // keep an old entry.
  spawned_.clear();
  newSpawned_.clear();
  targets_.clear();
  targetIds_.clear();
  collected_.clear();
  _counters.fill(0);
}

// Keeps the list that FinishStep destroys. References to foods already gone are dropped first, so
// the list does not grow over a long game.
void FoodBank::Created(GameObject& object) {
  // A food the pool gives back is listed already.
  std::erase_if(toDelete_, [](const Ref<GameObject>& made) { return !made; });
  if (std::ranges::none_of(toDelete_,
                           [&object](const Ref<GameObject>& made) { return made.Get() == &object; }))
    toDelete_.emplace_back(&object);
}

// Null without a scene, when the pool gives nothing, or when the template carries no FoodElement;
// both callers check for it.
FoodElement* FoodBank::SpawnFood(GameObject& parent) {
  Scene* scene = GetScene();
  GameObject* item = scene ? scene->System<ObjectPool>().Spawn(food_, parent) : nullptr;
  if (!item) return nullptr;
  item->SetActive(true);
  // A reused food may come back with another scale.
  item->Transform().localScale = {1, 1};
  Created(*item);
  auto* food = item->GetComponent<FoodElement>();
  if (!food) return nullptr;
  // Wipes the counts and the target mark a reused food still has from an earlier box.
  food->foodData = {};
  if (UIDragAndDropElementFood* drag = food->Drag()) drag->PutOnShelf(box_);
  return food;
}

// Slot i shows picture i, while the food's type is a random number drawn without repeats. The type
// therefore says nothing about the picture; it only links a food to its card.
void FoodBank::FillShelf() {
  if (!foodTemplate_ || !shelf_ || images_.empty()) {
    Log::Warning("The food bank " + Owner().Path() + " has no food template, shelf or pictures");
    return;
  }
  std::vector<int> ids;
  // The upper end is included, so there is one more number than pictures: 8 pictures give 0 to 8,
  // and eight draws still leave one. The draw below needs a list that is not empty.
  for (int i = 0; i <= static_cast<int>(images_.size()); ++i) ids.push_back(i);
  for (int i = 0; i < maxNumberInRow; ++i) {
    FoodElement* food = SpawnFood(*shelf_);
    if (!food) continue;
    food->ShowAsFood(images_[static_cast<size_t>(i)]);
    std::uniform_int_distribution<size_t> pick(0, ids.size() - 1);
    const size_t drawn = pick(random_);
    food->foodData.foodType = ids[drawn];
    // Taken out once drawn, because cards and counters find their food by type and two equal types
    // would be mixed up.
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(drawn));
    spawned_.emplace_back(food);
    // ChooseCards uses this second list up, while spawned_ keeps the whole row.
    newSpawned_.emplace_back(food);
  }
}

// Draws a different shelf food for each card and asks for one to three pieces of it. It stops
// early when the shelf runs out of foods.
void FoodBank::ChooseCards() {
  if (!targetShelf_) return;
  for (size_t card = 0; card < _counters.size() && !newSpawned_.empty(); ++card) {
    std::uniform_int_distribution<size_t> pickItem(0, newSpawned_.size() - 1);
    std::uniform_int_distribution<int> pickCount(1, 3);
    const size_t drawn = pickItem(random_);
    const int count = pickCount(random_);
    FoodElement* item = newSpawned_[drawn].Get();
    // Removed at once, so that no food gets two cards.
    newSpawned_.erase(newSpawned_.begin() + static_cast<std::ptrdiff_t>(drawn));
    if (!item) continue;
    FoodElement* cardElement = SpawnFood(*targetShelf_);
    // Copied before the count and the target mark are set on the shelf food, so the card takes
    // over the type without them.
    if (cardElement) cardElement->foodData = item->foodData;
    item->foodData.counter = count;
    item->foodData.target = true;
    // Three cards asking for 2, 3 and 1 pieces make 6, the sum Submit compares with.
    targetReqiured += count;
    if (!cardElement) continue;
    cardElement->ShowAsCard(count);
    targets_.emplace_back(cardElement);
    targetIds_.push_back(cardElement->foodData.foodType);
    _counters[card] = count;
  }
}

void FoodBank::AddToCollectedElements(IFoodElement& element) {
  auto* food = dynamic_cast<FoodElement*>(&element);
  if (!food) return;
  ++food->foodData.timesCollected;
  // Keeps one entry for each type, because Submit adds up timesCollected. A food dropped three
  // times is listed once with 3; listed three times it would count as 9.
  std::erase_if(collected_, [food](const Ref<FoodElement>& entry) {
    return !entry || entry->foodData.foodType == food->foodData.foodType;
  });
  collected_.emplace_back(food);
}

void FoodBank::TrackCounter() {
  // Runs on from box to box, since ClearLists does not reset it.
  ++trackingCounter;
  SetText(placed_, std::to_string(trackingCounter));
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::bin);
}

void FoodBank::CheckForAllCorrect(const FoodData& data) {
  // Types are unique on the shelf and each food has at most one card, so at most one card matches.
  for (const Ref<FoodElement>& card : targets_) {
    if (card && card->foodData.foodType == data.foodType) ++card->foodData.track;
  }
}

// Sets the value rather than adding to it. targetIds_ and _counters are read by the same position,
// and the double bound keeps the index inside both.
void FoodBank::ControlCounters(const FoodData& data, int counter) {
  for (size_t i = 0; i < targetIds_.size() && i < _counters.size(); ++i) {
    if (targetIds_[i] == data.foodType) _counters[i] = counter;
  }
}

// Closes the current box and shows its result. The next box is built only when the player
// continues.
void FoodBank::Submit() {
  if (finished_) return;
  int total = 0;
  for (const Ref<FoodElement>& piece : collected_) {
    if (piece) total += piece->foodData.timesCollected;
  }
  SetText(collectedText_, std::to_string(total));
  SetText(requiredText_, std::to_string(targetReqiured));
  ActivityLog* journal = ActivityLog::Instance;
  if (journal) {
    journal->AddActivity("You Started A Food Bank Activity.", StoryEventType::MiniGameStarted);
    journal->AddActivity_Arabic("لقد بدأت لعبة بنك الطعام");
  }
  // With 6 required, 5 pieces show TooFew, 7 show TooMany, and both show BetterNextTime.
  const bool right = total == targetReqiured;
  auto show = [this](const char* part, bool shown) {
    // The message parts are looked up on each call, and a layout without one of them simply does
    // not show it.
    if (GameObject* object = Find(std::string(kResult) + "/" + part)) object->SetActive(shown);
  };
  show("WellDone", right);
  show("BetterNextTime", !right);
  show("TooFew", total < targetReqiured);
  show("TooMany", total > targetReqiured);
  show("Awesome", right);
  // EndGame compares this count with the number of boxes.
  if (right) ++correctCollectedBoxes;
  if (AudioControl::Instance)
    AudioControl::Instance->PlaySFXClip(right ? AudioEnum::correctAnswer : AudioEnum::wrongAnswer);
  if (journal) {
    journal->AddActivity("You Finished A Food Bank Activity.", StoryEventType::MiniGameFinished);
    journal->AddActivity_Arabic("لقد انهيت لعبة بنك الطعام");
  }
  if (result_) result_->SetActive(true);
  ShowPlay(false);
}

void FoodBank::EndGame() {
  // The timer lives in the play area, so it stops here; the flag keeps a late call from paying
  // or moving the story a second time.
  finished_ = true;
  ShowPlay(false);
  if (result_) result_->SetActive(false);
  // A win needs every box right: 3 of 3 wins, 2 of 3 loses. The reward is all or nothing, since
  // the losing branch pays no stars.
  won_ = correctCollectedBoxes == targetBoxes;
  if (finalWin_) finalWin_->SetActive(won_);
  if (finalLose_) finalLose_->SetActive(!won_);
  if (won_) {
    SetText(finalCorrect_, std::to_string(correctCollectedBoxes));
    if (ActivityLog::Instance) ActivityLog::Instance->ViewCommStarActivity(false, reward);
    if (StarsManager::Instance) StarsManager::Instance->UpdateStars(StarType::community, reward, true, true);
    if (StoryManager::Instance) StoryManager::Instance->IntiateStory(StoryEventType::FoodBankFinished);
  } else {
    SetText(finalCorrectLose_, std::to_string(correctCollectedBoxes));
    if (StoryManager::Instance)
      StoryManager::Instance->OnFoodBankFinishedWrong(StoryEventType::FoodBankFinished);
  }
  if (AudioControl::Instance) AudioControl::Instance->PlayTimerSFXClip(AudioEnum::EndPanel);
}

// Foods still in play go back to the pool first, and then everything the game spawned is
// destroyed, pooled foods included. The emptied list makes a second call harmless.
void FoodBank::FinishStep() {
  ShowPlay(false);
  ClearLists();
  targetReqiured = 0;
  for (const Ref<GameObject>& object : toDelete_) {
    if (object) object->Destroy();
  }
  toDelete_.clear();
}

void FoodBank::ExitGameWindow() {
  MiniGameMode::Set(*this, MiniGameType::Empty);
  // The clock is released before the day is reset below.
  TimeManager::SetStopped(false);
  // A day that ended during the game rolls over now.
  if (TimeManager::Instance) TimeManager::Instance->ResetDayTime();
  FinishStep();
  // Set by EndGame alone and not touched by FinishStep, so leaving before the end reports
  // Cancelled, and afterwards won_ decides between Success and Failed.
  const bool played = finished_;
  rounds = 0;
  correctCollectedBoxes = 0;
  SetText(boxNumber_, "0");
  FinishGame(!played ? GameEndStat::Cancelled : won_ ? GameEndStat::Success : GameEndStat::Failed);
}

void FoodBank::ShowPlay(bool shown) {
  if (game_) game_->SetActive(shown);
}

// Labels may be missing from a layout, so callers pass them unchecked.
void FoodBank::SetText(const Ref<Label>& label, const std::string& text) {
  if (label) label->SetText(text);
}

GameObject* FoodBank::Find(const std::string& path) const {
  return Owner().Find(path);
}

}  // namespace kt
