/*
 * Runs one play of the recycling game from start screen to end window. PrepareTheGame shows the
 * start screen, ShowCountdown leads to StartAfterCountdown, and Collect then counts pieces and
 * piles up their copies until CollectingOver begins the sorting. FilledBaskectsIncreament counts
 * sorted pieces and pays the stars after the last. Every ending passes through ForceFinish, which
 * finished_ limits to once a play.
 */
#include "game/minigames/recycling/GarbageCollecting.h"

#include <numeric>

#include "engine/platform/Log.h"
#include "engine/pool/ObjectCopier.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/StoryEventType.h"
#include "game/daycycle/TimeManager.h"
#include "game/journal/ActivityLog.h"
#include "game/journal/StarAmountText.h"
#include "game/minigames/MiniGameEndPanel.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/Timer.h"
#include "game/minigames/recycling/GarbageSpawner.h"
#include "game/progress/StarsManager.h"
#include "game/sound/AudioControl.h"
#include "game/story/StoryManager.h"

namespace kt {
namespace {

// Where the n-th copy waits in the basket: a small pile.
Vec2 PileOffset(size_t n) {
  // Five columns 64 apart, from -128 to 128, and four rows 22 apart going down from -10. For n = 7
  // the column is 2 and the row 1, giving (0, -32); n = 20 lands on the first place again.
  return {static_cast<float>(n % 5) * 64 - 128, -10 - static_cast<float>(n / 5 % 4) * 22};
}

}  // namespace

const ComponentFields<GarbageCollecting>& GarbageCollecting::Fields() {
  static const auto fields = ComponentFields<GarbageCollecting>().Field(
      "starsReward", &GarbageCollecting::starsReward, FloatValue{0, 10});
  return fields;
}

void GarbageCollecting::OnCreated() {
  const ScreenParts parts(Owner(), "GarbageCollecting");
  parts.Fill(select_, kSelect);
  parts.Fill(countdown_, kCountdown);
  parts.Fill(main_, kMain);
  parts.Fill(english_, kEnglish);
  parts.Fill(arabic_, kArabic);
  parts.Fill(bins_, kBins);
  parts.Fill(basket_, kBasket);
  parts.Fill(spawner_, kSpawner);
  parts.Fill(step2Timer_, kStep2Timer);
  parts.Fill(end_, kEnd);
  subscriptions_.push_back(parts.OnClick(kStart, [this] { ShowCountdown(); }));
  subscriptions_.push_back(parts.OnClick(kBack, [this] { ExitGame(); }));
  if (end_) subscriptions_.push_back(end_->OnContinue.Subscribe([this] { ExitGame(); }));
}

// Showing the object clears what was collected, while PrepareTheGame resets the sorted count and
// the finished flag.
void GarbageCollecting::OnShown() {
  ClearCollected();
  collectedOfKind.fill(0);
  totalGarbage = 0;
  totalStarsRewardCurrently = 0;
}

void GarbageCollecting::DefineGameMode() {
  MiniGameMode::Set(*this, MiniGameType::Garbage);
}

void GarbageCollecting::PrepareTheGame(bool /*isAutoStartAfterPrepareing*/) {
  // Without this, ForceFinish would ignore the end of the next play.
  finished_ = false;
  totalBascketsFilled = 0;
  if (spawner_) spawner_->ResetGame(false);
  if (step2Timer_) step2Timer_->Owner().SetActive(false);
  if (end_) end_->Owner().SetActive(false);
  if (countdown_) countdown_->SetActive(false);
  if (main_) main_->SetActive(false);
  if (select_) select_->SetActive(true);
}

void GarbageCollecting::ShowCountdown() {
  if (select_) select_->SetActive(false);
  if (countdown_) countdown_->SetActive(true);
}

void GarbageCollecting::StartAfterCountdown() {
  if (main_) main_->SetActive(true);
  // The basket stays hidden during step 1 while Collect fills it; CollectingOver reveals the whole
  // pile at once.
  if (bins_) bins_->SetActive(false);
  if (basket_) basket_->SetActive(false);
  Instruct("Step 1 : Collect all the trash in time", "الخطوة الاولى : جمع كل القمامة فى الوقت");
  if (spawner_) {
    spawner_->ResetGame(true);
    spawner_->Spawn();
  }
}

void GarbageCollecting::Collect(GarbageType type, const std::string& prefab) {
  ++collectedOfKind[static_cast<size_t>(type)];
  GameObject* original = Owner().Find(prefab);
  if (!original || !basket_) {
    Log::Warning("The recycling game has no copy \"" + prefab + "\" or no basket for a collected piece");
    return;
  }
  GameObject& copy = ObjectCopier::CopyInto(*original, *basket_);
  // The size is read before the new copy is stored, so the first copy gets place 0.
  copy.Transform().anchoredPosition = PileOffset(garbageCollected_.size());
  copy.SetActive(true);
  garbageCollected_.emplace_back(&copy);
}

void GarbageCollecting::CollectingOver() {
  // The sum over the kinds is the number to sort: counts of 2, 0, 1, 3 and 0 make 6.
  totalGarbage = std::accumulate(collectedOfKind.begin(), collectedOfKind.end(), 0);
  if (bins_) bins_->SetActive(true);
  if (basket_) basket_->SetActive(true);
  if (totalGarbage <= 0) {
    ForceFinish();
    return;
  }
  if (step2Timer_) {
    step2Timer_->ResetTimer();
    // Wrong bins speed this timer up, so each sorting step sets it back to normal speed.
    step2Timer_->timerSpeed = 1;
    step2Timer_->Owner().SetActive(true);
  }
  Instruct("Step 2 : Sort all the collected waste in their recycle bins",
           "الخطوة الثانية : ضع كل نوع فى الصندوق المخصص له");
}

void GarbageCollecting::FilledBaskectsIncreament() {
  // A piece sorted after the play has ended must not count or pay again.
  if (finished_) return;
  ++totalBascketsFilled;
  if (totalBascketsFilled < totalGarbage) return;
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::correctAnswer);
  const int n = totalBascketsFilled;
  // Ten or more pieces win 1.5 stars, six to nine win 1, and smaller counts add none. Seven
  // pieces, for example, fail the first test and pass the second.
  if (n >= 10) {
    AddRewards(1.5f);
  } else if (n >= 6) {
    AddRewards(1.0f);
  } else if (n != 5) {
    AddRewards(0);
  }
  // The stars must be added before this call, which turns their total into the end window's text
  // and then clears it.
  ForceFinish();
}

void GarbageCollecting::AddRewards(float reward) {
  if (StarsManager::Instance) StarsManager::Instance->UpdateStars(StarType::community, reward, true, true);
  totalStarsRewardCurrently += reward;
}

void GarbageCollecting::ForceFinish() {
  // A timer still running on the end window would end the play again, paying twice.
  if (finished_) return;
  finished_ = true;
  if (step2Timer_) step2Timer_->Owner().SetActive(false);
  const std::string reward = "+" + StarAmountText::Format(totalStarsRewardCurrently);
  totalStarsRewardCurrently = 0;
  // Worked out before FinishPlay, which sets totalGarbage to zero. The first test makes an empty
  // play a loss, as 0 sorted out of 0 would otherwise pass.
  const bool won = totalGarbage > 0 && totalBascketsFilled >= totalGarbage;
  FinishPlay();
  if (end_) end_->Show(won, reward);
  totalGarbage = 0;
  totalBascketsFilled = 0;
  // The counters are already zero when listeners run, so the result reaches them only as the
  // argument.
  OnPlayFinished.Raise(won);
}

// Both the started and the finished entries are written here, at the end of the play; ExitGame
// does not call this.
void GarbageCollecting::FinishPlay() {
  if (ActivityLog* journal = ActivityLog::Instance) {
    journal->AddActivity("You Started A Recycling Booth Activity.", StoryEventType::MiniGameStarted);
    journal->AddActivity_Arabic("لقد بدأت لعبة اعادة تدوير القمامة");
    journal->ViewCommStarActivity(false, starsReward);
    journal->AddActivity("You Finished A Recycling Booth Activity.", StoryEventType::MiniGameFinished);
    journal->AddActivity_Arabic("لقد انهيت لعبة اعادة تدوير القمامة");
  }
  if (main_) main_->SetActive(false);
  collectedOfKind.fill(0);
  totalGarbage = 0;
  ClearCollected();
  if (TimeManager::Instance) TimeManager::Instance->ResetDayTime();
  if (StoryManager::Instance) StoryManager::Instance->OnRecyecleFinish();
}

// Back and the end window's button both come here, so the status is Cancelled even after a win;
// OnPlayFinished is what tells a win from a loss.
void GarbageCollecting::ExitGame() {
  FinishGame(GameEndStat::Cancelled);
}

void GarbageCollecting::Instruct(const char* english, const char* arabic) {
  if (english_) english_->SetText(english);
  if (arabic_) arabic_->SetText(arabic);
}

void GarbageCollecting::ClearCollected() {
  for (const Ref<GameObject>& piece : garbageCollected_) {
    // A reference that is empty by now is skipped.
    if (piece) piece->Destroy();
  }
  garbageCollected_.clear();
}

}  // namespace kt
