/*
 * Drives the sign-in popups, the friends screen and the leaderboard through whole scenes, with
 * real HTTP to a server in the same process. Each test calls Build, which makes a scene from the
 * layout files and starts it, then steps frames until an answer has come through and reads labels
 * and active flags by path. The fixture's record, catalogue and test backend outlive each scene,
 * so what one Build leaves in them is there for the next. Answers arrive in real time while popups
 * and timeouts run on stepped game time, and the tests use the two separately.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/flowchart/OperationRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/core/ContentReferences.h"
#include "game/core/GameManager.h"
#include "game/core/ItemList.h"
#include "game/core/LoadingScreen.h"
#include "game/core/Registrations.h"
#include "game/language/LanguageRegistration.h"
#include "game/online/BackendManager.h"
#include "game/online/FriendListController.h"
#include "game/online/OnlineRegistration.h"
#include "game/story/GameIntroAnimation.h"
#include "tests/game/core/RecordFixture.h"
#include "tests/game/online/FakeServer.h"
#include "tests/game/online/OnlineTestSupport.h"
#include "tests/server/support/TestBackend.h"

namespace kt {
namespace {

using namespace std::chrono_literals;
using test::StepUntil;

// The online screens as the town builds them: the managers, the shipped online and popup
// layouts, against a server of the test's choice.
class OnlineScreens : public test::RecordFixture {
 protected:
  // Tests rely on the name Sara: it is what the friends screen, the leaderboard and BackendName
  // are expected to show.
  void SetUp() override {
    LoadDefaults(record);
    record.isArabic = false;
    record.SetPlayerName("Sara");
    ASSERT_FALSE(items.Load(ContentFolder() + "/items.json"));
  }

  // May be called again within a test: the old scene is replaced and backend points into the new
  // one, so references taken from an earlier scene must not be kept. An empty url means playing
  // without a server. The hook more runs when the layouts are loaded but before Start, for objects
  // that must be there when the components start.
  void Build(const std::string& url, const std::function<void(GameObject& town)>& more = {}) {
    scene = std::make_unique<Scene>();
    GameObject& root = scene->Root();
    root.AddComponent<Canvas>();
    root.AddChild("GameManager").AddComponent<GameManager>(record, items);
    BackendSettings settings;
    settings.serverUrl = url;
    backend = &root.AddChild("Backend").AddComponent<BackendManager>(settings);
    // The registrations come before the two LoadFile calls, so the loader has them in hand when it
    // reads the layouts.
    auto& loader = scene->System<LayoutLoader>();
    ContentReferences references;
    OperationRegistry operations;
    Registrations registrations{loader, operations, references, record};
    LoadingScreen::RegisterLayout(loader);
    RegisterOnline(registrations);
    RegisterLanguage(registrations);  // the screens turn round for Arabic
    loader.SetFolder(ContentFolder() + "/layouts");
    GameObject& town = root.AddChild("Town");
    // The online screens go under Town and the loading screen directly under the root, which is
    // why the paths in the tests begin with "Town/Online/" and "LoadingScreen".
    loader.LoadFile(ContentFolder() + "/layouts/online.json", town);
    loader.LoadFile(ContentFolder() + "/layouts/loading_screen.json", root);
    if (more) more(town);
    scene->Start();
  }
  GameObject& Find(const std::string& path) {
    GameObject* object = scene->Root().Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // Raises the click event directly instead of sending a pointer through the canvas, so a button
  // that lies under the overlay can be tapped too.
  void Tap(const std::string& path) { Find(path).GetComponent<Button>()->OnClick.Raise(); }
  bool Active(const std::string& path) { return Find(path).ActiveInHierarchy(); }
  std::string Text(const std::string& path) { return Find(path).GetComponent<Label>()->Text(); }
  void Type(const std::string& path, const std::string& text) {
    Find(path).GetComponent<InputField>()->SetText(text);
  }
  // Waits for the overlay to go as well as for the login, so that an overlay seen afterwards comes
  // from what the test did next and not from the sign-in.
  bool SignedIn() {
    return StepUntil(*scene, [&] { return backend->IsLoggedIn() && !Active("LoadingScreen"); });
  }
  std::string ServerUrl() const { return "http://127.0.0.1:" + std::to_string(server.Port()); }

  // The order of these members matters. They are destroyed from the last to the first, so the
  // scene goes while the server, the catalogue and the record it was built on still exist.
  PlayerData record;
  ItemList items;
  test::TestBackend server{test::StoreKind::Sqlite};
  std::unique_ptr<Scene> scene;
  BackendManager* backend = nullptr;
  static constexpr const char* kFriends = "Town/Online/Friends/Panel/";
};

// Four start-ups in a row, each in a new scene. Whatever the server does, the overlay must be gone
// in the end, and the friends button shows only after a sign-in that worked.
TEST_F(OnlineScreens, TheStartUpSignInsPopupsAndTheTownPlaysOnWhateverTheAnswer) {
  int port = 0;
  {
    // This server lives just long enough to give a port number. Once the block ends nothing of the
    // test's listens there, which makes it the address of a server that is down.
    test::FakeServer gone([](const std::string&, const std::string&) { return test::FakeServer::Answer{}; });
    port = gone.Port();
  }
  struct Case {
    const char* what;
    std::string url;
    bool arabic;
    bool waits;           // the waiting panel shows first
    const char* message;  // the success panel's message, "" for none
  };
  const Case cases[] = {
      {"no server", "", false, false, ""},
      {"the server down", "http://127.0.0.1:" + std::to_string(port), false, true, ""},
      {"signed in", ServerUrl(), false, true, "Player logged in"},
      {"signed in, in Arabic", ServerUrl(), true, true, "تم الدخول"},
  };
  for (const Case& c : cases) {
    record.isArabic = c.arabic;
    Build(c.url);
    scene->Step(Scene::kFixedStep);
    // One frame after the start the waiting panel is already up, or, without a server, was never
    // shown.
    EXPECT_EQ(Active("LoadingScreen/LoadingPanel"), c.waits) << c.what;
    std::string shown;
    // The success panel closes by itself, so its message is caught while stepping. It is read
    // before the waiting panel is tested because the call that finds that panel gone is the last
    // one. Without a server the first call ends the wait.
    ASSERT_TRUE(StepUntil(*scene, [&] {
      if (Active("LoadingScreen/SuccessPanel")) shown = Text("LoadingScreen/SuccessPanel/Message");
      return !c.waits || !Active("LoadingScreen/LoadingPanel");
    })) << c.what;
    test::StepFor(*scene, 50ms);
    EXPECT_EQ(shown, c.message) << c.what;
    // Compared as a std::string, since != between two char pointers would compare addresses. A
    // message stands for a successful sign-in here.
    EXPECT_EQ(Active("Town/Online/FriendsButton"), std::string(c.message) != "") << c.what;
    scene->Step(3);  // the popup's countdown and fade
    scene->Step(1.5f);
    EXPECT_FALSE(Active("LoadingScreen")) << c.what << ": the overlay leaves the town to the child";
  }
}

// The other tests use the same fresh record without any curtains, and there the sign-in starts by
// itself. So it is the GameIntroAnimation in the scene that holds it back here, until OnOpened is
// raised.
TEST_F(OnlineScreens, ANewPlayerSignsInOnceTheWelcomesCurtainsHaveOpened) {
  ASSERT_TRUE(record.FirstTimePlay());
  GameIntroAnimation* curtains = nullptr;
  Build(ServerUrl(), [&](GameObject& town) {
    curtains = &town.AddChild("Welcome").AddChild("Curtains").AddComponent<GameIntroAnimation>();
  });
  // Long enough for a sign-in that wrongly began at the start to show its panel.
  test::StepFor(*scene, 200ms);
  EXPECT_FALSE(Active("LoadingScreen")) << "the welcome is not covered";
  EXPECT_FALSE(backend->IsLoggedIn());
  // Changed after the scene has started: the login must read the name when it begins, not when the
  // scene was built.
  record.SetPlayerName("Nour");  // chosen in the welcome
  curtains->OnOpened.Raise();
  // No frame is stepped in between, so the panel has to open within the OnOpened call itself.
  EXPECT_TRUE(Active("LoadingScreen/LoadingPanel"));
  ASSERT_TRUE(StepUntil(*scene, [&] { return backend->BackendName == "Nour"; }));
}

// Two ways for the friends fetch to go wrong after a good login. With the 500 the answer itself
// must take the waiting panel away; with the held answer nothing has arrived, and
// FriendListController's timeout must do it.
TEST_F(OnlineScreens, TheWaitingOverlayGoesWhenTheFriendsFetchFailsOrNeverAnswers) {
  struct Case {
    const char* what;
    std::chrono::milliseconds hold;
    float secondsOfFrames;  // game time stepped after the answer was asked for
  };
  for (const Case& c :
       {Case{"a 500", 0ms, 0}, Case{"no answer yet", 1500ms, FriendListController::kLoadingTimeout}}) {
    // Login succeeds and every other path gets the 500. The hold applies to the login as well, so
    // in the second case signing in takes at least 1.5 seconds of real time.
    test::FakeServer fake(
        [](const std::string&, const std::string& path) {
          if (path == "/v1/login")
            return test::FakeServer::Answer{200, R"({"playerId":"45c2fcd7af57ea99","sessionTicket":"t.s"})"};
          return test::FakeServer::Answer{
              500, R"({"error":{"code":"internal_error","message":"The server failed."}})"};
        },
        c.hold);
    Build(fake.Url());
    if (c.hold.count() == 0) {
      ASSERT_TRUE(SignedIn()) << c.what;
      Find("Town/Online/Friends").SetActive(true);
      EXPECT_TRUE(Active("LoadingScreen/LoadingPanel")) << c.what;
      ASSERT_TRUE(StepUntil(*scene, [&] {
        return !Active("LoadingScreen/LoadingPanel") || !Active("LoadingScreen");
      })) << c.what;
    } else {
      // Waits for the login alone, not for its popup to close as SignedIn does.
      ASSERT_TRUE(StepUntil(
          *scene, [&] { return backend->IsLoggedIn(); }, 20s))
          << c.what;
      Find("Town/Online/Friends").SetActive(true);
      EXPECT_TRUE(Active("LoadingScreen/LoadingPanel")) << c.what;
      // The whole timeout passes in one long step of game time. Hardly any real time goes by, so
      // the 1500 ms hold on the fetch is still running and the overlay cannot be closing because
      // of an answer.
      scene->Step(c.secondsOfFrames);
      scene->Step(Scene::kFixedStep);
      scene->Step(1.5f);  // the overlay's fade
      EXPECT_FALSE(Active("LoadingScreen")) << c.what;
    }
  }
}

// The name Omar belongs to another player before the scene starts, and "omar" must clash with it:
// names are compared without regard to case.
TEST_F(OnlineScreens, ATakenNameIsSaidAndTheRecordKeepsItsNameUntilAFreeOneIsChosen) {
  server.Client().NewPlayer("Omar");
  Build(ServerUrl());
  ASSERT_TRUE(SignedIn());
  Find("Town/Online/Friends").SetActive(true);
  ASSERT_TRUE(StepUntil(*scene, [&] { return !Active("LoadingScreen"); }));
  EXPECT_EQ(Text(std::string(kFriends) + "MyName"), "Sara");
  Type(std::string(kFriends) + "NameField", "omar");
  Tap(std::string(kFriends) + "NameButton");
  ASSERT_TRUE(StepUntil(*scene, [&] { return Active(std::string(kFriends) + "NameTaken"); }));
  // The record changes only when the server has accepted the name; until then both the record and
  // the label stay at Sara.
  EXPECT_EQ(record.PlayerName(), "Sara");
  EXPECT_EQ(Text(std::string(kFriends) + "MyName"), "Sara");
  Type(std::string(kFriends) + "NameField", "Omar Two");
  Tap(std::string(kFriends) + "NameButton");
  ASSERT_TRUE(StepUntil(*scene, [&] { return record.PlayerName() == "Omar Two"; }));
  // Checked without another frame, so the notice and the label must change in the same step as the
  // record.
  EXPECT_FALSE(Active(std::string(kFriends) + "NameTaken"));
  EXPECT_EQ(Text(std::string(kFriends) + "MyName"), "Omar Two");
}

// Follows a friend through adding, viewing and removing. Omar has JoyStars set to 4 and nothing
// else, so his card shows a real 4 and, for Coins, the 0 that stands for a statistic never set.
TEST_F(OnlineScreens, AFriendsCardShowsTheirStatisticsAndZeroForThoseTheyNeverSet) {
  auto api = server.Client();
  const test::TestPlayer omar = api.NewPlayer("Omar");
  api.Call("PUT", "/v1/players/" + omar.id + "/statistics", omar.ticket,
           {{"statistics", {{{"name", "JoyStars"}, {"value", 4}}}}});
  api.NewPlayer("Lina");
  Build(ServerUrl());
  ASSERT_TRUE(SignedIn());
  Find("Town/Online/Friends").SetActive(true);
  ASSERT_TRUE(StepUntil(*scene, [&] { return !Active("LoadingScreen"); }));
  const size_t before = backend->CachedFriendList.size();
  Tap(std::string(kFriends) + "AddButton");  // an empty name sends nothing
  EXPECT_FALSE(Active("LoadingScreen"));
  // Typed in a different case from the registered names. The card checked below must read "Lina",
  // the server's spelling, and not "LINA" as typed.
  for (const char* name : {"omar", "LINA"}) {
    Type(std::string(kFriends) + "FriendName", name);
    Tap(std::string(kFriends) + "AddButton");
    EXPECT_EQ(Find(std::string(kFriends) + "FriendName").GetComponent<InputField>()->Text(), "")
        << "cleared at once";
    ASSERT_TRUE(StepUntil(*scene, [&] { return Active("LoadingScreen/SuccessPanel"); })) << name;
    EXPECT_EQ(Text("LoadingScreen/SuccessPanel/Message"), "Friend added");
  }
  // The popup alone does not show that the list has been updated, so the wait is on the list's
  // size. One more frame is stepped before the cards are counted.
  ASSERT_TRUE(StepUntil(*scene, [&] { return backend->CachedFriendList.size() == before + 2; }));
  scene->Step(Scene::kFixedStep);
  GameObject& cards = Find(std::string(kFriends) + "Cards");
  ASSERT_EQ(cards.ChildCount(), 2u);
  EXPECT_EQ(cards.Child(1)->Find("Index")->GetComponent<Label>()->Text(), "2");
  EXPECT_EQ(cards.Child(1)->Find("Name")->GetComponent<Label>()->Text(), "Lina");
  // Cards stand in the order the friends were added, so the first is Omar's and the second, with
  // index 2, is Lina's.
  cards.Child(0)->GetComponent<Button>()->OnClick.Raise();
  EXPECT_TRUE(Active(std::string(kFriends) + "Info"));
  EXPECT_EQ(Text(std::string(kFriends) + "Info/JoyStars/Value"), "4");
  EXPECT_EQ(Text(std::string(kFriends) + "Info/Coins/Value"), "0");

  Tap(std::string(kFriends) + "Info/RemoveButton");
  // One friend is left of the two. The Cards object itself stays, so the reference taken above
  // still serves after its children have changed.
  ASSERT_TRUE(StepUntil(*scene, [&] { return backend->CachedFriendList.size() == 1; }));
  scene->Step(Scene::kFixedStep);
  EXPECT_FALSE(Active(std::string(kFriends) + "Info")) << "the removed friend's statistics close";
  EXPECT_EQ(cards.ChildCount(), 1u);

  Type(std::string(kFriends) + "FriendName", "Nobody");
  Tap(std::string(kFriends) + "AddButton");
  ASSERT_TRUE(StepUntil(*scene, [&] { return Active("LoadingScreen/FailedPanel"); }));
  EXPECT_EQ(Text("LoadingScreen/FailedPanel/Message"), "Failed to add friend");
}

// Twenty-two others and Sara make 23 players for a board of 20 rows. Under Coins she comes last
// and only the separate own place shows her; under DaysSpent she comes first and has a row as
// well.
TEST_F(OnlineScreens, TheLeaderboardShowsEachFilterFreshAndTheChildsOwnPlace) {
  auto api = server.Client();
  for (int i = 0; i < 22; ++i) {
    const test::TestPlayer other = api.NewPlayer("Player" + std::to_string(i));
    // Player0 gets 1000 coins and Player21 gets 1021, so Player21 leads. DaysSpent is sent as 0
    // rather than left out, which gives the second filter enough players to fill its 20 rows too.
    api.Call(
        "PUT", "/v1/players/" + other.id + "/statistics", other.ticket,
        {{"statistics", {{{"name", "Coins"}, {"value", 1000 + i}}, {{"name", "DaysSpent"}, {"value", 0}}}}});
  }
  Build(ServerUrl());
  ASSERT_TRUE(SignedIn());
  ASSERT_TRUE(StepUntil(*scene, [&] { return backend->BackendName == "Sara"; }));
  // The new player's first upload, queued before the board's reads on the one connection.
  for (int i = 0; i < 10; ++i) scene->Step(Scene::kFixedStep);
  const std::string board = "Town/Online/Leaderboard/Panel/";
  Find("Town/Online/Leaderboard").SetActive(true);
  // The own place appears with the fetched board, so it serves as the sign that the rows can be
  // read.
  ASSERT_TRUE(StepUntil(*scene, [&] { return Active(board + "OwnPlace"); }));
  // Ten rows a column; the first three places wear their medals, the chosen filter is marked.
  const auto cells = [&] {
    return Find(board + "Board/First").ChildCount() + Find(board + "Board/Second").ChildCount();
  };
  EXPECT_EQ(Find(board + "Board/First").ChildCount(), 10u);
  EXPECT_EQ(cells(), 20u);
  EXPECT_EQ(Text(board + "OwnPlace/Place"), "23");
  EXPECT_EQ(Text(board + "OwnPlace/PlayerName"), "Sara");
  EXPECT_EQ(Text(board + "Board/First/Cell/Place"), "1");
  EXPECT_EQ(Text(board + "Board/First/Cell/PlayerName"), "Player21");
  // A path finds the first cell of a column. The first column holds places 1 to 10, so the second
  // begins at 11.
  EXPECT_EQ(Text(board + "Board/Second/Cell/Place"), "11");
  const std::vector<std::string> medals = {"Gold", "Silver", "Bronze"};
  // Row 0 wears only Gold, row 1 only Silver and row 2 only Bronze. The fourth row is included
  // because no medal index equals 3: it must wear none.
  for (size_t row = 0; row < 4; ++row) {
    const GameObject& cell = *Find(board + "Board/First").Child(row);
    for (size_t medal = 0; medal < medals.size(); ++medal)
      EXPECT_EQ(cell.Find("Medals/" + medals[medal])->ActiveSelf(), medal == row) << row << medals[medal];
  }
  const auto chosen = [&](const char* statistic) {
    return Active(board + "Filters/" + statistic + "/Chosen");
  };
  EXPECT_TRUE(chosen("Coins"));
  EXPECT_FALSE(chosen("DaysSpent"));

  Tap(board + "Filters/DaysSpent");
  // Read straight after the tap with no frame between, so old rows never stand under the newly
  // chosen filter while its answer is on the way.
  EXPECT_EQ(cells(), 0u) << "the cells go before the fetch";
  EXPECT_FALSE(chosen("Coins"));
  EXPECT_TRUE(chosen("DaysSpent"));
  ASSERT_TRUE(StepUntil(*scene, [&] { return Active(board + "OwnPlace"); }));
  EXPECT_EQ(cells(), 20u);
  // The others all have 0 days, so any day of Sara's own puts her ahead of them, and the first row
  // carries the mark of the child's own place.
  EXPECT_EQ(Text(board + "OwnPlace/Place"), "1") << "the child's day leads";
  EXPECT_TRUE(Find(board + "Board/First").Child(0)->Find("Own")->ActiveSelf());
}

// The leaderboard's parts inside its panel's frame in both languages, read from the right in
// Arabic: the filters in one row big enough to touch, the columns of rows, and the child's own
// place below them; the friends' statistic names inside their rows; and every button of both
// screens inside its panel.
TEST_F(OnlineScreens, TheScreensPartsSitInsideTheirPanelsInBothLanguages) {
  // In English reading order, from left to right. The loop below depends on it: in Arabic the same
  // list must run from right to left.
  const char* filters[] = {"Coins",    "DonatedCoins",   "SavedCoins",    "DaysSpent",
                           "JoyStars", "CommunityStars", "FinantialStars"};
  const float frame = 40;  // the panel art's outline and margin
  for (const bool arabic : {false, true}) {
    record.isArabic = arabic;
    // Only positions are measured, so no server is needed. The own place is switched on by hand
    // because no answer will come to show it.
    Build("");
    Find("Town/Online/Leaderboard").SetActive(true);
    Find("Town/Online/Friends").SetActive(true);
    Find("Town/Online/Leaderboard/Panel/OwnPlace").SetActive(true);
    scene->Step(Scene::kFixedStep);
    // World y grows downwards. The left, right and bottom edges must keep clear of the frame,
    // while at the top a part may reach the panel's very edge.
    const auto inside = [&](const std::string& panelPath, const GameObject& part) {
      const Rect panel = Find(panelPath).Transform().WorldBounds();
      const Rect box = part.Transform().WorldBounds();
      EXPECT_GE(box.x, panel.x + frame) << part.Path() << " arabic " << arabic;
      EXPECT_LE(box.x + box.w, panel.x + panel.w - frame) << part.Path() << " arabic " << arabic;
      EXPECT_GE(box.y, panel.y) << part.Path() << " arabic " << arabic;
      EXPECT_LE(box.y + box.h, panel.y + panel.h - frame) << part.Path() << " arabic " << arabic;
    };
    const std::string board = "Town/Online/Leaderboard/Panel";
    // Starts far outside any layout so that the first button passes. After that it holds the edge
    // the next button must clear: in English a button from 100 to 220 leaves 220, and the next
    // must begin beyond it; in Arabic it leaves 100, and the next must end before it.
    float previous = arabic ? 1e9f : -1e9f;
    for (const char* name : filters) {
      const GameObject& button = Find(board + "/Filters/" + name);
      inside(board, button);
      const Rect box = button.Transform().WorldBounds();
      EXPECT_GE(box.h, 96) << name;
      // Each one after the one before, without touching it, in the language's reading order.
      if (arabic) {
        EXPECT_LT(box.x + box.w, previous) << name;
        previous = box.x;
      } else {
        EXPECT_GT(box.x, previous) << name;
        previous = box.x + box.w;
      }
    }
    const Rect panelBox = Find(board).Transform().WorldBounds();
    const Rect leftmost =
        Find(board + "/Filters/" + (arabic ? "FinantialStars" : "Coins")).Transform().WorldBounds();
    const Rect rightmost =
        Find(board + "/Filters/" + (arabic ? "Coins" : "FinantialStars")).Transform().WorldBounds();
    // The gap left of the row equals the gap right of it, within 2 units. On a panel from 100 to
    // 1100, a row from 150 to 1050 has 50 on both sides. Which filter stands at which end depends
    // on the language.
    EXPECT_NEAR(leftmost.x - panelBox.x, panelBox.x + panelBox.w - (rightmost.x + rightmost.w), 2)
        << "the row is centred, arabic " << arabic;
    EXPECT_TRUE(Active(board + "/Filters/Coins/Chosen")) << "the first filter shows first";
    const Rect first = Find(board + "/Board/First").Transform().WorldBounds();
    const Rect second = Find(board + "/Board/Second").Transform().WorldBounds();
    EXPECT_EQ(first.x > second.x, arabic) << "the first ten read first";
    inside(board, Find(board + "/Board"));
    inside(board, Find(board + "/OwnPlace"));
    EXPECT_GT(Find(board + "/OwnPlace").Transform().WorldBounds().y, first.y + first.h);
    // A friend's statistic names stay inside their rows' pills, clear of the outline.
    const GameObject& info = Find("Town/Online/Friends/Panel/Info");
    for (size_t i = 0; i < info.ChildCount(); ++i) {
      const GameObject& row = *info.Child(i);
      const GameObject* caption = row.Find("Caption");
      // Children without a caption are not statistic rows, and a button with a caption is measured
      // with the other buttons below.
      if (!caption || row.GetComponent<Button>()) continue;
      const Rect rowBox = row.Transform().WorldBounds(), box = caption->Transform().WorldBounds();
      EXPECT_GE(box.y, rowBox.y + 6) << row.Name() << " arabic " << arabic;
      EXPECT_LE(box.Bottom(), rowBox.Bottom() - 6) << row.Name() << " arabic " << arabic;
    }
    for (const char* screen : {"Friends", "Leaderboard"}) {
      const std::string panel = std::string("Town/Online/") + screen + "/Panel";
      std::vector<Button*> buttons;
      Find(panel).GetComponentsInChildren(buttons);
      for (const Button* button : buttons) inside(panel, button->Owner());
    }
  }
}

}  // namespace
}  // namespace kt
