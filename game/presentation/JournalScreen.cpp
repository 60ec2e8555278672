/*
 * Builds the journal screen in code from a JournalLayout and hands its working parts to an
 * ActivityLog. Small helpers place objects and labels; Build uses them to assemble a hidden root,
 * the panel, two tabs and two pages, then gives the log its value labels, row templates and pages.
 * Fixed texts exist in both languages at once and are registered with GamesLanguage, while list
 * rows have a separate template for each language. Clicks on the tabs and the close button go to
 * the log through subscriptions kept by the screen.
 */
#include "game/presentation/JournalScreen.h"

#include <string>
#include <utility>

#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "game/presentation/ActivityLog.h"
#include "game/presentation/ActivityRowWindow.h"
#include "game/presentation/ActivityTabButton.h"
#include "game/presentation/ChangeAligmentPerLan.h"
#include "game/presentation/GamesLanguage.h"
#include "game/presentation/JournalLayout.h"
#include "game/presentation/SFXControl.h"

namespace kt {
namespace {

using Box = JournalLayout::Box;

constexpr float kTextInset = 32;
constexpr float kLineSpacing = 20;

// Both anchors sit at the parent's origin and the pivot at the object's centre, so a box with x
// 100, y 50, w 40 and h 20 covers 80 to 120 across and 40 to 60 down.
GameObject& Place(GameObject& parent, std::string name, const Box& box) {
  GameObject& object = parent.AddChild(std::move(name));
  RectTransform& t = object.Transform();
  t.anchorMin = t.anchorMax = {0, 0};
  t.pivot = {0.5f, 0.5f};
  t.anchoredPosition = {box.x, box.y};
  t.sizeDelta = {box.w, box.h};
  return object;
}

GameObject& Fill(GameObject& parent, std::string name) {
  GameObject& object = parent.AddChild(std::move(name));
  object.Transform().Stretch();
  return object;
}

// A fixed-size part of a row, measured from the row's start edge: the left one in English, the
// right one in Arabic.
GameObject& PlaceFromStart(GameObject& row, std::string name, float from, Vec2 size, bool arabic) {
  GameObject& object = row.AddChild(std::move(name));
  RectTransform& t = object.Transform();
  // Anchor and pivot share the start edge, so the offset is the gap to that edge: a start of 32
  // becomes -32 from the right in Arabic.
  t.anchorMin = t.anchorMax = t.pivot = {arabic ? 1.0f : 0.0f, 0.5f};
  t.anchoredPosition = {arabic ? -from : from, 0};
  t.sizeDelta = size;
  return object;
}

// The rest of a row from a start offset to an inset from its end.
GameObject& FillFromStart(GameObject& row, std::string name, float from, float endInset, bool arabic) {
  GameObject& object = Fill(row, std::move(name));
  RectTransform& t = object.Transform();
  // On a stretched object sizeDelta is added to the parent's size, so negative values shrink it:
  // here by both insets across, and by 8 in height.
  t.sizeDelta = {-(from + endInset), -8};
  // Shifts the centre by half the difference of the insets. In a row 800 wide with a start of 200
  // and an end inset of 32, the width is 568 and the shift 84, so the part spans 200 to 768 in
  // English and 32 to 600 in Arabic.
  t.anchoredPosition = {(arabic ? endInset - from : from - endInset) / 2, 0};
  return object;
}

// Font and reading direction follow the language together. The text is left to the caller, as some
// labels get theirs only later.
Label& AddLabel(GameObject& object, float fontSize, bool arabic, TextAlign align) {
  Label& label = object.AddComponent<Label>();
  label.SetFontSize(fontSize);
  label.SetFont(arabic ? "arabic" : "sans");
  label.SetRightToLeft(arabic);
  label.SetAlign(align);
  return label;
}

// The English and the Arabic version of a text, one over the other; the language controller
// shows one of them.
void AddBilingual(GameObject& holder, const JournalLayout::Text& text, float fontSize, TextAlign align,
                  GamesLanguage& language) {
  for (const bool arabic : {false, true}) {
    GameObject& version = Fill(holder, arabic ? "Arabic" : "English");
    AddLabel(version, fontSize, arabic, align).SetText(text.In(arabic));
    (arabic ? language.arabicTexts : language.englishTexts).emplace_back(version);
  }
}

ObjectTemplate ActivityRow(const JournalLayout& layout, bool arabic) {
  // The builder captures copies of the values it needs, so making rows later does not depend on
  // the layout still being alive. StarRow does the same.
  return ObjectTemplate(arabic ? "ActivityRow_Arabic" : "ActivityRow",
                        [picture = layout.activityRowPicture, fontSize = layout.rowFontSize, arabic](GameObject& row) {
                          row.AddComponent<Image>(picture);
                          GameObject& text = FillFromStart(row, "Text", kTextInset, kTextInset, arabic);
                          AddLabel(text, fontSize, arabic, arabic ? TextAlign::Right : TextAlign::Left);
                        });
}

// Icon, amount, caption: the amount is the second child, where the journal writes it.
ObjectTemplate StarRow(const JournalLayout& layout, const JournalLayout::Entry& entry, std::string name, bool arabic) {
  return ObjectTemplate(std::move(name), [picture = layout.starRowPicture, height = layout.starRowHeight,
                                          fontSize = layout.rowFontSize, entry, arabic](GameObject& row) {
    row.AddComponent<Image>(picture);
    // With a height of 88 and a font size of 38 the icon is 66 and the amount 152 wide. The amount
    // then runs from 114 to 266 and the caption starts at 282, which leaves 16 between the parts.
    const float icon = height * 0.75f, amountWidth = 4 * fontSize;
    PlaceFromStart(row, "Icon", kTextInset, {icon, icon}, arabic).AddComponent<Image>(entry.icon).raycastTarget = false;
    GameObject& amount = PlaceFromStart(row, "Amount", kTextInset + icon + 16, {amountWidth, height}, arabic);
    AddLabel(amount, fontSize, arabic, TextAlign::Center);
    GameObject& caption = FillFromStart(row, "Caption", kTextInset + icon + 32 + amountWidth, kTextInset, arabic);
    AddLabel(caption, fontSize, arabic, arabic ? TextAlign::Right : TextAlign::Left).SetText(entry.caption.In(arabic));
  });
}

// The components of one tab, owned by its object. The click handlers keep copies of this struct,
// so the tab objects must live as long as the handlers.
struct Tab {
  ActivityTabButton* tab;
  Image* image;
  Button* button;
};

Tab AddTab(GameObject& book, std::string name, const JournalLayout& layout, const JournalLayout::Caption& caption,
           bool inFront, GamesLanguage& language) {
  GameObject& object = Place(book, std::move(name), caption.box);
  Image& image = object.AddComponent<Image>(inFront ? layout.tabActivePicture : layout.tabPassivePicture);
  Button& button = object.AddComponent<Button>();
  // The front tab's page is already shown, so its button starts disabled.
  button.interactable = !inFront;
  object.AddComponent<SFXControl>(AudioEnum::all);
  auto& tab = object.AddComponent<ActivityTabButton>();
  // Each tab gets both pictures, whichever it starts with, because the tabs trade places on a
  // click.
  tab.activeSprite = layout.tabActivePicture;
  tab.passiveSprite = layout.tabPassivePicture;
  tab.Btn = button;
  AddBilingual(object, caption.text, caption.fontSize, TextAlign::Center, language);
  return {&tab, &image, &button};
}

// A total: icon, caption and value in a row that runs right to left in Arabic.
Label& AddTotalLine(GameObject& page, std::string name, const JournalLayout& layout, const JournalLayout::Entry& entry,
                    int line, const PlayerData& record, GamesLanguage& language) {
  Box box = layout.totalsFirstLine;
  box.y += static_cast<float>(line) * layout.totalsLineStep;
  GameObject& row = Place(page, std::move(name), box);
  auto& group = row.AddComponent<HorizontalLayoutGroup>();
  group.spacing = kLineSpacing;
  group.childAlignment = ChildAlignment::MiddleLeft;
  row.AddComponent<ChangeAligmentPerLan>(record);

  const float icon = box.h * 0.8f;
  GameObject& iconObject = row.AddChild("Icon");
  iconObject.Transform().sizeDelta = {icon, icon};
  iconObject.AddComponent<Image>(entry.icon).raycastTarget = false;
  // The caption takes what the icon, the value and the gaps leave: a box of 800 by 80 with a value
  // width of 220 gives 800 - 64 - 220 - 40 = 476. Two gaps are enough because only one of the two
  // captions is meant to show at a time.
  const float captionWidth = box.w - icon - layout.totalsValueWidth - 2 * kLineSpacing;
  for (const bool arabic : {false, true}) {
    GameObject& caption = row.AddChild(arabic ? "Arabic" : "English");
    caption.Transform().sizeDelta = {captionWidth, box.h};
    AddLabel(caption, layout.totalsFontSize, arabic, arabic ? TextAlign::Right : TextAlign::Left)
        .SetText(entry.caption.In(arabic));
    (arabic ? language.arabicTexts : language.englishTexts).emplace_back(caption);
  }
  GameObject& value = row.AddChild("Value");
  value.Transform().sizeDelta = {layout.totalsValueWidth, box.h};
  // One value label serves both languages, so it keeps the left-to-right setting. It is returned
  // without text for the caller to bind.
  return AddLabel(value, layout.totalsFontSize, false, TextAlign::Center);
}

}  // namespace

ActivityLog& JournalScreen::Build(GameObject& parent, const JournalLayout& layout, ActivityData& journal,
                                  const PlayerData& record) {
  GameObject& root = parent.AddChild("Journal");
  // Hidden before anything is added, so the screen does not appear while it is being put together.
  root.SetActive(false);
  root.Transform().Stretch();
  root.AddComponent<Image>(layout.backdropPicture);  // holds back taps meant for the town
  auto& screen = root.AddComponent<JournalScreen>();
  auto& log = root.AddComponent<ActivityLog>(journal, record);
  auto& language = root.AddComponent<GamesLanguage>();

  GameObject& panel = Place(root, "Panel", layout.panel);
  panel.AddComponent<Image>(layout.panelPicture);
  AddBilingual(Place(panel, "Title", layout.title.box), layout.title.text, layout.title.fontSize, TextAlign::Center,
               language);

  GameObject& close = Place(panel, "Close", layout.closeButton);
  close.AddComponent<Image>(layout.closePicture);
  auto& closeButton = close.AddComponent<Button>();
  close.AddComponent<SFXControl>(AudioEnum::exit);
  // The lambda refers to the log component itself, not to the local name. The log and the screen
  // that holds this subscription sit on the same object.
  screen.clicks_.push_back(closeButton.OnClick.Subscribe([&log] { log.Close(); }));

  // Behind the frame, the frame, in front of it: the order the tabs swap.
  GameObject& book = Fill(panel, "Book");
  const Tab totals = AddTab(book, "TotalsTab", layout, layout.totalsTab, false, language);
  GameObject& frame = Place(book, "PageFrame", layout.pageFrame);
  frame.AddComponent<Image>(layout.pageFramePicture);
  const Tab activities = AddTab(book, "ActivitiesTab", layout, layout.activitiesTab, true, language);
  // Each tab needs the other's button, so the links can be made only once both exist.
  totals.tab->otherBtn = *activities.button;
  activities.tab->otherBtn = *totals.button;
  // The tabs are captured by value because the local structs are gone by the time of a click. The
  // clicked tab is given the other's image and the sibling order is reset before the log changes
  // the page.
  screen.clicks_.push_back(activities.button->OnClick.Subscribe([&log, activities, totals] {
    activities.tab->SetImage(*totals.image);
    activities.tab->ResetSiblings();
    // The index counts in log.panels, set below: 0 is the activity page and 1 the totals page.
    // Changing that order means changing both handlers.
    log.ShowActivity(0);
  }));
  screen.clicks_.push_back(totals.button->OnClick.Subscribe([&log, activities, totals] {
    totals.tab->SetImage(*activities.image);
    totals.tab->ResetSiblings();
    log.ShowStats(1);
  }));

  GameObject& activityPage = Place(frame, "ActivityPage", layout.list);
  // Cuts off rows that scroll beyond the list's box.
  activityPage.AddComponent<RectMask>();
  GameObject& content = activityPage.AddChild("Content");
  content.AddComponent<ActivityRowWindow>().spacing = layout.rowSpacing;

  GameObject& totalsPage = Fill(frame, "TotalsPage");
  // Matches the tabs, which start with the activities in front.
  totalsPage.SetActive(false);
  struct Line {
    const char* name;
    const JournalLayout::Entry& entry;
    // Refers to the log's own field, so assigning through it in the loop below binds the label in
    // the log, even though the table is const.
    Ref<Label>& value;
  };
  const Line lines[] = {
      {"Days", layout.totalDays, log.totalDays_Text},
      {"Coins", layout.totalCoins, log.totalCoins_Text},
      {"DonatedCoins", layout.totalDonatedCoins, log.totalDonatedCoins_Text},
      {"MarketCoins", layout.totalMarketCoins, log.totalMarketCoins_Text},
      {"SavedCoins", layout.totalSavedCoins, log.totalSavedCoins_Text},
      {"JoyStars", layout.joyStars, log.joyStars_Text},
      {"CommunityStars", layout.commStars, log.commStars_Text},
      {"FinancialStars", layout.finStars, log.finStars_Text},
  };
  int index = 0;
  for (const Line& line : lines) {
    // The table's order is the order on the page, from the top down.
    line.value = AddTotalLine(totalsPage, line.name, layout, line.entry, index++, record, language);
  }

  // Each row kind has an English and an Arabic template, because a row's parts are placed from
  // opposite edges and its caption is set when it is built.
  log.activityTextElement = ActivityRow(layout, false);
  log.activityTextElement_Arabic = ActivityRow(layout, true);
  log.joyStarsLoadedTextElement = StarRow(layout, layout.joyRow, "JoyRow", false);
  log.joyStarsLoadedTextElement_Arabic = StarRow(layout, layout.joyRow, "JoyRow_Arabic", true);
  log.commStarsLoadedTextElement = StarRow(layout, layout.communityRow, "CommunityRow", false);
  log.commStarsLoadedTextElement_Arabic = StarRow(layout, layout.communityRow, "CommunityRow_Arabic", true);
  log.finStarsLoadedTextElement = StarRow(layout, layout.financialRow, "FinancialRow", false);
  log.finStarsLoadedTextElement_Arabic = StarRow(layout, layout.financialRow, "FinancialRow_Arabic", true);
  // The templates set no size on the row object itself, so the log receives the heights
  // separately. The star height must be the one its template used to size the icon.
  log.activityRowHeight = layout.activityRowHeight;
  log.starRowHeight = layout.starRowHeight;
  log.activityLogContent = content;
  log.panels = {activityPage, totalsPage};
  log.activityTabButtons = {*totals.tab, *activities.tab};
  // The log belongs to the new Journal object under the parent; the caller gets only a reference.
  return log;
}

}  // namespace kt
