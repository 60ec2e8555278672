/*
 * Appends entries to the journal's data, gathers their saves, and runs the two-page screen that
 * shows them. Creation opens the data, finds the parts and wires the tabs. Each writer appends and
 * then calls Changed, which schedules at most one save at a time. Open notes the current mode,
 * shows the list page and hands the list of the language in force to the ActivityRowWindow;
 * ExitPanel undoes this. Writing does not touch the rows on screen, which are rebuilt by
 * ViewActivityBasedOnListString.
 */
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
#include "engine/ui/ScreenParts.h"
#include "game/core/PlayerData.h"
#include "game/journal/ActivityData.h"
#include "game/journal/StarAmountText.h"
#include "game/minigames/MiniGameMode.h"

namespace kt {
namespace {

// A label that was not found is skipped, so the other totals are still filled in.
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
  const ScreenParts parts(Owner(), "ActivityLog");
  auto rowKind = [&](Ref<GameObject>& field, const std::string& name) {
    parts.Fill(field, std::string(kTemplates) + "/" + name);
    GameObject* original = field.Get();
    // A template that was not found gives an empty ObjectTemplate and height 0, so the rest of the
    // setup goes on.
    return ActivityRowWindow::RowKind{original ? ObjectTemplate::CopyOf(*original) : ObjectTemplate(),
                                      original ? original->Transform().Size().y : 0};
  };
  // The values are positional: activity, joy, community, financial, the same order for both
  // languages.
  english_ = {rowKind(activityTextElement, "ActivityRow"), rowKind(joyStarsLoadedTextElement, "JoyRow"),
              rowKind(commStarsLoadedTextElement, "CommunityRow"),
              rowKind(finStarsLoadedTextElement, "FinancialRow")};
  arabic_ = {rowKind(activityTextElement_Arabic, "ActivityRow_Arabic"),
             rowKind(joyStarsLoadedTextElement_Arabic, "JoyRow_Arabic"),
             rowKind(commStarsLoadedTextElement_Arabic, "CommunityRow_Arabic"),
             rowKind(finStarsLoadedTextElement_Arabic, "FinancialRow_Arabic")};

  // The order matters: the tab handlers, Open and ExitPanel address the pages by these indexes.
  panels = {parts.Find<GameObject>(kActivityPage), parts.Find<GameObject>(kTotalsPage)};
  parts.Fill(activityLogContent, std::string(kActivityPage) + "/" + kContent);
  parts.Fill(emptyLine, std::string(kActivityPage) + "/" + kEmptyLine, true);
  // Each name becomes a path under the totals page: "Days" gives
  // Panel/Book/PageFrame/TotalsPage/Days/Value.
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
  for (const auto& [label, line] : totals)
    parts.Fill(*label, std::string(kTotalsPage) + "/" + line + "/Value");
}

void ActivityLog::WireTabs() {
  const ScreenParts parts(Owner(), "ActivityLog");
  auto* totals = parts.Find<ActivityTabButton>(kTotalsTab);
  auto* activities = parts.Find<ActivityTabButton>(kActivitiesTab);
  // The tabs are wired only as a pair, since each needs the other's button and picture. The close
  // button below is wired either way.
  if (totals && activities) {
    activityTabButtons = {totals, activities};
    GameObject& totalsObject = totals->Owner();
    GameObject& activitiesObject = activities->Owner();
    totals->otherBtn = activitiesObject.GetComponent<Button>();
    activities->otherBtn = totalsObject.GetComponent<Button>();
    Image* totalsImage = totalsObject.GetComponent<Image>();
    Image* activitiesImage = activitiesObject.GetComponent<Image>();
    // The handler dereferences the other tab's Image, so it is registered only when there is one.
    if (activitiesImage) {
      clicks_.push_back(parts.OnClick(&totalsObject, kTotalsTab, [this, totals, activitiesImage] {
        totals->SetImage(*activitiesImage);
        totals->ResetSiblings();
        // Page indexes run opposite to tab indexes: the totals tab is tab 0 but opens page 1, and
        // the activities tab is tab 1 but opens page 0.
        ShowStats(1);
      }));
    }
    if (totalsImage) {
      clicks_.push_back(parts.OnClick(&activitiesObject, kActivitiesTab, [this, activities, totalsImage] {
        activities->SetImage(*totalsImage);
        activities->ResetSiblings();
        // Only switches the page; the rows stay as the last ViewActivityBasedOnListString built
        // them.
        ShowActivity(0);
      }));
    }
  }
  clicks_.push_back(parts.OnClick(kClose, [this] { Close(); }));
}

void ActivityLog::OnInstanceDestroyed() {
  // The wait set by Changed may not get to run once this object goes, so a pending save is made
  // here.
  if (savePending_) activityData.SaveData();
  savePending_ = false;
}

// Several lines share one save: a purchase writes two star entries, an English line and an Arabic
// line, which makes four calls here but one scheduled save.
void ActivityLog::Changed() {
  if (savePending_) return;
  savePending_ = true;
  GetScene()->System<Scheduler>().After(Owner(), 0, [this] {
    // Cleared when the wait runs, so that the next line written schedules a save of its own.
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
  // The amount is stored as text, and ActivityRowWindow reads it back with StarAmountText::Parse.
  // Format must keep producing what Parse accepts, or the row is left out.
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

// Appends three zero entries to each language on every call; nothing here checks whether they are
// already there.
void ActivityLog::ViewDataForFirstTime() {
  ViewJoyStarActivity(false, 0);
  ViewCommStarActivity(false, 0);
  ViewFinStarActivity(false, 0);
}

// May return null, which it logs, so callers must check the result.
ActivityRowWindow* ActivityLog::Window() const {
  GameObject* content = activityLogContent.Get();
  ActivityRowWindow* window = content ? content->GetComponent<ActivityRowWindow>() : nullptr;
  if (!window) Log::Warning("the journal has no row list to show its entries in");
  return window;
}

// The window keeps a pointer to the list it is given, so it must get the data's own vector and not
// a temporary copy.
void ActivityLog::ViewActivityBasedOnListString() {
  ActivityRowWindow* window = Window();
  if (!window) return;
  if (playerData_.isArabic) {
    window->Show(activityData.ActivityListData_Arabic(), arabic_);
  } else {
    window->Show(activityData.ActivityListData(), english_);
  }
  if (GameObject* empty = emptyLine.Get()) empty->SetActive(window->RowCount() == 0);
}

void ActivityLog::ShowPageOnly(int index) {
  // An unknown index leaves the current page showing instead of hiding both.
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

// Leaves the mode alone, because opening the screen through Open has already set it in
// ShowActivity. The figures are those the player record holds at this moment.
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
  // The list is empty when WireTabs did not find both tabs.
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
  // Leaves the list page active, so the screen next appears on page 0.
  for (size_t i = 0; i < panels.size() && i < 2; ++i) {
    if (GameObject* page = panels[i].Get()) page->SetActive(i == 0);
  }
  // A mode set by something else while the journal was up is kept. If the mode is Panels but Open
  // was not called, modeBefore_ may date from an earlier opening, so Empty is used instead.
  if (MiniGameMode::Get(*this) == MiniGameType::Panels)
    MiniGameMode::Set(*this, open_ ? modeBefore_ : MiniGameType::Empty);
  open_ = false;
}

void ActivityLog::Open() {
  // Must come before ShowActivity sets Panels. A second Open while the screen is up skips it, or
  // Panels would be remembered as the mode to return to.
  if (!open_) modeBefore_ = MiniGameMode::Get(*this);
  open_ = true;
  Owner().SetActive(true);
  ShowActivity(0);
  ViewActivityBasedOnListString();
}

void ActivityLog::Close() {
  ExitPanel();
  Owner().SetActive(false);
}

}  // namespace kt
