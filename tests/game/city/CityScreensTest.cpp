#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/charity/CharityRegistration.h"
#include "game/city/BasePanel.h"
#include "game/city/BuildigBase.h"
#include "game/city/CarPatrolling.h"
#include "game/city/CharacterPatrolling.h"
#include "game/city/CityRegistration.h"
#include "game/city/CommunityServiceUIPanel.h"
#include "game/city/SwipeController.h"
#include "game/city/TypedBuilding.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/ContentReferences.h"
#include "game/core/Registrations.h"
#include "game/daycycle/DaycycleRegistration.h"
#include "game/daycycle/TimeManager.h"
#include "game/minigames/MinigamesRegistration.h"
#include "game/minigames/kidroom/KidRoomRegistration.h"
#include "game/savingjar/SavingJarRegistration.h"
#include "game/shops/ShopsRegistration.h"
#include "tests/game/daycycle/DayCycleFixture.h"
#include "tests/support/PointerTap.h"

namespace kt {
namespace {

std::string Content() {
  const char* source = std::getenv("KT_SOURCE_DIR");
  return std::string(source ? source : ".") + "/content";
}

// The shipped town map's buildings, the walking child and the panels over a day clock.
class CityScreens : public test::DayCycleFixture {
 protected:
  // The record's unlock flags: the family house (0), the market (1) and the juice shop (3) open.
  void Build(const std::string& record = R"({"daysCount":3,"currentCoins":10,"allowance":50,
      "UnlockedBuilding":[true,true,false,true,false,false,false,false,false,false,false]})") {
    SetRecord(record);
    NewScene();
    scene_->Root().AddComponent<Canvas>();
    clock_ = Load("day_clock.json")->GetComponent<TimeManager>();
    city_ = Load("city.json");
    Load("panels.json");
    Frames(1);
    manager_ = UIPanelsManager::Instance;
    ASSERT_TRUE(clock_ && city_ && manager_);
    cues_ = manager_->OnStoryCue.Subscribe([this](StoryEventType cue) { cues.push_back(cue); });
    forced_ = manager_->OnForcedStoryBlock.Subscribe([this](StoryEventType cue) { forced.push_back(cue); });
  }

  GameObject* Load(const std::string& file) {
    GameObject* loaded = loader_.LoadFile(Content() + "/layouts/" + file, scene_->Root());
    EXPECT_NE(loaded, nullptr) << file;
    return loaded;
  }

  void Tap(const std::string& path) {
    GameObject* object = scene_->Root().Find(path);
    ASSERT_NE(object, nullptr) << path;
    TapMiddleOf(*scene_, *object);
    Frames(1);
  }

  Vec2 ChildAt() const { return city_->Find("Child")->Transform().WorldPosition(); }
  // Where the map's top-left corner stands: the walker's ground is laid from there.
  Vec2 MapOrigin() const {
    const Rect map = city_->Transform().WorldBounds();
    return {map.x, map.y};
  }
  std::vector<GameObject*> Buildings() const {
    std::vector<GameObject*> all;
    const GameObject* buildings = city_->Find("Buildings");
    for (size_t i = 0; buildings && i < buildings->ChildCount(); ++i) all.push_back(buildings->Child(i));
    return all;
  }
  // A finger pressed at from, moved to `to` over ten frames and lifted.
  void Drag(Vec2 from, Vec2 to) {
    auto& input = scene_->System<InputSystem>();
    input.PointerDown(from);
    for (int i = 1; i <= 10; ++i) {
      input.PointerMove(Lerp(from, to, static_cast<float>(i) / 10));
      Frames(1);
    }
    input.PointerUp(to);
    Frames(1);
  }
  bool Shown(const std::string& path) const {
    const GameObject* object = scene_->Root().Find(path);
    return object && object->ActiveInHierarchy();
  }
  int Count(StoryEventType cue) const { return static_cast<int>(std::count(cues.begin(), cues.end(), cue)); }
  nlohmann::json Saved() const {
    auto text = FileSystem::ReadAll(SavePath());
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  }

  LayoutLoader MakeLoader() {
    LayoutLoader loader;
    Registrations registrations{loader, operations_, references_, record_};
    RegisterDaycycle(registrations);
    RegisterCity(registrations);
    RegisterMinigames(registrations);
    // The panels file holds the shops' and the city hall's panels too.
    RegisterShops(registrations);
    RegisterSavingJar(registrations);
    RegisterCharity(registrations);
    RegisterKidRoom(registrations);
    return loader;
  }

  OperationRegistry operations_;
  ContentReferences references_;
  LayoutLoader loader_ = MakeLoader();
  TimeManager* clock_ = nullptr;
  GameObject* city_ = nullptr;
  UIPanelsManager* manager_ = nullptr;
  std::vector<StoryEventType> cues;
  std::vector<StoryEventType> forced;
  Subscription cues_, forced_;
};

TEST_F(CityScreens, TheMarketsTapWalksTheRoadsOpensItsPanelOnceAndStopsTheClock) {
  Build();
  const WalkableArea& ground = CharacterPatrolling::Instance->Area();
  ASSERT_FALSE(ground.Empty());
  Tap("City/Buildings/Market");
  ASSERT_TRUE(CharacterPatrolling::Instance->Walking());
  int frames = 0;
  while (CharacterPatrolling::Instance->Walking() && frames < 60 * 20) {
    // The child's feet stay on the roads: never on a building, a tree or the pond.
    ASSERT_TRUE(ground.IsWalkable(ChildAt() - MapOrigin())) << "frame " << frames;
    Frames(1);
    ++frames;
  }
  Frames(120);
  EXPECT_EQ(Count(StoryEventType::Market), 1);
  EXPECT_TRUE(Shown("Panels/Screens/MarketPanel"));
  EXPECT_TRUE(Shown("Panels/Blocker"));
  EXPECT_TRUE(clock_->stopTimer);
  EXPECT_EQ(Mode(), MiniGameType::Panels);
  const float stoppedAt = clock_->currentTime;
  Frames(60);
  EXPECT_EQ(clock_->currentTime, stoppedAt);
  // The pause menu opened and closed over the panel lets the clock go; the panel holds it again.
  clock_->stopTimer = false;
  Frames(2);
  EXPECT_TRUE(clock_->stopTimer);
  const float heldAt = clock_->currentTime;
  Frames(60);
  EXPECT_EQ(clock_->currentTime, heldAt);

  Tap("Panels/Screens/MarketPanel/Frame/Close");
  Frames(60);
  EXPECT_FALSE(Shown("Panels/Screens/MarketPanel"));
  EXPECT_FALSE(Shown("Panels/Blocker"));
  EXPECT_FALSE(clock_->stopTimer);
  EXPECT_EQ(Mode(), MiniGameType::Empty);
  EXPECT_EQ(Count(StoryEventType::ClosePanel), 1);
  EXPECT_GT(clock_->currentTime, stoppedAt);
  EXPECT_TRUE(FileSystem::Exists(SavePath()));
}

// A panel slid out by its type stays named and leaves the clock stopped; a game ended after it
// lets the clock go, and nothing holds it again.
TEST_F(CityScreens, APanelClosedByItsTypeNoLongerHoldsTheClockOnceAGameLetsItGo) {
  Build();
  manager_->OpenPanel(BuildingType::Market);
  manager_->OnGirlReachedTheBuilding();
  Frames(1);
  BasePanel* market = manager_->CurrentOpenedPanel();
  ASSERT_NE(market, nullptr);
  manager_->ClosePanel(BuildingType::Market);
  Frames(60);
  EXPECT_EQ(manager_->CurrentOpenedPanel(), market);
  EXPECT_FALSE(market->IsOpen());
  EXPECT_TRUE(clock_->stopTimer);
  // What the mini-game launcher does when its game ends.
  TimeManager::SetStopped(false);
  Frames(2);
  EXPECT_FALSE(clock_->stopTimer);
  const float runningAt = clock_->currentTime;
  Frames(60);
  EXPECT_GT(clock_->currentTime, runningAt);
}

// Each building of the shipped map is an object of its own class, which fixes its type; the
// animal shelter is the one plain building, of type Animals.
TEST_F(CityScreens, EachBuildingIsOfItsOwnClass) {
  Build();
  struct Case {
    const char* path;
    BuildingType type;
    bool (*ofItsClass)(const BuildigBase*);
  };
  auto is = []<typename T>(T*) {
    return [](const BuildigBase* b) { return dynamic_cast<const T*>(b) != nullptr; };
  };
  const Case cases[] = {
      {"FamilyHouse", BuildingType::Family_House, is((FamilyHouse_Building*)nullptr)},
      {"Market", BuildingType::Market, is((Market_Building*)nullptr)},
      {"GiftShop", BuildingType::Gift_Shop, is((GiftShop_Building*)nullptr)},
      {"JuiceShop", BuildingType::JuiceShop, is((JuiceShop_Building*)nullptr)},
      {"CommunityService", BuildingType::Community_Service, is((CommunityService_Building*)nullptr)},
      {"Education", BuildingType::Education, is((Education_Building*)nullptr)},
      {"RecycleBooth", BuildingType::RecycleBooth, is((GarbageCollecting_Building*)nullptr)},
      {"CityHall", BuildingType::City_Hall, is((CityHall_Building*)nullptr)},
      {"OrphansShelter", BuildingType::Orphans_Shelter, is((OrphansShelter_Building*)nullptr)},
      {"KidRoom", BuildingType::KidRoom, is((KidRoom_Building*)nullptr)},
      {"AnimalShelter", BuildingType::Animals,
       [](const BuildigBase* b) { return typeid(*b) == typeid(BuildigBase); }},
  };
  for (const Case& c : cases) {
    const GameObject* object = city_->Find(std::string("Buildings/") + c.path);
    ASSERT_NE(object, nullptr) << c.path;
    const auto* building = object->GetComponent<BuildigBase>();
    ASSERT_NE(building, nullptr) << c.path;
    EXPECT_EQ(building->Type(), c.type) << c.path;
    EXPECT_TRUE(c.ofItsClass(building)) << c.path;
  }
  GameObject* odd =
      loader_.Load(nlohmann::json::parse(R"({"name": "Odd", "marketBuilding": {"_type": "KidRoom"}})"),
                   scene_->Root(), "test");
  ASSERT_NE(odd, nullptr);
  Frames(1);
  EXPECT_EQ(odd->GetComponent<BuildigBase>()->Type(), BuildingType::Market) << "the class decides";
}

// A layout names a panel's second panel by its path from the panel's parent; the pair opens and
// closes together.
TEST_F(CityScreens, ASecondPanelNamedInTheLayoutOpensAndClosesWithItsPanel) {
  Build();
  GameObject* pair = loader_.Load(nlohmann::json::parse(R"({"name": "Pair", "children": [
      {"name": "Main", "buildingPanel": {"_type": "Animals", "secondPanel": "Beside"}},
      {"name": "Beside", "buildingPanel": {"_type": "Animals"}},
      {"name": "Lost", "buildingPanel": {"_type": "Animals", "secondPanel": "Nowhere"}}]})"),
                                  scene_->Root(), "test");
  ASSERT_NE(pair, nullptr);
  auto* main = pair->Find("Main")->GetComponent<BasePanel>();
  EXPECT_EQ(main->SecondPanel(), pair->Find("Beside")->GetComponent<BasePanel>());
  EXPECT_EQ(pair->Find("Lost")->GetComponent<BasePanel>()->SecondPanel(), nullptr);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "Nowhere"));

  BasePanel* market = manager_->PanelOf(BuildingType::Market);
  ASSERT_NE(market, nullptr);
  market->secondPanelPath = "GiftShopPanel";
  Tap("City/Buildings/Market");
  Frames(60 * 8);
  EXPECT_TRUE(Shown("Panels/Screens/MarketPanel"));
  EXPECT_TRUE(Shown("Panels/Screens/GiftShopPanel")) << "the second panel opens with it";
  manager_->CloseCurrentOpenedPanel();  // the gift shop's panel lies over the market's close button
  Frames(60);
  EXPECT_FALSE(Shown("Panels/Screens/MarketPanel"));
  EXPECT_FALSE(Shown("Panels/Screens/GiftShopPanel"));
}

TEST_F(CityScreens, TheWalkingSpeedFollowsProgressWithinItsLimits) {
  Build();
  CharacterPatrolling& walker = *CharacterPatrolling::Instance;
  walker.minPlayerSpeed = 100;
  walker.maxPlayerSpeed = 300;
  const std::pair<float, float> cases[] = {{-1, 100}, {0, 100}, {0.25f, 150}, {1, 300}, {7, 300}, {NAN, 100}};
  for (auto [progress, speed] : cases) {
    walker.SetPlayerSpeed(progress);
    EXPECT_FLOAT_EQ(walker.speed, speed) << progress;
  }
}

TEST_F(CityScreens, AnAppearControlShowsItsPartExactlyWhileTheClockRuns) {
  Build();
  GameObject* holder =
      loader_.Load(nlohmann::json::parse(R"({"name": "Sign", "appearControl": {"_go": "Light"},
      "children": [{"name": "Light"}]})"),
                   scene_->Root(), "test");
  ASSERT_NE(holder, nullptr);
  const GameObject* light = holder->Find("Light");
  Frames(2);
  EXPECT_TRUE(light->ActiveSelf());
  clock_->stopTimer = true;
  Frames(1);
  EXPECT_FALSE(light->ActiveSelf());
  clock_->stopTimer = false;
  Frames(1);
  EXPECT_TRUE(light->ActiveSelf());
}

TEST_F(CityScreens, ALockedBuildingIgnoresTheTapAndShowsItsLockedLook) {
  Build();
  const Vec2 before = ChildAt();
  Tap("City/Buildings/GiftShop");
  Frames(240);
  EXPECT_FALSE(CharacterPatrolling::Instance->Walking());
  EXPECT_EQ(ChildAt(), before);
  EXPECT_FALSE(Shown("Panels/Screens/GiftShopPanel"));
  EXPECT_FALSE(clock_->stopTimer);
  const auto* shop = city_->Find("Buildings/GiftShop")->GetComponent<BuildigBase>();
  EXPECT_EQ(shop->Owner().GetComponent<Image>()->picture, shop->lockedPicture);
}

TEST_F(CityScreens, AClosedJuiceBoothPlaysItsBlockAndLeavesNothingToClose) {
  Build(R"({"daysCount":2,"waitDayForJuiceShop":5,
      "UnlockedBuilding":[true,true,false,true,false,false,false,false,false,false,false]})");
  Tap("City/Buildings/JuiceShop");
  Frames(60 * 20);
  EXPECT_EQ(forced, std::vector<StoryEventType>{StoryEventType::JuiceComeNextDay});
  EXPECT_EQ(manager_->CurrentOpenedPanel(), nullptr);
  EXPECT_FALSE(Shown("Panels/Screens/JuiceShopPanel"));
  EXPECT_FALSE(clock_->stopTimer);
  manager_->CloseCurrentOpenedPanel();
  EXPECT_EQ(Count(StoryEventType::ClosePanel), 0) << "no spurious close after a booth that did not open";
}

// The food bank's panel holds the town in its mode until its game is left; a panel that opens on
// a game, in a town that has no launcher yet, opens as its frame and says why.
TEST_F(CityScreens, TheFoodBankKeepsItsModeUntilResetAndAGamePanelWithoutALauncherOpensEmpty) {
  Build();
  GameObject* foodBank = scene_->Root().Find("Panels/Screens/CommunityServicePanel");
  ASSERT_NE(foodBank, nullptr);
  auto* panel = foodBank->GetComponent<CommunityServiceUIPanel>();
  ASSERT_NE(panel, nullptr);
  manager_->OpenPanel(BuildingType::Community_Service);
  manager_->OnGirlReachedTheBuilding();
  Frames(1);
  EXPECT_TRUE(Shown("Panels/Screens/CommunityServicePanel"));
  EXPECT_EQ(Count(StoryEventType::FoodBankOpen), 1);
  EXPECT_TRUE(clock_->stopTimer);
  panel->ResetBuilding();
  EXPECT_EQ(Mode(), MiniGameType::Empty);
  EXPECT_FALSE(clock_->stopTimer);
  manager_->CloseCurrentOpenedPanel();
  Frames(60);

  for (const BuildingType booth : {BuildingType::JuiceShop, BuildingType::RecycleBooth}) {
    SCOPED_TRACE(EnumName(booth));
    log_.Clear();
    manager_->OpenPanel(booth);
    manager_->OnGirlReachedTheBuilding();
    Frames(1);
    EXPECT_TRUE(manager_->CurrentOpenedPanel() && manager_->CurrentOpenedPanel()->IsOpen());
    EXPECT_TRUE(log_.Has(LogLevel::Warning, "has no mini-game launcher to start its game"));
    EXPECT_EQ(Mode(), MiniGameType::Panels);
    manager_->CloseCurrentOpenedPanel();
    Frames(60);
  }
}

TEST_F(CityScreens, TheNewDayFadeShowsTheDayWhoseAllowanceIsSavedWithIt) {
  Build();
  const Vec2 home = ChildAt();
  Tap("City/Buildings/Market");
  Frames(20);
  ASSERT_NE(ChildAt(), home);
  clock_->ForceGoNextDay();
  Frames(30);
  EXPECT_TRUE(Shown("Panels/Fade"));
  EXPECT_EQ(scene_->Root().Find("Panels/Fade/Caption/DaysCount")->GetComponent<Label>()->Text(), "Day 4");
  // Counted and saved with the day itself: a game ended during the fade keeps both.
  EXPECT_EQ(record_.CurrentCoins(), 60);
  EXPECT_EQ(Saved().value("daysCount", -1), 4);
  EXPECT_EQ(Saved().value("currentCoins", -1), 60);
  Frames(2 * 60);
  EXPECT_EQ(record_.CurrentCoins(), 60) << "paid once";
  EXPECT_EQ(ChildAt(), home) << "the new day starts at home";
  EXPECT_FALSE(CharacterPatrolling::Instance->Walking());
  Frames(2 * 60 + 10);
  EXPECT_FALSE(Shown("Panels/Fade"));
  EXPECT_FALSE(clock_->stopTimer);
}

TEST_F(CityScreens, ADayEndingWhileAPanelIsOpenRollsOverOnlyAfterItCloses) {
  Build(R"({"daysCount":3,"tutorialIndex":100,
      "UnlockedBuilding":[true,true,false,true,false,false,false,false,false,false,false]})");
  Tap("City/Buildings/Market");
  Frames(60 * 20);
  ASSERT_TRUE(Shown("Panels/Screens/MarketPanel"));
  clock_->currentTime = clock_->MaxDayTimeInSeconds();
  Frames(60);
  EXPECT_EQ(record_.DaysCount(), 3);
  Tap("Panels/Screens/MarketPanel/Frame/Close");
  Frames(10);
  EXPECT_EQ(record_.DaysCount(), 4);
  EXPECT_TRUE(Shown("Panels/Fade"));
}

TEST_F(CityScreens, APanelStillOpenAtTheRolloverClosesAndTheClockWaitsForTheWholeFade) {
  Build(R"({"daysCount":3,"tutorialIndex":100,
      "UnlockedBuilding":[true,true,false,true,false,false,false,false,false,false,false]})");
  Tap("City/Buildings/Market");
  Frames(60 * 20);
  ASSERT_TRUE(Shown("Panels/Screens/MarketPanel"));
  // A game played from a panel frees the town at its end (the quiz, the food bank) while the
  // panel is still up; a day that was over rolls over then.
  Mode() = MiniGameType::Empty;
  clock_->currentTime = clock_->MaxDayTimeInSeconds();
  Frames(2);
  EXPECT_EQ(record_.DaysCount(), 4);
  EXPECT_EQ(manager_->CurrentOpenedPanel(), nullptr);
  Frames(4 * 60 - 10);
  EXPECT_TRUE(clock_->stopTimer);
  EXPECT_EQ(clock_->currentTime, 0) << "the new day began during its fade";
  Frames(20);
  EXPECT_FALSE(clock_->stopTimer);
  EXPECT_GT(clock_->currentTime, 0);
}

TEST_F(CityScreens, CarsDriveTheirLoopsRoundAndStandStillWhileTheTownIsNotFree) {
  Build();
  GameObject* car = city_->Find("Street/CrossLoop/Car");
  ASSERT_NE(car, nullptr);
  const auto* driver = car->GetComponent<CarPatrolling>();
  ASSERT_EQ(driver->TargetPoints().size(), 2u);
  const Vec2 start = car->Transform().WorldPosition();
  Frames(30);
  const Vec2 moved = car->Transform().WorldPosition();
  EXPECT_NE(moved, start);

  for (const char* why : {"a panel", "a stopped clock"}) {
    if (std::string(why) == "a panel") {
      Mode() = MiniGameType::Panels;
    } else {
      clock_->stopTimer = true;
    }
    const Vec2 held = car->Transform().WorldPosition();
    Frames(60);
    EXPECT_EQ(car->Transform().WorldPosition(), held) << why;
    Mode() = MiniGameType::Empty;
    clock_->stopTimer = false;
  }

  // Down to the last waypoint, up to the first, and down again.
  std::vector<int> legs{driver->CurrentIndex()};
  for (int frame = 0; frame < 60 * 30; ++frame) {
    Frames(1);
    if (driver->CurrentIndex() != legs.back()) legs.push_back(driver->CurrentIndex());
  }
  ASSERT_GE(legs.size(), 3u);
  EXPECT_EQ(legs[0], 0);
  EXPECT_EQ(legs[1], 1);
  EXPECT_EQ(legs[2], 0) << "after the last waypoint the car drives to the first again";
  for (const Vec2 point : driver->TargetPoints())
    EXPECT_TRUE(CharacterPatrolling::Instance->Area().IsWalkable(point));
}

TEST_F(CityScreens, TheMapDragsByAFingerOnlyWithinItsEdgesAndOnlyWhileTheTownIsFree) {
  SetRecord("{}");
  NewScene();
  scene_->Root().AddComponent<Canvas>();
  // A map larger than the screen by 480 across and 320 down, reaching past its top-left corner.
  GameObject* town = loader_.Load(nlohmann::json::parse(R"({"name": "City",
      "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [-120, -80], "size": [2400, 1400]},
      "swipeController": {"swipeSensitivity": 16}, "image": {}})"),
                                  scene_->Root(), "test");
  ASSERT_NE(town, nullptr);
  Frames(1);
  auto* swipe = town->GetComponent<SwipeController>();
  EXPECT_EQ(swipe->MinOffset(), (Vec2{-360, -240}));
  EXPECT_EQ(swipe->MaxOffset(), (Vec2{120, 80}));
  const Vec2 start = town->Transform().LocalPosition();
  Drag({1000, 600}, {800, 500});
  EXPECT_EQ(swipe->Offset(), (Vec2{-200, -100}));
  EXPECT_EQ(town->Transform().LocalPosition(), (start + Vec2{-200, -100}));
  Drag({1000, 600}, {100, 100});  // far past the edges: it stops at them
  EXPECT_EQ(swipe->Offset(), (Vec2{-360, -240}));
  Drag({100, 100}, {1900, 1000});
  EXPECT_EQ(swipe->Offset(), (Vec2{120, 80})) << "never shows what lies beyond the map's top-left";
  swipe->ForceLowerPosition();
  EXPECT_EQ(swipe->Offset(), (Vec2{120, -240}));
  swipe->ForceUpperPosition();
  EXPECT_EQ(swipe->Offset(), (Vec2{120, 80}));
  Drag({1000, 600}, {1002, 602});
  EXPECT_EQ(swipe->Offset(), (Vec2{120, 80})) << "a drag within the sensitivity moves nothing";

  Mode() = MiniGameType::Panels;
  Drag({1000, 600}, {800, 500});
  EXPECT_EQ(swipe->Offset(), (Vec2{120, 80})) << "a panel in front keeps the map still";
}

// The shipped map reaches past every edge of the screen, starts with the buildings where a
// screen-sized town had them, and each drag far past an edge stops with the map's edge on the
// screen's; buildings are still tapped where they are drawn, and a drag is never a tap.
TEST_F(CityScreens, TheShippedMapDragsToEachEdgeAndItsBuildingsAreTappedWhereverItStands) {
  Build();
  auto* swipe = city_->GetComponent<SwipeController>();
  ASSERT_NE(swipe, nullptr);
  const Rect screen = scene_->Root().Transform().WorldBounds();
  const Rect map = city_->Transform().WorldBounds();
  EXPECT_LT(map.x, screen.x);
  EXPECT_LT(map.y, screen.y);
  EXPECT_GT(map.x + map.w, screen.x + screen.w);
  EXPECT_GT(map.y + map.h, screen.y + screen.h);
  for (const GameObject* building : Buildings()) {
    const Rect box = building->Transform().WorldBounds();
    EXPECT_TRUE(box.x >= screen.x && box.y >= screen.y && box.x + box.w <= screen.x + screen.w &&
                box.y + box.h <= screen.y + screen.h)
        << building->Name() << " starts on the screen";
    const Vec2 door = building->GetComponent<BuildigBase>()->DoorPosition() - MapOrigin();
    EXPECT_TRUE(CharacterPatrolling::Instance->Area().IsWalkable(door)) << building->Name();
  }

  struct Edge {
    const char* name;
    Vec2 by;
    float (*mapEdge)(const Rect&);
    float (*screenEdge)(const Rect&);
  };
  const auto left = [](const Rect& r) { return r.x; };
  const auto right = [](const Rect& r) { return r.x + r.w; };
  const auto top = [](const Rect& r) { return r.y; };
  const auto bottom = [](const Rect& r) { return r.y + r.h; };
  const Edge edges[] = {{"left", {1800, 0}, left, left},
                        {"right", {-1800, 0}, right, right},
                        {"top", {0, 1000}, top, top},
                        {"bottom", {0, -1000}, bottom, bottom}};
  for (const Edge& edge : edges) {
    const Vec2 from{960 - edge.by.x / 2, 540 - edge.by.y / 2};
    Drag(from, from + edge.by);
    EXPECT_EQ(edge.mapEdge(city_->Transform().WorldBounds()), edge.screenEdge(screen)) << edge.name;
    EXPECT_FALSE(CharacterPatrolling::Instance->Walking()) << "a drag is not a tap: " << edge.name;
  }

  // A drag that starts on the market moves the map and opens nothing.
  Drag({660, 540}, {960, 740});  // the market back on the screen, away from where it started
  const Rect market = city_->Find("Buildings/Market")->Transform().WorldBounds();
  const Vec2 onMarket{market.x + market.w / 2, market.y + market.h / 2};
  const Vec2 before = swipe->Offset();
  Drag(onMarket, onMarket + Vec2{-200, 40});
  EXPECT_EQ(swipe->Offset(), (before + Vec2{-200, 40}));
  Frames(240);
  EXPECT_FALSE(CharacterPatrolling::Instance->Walking()) << "a drag is not a tap";
  EXPECT_FALSE(Shown("Panels/Screens/MarketPanel"));

  // On the moved map the market's tap walks the child to its door there and opens its panel.
  Tap("City/Buildings/Market");
  ASSERT_TRUE(CharacterPatrolling::Instance->Walking());
  for (int frame = 0; frame < 60 * 20 && CharacterPatrolling::Instance->Walking(); ++frame) Frames(1);
  const Vec2 door = city_->Find("Buildings/Market")->GetComponent<BuildigBase>()->DoorPosition();
  EXPECT_LT((ChildAt() - door).Length(), 0.01f);
  Frames(120);
  EXPECT_TRUE(Shown("Panels/Screens/MarketPanel"));
  EXPECT_EQ(Count(StoryEventType::Market), 1);
}

// The camera eases the map so that a child walking from off the screen comes into view and
// stays there, and so that a child put at home is shown; a finger that drags takes the camera
// until the child's next move.
TEST_F(CityScreens, TheCameraKeepsTheWalkingChildOnScreenUntilAFingerTakesIt) {
  Build();
  auto* swipe = city_->GetComponent<SwipeController>();
  const Rect screen = scene_->Root().Transform().WorldBounds();
  const auto onScreen = [&](Vec2 p) {
    return p.x >= screen.x && p.y >= screen.y && p.x <= screen.x + screen.w && p.y <= screen.y + screen.h;
  };
  // The child at home off the left edge; the market stays in view.
  Drag({1500, 540}, {600, 540});
  ASSERT_FALSE(onScreen(ChildAt()));
  ASSERT_TRUE(Shown("City/Buildings/Market"));
  const Vec2 dragged = swipe->Offset();
  Tap("City/Buildings/Market");
  ASSERT_TRUE(CharacterPatrolling::Instance->Walking());
  int frame = 0;
  for (; frame < 60 && !onScreen(ChildAt()); ++frame) Frames(1);
  EXPECT_LT(frame, 15) << "the child comes into view within a quarter of a second";
  for (; frame < 60 * 20 && CharacterPatrolling::Instance->Walking(); ++frame) {
    Frames(1);
    EXPECT_TRUE(onScreen(ChildAt())) << "frame " << frame;
    const Vec2 at = swipe->Offset();
    ASSERT_TRUE(at.x >= swipe->MinOffset().x && at.x <= swipe->MaxOffset().x &&
                at.y >= swipe->MinOffset().y && at.y <= swipe->MaxOffset().y);
  }
  EXPECT_FALSE(CharacterPatrolling::Instance->Walking());
  EXPECT_GT(swipe->Offset().x, dragged.x) << "the map moved to show the child";
  Frames(120);
  Tap("Panels/Screens/MarketPanel/Frame/Close");
  Frames(60);

  // A finger drags the child up into the HUD's band during a longer walk: the map stays where
  // the finger left it.
  Tap("City/Buildings/JuiceShop");
  ASSERT_TRUE(CharacterPatrolling::Instance->Walking());
  Drag({960, 900}, {960, 100});
  ASSERT_LT(ChildAt().y, screen.y + swipe->followInsetTopLeft.y);
  const Vec2 left = swipe->Offset();
  Frames(30);
  ASSERT_TRUE(CharacterPatrolling::Instance->Walking());
  EXPECT_EQ(swipe->Offset(), left);

  // Put at home, off the screen's left edge, the child is shown again and the camera rests.
  Drag({1800, 540}, {200, 540});
  CharacterPatrolling::Instance->MovePlayerToHome();
  ASSERT_FALSE(onScreen(ChildAt()));
  Frames(60);
  const Vec2 at = ChildAt();
  EXPECT_GE(at.x, screen.x + swipe->followInsetTopLeft.x - 0.5f);
  EXPECT_GE(at.y, screen.y + swipe->followInsetTopLeft.y - 0.5f);
  const Vec2 rest = swipe->Offset();
  Frames(10);
  EXPECT_EQ(swipe->Offset(), rest);
}

}  // namespace
}  // namespace kt
