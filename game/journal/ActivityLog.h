#pragma once
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/Label.h"
#include "game/core/StoryEventType.h"
#include "game/journal/ActivityRowWindow.h"
#include "game/journal/ActivityTabButton.h"
#include "game/minigames/MiniGameType.h"

namespace kt {

class ActivityData;
class GameObject;
class PlayerData;

// The journal's writer and its screen. Every Part that reports an action writes its English and
// its Arabic line here (two calls, English first) and its stars (one call for both languages);
// the screen lists the entries of the language in force, oldest first, and a page of totals.
//
// Lines written during a frame are saved together once the frame's waits run, and whatever is
// left unsaved when the scene ends is saved then.
//
// Its parts are found under its object when it is created (see journal.json):
//   Templates/ActivityRow, JoyRow, CommunityRow, FinancialRow and the same ending in _Arabic
//   Panel/Close                               a button: ExitPanel, then the screen hides
//   Panel/Book/TotalsTab, Panel/Book/ActivitiesTab   ActivityTabButtons on either side of
//   Panel/Book/PageFrame                      the frame that holds the two pages:
//     ActivityPage/Content                    the list (an ActivityRowWindow)
//     ActivityPage/EmptyLine                  optional: what the list will hold, shown while empty
//     TotalsPage/<Line>/Value                 the totals, Line one of Days, Coins, DonatedCoins,
//                                             MarketCoins, SavedCoins, JoyStars, CommunityStars,
//                                             FinancialStars
class ActivityLog : public SingleInstance<ActivityLog> {
 public:
  static constexpr const char* kTemplates = "Templates";
  static constexpr const char* kClose = "Panel/Close";
  static constexpr const char* kTotalsTab = "Panel/Book/TotalsTab";
  static constexpr const char* kActivitiesTab = "Panel/Book/ActivitiesTab";
  static constexpr const char* kActivityPage = "Panel/Book/PageFrame/ActivityPage";
  static constexpr const char* kTotalsPage = "Panel/Book/PageFrame/TotalsPage";
  static constexpr const char* kContent = "Content";
  static constexpr const char* kEmptyLine = "EmptyLine";

  // Both outlive the scene.
  ActivityLog(ActivityData& activityData, const PlayerData& playerData)
      : activityData(activityData), playerData_(playerData) {}

  ActivityData& activityData;

  // The row templates, live objects copied for each row: an activity row shows its text in its
  // first child, a star row its amount in its second. Their heights are the rows' heights.
  Ref<GameObject> activityTextElement;
  Ref<GameObject> joyStarsLoadedTextElement;
  Ref<GameObject> commStarsLoadedTextElement;
  Ref<GameObject> finStarsLoadedTextElement;
  Ref<GameObject> activityTextElement_Arabic;
  Ref<GameObject> joyStarsLoadedTextElement_Arabic;
  Ref<GameObject> commStarsLoadedTextElement_Arabic;
  Ref<GameObject> finStarsLoadedTextElement_Arabic;

  // Carries an ActivityRowWindow, which makes and scrolls the rows.
  Ref<GameObject> activityLogContent;
  // Shown instead of the list while it has nothing to show.
  Ref<GameObject> emptyLine;

  Ref<Label> totalDays_Text;
  Ref<Label> totalCoins_Text;
  Ref<Label> totalDonatedCoins_Text;
  Ref<Label> totalMarketCoins_Text;
  Ref<Label> totalSavedCoins_Text;
  Ref<Label> joyStars_Text;
  Ref<Label> commStars_Text;
  Ref<Label> finStars_Text;

  // Page 0 lists the activities, page 1 the totals.
  std::vector<Ref<GameObject>> panels;
  // The reset leaves tab 0 pressable and tab 1 not, so tab 0 is the totals tab and tab 1 the
  // activities tab, whose page the reset shows.
  std::vector<Ref<ActivityTabButton>> activityTabButtons;

  // The totals page asks the backend manager for fresh statistics (its GetStats listens here);
  // it does not wait for them.
  Event<> OnStatsRequested;

  // Writing.
  void AddActivity(const std::string& act);
  // The event type is not kept.
  void AddActivity(const std::string& act, StoryEventType storyEventType);
  void AddActivity_Arabic(const std::string& act);
  // The flag is not used; the amounts go into both languages.
  void ViewJoyStarActivity(bool directGetFromPlayerData, float amount);
  void ViewCommStarActivity(bool directGetFromPlayerData, float amount);
  void ViewFinStarActivity(bool directGetFromPlayerData, float amount);
  void ViewDataForFirstTime();

  // The screen. While a page is shown the journal stands in front of the town (the mode is
  // Panels) until ExitPanel gives back the mode it found when it opened (a game behind it keeps
  // its own; one set while it was up stays); the day clock is held by the screen's
  // ControlDayTime.
  void ViewActivityBasedOnListString();
  void ShowActivity(int index);
  void ShowStats(int index);
  void ExitPanel();
  // What the journal button and the close button do: the screen with its list page, and back.
  void Open();
  void Close();

 protected:
  void OnInstanceCreated() override;
  void OnInstanceDestroyed() override;

 private:
  void FindParts();
  void WireTabs();
  ActivityRowWindow* Window() const;
  void ShowPageOnly(int index);
  void ResetTabs();
  void Changed();

  const PlayerData& playerData_;
  bool savePending_ = false;
  ActivityRowWindow::RowKinds english_;
  ActivityRowWindow::RowKinds arabic_;
  std::vector<Subscription> clicks_;
  bool open_ = false;
  MiniGameType modeBefore_ = MiniGameType::Empty;
};

}  // namespace kt
