/*
 * Runs the dressing screen from its shipped layout beside two figures that share its record and
 * picture lists: a walker that follows each save and a story figure that reads the record when
 * shown. A test may first read a save text into the record, then calls Build(), chooses a
 * character, opens tabs, picks pictures and saves. Results are read from the pictures active in
 * the scene, from the manager's indexes and from the record. The tests at the end check the
 * reading of the picture lists alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/character/BodyPartController.h"
#include "game/character/CharacterCustomizationManager.h"
#include "game/character/CharacterRegistration.h"
#include "game/character/CharacterSelector.h"
#include "game/character/CharactersAssets.h"
#include "game/character/StoryCharacterInitializer.h"
#include "game/core/ContentReferences.h"
#include "game/core/PlayerData.h"
#include "game/core/Registrations.h"
#include "game/language/LanguageRegistration.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TempFolder.h"

namespace kt {
namespace {

// Lists of different lengths, so that a part read from the wrong list shows.
constexpr const char* kAssets = R"({
  "maleCharacter": {"fullBodies": ["b0", "b1", "b2"], "topBodies": ["t0", "t1"], "hair": ["h0", "h1"],
                    "pants": ["p0", "p1"], "shoes": ["s0", "s1"]},
  "femaleCharacter": {"fullBodies": ["B0", "B1"], "topBodies": ["T0", "T1", "T2"],
                      "hair": ["H0", "H1", "H2", "H3"], "pants": ["P0", "P1"], "shoes": ["S0", "S1"]}})";

// The shipped dressing screen over small picture lists, a figure that follows saves and a
// story figure, all in one scene.
class Dressing : public ::testing::Test {
 protected:
  // Data goes to a temporary folder, which is declared before `platform` because its path is
  // needed here.
  Dressing() : platform(PlatformOverrides{.dataFolder = folder.Path(), .language = "en"}) {
    Platform::SetCurrent(&platform);
    record.Activate();
    // Parse() returns an error text when it fails, so false means that the lists were read.
    EXPECT_FALSE(assets.Parse(kAssets, "test", nullptr));
    Registrations registrations{loader, operations, references, record};
    RegisterCharacter(registrations, assets);
    RegisterLanguage(registrations);  // the screen reads from the right in Arabic
  }
  // Runs before the members are destroyed, so the current platform is unset while `platform` still
  // exists.
  ~Dressing() override { Platform::SetCurrent(nullptr); }
  // Kept out of the constructor so that a test can fill `record` first; the figures show the
  // stored outfit once the scene starts. It returns void because gtest's ASSERT macros can only
  // leave a void function.
  void Build() {
    screen = loader.LoadFile(test::SourcePath("content/layouts/character_customization.json"), scene.Root());
    ASSERT_NE(screen, nullptr);
    walker = &scene.Root().AddChild("Walker");
    walker->AddComponent<CharacterSelector>(assets, record);
    story = &scene.Root().AddChild("StoryFigure");
    story->AddComponent<StoryCharacterInitializer>(assets, record);
    scene.Start();
    screen->SetActive(true);
    Frames(1);
    manager = screen->GetComponent<CharacterCustomizationManager>();
    ASSERT_NE(manager, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(Scene::kFixedStep);
  }
  // The shown position of a part of a figure; -1 when none is shown.
  static int ShownAt(const GameObject& figure, GenderType gender, TypeOfTab part) {
    const GameObject* layer =
        figure.Find(std::string(gender == GenderType::Girl ? "Girl/" : "Boy/") + std::string(EnumName(part)));
    // Results below -1 are for trees that are not as expected: -2 when the figure has no layer for
    // the part, -3 when more than one of its pictures is active. Neither can pass for a real
    // position.
    if (!layer) return -2;
    int shown = -1;
    for (size_t i = 0; i < layer->ChildCount(); ++i) {
      if (layer->Child(i)->ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -3;
    }
    return shown;
  }
  int PreviewAt(GenderType gender, TypeOfTab part) const {
    return ShownAt(*screen->Find("CustomizePanel/Preview"), gender, part);
  }
  // In the order of the buttons, which the tests compare with the order of the picture list.
  std::vector<std::string> Pictures() const {
    std::vector<std::string> pictures;
    for (const BodyPartController* button : manager->bodyPartControllers)
      pictures.push_back(button->Picture());
    return pictures;
  }
  // Reads the marks from the manager's own list, where an entry without a mark counts as not
  // shown.
  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (const auto& mark : manager->selectedIcons) marks.push_back(mark && mark->ActiveSelf());
    return marks;
  }
  // Reads the same marks from the tree, as the first child of each button. Comparing it with
  // Marks() shows that the manager's list belongs to the buttons now on screen.
  std::vector<bool> StoredMarkers() const {
    std::vector<bool> marks;
    for (const BodyPartController* button : manager->bodyPartControllers)
      marks.push_back(button->Owner().Child(0)->ActiveSelf());
    return marks;
  }
  // at() throws for a button that is not there, so a tab with too few pictures fails the test
  // instead of reading past the end.
  void Pick(size_t i) { manager->bodyPartControllers.at(i)->OnAssignImage(); }

  // Members are destroyed from the bottom up, so `scene` goes before `assets` and `record`, which
  // the figures' components were given.
  test::TempFolder folder;
  Platform platform;
  test::LogCapture log;
  PlayerData record;
  CharactersAssets assets;
  OperationRegistry operations;
  ContentReferences references;
  LayoutLoader loader;
  Scene scene;
  GameObject* screen = nullptr;
  GameObject* walker = nullptr;
  GameObject* story = nullptr;
  CharacterCustomizationManager* manager = nullptr;
};

TEST_F(Dressing, ATabOpenedTwiceKeepsItsButtonsAndAnotherTabOfTheSameLengthRebuildsThem) {
  // Hair and tops store different positions, 1 and 0, so a mark carried over from the other tab
  // shows.
  ASSERT_TRUE(record.ReadSaveText(R"({"headIndex": 1, "bodyIndex": 0})", "test"));
  Build();
  EXPECT_TRUE(screen->Find("SelectPanel")->ActiveSelf());
  EXPECT_FALSE(screen->Find("CustomizePanel")->ActiveSelf());
  manager->SetCharacter(assets.maleCharacter);
  EXPECT_EQ(manager->currentTab, TypeOfTab::FullBody);
  manager->InitializeHair();
  const auto buttons = manager->bodyPartControllers;
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"h0", "h1"}));
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));
  manager->InitializeHair();
  // Compares pointers: the second opening must keep the very same button objects, not build equal
  // ones.
  EXPECT_EQ(manager->bodyPartControllers, buttons);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true}));

  // The boy has two hair pictures and two tops, so an equal number of buttons must not be taken
  // for the same tab.
  manager->InitializeTopBodies();
  EXPECT_EQ(Pictures(), (std::vector<std::string>{"t0", "t1"}));
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false}));
  EXPECT_EQ(StoredMarkers(), (std::vector<bool>{true, false}));
  // The saved position follows the open tab: it is the top's 0 now, not the hair's 1.
  EXPECT_EQ(manager->currentPanelSavedindex, 0);
}

// Arabic reads from the right: the panel and its tabs and pictures run from there, the first
// ones rightmost, the preview stands on the left's side and the back button in the right corner,
// clear of the panel in either language.
class DressingInEitherLanguage : public Dressing, public ::testing::WithParamInterface<bool> {};

TEST_P(DressingInEitherLanguage, TheScreenReadsFromTheRightInArabic) {
  const bool arabic = GetParam();
  // Set before Build(), so the screen is loaded and shown in that language from the start.
  record.isArabic = arabic;
  Build();
  manager->SetCharacter(assets.femaleCharacter);
  manager->InitializeHair();
  Frames(1);  // the row is laid out
  const auto box = [this](const std::string& path) { return screen->Find(path)->Transform().WorldBounds(); };
  const auto middle = [&](const std::string& path) { return box(path).x + box(path).w / 2; };
  // Comparing with `arabic` checks both directions: the preview must be right of the panel in
  // Arabic and must not be in English.
  EXPECT_EQ(middle("CustomizePanel/Preview") > middle("CustomizePanel/Panel"), arabic);
  EXPECT_EQ(middle("CustomizePanel/Tabs/FullBody") > middle("CustomizePanel/Tabs/Shoes"), arabic);
  // Four is the length of the girl's hair list alone, so this also shows that the row was built
  // from it.
  ASSERT_EQ(manager->bodyPartControllers.size(), 4u);
  const Rect first = manager->bodyPartControllers.front()->Owner().Transform().WorldBounds();
  const Rect last = manager->bodyPartControllers.back()->Owner().Transform().WorldBounds();
  EXPECT_EQ(first.x > last.x, arabic);
  const Rect back = box("CustomizePanel/Back"), panel = box("CustomizePanel/Panel");
  // Clear of the panel means wholly to its left, wholly to its right or wholly above it.
  EXPECT_TRUE(back.Right() <= panel.x || panel.Right() <= back.x || back.Bottom() <= panel.y);
}

INSTANTIATE_TEST_SUITE_P(Languages, DressingInEitherLanguage, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Names the two runs by language instead of by 0 and 1 in the test
                           // report.
                           return info.param ? "Arabic" : "English";
                         });

TEST_F(Dressing, AStoredPositionBeyondItsListMarksNoButtonAndKeepsTheEditedOne) {
  // The boy has two hair pictures, so position 5 matches none of them.
  ASSERT_TRUE(record.ReadSaveText(R"({"headIndex": 5})", "test"));
  Build();
  manager->SetCharacter(assets.maleCharacter);
  EXPECT_EQ(PreviewAt(GenderType::Boy, TypeOfTab::Hair), 0);
  manager->InitializeHair();
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false}));
  // The edited position agrees with the first picture in the preview; the stored 5 is not taken
  // over.
  EXPECT_EQ(manager->headIndex, 0);
}

// The stored girl: her own choice shows her outfit; the boy starts from every first picture,
// and no button of his claims the girl's positions as his stored choice.
TEST_F(Dressing, TheStoredGenderShowsItsOutfitAndTheOtherStartsFromTheFirstPictures) {
  // Hair 3 and top 2 exist only in the girl's lists, so the boy could not show them even by
  // mistake.
  ASSERT_TRUE(record.ReadSaveText(R"({"genderType": 1, "fullBodyIndex": 1, "headIndex": 3, "bodyIndex": 2})",
                                  "test"));
  Build();
  struct Case {
    GenderType gender;
    int fullBody, hair, top;
    std::vector<bool> marks;  // of the full-body tab, opened at once
  };
  const Case cases[] = {{GenderType::Girl, 1, 3, 2, {false, true}},
                        {GenderType::Boy, 0, 0, 0, {false, false, false}}};
  // Both characters are chosen in turn on the same screen, so the second choice must also undo
  // what the first one showed.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.gender)));
    manager->SetCharacter(assets.Of(c.gender));
    EXPECT_TRUE(screen
                    ->Find(c.gender == GenderType::Girl ? "CustomizePanel/Preview/Girl"
                                                        : "CustomizePanel/Preview/Boy")
                    ->ActiveSelf());
    EXPECT_FALSE(screen
                     ->Find(c.gender == GenderType::Girl ? "CustomizePanel/Preview/Boy"
                                                         : "CustomizePanel/Preview/Girl")
                     ->ActiveSelf());
    // The hair tab's icon: a boy's hair for him, a head cover for her.
    const bool girl = c.gender == GenderType::Girl;
    EXPECT_EQ(screen->Find("CustomizePanel/Tabs/Hair/Girl")->ActiveSelf(), girl);
    EXPECT_EQ(screen->Find("CustomizePanel/Tabs/Hair/Boy")->ActiveSelf(), !girl);
    EXPECT_EQ(PreviewAt(c.gender, TypeOfTab::FullBody), c.fullBody);
    EXPECT_EQ(PreviewAt(c.gender, TypeOfTab::Hair), c.hair);
    EXPECT_EQ(PreviewAt(c.gender, TypeOfTab::TopBody), c.top);
    EXPECT_EQ(manager->currentTab, TypeOfTab::FullBody);
    // The boy's first picture is shown, yet none of his three buttons is marked: a picture shown
    // by default is not a stored choice.
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(manager->headIndex, c.hair) << "what is saved is what is shown";
  }
}

TEST_F(Dressing, TappingAPictureEnlargesItAndTheMarkStaysOnTheStoredChoice) {
  ASSERT_TRUE(record.ReadSaveText(R"({"fullBodyIndex": 1})", "test"));
  Build();
  manager->SetCharacter(assets.maleCharacter);
  const auto scaleOf = [this](size_t i) {
    return manager->bodyPartControllers[i]->Owner().Transform().localScale.x;
  };
  // The stored picture itself is picked first, the one case where enlarging and mark fall on the
  // same button. There the mark gives way, and it returns once another picture is picked.
  Pick(1);
  EXPECT_FLOAT_EQ(scaleOf(1), CharacterCustomizationManager::kPickedScale);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false})) << "the stored choice's own mark is hidden";
  Pick(2);
  EXPECT_FLOAT_EQ(scaleOf(1), 1);
  EXPECT_FLOAT_EQ(scaleOf(2), CharacterCustomizationManager::kPickedScale);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(PreviewAt(GenderType::Boy, TypeOfTab::FullBody), 2);
  // The pick changes the manager's position at once, while the record keeps the old one.
  EXPECT_EQ(manager->fullBodyIndex, 2);
  EXPECT_EQ(record.FullBodyIndex(), 1) << "nothing is stored before the save";
}

// A save writes the gender and the five parts (the pants from the screen's handIndex) to the
// file at once, closes the screen, and the walking figure follows at once; the story figure takes
// it when shown again.
TEST_F(Dressing, ASaveStoresTheOutfitAndTheFollowingFigureSwitchesAtOnce) {
  // No save text is read first, so the figures start from a fresh record: the boy with his first
  // pictures.
  Build();
  EXPECT_EQ(ShownAt(*walker, GenderType::Boy, TypeOfTab::Hair), 0);
  EXPECT_TRUE(walker->Find("Boy")->ActiveSelf());
  manager->SetCharacter(assets.femaleCharacter);
  // Choosing a character has already opened the full-body tab, so this first pick needs no
  // Initialize call.
  Pick(1);
  manager->InitializeHair();
  // The last of the girl's four hair pictures. Together with top 2 it differs from the other
  // picks, so two parts stored in each other's place would show.
  Pick(3);
  manager->InitializeTopBodies();
  Pick(2);
  manager->InitializePants();
  Pick(1);
  manager->InitializeShoes();
  Pick(1);
  manager->SaveCharcter();
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_EQ(record.GenderType(), GenderType::Girl);
  EXPECT_EQ(record.FullBodyIndex(), 1);
  EXPECT_EQ(record.HeadIndex(), 3);
  EXPECT_EQ(record.BodyIndex(), 2);
  EXPECT_EQ(record.PantsIndex(), 1);
  EXPECT_EQ(record.ShoeIndex(), 1);
  // A second record loads the file, so the comparison covers what was written and not what the
  // first one holds in memory.
  PlayerData onDisk;
  onDisk.Activate();
  onDisk.LoadData();
  EXPECT_EQ(onDisk.SaveText(), record.SaveText()) << "the outfit is on disk before the next save";

  // No step has run since the save, so the walker must have switched within that call.
  EXPECT_TRUE(walker->Find("Girl")->ActiveSelf());
  EXPECT_FALSE(walker->Find("Boy")->ActiveSelf());
  EXPECT_EQ(ShownAt(*walker, GenderType::Girl, TypeOfTab::Hair), 3);
  EXPECT_EQ(ShownAt(*walker, GenderType::Girl, TypeOfTab::FullBody), 1);
  EXPECT_EQ(ShownAt(*walker, GenderType::Girl, TypeOfTab::pants), 1);

  EXPECT_TRUE(story->Find("Boy")->ActiveSelf()) << "a shown story figure keeps its outfit";
  // Hiding and showing makes the story figure read the record again; the save alone does not reach
  // it.
  story->SetActive(false);
  story->SetActive(true);
  EXPECT_TRUE(story->Find("Girl")->ActiveSelf());
  EXPECT_EQ(ShownAt(*story, GenderType::Girl, TypeOfTab::TopBody), 2);
  EXPECT_EQ(ShownAt(*story, GenderType::Girl, TypeOfTab::Shoes), 1);
}

// A position outside its list (a save file edited by hand): the walking figure shows the first
// picture, the story figure leaves that part as it was; both say so.
TEST_F(Dressing, AStoredPositionOutsideItsListIsAWarningNeverACrash) {
  // Valid positions first, and not the first pictures: only then does falling back to 0 differ
  // from staying at 1 or 2.
  ASSERT_TRUE(record.ReadSaveText(R"({"headIndex": 1, "fullBodyIndex": 2, "shoeIndex": 1})", "test"));
  Build();
  ASSERT_EQ(ShownAt(*walker, GenderType::Boy, TypeOfTab::Hair), 1);
  ASSERT_EQ(ShownAt(*story, GenderType::Boy, TypeOfTab::FullBody), 2);
  ASSERT_TRUE(record.ReadSaveText(R"({"headIndex": 9, "fullBodyIndex": -4, "shoeIndex": 1})", "test"));
  // Reading a save text does not run the screen's save, so the event the walker follows is raised
  // by hand.
  CharacterSelector::OnCharacterChange(scene).Raise();
  EXPECT_EQ(ShownAt(*walker, GenderType::Boy, TypeOfTab::Hair), 0);
  EXPECT_EQ(ShownAt(*walker, GenderType::Boy, TypeOfTab::FullBody), 0);
  // The shoes are still valid and keep their stored position, so one bad part does not reset the
  // others.
  EXPECT_EQ(ShownAt(*walker, GenderType::Boy, TypeOfTab::Shoes), 1);
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "the stored Hair 9 is not one of the 2 pictures; the first is shown"));
  story->SetActive(false);
  story->SetActive(true);
  // Hair 1 and full body 2 are left from the first save text, while the walker went back to 0 for
  // both.
  EXPECT_EQ(ShownAt(*story, GenderType::Boy, TypeOfTab::Hair), 1);
  EXPECT_EQ(ShownAt(*story, GenderType::Boy, TypeOfTab::FullBody), 2);
  EXPECT_TRUE(
      log.Has(LogLevel::Warning, "the stored FullBody -4 is not one of the 3 pictures; the part stays"));
}

TEST(CharactersAssetsFile, AListThatCannotBeReadIsAnErrorNamingTheFileAndTheKey) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The rows fail one level deeper each time: the whole text, a character, a list and a single
  // entry.
  const Case cases[] = {
      {"[1]", "chars.json: not a JSON object"},
      {R"({"femaleCharacter": {}})", "chars.json: no object \"maleCharacter\""},
      {R"({"maleCharacter": {"hair": "h0"}})", "chars.json: maleCharacter.hair: not a list of pictures"},
      {R"({"maleCharacter": {"shoes": ["s0", 3]}})", "chars.json: maleCharacter.shoes: an entry that is not"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CharactersAssets assets;
    const auto error = assets.Parse(c.text, "chars.json", nullptr);
    // Must stop the test on failure, because the next line reads the error text.
    ASSERT_TRUE(error);
    // Looks for part of the message, so the wording after the file and the key may change freely.
    EXPECT_NE(error->find(c.error), std::string::npos) << *error;
  }
}

// The shipped pictures: each part has at least four, the same list of each gender for every
// figure, and every name is reported to the start-up check.
TEST(CharactersAssetsFile, TheShippedCharactersHaveFourPicturesOrMoreInEveryPart) {
  CharactersAssets assets;
  std::vector<std::string> used;
  // The callback receives the picture names as they are read and collects them for the count at
  // the end.
  EXPECT_FALSE(assets.Load(test::SourcePath("content/characters.json"),
                           [&used](const std::string& name, const std::string&) { used.push_back(name); }));
  size_t total = 0;
  for (const GenderType gender : {GenderType::Boy, GenderType::Girl}) {
    for (const TypeOfTab part : kCharacterParts) {
      SCOPED_TRACE(std::string(EnumName(gender)) + " " + std::string(EnumName(part)));
      // A lower limit, so more pictures can be added to a part without touching this test.
      EXPECT_GE(assets.Of(gender).Pictures(part).size(), 4u);
      total += assets.Of(gender).Pictures(part).size();
    }
  }
  // Repeats are counted too: a name that stands in two lists has to be reported twice for the
  // totals to agree.
  EXPECT_EQ(used.size(), total);
}

}  // namespace
}  // namespace kt
