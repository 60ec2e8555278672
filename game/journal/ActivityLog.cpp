#include "game/journal/ActivityLog.h"

#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/PlayerData.h"
#include "game/journal/ActivityData.h"
#include "game/journal/StarAmountText.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {
namespace {

void SetText(const Ref<Label>& label, std::string text) {
  if (Label* target = label.Get()) target->SetText(std::move(text));
}

}  // namespace

void ActivityLog::OnInstanceCreated() {
  activityData.Open();
  FindParts();
  WireTabs();
}

void ActivityLog::FindParts() {
  GameObject& self = Owner();
  std::string missing;
  auto find = [&](const std::string& path) -> GameObject* {
    GameObject* part = self.Find(path);
    if (!part) missing += " " + path;
    return part;
  };
  auto rowKind = [&](Ref<GameObject>& field, const std::string& name) {
    field = find(std::string(kTemplates) + "/" + name);
    GameObject* original = field.Get();
    return ActivityRowWindow::RowKind{original ? ObjectTemplate::CopyOf(*original) : ObjectTemplate(),
                                      original ? original->Transform().Size().y : 0};
  };
  english_ = {rowKind(activityTextElement, "ActivityRow"), rowKind(joyStarsLoadedTextElement, "JoyRow"),
              rowKind(commStarsLoadedTextElement, "CommunityRow"),
              rowKind(finStarsLoadedTextElement, "FinancialRow")};
  arabic_ = {rowKind(activityTextElement_Arabic, "ActivityRow_Arabic"),
             rowKind(joyStarsLoadedTextElement_Arabic, "JoyRow_Arabic"),
             rowKind(commStarsLoadedTextElement_Arabic, "CommunityRow_Arabic"),
             rowKind(finStarsLoadedTextElement_Arabic, "FinancialRow_Arabic")};

  panels = {find(kActivityPage), find(kTotalsPage)};
  activityLogContent = find(std::string(kActivityPage) + "/" + kContent);
  const std::pair<Ref<Label>*, const char*> totals[] = {
      {&totalDays_Text, "Days"},
      {&totalCoins_Text, "Coins"},
      {&totalDonatedCoins_Text, "DonatedCoins"},
      {&totalMarketCoins_Text, "MarketCoins"},
      {&totalSavedCoins_Text, "SavedCoins"},
      {&joyStars_Text, "JoyStars"},
      {&commStars_Text, "CommunityStars"},
      {&finStars_Text, "FinancialStars"},
  };
  for (const auto& [label, line] : totals) {
    GameObject* value = find(std::string(kTotalsPage) + "/" + line + "/Value");
    *label = value ? value->GetComponent<Label>() : nullptr;
  }
  if (!missing.empty()) Log::Warning("the journal on " + self.Path() + " lacks" + missing);
}

void ActivityLog::WireTabs() {
  GameObject* totalsObject = Owner().Find(kTotalsTab);
  GameObject* activitiesObject = Owner().Find(kActivitiesTab);
  auto* totals = totalsObject ? totalsObject->GetComponent<ActivityTabButton>() : nullptr;
  auto* activities = activitiesObject ? activitiesObject->GetComponent<ActivityTabButton>() : nullptr;
  if (totals && activities) {
    activityTabButtons = {totals, activities};
    Button* totalsButton = totalsObject->GetComponent<Button>();
    Button* activitiesButton = activitiesObject->GetComponent<Button>();
    Image* totalsImage = totalsObject->GetComponent<Image>();
    Image* activitiesImage = activitiesObject->GetComponent<Image>();
    totals->otherBtn = activitiesButton;
    activities->otherBtn = totalsButton;
    if (totalsButton && activitiesImage) {
      clicks_.push_back(totalsButton->OnClick.Subscribe([this, totals, activitiesImage] {
        totals->SetImage(*activitiesImage);
        totals->ResetSiblings();
        ShowStats(1);
      }));
    }
    if (activitiesButton && totalsImage) {
      clicks_.push_back(activitiesButton->OnClick.Subscribe([this, activities, totalsImage] {
        activities->SetImage(*totalsImage);
        activities->ResetSiblings();
        ShowActivity(0);
      }));
    }
  } else {
    Log::Warning("the journal on " + Owner().Path() + " lacks its two tabs");
  }
  if (GameObject* close = Owner().Find(kClose); close && close->GetComponent<Button>()) {
    clicks_.push_back(close->GetComponent<Button>()->OnClick.Subscribe([this] { Close(); }));
  } else {
    Log::Warning("the journal on " + Owner().Path() + " lacks its close button");
  }
}

void ActivityLog::OnInstanceDestroyed() {
  if (savePending_) activityData.SaveData();
  savePending_ = false;
}

void ActivityLog::Changed() {
  if (savePending_) return;
  savePending_ = true;
  GetScene()->System<Scheduler>().After(Owner(), 0, [this] {
    savePending_ = false;
    activityData.SaveData();
  });
}

void ActivityLog::AddActivity(const std::string& act) {
  activityData.AddEnglish(ActivityData::kActivity, act);
  Changed();
}

void ActivityLog::AddActivity(const std::string& act, StoryEventType /*storyEventType*/) {
  AddActivity(act);
}

void ActivityLog::AddActivity_Arabic(const std::string& act) {
  activityData.AddArabic(ActivityData::kActivity, act);
  Changed();
}

void ActivityLog::ViewJoyStarActivity(bool /*directGetFromPlayerData*/, float amount) {
  activityData.AddToBoth(ActivityData::kJoyStars, StarAmountText::Format(amount));
  Changed();
}

void ActivityLog::ViewCommStarActivity(bool /*directGetFromPlayerData*/, float amount) {
  activityData.AddToBoth(ActivityData::kCommunityStars, StarAmountText::Format(amount));
  Changed();
}

void ActivityLog::ViewFinStarActivity(bool /*directGetFromPlayerData*/, float amount) {
  activityData.AddToBoth(ActivityData::kFinancialStars, StarAmountText::Format(amount));
  Changed();
}

void ActivityLog::ViewDataForFirstTime() {
  ViewJoyStarActivity(false, 0);
  ViewCommStarActivity(false, 0);
  ViewFinStarActivity(false, 0);
}

ActivityRowWindow* ActivityLog::Window() const {
  GameObject* content = activityLogContent.Get();
  ActivityRowWindow* window = content ? content->GetComponent<ActivityRowWindow>() : nullptr;
  if (!window) Log::Warning("the journal has no row list to show its entries in");
  return window;
}

void ActivityLog::ViewActivityBasedOnListString() {
  ActivityRowWindow* window = Window();
  if (!window) return;
  if (playerData_.isArabic) {
    window->Show(activityData.ActivityListData_Arabic(), arabic_);
  } else {
    window->Show(activityData.ActivityListData(), english_);
  }
}

void ActivityLog::ShowPageOnly(int index) {
  if (index < 0 || static_cast<size_t>(index) >= panels.size()) {
    Log::Warning("the journal has no page " + std::to_string(index));
    return;
  }
  for (size_t i = 0; i < panels.size(); ++i) {
    if (GameObject* page = panels[i].Get()) page->SetActive(i == static_cast<size_t>(index));
  }
}

void ActivityLog::ShowActivity(int index) {
  ShowPageOnly(index);
  MiniGameMode::Set(*this, MiniGameType::Panels);
}

void ActivityLog::ShowStats(int index) {
  OnStatsRequested.Raise();
  ShowPageOnly(index);
  SetText(totalDays_Text, std::to_string(playerData_.DaysCount()));
  SetText(totalCoins_Text, std::to_string(playerData_.CurrentCoins()));
  SetText(totalDonatedCoins_Text, std::to_string(playerData_.CurrentDonatedCoins()));
  SetText(totalMarketCoins_Text, std::to_string(playerData_.MarketSpentCoins()));
  SetText(totalSavedCoins_Text, std::to_string(playerData_.SavingsCoins()));
  SetText(joyStars_Text, StarAmountText::Format(playerData_.TotalJoyBar()));
  SetText(commStars_Text, StarAmountText::Format(playerData_.TotalCommunityEngagementBar()));
  SetText(finStars_Text, StarAmountText::Format(playerData_.TotalFinancialAwarenessBar()));
}

void ActivityLog::ResetTabs() {
  if (activityTabButtons.size() < 2) return;
  ActivityTabButton* totals = activityTabButtons[0].Get();
  ActivityTabButton* activities = activityTabButtons[1].Get();
  if (totals && totals->Btn) totals->Btn->interactable = true;
  if (activities && activities->Btn) activities->Btn->interactable = false;
  for (const auto& tab : activityTabButtons) {
    if (ActivityTabButton* button = tab.Get()) button->ResetImage();
  }
  // The list page comes back with its own tab in front, as its picture says.
  if (activities) activities->ResetSiblings();
}

void ActivityLog::ExitPanel() {
  if (ActivityRowWindow* window = Window()) window->Clear();
  ResetTabs();
  for (size_t i = 0; i < panels.size() && i < 2; ++i) {
    if (GameObject* page = panels[i].Get()) page->SetActive(i == 0);
  }
  MiniGameMode::Set(*this, MiniGameType::Empty);
}

void ActivityLog::Open() {
  Owner().SetActive(true);
  ShowActivity(0);
  ViewActivityBasedOnListString();
}

void ActivityLog::Close() {
  ExitPanel();
  Owner().SetActive(false);
}

}  // namespace kt
