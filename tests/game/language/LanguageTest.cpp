/*
 * Checks how a language change travels: from the player record through the LanguageController into
 * the story flowchart's blocks, and from there to the parts of a screen that listen. The flowchart
 * blocks and the test's own listeners write into one shared trace, so a single comparison covers
 * both what ran and in which order. Most listeners are built inactive and switched on later,
 * because activation is when they subscribe or read the record. The row tests add a scroll view
 * and step the scene, since positions settle only when a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flowchart/Flowchart.h"
#include "engine/scene/Scene.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/core/PlayerData.h"
#include "game/language/ChangeAligmentPerLan.h"
#include "game/language/ChangeStoryAligmentPerLang.h"
#include "game/language/GamesLanguage.h"
#include "game/language/LanguageChanger.h"
#include "game/language/LanguageController.h"
#include "game/language/MirrorForArabic.h"
#include "tests/support/LogCapture.h"

namespace kt {
namespace {

// Each block sets the story's language and then writes its own name into the trace, which shows
// that the block ran and not merely that the language came out right.
constexpr const char* kLanguageBlocks =
    "block SetEnglish\n  call SetLanguage(\"en\")\n  call Trace(\"SetEnglish\")\nend\n"
    "block SetArabicBoy\n  call SetLanguage(\"ar\")\n  call Trace(\"SetArabicBoy\")\nend\n"
    "block SetArabicGirl\n  call SetLanguage(\"ar-girl\")\n  call Trace(\"SetArabicGirl\")\nend\n";

// A story flowchart whose language blocks write themselves into the trace, the language
// controller, and listeners that write the events into the same trace.
class Language : public ::testing::Test {
 protected:
  Language() {
    flowchart = &scene.Root().AddChild("Story").AddComponent<Flowchart>();
    // Registered before Load, so the operation is there when the blocks that call it are read.
    flowchart->Operations().Register("Trace", [this](std::string block) { trace.push_back(block); });
    // EXPECT and not ASSERT: a fatal assertion returns from the function, which gtest does not
    // allow in a constructor.
    EXPECT_TRUE(flowchart->Load({{"language.story", kLanguageBlocks}}));
  }
  // The controller applies the stored language when the scene starts, and that runs a block. The
  // trace is cleared afterwards, so a test sees only what it causes itself.
  void Start() {
    controller = &scene.Root().AddChild("Language").AddComponent<LanguageController>(record);
    scene.Start();
    english = controller->OnChangeToEnglish.Subscribe([this] { trace.push_back("OnChangeToEnglish"); });
    arabic = controller->OnChangeToArabic.Subscribe([this] { trace.push_back("OnChangeToArabic"); });
    trace.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(Scene::kFixedStep);
  }
  // Two versions of an element under one parent, both shown.
  GameObject& Element(const std::string& name) {
    // Both versions start out shown, so a hidden one proves that a listener has acted.
    GameObject& element = scene.Root().AddChild(name);
    element.AddChild("English");
    element.AddChild("Arabic");
    return element;
  }
  // Reads the version's own flag, so the result does not depend on whether the parents are active.
  static bool Shown(GameObject& element, const char* version) { return element.Find(version)->ActiveSelf(); }

  test::LogCapture log;
  // Declared before the scene and so destroyed after it, since the components in the scene are
  // given a reference to it.
  PlayerData record;
  Scene scene;
  Flowchart* flowchart = nullptr;
  LanguageController* controller = nullptr;
  std::vector<std::string> trace;
  Subscription english, arabic;
};

// The gender matters only in Arabic: both English cases run SetEnglish. The block comes before the
// event, so a listener already finds the story in the new language.
TEST_F(Language, ApplyingRunsTheLanguageBlockForTheRecordThenNotifies) {
  struct Case {
    bool isArabic;
    GenderType gender;
    const char* block;
    const char* event;
    Flowchart::Language language;
  };
  const Case cases[] = {
      {false, GenderType::Boy, "SetEnglish", "OnChangeToEnglish", Flowchart::Language::English},
      {false, GenderType::Girl, "SetEnglish", "OnChangeToEnglish", Flowchart::Language::English},
      {true, GenderType::Boy, "SetArabicBoy", "OnChangeToArabic", Flowchart::Language::ArabicBoy},
      {true, GenderType::Girl, "SetArabicGirl", "OnChangeToArabic", Flowchart::Language::ArabicGirl},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.block);
    // Written straight to the record, past the controller. ApplyChange has to take the language
    // from there and bring IsArabic into line.
    record.isArabic = c.isArabic;
    record.SetGenderType(c.gender);
    trace.clear();
    controller->ApplyChange();
    EXPECT_EQ(trace, (std::vector<std::string>{c.block, c.event}));
    EXPECT_EQ(controller->IsArabic(), c.isArabic);
    EXPECT_EQ(flowchart->CurrentLanguage(), c.language);
  }
}

TEST_F(Language, TheControllerAppliesTheStoredLanguageWhenItStarts) {
  record.isArabic = true;
  record.SetGenderType(GenderType::Girl);
  // Built by hand and not through Start, which would clear the trace this test is about.
  controller = &scene.Root().AddChild("Language").AddComponent<LanguageController>(record);
  // Adding the component is not enough; the record is not read until the scene starts.
  EXPECT_FALSE(controller->IsArabic());
  scene.Start();
  EXPECT_TRUE(controller->IsArabic());
  EXPECT_EQ(trace, (std::vector<std::string>{"SetArabicGirl"}));
  EXPECT_EQ(LanguageController::Instance, controller);
}

// ChangeToArabic runs the story block but sends no event. ApplyChange runs the block again and
// then notifies, which is why SetArabicGirl stands in the trace twice before OnChangeToArabic.
TEST_F(Language, ASwitchSetsBothFlagsAndTheStoryButNotifiesOnlyWhenApplied) {
  Start();
  record.SetGenderType(GenderType::Girl);
  controller->ChangeToArabic();
  EXPECT_TRUE(record.isArabic);
  EXPECT_TRUE(controller->IsArabic());
  EXPECT_EQ(trace, (std::vector<std::string>{"SetArabicGirl"}));
  controller->ApplyChange();
  EXPECT_EQ(trace, (std::vector<std::string>{"SetArabicGirl", "SetArabicGirl", "OnChangeToArabic"}));

  trace.clear();
  controller->ChangeToEnglish();
  EXPECT_FALSE(record.isArabic);
  EXPECT_FALSE(controller->IsArabic());
  EXPECT_EQ(trace, (std::vector<std::string>{"SetEnglish"}));
}

// Uses a scene of its own, as the Language fixture would put a flowchart into it. With no story to
// tell, the flags and the event still have to work.
TEST(LanguageWithoutStory, SwitchesAndNotifiesWithoutAFlowchart) {
  PlayerData record;
  Scene scene;
  auto& controller = scene.Root().AddChild("Language").AddComponent<LanguageController>(record);
  scene.Start();
  std::vector<std::string> heard;
  auto subscription = controller.OnChangeToArabic.Subscribe([&] { heard.push_back("OnChangeToArabic"); });
  controller.ChangeToArabic();
  controller.ApplyChange();
  EXPECT_EQ(heard, (std::vector<std::string>{"OnChangeToArabic"}));
  EXPECT_TRUE(controller.IsArabic());
}

TEST_F(Language, ASecondControllerGivesWay) {
  Start();
  GameObject& second = scene.Root().AddChild("Language2");
  second.AddComponent<LanguageController>(record);
  // The second object is gone after this step, so the reference to it must not be used any more.
  // The search by name shows that the whole object went and not just its component.
  Frames(1);
  EXPECT_EQ(LanguageController::Instance, controller);
  EXPECT_EQ(scene.Find("Language2"), nullptr);
}

TEST_F(Language, AChangerFollowsNotificationsOnlyWhileActive) {
  Start();
  GameObject& element = Element("Title");
  GameObject& holder = scene.Root().AddChild("Holder");
  // Inactive before the component is added, so the texts and the controller are set by the time
  // the changer first becomes active.
  holder.SetActive(false);
  auto& changer = holder.AddComponent<LanguageChanger>();
  changer.englishText = element.Find("English");
  changer.arabicText = element.Find("Arabic");
  changer.languageController = controller;

  record.isArabic = true;
  controller->ApplyChange();  // nobody listens yet
  EXPECT_TRUE(Shown(element, "English"));
  EXPECT_TRUE(Shown(element, "Arabic"));

  // Activation starts the listening and changes nothing itself: the record says Arabic, yet both
  // versions stay shown until the next ApplyChange.
  holder.SetActive(true);  // no catching up on activation
  EXPECT_TRUE(Shown(element, "English"));
  controller->ApplyChange();
  EXPECT_FALSE(Shown(element, "English"));
  EXPECT_TRUE(Shown(element, "Arabic"));
  record.isArabic = false;
  controller->ApplyChange();
  EXPECT_TRUE(Shown(element, "English"));
  EXPECT_FALSE(Shown(element, "Arabic"));

  holder.SetActive(false);
  record.isArabic = true;
  controller->ApplyChange();
  // The record is Arabic again, but the element keeps its last state because the hidden changer
  // did not hear the change.
  EXPECT_TRUE(Shown(element, "English"));
}

// Becoming active makes GamesLanguage apply the language through the controller. That is why the
// trace holds a block and an event, and why the title changes too although it is not in this
// screen's lists.
TEST_F(Language, AScreenThatOpensAppliesTheLanguageToEveryListener) {
  Start();
  GameObject& title = Element("Title");
  GameObject& changerObject = scene.Root().AddChild("Changer");
  changerObject.SetActive(false);
  auto& changer = changerObject.AddComponent<LanguageChanger>();
  changer.englishText = title.Find("English");
  changer.arabicText = title.Find("Arabic");
  changer.languageController = controller;
  changerObject.SetActive(true);

  GameObject& screen = scene.Root().AddChild("Screen");
  screen.SetActive(false);
  GameObject& caption = Element("Caption");
  GameObject& gone = scene.Root().AddChild("Gone");
  auto& games = screen.AddComponent<GamesLanguage>();
  // The lists hold an empty entry and an object that is destroyed before the screen opens, and
  // they differ in length. Such entries are passed over and the rest still switch.
  games.englishTexts = {caption.Find("English"), nullptr, gone};
  games.arabicTexts = {nullptr, caption.Find("Arabic")};
  gone.Destroy();
  // Lets the destruction take effect before the screen walks its lists.
  Frames(1);

  record.isArabic = true;
  record.SetGenderType(GenderType::Boy);
  trace.clear();
  screen.SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"SetArabicBoy", "OnChangeToArabic"}));
  EXPECT_FALSE(Shown(caption, "English"));
  EXPECT_TRUE(Shown(caption, "Arabic"));
  EXPECT_FALSE(Shown(title, "English"));  // the other listener heard it too
  EXPECT_TRUE(Shown(title, "Arabic"));

  screen.SetActive(false);
  record.isArabic = false;
  controller->ApplyChange();
  EXPECT_TRUE(Shown(title, "English"));
  EXPECT_TRUE(Shown(caption, "Arabic"));  // a hidden screen no longer follows
}

// Each screen applies the language again when it opens, so the block and the event come twice.
// Applying is not a toggle: the second round leaves the first screen's element in Arabic.
TEST_F(Language, TwoScreensOpeningOneAfterTheOtherAgree) {
  Start();
  GameObject& first = Element("First");
  GameObject& second = Element("Second");
  GameObject* screens[] = {&scene.Root().AddChild("ScreenA"), &scene.Root().AddChild("ScreenB")};
  GameObject* elements[] = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    screens[i]->SetActive(false);
    auto& games = screens[i]->AddComponent<GamesLanguage>();
    games.englishTexts = {elements[i]->Find("English")};
    games.arabicTexts = {elements[i]->Find("Arabic")};
  }
  record.isArabic = true;
  trace.clear();
  screens[0]->SetActive(true);
  screens[1]->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"SetArabicBoy", "OnChangeToArabic", "SetArabicBoy",
                                             "OnChangeToArabic"}));
  for (GameObject* element : elements) {
    EXPECT_FALSE(Shown(*element, "English"));
    EXPECT_TRUE(Shown(*element, "Arabic"));
  }
}

// A row of three in a scroll view narrower than the row.
class Alignment : public Language {
 protected:
  // The row is 1200 wide, three children of 400, in a view of 400, so there are 800 to scroll. It
  // is left inactive so that a test can set the record first and then activate it.
  void Build(bool withScroll) {
    Start();
    GameObject& view = scene.Root().AddChild("View");
    view.Transform().Place({0, 0}, {0, 0}, {400, 100});
    auto& scroll = view.AddComponent<ScrollView>();
    row = &view.AddChild("Row");
    row->Transform().Place({0, 0}, {0, 0}, {1200, 100});
    for (const char* name : {"A", "B", "C"}) row->AddChild(name).Transform().sizeDelta = {400, 100};
    group = &row->AddComponent<HorizontalLayoutGroup>();
    scroll.content = row;
    // The local reference hides the member of the same name, hence the explicit this.
    this->scroll = &scroll;
    auto& align = row->AddComponent<ChangeAligmentPerLan>(record);
    // Without this link the alignment component reverses the row but has no scroll view to move.
    if (withScroll) align.scrollRect = scroll;
    row->SetActive(false);
  }
  float X(const char* child) const { return row->Find(child)->Transform().WorldPosition().x; }

  GameObject* row = nullptr;
  HorizontalLayoutGroup* group = nullptr;
  ScrollView* scroll = nullptr;
};

TEST_F(Alignment, ArabicReversesTheRowAtOnce) {
  Build(false);
  // Arabic comes a second time after English, so a flip that worked once or was never undone would
  // show.
  for (const bool arabic : {true, false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    record.isArabic = arabic;
    row->SetActive(true);
    // The flag is set on activation itself, while the children move only in the step that follows.
    EXPECT_EQ(group->reverseArrangement, arabic);
    Frames(1);
    EXPECT_EQ(X("A") < X("C"), !arabic);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);  // no scroll view to move
    row->SetActive(false);
  }
}

// A row shorter than its box starts at the box's right in Arabic, wherever it starts in English.
TEST_F(Alignment, ArabicStartsAShortRowFromTheFacingSide) {
  // The children take 600 of the 1200. At the left in English they fill 0 to 600 with A centred at
  // 100; in Arabic they fill 600 to 1200 with A last, at 1100. Right-aligned, A goes from 700 to
  // 500. Centred, they fill 300 to 900 either way and A goes from 400 to 800.
  Build(false);
  for (const char* name : {"A", "B", "C"}) row->Find(name)->Transform().sizeDelta = {200, 100};
  const struct {
    ChildAlignment english;
    float englishA, arabicA;  // where A's pivot lands, the row being 1200 wide
  } cases[] = {{ChildAlignment::MiddleLeft, 100, 1100},
               {ChildAlignment::UpperRight, 700, 500},
               {ChildAlignment::LowerCenter, 400, 800}};
  for (const auto& c : cases) {
    group->childAlignment = c.english;
    // The second English round shows that the alignment chosen for English is put back and not
    // mirrored a second time.
    for (const bool arabic : {false, true, false}) {
      record.isArabic = arabic;
      row->SetActive(true);
      Frames(1);
      EXPECT_FLOAT_EQ(X("A"), arabic ? c.arabicA : c.englishA)
          << static_cast<int>(c.english) << " " << arabic;
      row->SetActive(false);
    }
  }
}

TEST_F(Alignment, ASwitchWhileTheRowIsUpLaysItOutAgain) {
  Build(false);
  record.isArabic = false;
  row->SetActive(true);
  Frames(1);
  ASSERT_LT(X("A"), X("C"));
  controller->ChangeToArabic();
  controller->ApplyChange();
  Frames(1);
  EXPECT_GT(X("A"), X("C"));
  row->SetActive(false);
  controller->ChangeToEnglish();
  controller->ApplyChange();
  // Set straight on the record after English was applied, with no notification, so the row can
  // learn of it only by reading the record when it is shown.
  record.isArabic = true;  // what the row finds when it shows again
  row->SetActive(true);
  Frames(1);
  EXPECT_GT(X("A"), X("C")) << "a hidden row does not follow, and takes the record's language when shown";
}

// Arabic reads from the right: what sits at the left in English sits as far from the right, a
// fill grows from the other side and a dial turns the other way; English puts it all back.
TEST_F(Language, MirroredPartsFollowTheLanguageAndComeBackWhole) {
  Start();
  GameObject& panel = scene.Root().AddChild("Panel");
  panel.Transform().Place({0, 0}, {100, 0}, {800, 400});
  GameObject& counter = panel.AddChild("Counter");
  counter.Transform().anchorMin = {0, 0.2f};
  counter.Transform().anchorMax = {0.25f, 0.3f};
  // The pivot is off centre, the anchors are stretched and there is an offset, so a mirror that
  // missed one of the three would put the box in the wrong place.
  counter.Transform().pivot = {0.1f, 0.5f};
  counter.Transform().anchoredPosition = {30, 12};
  auto& star = counter.AddComponent<Image>();
  star.fillMethod = FillMethod::Horizontal;
  star.fillOrigin = 0;
  star.fillAmount = 0.5f;
  auto& mirror = counter.AddComponent<MirrorForArabic>(record);
  GameObject& dial = panel.AddChild("Dial");
  auto& ring = dial.AddComponent<Image>();
  ring.fillMethod = FillMethod::Radial360;
  ring.fillClockwise = true;
  dial.AddComponent<MirrorForArabic>(record);
  // The labels are added after the mirror components, and the text alignment has to follow all the
  // same.
  auto& caption = counter.AddComponent<Label>("12");
  auto& title = dial.AddComponent<Label>("Day");
  title.SetAlign(TextAlign::Center);
  Frames(1);
  const Rect english = counter.Transform().WorldBounds();

  controller->ChangeToArabic();
  controller->ApplyChange();
  EXPECT_TRUE(mirror.Mirrored());
  const Rect arabic = counter.Transform().WorldBounds();
  // The panel spans 100 to 900. A counter from 130 to 330 in English, for example, has to start at
  // 100 + 800 - 230 = 670 in Arabic and end at 870, again 30 from the edge.
  EXPECT_NEAR(arabic.x - 100, 800 - (english.Right() - 100), 1e-3)
      << "as far from the right as it was from the left";
  EXPECT_NEAR(arabic.y, english.y, 1e-3);
  EXPECT_NEAR(arabic.w, english.w, 1e-3);
  EXPECT_EQ(star.fillOrigin, 1) << "the half star fills from the right, toward the full ones";
  EXPECT_FALSE(ring.fillClockwise);
  EXPECT_EQ(caption.Align(), TextAlign::Right) << "the text keeps to the side it kept in English, mirrored";
  // Centred text has no side to change, so it stays as it is.
  EXPECT_EQ(title.Align(), TextAlign::Center);
  // Mirroring again from the mirrored state would bring back the English place, so the mirror has
  // to know that it is already turned.
  controller->ApplyChange();  // the same language again changes nothing
  EXPECT_NEAR(counter.Transform().WorldBounds().x, arabic.x, 1e-3);

  controller->ChangeToEnglish();
  controller->ApplyChange();
  const Rect back = counter.Transform().WorldBounds();
  EXPECT_NEAR(back.x, english.x, 1e-3);
  // The pivot is compared too, because the bounds alone could match with the anchors and the pivot
  // changed together.
  EXPECT_FLOAT_EQ(counter.Transform().pivot.x, 0.1f);
  EXPECT_EQ(star.fillOrigin, 0);
  EXPECT_TRUE(ring.fillClockwise);
  EXPECT_EQ(caption.Align(), TextAlign::Left);

  // Hidden, it misses a switch, and catches up when shown.
  counter.SetActive(false);
  controller->ChangeToArabic();
  controller->ApplyChange();
  EXPECT_FALSE(mirror.Mirrored());
  // Takes effect on activation without a frame, unlike LanguageChanger, which waits for the next
  // notification.
  counter.SetActive(true);
  EXPECT_TRUE(mirror.Mirrored());
}

// The reversal is immediate, but the scroll waits until more than one step of 1/60 s has passed,
// by which time the row has been laid out. Position 1 is the right end, where an Arabic row
// begins.
TEST_F(Alignment, TheScrollFollowsAfterTheLayoutNotAtOnce) {
  Build(true);
  record.isArabic = true;
  row->SetActive(true);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
  Frames(1);  // 1/60 s: not yet
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 1);

  record.isArabic = false;
  row->SetActive(false);
  // Off and on again, because the component reads the record when it becomes active.
  row->SetActive(true);
  Frames(2);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
}

// The first activation leaves a scroll to 1 waiting. Hiding the row and showing it in English has
// to drop that one, or the view would still jump to the Arabic end.
TEST_F(Alignment, AnotherActivationReplacesTheWaitingScroll) {
  Build(true);
  record.isArabic = true;
  row->SetActive(true);
  record.isArabic = false;
  row->SetActive(false);
  row->SetActive(true);
  // Well beyond the two steps the wait takes, so a leftover scroll would have happened by now.
  Frames(10);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
  EXPECT_FALSE(group->reverseArrangement);
}

TEST_F(Language, AStoryLabelTakesTheDirectionFontAndCornerOfTheLanguage) {
  Start();
  GameObject& box = scene.Root().AddChild("Say");
  box.SetActive(false);
  Label& label = box.AddComponent<Label>("مرحبا");
  auto& align = box.AddComponent<ChangeStoryAligmentPerLang>(record);
  // Set before the first activation. It serves Arabic only; in English the label goes back to
  // "sans".
  align.arabicFontAsset = "naskh";
  struct Case {
    bool arabic;
    TextAlign align;
    const char* font;
  };
  for (const Case& c : {Case{true, TextAlign::Right, "naskh"}, Case{false, TextAlign::Left, "sans"},
                        Case{true, TextAlign::Right, "naskh"}}) {
    record.isArabic = c.arabic;
    // Read before each activation, since the check is that showing the box raises the number, also
    // when the language returns to one used before.
    const auto revision = label.Revision();
    box.SetActive(true);
    EXPECT_EQ(label.Align(), c.align);
    EXPECT_EQ(label.VAlign(), TextVAlign::Top);
    EXPECT_EQ(label.RightToLeft(), c.arabic);
    EXPECT_EQ(label.Font(), c.font);
    EXPECT_GT(label.Revision(), revision);  // laid out again
    box.SetActive(false);
  }
}

}  // namespace
}  // namespace kt
