/*
 * Runs the star manager in a small scene, frame by frame at 60 frames a second, and checks what
 * its three values, the player record, the star rows and the flying stars do. Tests fill the
 * record first, then build the scene, because the manager takes its saved values when it starts on
 * the first frame. A change then goes through UpdateStars, which moves a value, its running total,
 * the row's pops and, if asked, a save and a sound. A full financial row starts a cash-in: the
 * value drops to zero, five stars fly out and a hundred coins follow 150 frames later. Delays are
 * therefore checked as frame counts, 0.2 s being 12 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/progress/SingleStar.h"
#include "game/progress/StarsManager.h"
#include "tests/game/progress/ProgressFixture.h"

namespace kt {
namespace {

using test::ProgressFixture;

// Adds shortcuts to the progress fixture for starting from a given record and for reading the
// value, the total and the flying stars of a type. Tests that must see the first frames call
// SetRecord, NewScene and AddStars themselves, since Start runs past them.
class Stars : public ProgressFixture {
 protected:
  // A scene whose record holds the given fields, started, with the start's pops done.
  void Start(const std::string& saveText = "{}") {
    SetRecord(saveText);
    NewScene();
    AddStars();
    // Five pops start 0.2 s apart and last 1.5 s, so the last ends after 0.8 + 1.5 = 2.3 s, or 138
    // frames. With 180 frames no pop of the start is left to mix with those a test causes.
    Frames(180);
    // Tests count saves from zero, so anything saved while starting is dropped here.
    record_.saves.clear();
  }
  // Any type other than joy and community reads the financial value, so this is meant for the
  // three real types.
  float Value(StarType type) const {
    return type == StarType::joy         ? stars_->JoyStars()
           : type == StarType::community ? stars_->CommStars()
                                         : stars_->FinancialStars();
  }
  float Total(StarType type) const {
    return type == StarType::joy         ? record_.TotalJoyBar()
           : type == StarType::community ? record_.TotalCommunityEngagementBar()
                                         : record_.TotalFinancialAwarenessBar();
  }
  // Flying stars alive under the spawn point.
  std::vector<GameObject*> Flying() const {
    std::vector<GameObject*> found;
    const GameObject* spawn = stars_->starObjectSpawn.Get();
    for (size_t i = 0; i < spawn->ChildCount(); ++i) {
      GameObject* child = spawn->Child(i);
      // Both checks matter: a destroyed star can still be listed as a child, and the spawn point
      // may hold children that are not flying stars.
      if (!child->IsDestroyed() && child->GetComponent<SingleStar>()) found.push_back(child);
    }
    return found;
  }
};

const char* Name(StarType type) {
  return type == StarType::joy ? "joy" : type == StarType::community ? "community" : "financial";
}

TEST_F(Stars, ValuesStopAtTheirBoundsWhileTheTotalsHearTheWholeChange) {
  // One change of one value: before + amount is cut to the range 0 to 5, while the total, which
  // starts at 10, takes the amount uncut. Joy 4.5 + 1 ends at 5 with a total of 11, and financial
  // 1 - 2 ends at 0 with a total of 8. Financial 4 + 3 reaches the full row, so it cashes in and
  // ends at 0; the surplus 2 is not carried over, yet the total becomes 13.
  struct Case {
    StarType type;
    float before;
    float amount;
    float after;
    bool cashIn;
  };
  const Case cases[] = {
      {StarType::joy, 4.5f, 1, 5, false},          {StarType::joy, 0.3f, -1, 0, false},
      {StarType::community, 2, 0.5f, 2.5f, false}, {StarType::community, 5, 2, 5, false},
      {StarType::Finantial, 3, 1.5f, 4.5f, false}, {StarType::Finantial, 4.5f, 0.5f, 0, true},
      {StarType::Finantial, 4, 3, 0, true},        {StarType::Finantial, 1, -2, 0, false},
  };
  for (const Case& c : cases) {
    const char* bar = c.type == StarType::joy         ? "joyBar"
                      : c.type == StarType::community ? "communityEngagementBar"
                                                      : "financialAwarenessBar";
    const char* total = c.type == StarType::joy         ? "totalJoyBar"
                        : c.type == StarType::community ? "totalCommunityEngagementBar"
                                                        : "totalFinancialAwarenessBar";
    Start("{\"" + std::string(bar) + "\":" + std::to_string(c.before) + ",\"" + total + "\":10}");
    const std::string what =
        std::string(Name(c.type)) + " " + std::to_string(c.before) + " + " + std::to_string(c.amount);

    stars_->UpdateStars(c.type, c.amount, true, true);
    EXPECT_FLOAT_EQ(Value(c.type), c.after) << what;
    EXPECT_NEAR(Total(c.type), 10 + c.amount, 1e-5) << what;
    // The save list has one entry per save, holding the bars in the order joy, community,
    // financial. The type's number is used as the index below, so the enum has to keep that order.
    ASSERT_EQ(record_.saves.size(), 1u) << what;
    // A cash-in not yet paid is saved as the full row it came from.
    EXPECT_FLOAT_EQ(record_.saves[0][static_cast<int>(c.type)], c.cashIn ? 5 : c.after) << what;
    // No frame has run since the update, so this also pins that the first star of a cash-in leaves
    // at once: one fewer is left to send, and one hangs under the spawn point.
    EXPECT_EQ(stars_->nmOfStars, c.cashIn ? StarsManager::kFlyingStars - 1 : StarsManager::kFlyingStars)
        << what;
    EXPECT_EQ(Flying().size(), c.cashIn ? 1u : 0u) << what;
  }
}

TEST_F(Stars, AnUnknownTypeOrAnAmountThatIsNoNumberChangesNothingYetRefreshesSavesAndSoundsAsAsked) {
  struct Case {
    int type;
    float amount;
    bool playAudio;
    bool isSaveData;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The types 3, -1 and 7 match none of the three values. The rows with types 0 to 2 are valid and
  // fail on the amount alone, so both reasons for refusing a change are covered apart from each
  // other.
  const Case cases[] = {
      {3, 1, true, true},   {-1, 2, false, true},  {7, 1, true, false},    {3, 1, false, false},
      {0, nan, true, true}, {2, inf, false, true}, {1, -inf, true, false},
  };
  for (const Case& c : cases) {
    Start(R"({"joyBar":1.5,"communityEngagementBar":2,"financialAwarenessBar":4,"totalJoyBar":3})");
    // Counted before the call, so that the check below sees just the sounds of this update.
    const int soundsBefore = Sounds();
    stars_->UpdateStars(static_cast<StarType>(c.type), c.amount, c.playAudio, c.isSaveData);
    const std::string what = "type " + std::to_string(c.type) + " amount " + std::to_string(c.amount);
    EXPECT_FLOAT_EQ(stars_->JoyStars(), 1.5f) << what;
    EXPECT_FLOAT_EQ(stars_->CommStars(), 2) << what;
    EXPECT_FLOAT_EQ(stars_->FinancialStars(), 4) << what;
    EXPECT_FLOAT_EQ(record_.TotalJoyBar(), 3) << what;
    EXPECT_EQ(stars_->nmOfStars, StarsManager::kFlyingStars) << what;
    // The refresh pops the half-filled joy star again.
    EXPECT_EQ(Row(0)[1]->Owner().Transform().localScale, (Vec2{0, 0})) << what;
    EXPECT_EQ(record_.saves.size(), c.isSaveData ? 1u : 0u) << what;
    EXPECT_EQ(Sounds() - soundsBefore, c.playAudio ? 1 : 0) << what;
    // An unknown type is passed over silently; only an amount that is NaN or infinite is reported.
    // The log is cleared after each case, otherwise a warning from one case would count for the
    // next.
    EXPECT_EQ(log_.Has(LogLevel::Warning, "is not a number of stars"), !std::isfinite(c.amount)) << what;
    log_.Clear();
  }
}

TEST_F(Stars, TheItemFormAwardsEachPositiveValueJoyCommunityFinancialWithSoundAndSaving) {
  struct Case {
    ActionStars award;
    std::vector<std::array<float, 3>> saves;  // the bars at each save, in order
  };
  // Zero and negative values are skipped, not subtracted: {-1, 0, 2} gives a single save of {0, 0,
  // 2}. Each value awarded saves on its own, so {1, 0, 0.5} first saves {1, 0, 0} and then {1, 0,
  // 0.5}.
  const Case cases[] = {
      {{1, 0, 0.5f}, {{1, 0, 0}, {1, 0, 0.5f}}},
      {{-1, 0, 2}, {{0, 0, 2}}},
      {{0.5f, 0.5f, 0.5f}, {{0.5f, 0, 0}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f}}},
      {{0, -2, 0}, {}},
  };
  for (const Case& c : cases) {
    Start();
    const int soundsBefore = Sounds();
    stars_->UpdateStars(c.award);
    // Exact comparison of floats works here because whole and half stars have exact binary values.
    EXPECT_EQ(record_.saves, c.saves);
    EXPECT_EQ(Sounds() - soundsBefore, static_cast<int>(c.saves.size()));
    EXPECT_FLOAT_EQ(record_.TotalCommunityEngagementBar(), std::max(c.award.commEngagementStar, 0.0f));
  }
}

TEST_F(Stars, TestStarsGiveOneOfEachCommunityFirst) {
  Start(R"({"financialAwarenessBar":4})");
  stars_->GiveTestStars();
  // The saves reveal the order: community, then joy, then financial. The last one reads 5 rather
  // than 0 because a cash-in is saved as a full row until its coins are paid.
  const std::vector<std::array<float, 3>> saves{{0, 1, 4}, {1, 1, 4}, {1, 1, 5}};
  EXPECT_EQ(record_.saves, saves);
  EXPECT_EQ(Sounds(), 3);
  EXPECT_EQ(Flying().size(), 1u);  // the fifth financial star cashes in
}

TEST_F(Stars, ResetStarsZeroesTheValuesWithoutShowingOrSavingThem) {
  Start(R"({"joyBar":3,"communityEngagementBar":2,"financialAwarenessBar":1})");
  stars_->ResetStars();
  EXPECT_EQ(stars_->JoyStars() + stars_->CommStars() + stars_->FinancialStars(), 0);
  // The row still shows three stars and the record still holds 3, so a caller that wants the reset
  // seen or kept has to refresh or save by itself.
  EXPECT_EQ(Fills(0), (std::vector<float>{1, 1, 1, 0, 0}));
  EXPECT_TRUE(record_.saves.empty());
  EXPECT_EQ(record_.JoyBar(), 3);
}

TEST_F(Stars, TheSavedStarsShowAtTheStartWithoutSoundSavingOrBeingCountedAgain) {
  SetRecord(R"({"joyBar":2.5,"communityEngagementBar":1,"financialAwarenessBar":4.25,)"
            R"("totalJoyBar":7,"totalCommunityEngagementBar":3,"totalFinancialAwarenessBar":9})");
  // Every start of the town shows the saved stars; the totals must not grow by them each time.
  for (int start = 0; start < 3; ++start) {
    NewScene();
    AddStars();
    // Cleared before the first frame, so a save made by the manager's start would be caught below.
    record_.saves.clear();
    Frames(1);
    EXPECT_FLOAT_EQ(stars_->JoyStars(), 2.5f);
    EXPECT_FLOAT_EQ(stars_->CommStars(), 1);
    EXPECT_FLOAT_EQ(stars_->FinancialStars(), 4.25f);
    // A value fills the row from the left, one star per whole and the rest as a part: 2.5 gives
    // two full stars and a half, 4.25 gives four and a quarter.
    EXPECT_EQ(Fills(0), (std::vector<float>{1, 1, 0.5f, 0, 0}));
    EXPECT_EQ(Fills(1), (std::vector<float>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Fills(2), (std::vector<float>{1, 1, 1, 1, 0.25f}));
    EXPECT_TRUE(record_.saves.empty());
    EXPECT_EQ(Sounds(), 0);
    EXPECT_FLOAT_EQ(record_.TotalJoyBar(), 7);
    EXPECT_FLOAT_EQ(record_.TotalCommunityEngagementBar(), 3);
    EXPECT_FLOAT_EQ(record_.TotalFinancialAwarenessBar(), 9);
  }
}

TEST_F(Stars, AFullFinancialRowFoundAtTheStartIsCashedIn) {
  SetRecord(R"({"financialAwarenessBar":5,"currentCoins":40})");
  NewScene();
  AddStars();
  Frames(1);
  EXPECT_EQ(stars_->FinancialStars(), 0);
  EXPECT_EQ(Fills(2), (std::vector<float>(5, 0)));
  EXPECT_EQ(Flying().size(), 1u);
  // The coins come 150 frames after the cash-in begins, here in the manager's first frame, so 40
  // becomes 140 by now.
  Frames(150);
  EXPECT_EQ(record_.CurrentCoins(), 140);
}

// Whenever the game stops, the file must hold either the full row or its hundred coins, never
// both and never neither: checked at every frame of a cash-in, as a crash would find the file.
TEST_F(Stars, ACashInIsPaidOnceWhereverARunEndsAndItsCoinsAreSavedWithTheEmptiedRow) {
  // Reads the file on disk, not the record in memory, and values it as coins plus 100 for an
  // unpaid full row. With 60 coins that is 60 + 100 before the payment and 160 + 0 after it. A
  // missing file gives -1, which no expected worth equals.
  auto worth = [&] {
    const auto text = FileSystem::ReadAll(record_.SavedFilePath());
    if (!text) return -1;
    const auto saved = nlohmann::json::parse(*text);
    return saved["currentCoins"].get<int>() + (saved["financialAwarenessBar"].get<float>() >= 5 ? 100 : 0);
  };
  auto playCashIn = [&](const char* how) {
    // Runs past the payment at about frame 150, so the frames before, at and after it are all
    // compared. One frame with the coins saved but the row still full would read 260; the reverse
    // order would read 60.
    for (int frame = 0; frame < 200; ++frame) {
      Frames(1);
      ASSERT_EQ(worth(), 160) << how << ", frame " << frame;
    }
    EXPECT_EQ(record_.CurrentCoins(), 160) << how;
  };

  // A full row saved by an earlier run: this start pays it, and later starts pay nothing more.
  SetRecord(R"({"financialAwarenessBar":5,"currentCoins":60})");
  // Puts the full row on disk first, since worth() is read from the very first frame.
  ASSERT_TRUE(record_.SaveData());
  NewScene();
  AddStars();
  playCashIn("cashed in at the start");
  for (int start = 0; start < 2; ++start) {
    NewScene();
    AddStars();
    Frames(200);
    EXPECT_EQ(record_.CurrentCoins(), 160) << "start " << start + 2;
    EXPECT_EQ(worth(), 160);
  }

  // The same for a row filled during play.
  Start(R"({"financialAwarenessBar":4.5,"currentCoins":60})");
  stars_->UpdateStars(StarType::Finantial, 0.5f, true, true);
  // Checked before any frame runs: the update itself must already have saved the full row.
  EXPECT_EQ(worth(), 160);
  playCashIn("cashed in during play");
  EXPECT_EQ(stars_->FinancialStars(), 0);
}

TEST_F(Stars, ARefreshPopsEveryStarThatWasNotFullAndNowShowsSomething) {
  struct Case {
    float before;
    float amount;
    std::vector<float> fills;
    std::vector<int> pops;  // in the order they grow, 0.2 s apart
  };
  // A star pops if it was below full before and shows something now. From 2.5 to 3 the third star
  // was half full, so it alone pops. From 1 to 0.5 the first star was full, so it shrinks its fill
  // without a pop. An amount of 0 still refreshes, which pops the half star of 2.5 but nothing at
  // 4.
  const Case cases[] = {
      {2.5f, 0.5f, {1, 1, 1, 0, 0}, {2}}, {0, 2.5f, {1, 1, 0.5f, 0, 0}, {0, 1, 2}},
      {2.5f, 0, {1, 1, 0.5f, 0, 0}, {2}}, {3, -2, {1, 0, 0, 0, 0}, {}},
      {1, -0.5f, {0.5f, 0, 0, 0, 0}, {}}, {0.5f, 4.5f, {1, 1, 1, 1, 1}, {0, 1, 2, 3, 4}},
      {4, 0, {1, 1, 1, 1, 0}, {}},
  };
  for (const Case& c : cases) {
    Start("{\"joyBar\":" + std::to_string(c.before) + "}");
    stars_->UpdateStars(StarType::joy, c.amount, false, false);
    const std::string what = std::to_string(c.before) + " + " + std::to_string(c.amount);
    EXPECT_EQ(Fills(0), c.fills) << what;
    const std::vector<Image*> row = Row(0);
    // The first frame in which each star was seen growing; -1 means it never popped.
    std::vector<int> growsFrom(row.size(), -1);
    float largest = 0;
    // Long enough for five pops, the last of which ends around frame 138.
    for (int frame = 1; frame <= 200; ++frame) {
      Frames(1);
      for (size_t i = 0; i < row.size(); ++i) {
        const float scale = row[i]->Owner().Transform().localScale.x;
        largest = std::max(largest, scale);
        // A star waiting for its pop has scale 0 and one at rest has scale 1, so any other
        // positive scale marks a pop under way. The first such frame is kept.
        if (growsFrom[i] < 0 && scale > 0 && scale != 1) growsFrom[i] = frame;
      }
    }
    std::vector<int> grew;
    for (size_t i = 0; i < row.size(); ++i) {
      if (growsFrom[i] >= 0) grew.push_back(static_cast<int>(i));
      // Every star ends upright at its full size, popped or not.
      EXPECT_EQ(row[i]->Owner().Transform().localScale, (Vec2{1, 1})) << what << " star " << i;
      // A pop leaves the rotation at a full turn, so it is compared modulo 360.
      EXPECT_NEAR(std::fmod(row[i]->Owner().Transform().localRotation, 360.0f), 0, 1e-3)
          << what << " star " << i;
    }
    EXPECT_EQ(grew, c.pops) << what;
    for (size_t k = 1; k < c.pops.size(); ++k) {
      EXPECT_EQ(growsFrom[c.pops[k]] - growsFrom[c.pops[k - 1]], 12) << what << ": 0.2 s between pops";
    }
    if (!c.pops.empty()) {
      EXPECT_LE(growsFrom[c.pops[0]], 2) << what << ": the first pop has no delay";
      EXPECT_GT(largest, 1.05f) << what << ": the pop overshoots";
    }
  }
}

TEST_F(Stars, APopTurnsTheStarOnceAnticlockwiseOverOneAndAHalfSeconds) {
  Start();
  stars_->UpdateStars(StarType::community, 1, false, false);
  GameObject& star = Row(1)[0]->Owner();
  std::vector<float> turns;
  // 1.5 s is 90 frames, which makes turns[44] the 45th frame, half time. Cubic ease-in gives 0.5 *
  // 0.5 * 0.5 = 1/8 there, or -45 degrees. Negative angles are the anticlockwise direction here.
  for (int frame = 0; frame < 90; ++frame) {
    Frames(1);
    turns.push_back(star.Transform().localRotation);
  }
  EXPECT_NEAR(turns[44], -360.0f / 8, 0.5f) << "cubic ease-in: an eighth of the turn at half time";
  for (size_t i = 1; i < turns.size(); ++i) EXPECT_LE(turns[i], turns[i - 1]);
  EXPECT_FLOAT_EQ(turns.back(), -360);
  // One frame past the end, the tween must be gone and not keep holding the star.
  Frames(1);
  EXPECT_FALSE(scene_->System<Tweener>().IsTweening(star));
}

TEST_F(Stars, ACashInSendsFiveStarsInARowAndPaysAHundredCoinsTwoAndAHalfSecondsAfterTheFirst) {
  Start(R"({"financialAwarenessBar":4.5,"currentCoins":60})");
  stars_->UpdateStars(StarType::Finantial, 0.5f, true, true);

  // frame -> where each new star appeared
  std::vector<std::pair<int, Vec2>> appeared;
  std::set<const GameObject*> seen;
  int paidAt = -1;
  // Frame 0 looks before any time has passed, because the first star appears inside UpdateStars
  // itself.
  for (int frame = 0; frame <= 160; ++frame) {
    if (frame > 0) Frames(1);
    for (GameObject* star : Flying()) {
      // insert() reports true just the first time a star is met, so each one is recorded with the
      // frame and place of its appearance, before it has flown on.
      if (seen.insert(star).second) appeared.emplace_back(frame, star->Transform().WorldPosition());
    }
    if (paidAt < 0 && record_.CurrentCoins() != 60) paidAt = frame;
  }
  ASSERT_EQ(appeared.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    // Stars leave at frames 0, 12, 24, 36 and 48, each 60 units to the right of the one before.
    EXPECT_EQ(appeared[k].first, 12 * k) << "star " << k;
    EXPECT_NEAR(appeared[k].second.x, kSpawnPoint.x + 60 * k, 1e-3) << "star " << k;
    EXPECT_NEAR(appeared[k].second.y, kSpawnPoint.y, 1e-3) << "star " << k;
  }
  EXPECT_EQ(paidAt, 150);
  EXPECT_EQ(record_.CurrentCoins(), 160);
  EXPECT_EQ(stars_->nmOfStars, StarsManager::kFlyingStars);
}

TEST_F(Stars, ASecondCashInWhileOneRunsSharesItsFiveStarsAndPaysAgain) {
  Start(R"({"financialAwarenessBar":4.5,"currentCoins":0})");
  stars_->UpdateStars(StarType::Finantial, 0.5f, false, false);
  // Stars leave at frames 0, 12 and 24, so three of five are out and two remain to be sent.
  Frames(24);  // three stars are out
  ASSERT_EQ(stars_->nmOfStars, 2);
  stars_->UpdateStars(StarType::Finantial, 5, false, false);
  std::set<const GameObject*> seen;
  for (int frame = 0; frame < 200; ++frame) {
    // Looks before each step, so the stars already out at the second cash-in are counted too. The
    // total stays five while both payments of 100 arrive.
    for (GameObject* star : Flying()) seen.insert(star);
    Frames(1);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(record_.CurrentCoins(), 200);
  EXPECT_EQ(stars_->nmOfStars, StarsManager::kFlyingStars);
}

TEST_F(Stars, FlyingStarsCloseInOnTheCoinCounterAndGoWhenThere) {
  Start(R"({"financialAwarenessBar":4.5})");
  stars_->UpdateStars(StarType::Finantial, 0.5f, false, false);
  GameObject* first = Flying().front();
  // The raw pointer may be used only while the handle still refers to a live object, so the loop
  // tests the handle first.
  const ObjectHandle handle = first->Handle();
  float distance = (kCoinCounter - first->Transform().WorldPosition()).Length();
  int frames = 0;
  while (handle && !first->IsDestroyed() && frames < 600) {
    Frames(1);
    ++frames;
    if (!handle || first->IsDestroyed()) break;
    const float now = (kCoinCounter - first->Transform().WorldPosition()).Length();
    // A share of 2.5 per second of what is left, every frame.
    EXPECT_NEAR(now, distance * (1 - 2.5f / 60), 1e-2) << "frame " << frames;
    // Keeps the last distance measured while the star was alive; after the loop it shows how near
    // the counter the star got before it went.
    distance = now;
  }
  EXPECT_LT(frames, 600);
  EXPECT_LT(distance, 20);
  Frames(600);
  EXPECT_TRUE(Flying().empty());
}

TEST_F(Stars, AFlyingStarAuthoredVisibleIsHiddenAndStillCopiedForEachCashIn) {
  SetRecord(R"({"financialAwarenessBar":4.5})");
  NewScene();
  AddStars();
  // Switched on before the first frame, because the manager hides its model star when it starts.
  // The copies must nevertheless be visible and fly.
  scene_->Find(std::string("Stars/") + StarsManager::kStarObject)->SetActive(true);
  Frames(1);
  EXPECT_FALSE(stars_->starObject->ActiveSelf());
  for (int cashIn = 0; cashIn < 2; ++cashIn) {
    stars_->UpdateStars(StarType::Finantial, 5, false, false);
    EXPECT_EQ(Flying().size(), 1u) << cashIn;
    // Lets the stars land and the coins arrive, so the next round begins with no star in flight
    // and can expect exactly one.
    Frames(400);
  }
  EXPECT_EQ(record_.CurrentCoins(), 200);
}

TEST_F(Stars, WithoutACoinCounterTheStarsVanishAndTheCoinsAreStillPaid) {
  SetRecord(R"({"financialAwarenessBar":4.5,"currentCoins":5})");
  NewScene();
  // The path has to be changed before the first frame, when the manager looks for the counter and
  // warns if it is not found.
  AddStars().coinsTargetPath = "Nowhere/Coins";
  Frames(1);
  EXPECT_TRUE(log_.Has(LogLevel::Warning, "Nowhere/Coins"));
  stars_->UpdateStars(StarType::Finantial, 0.5f, false, false);
  Frames(1);
  EXPECT_TRUE(Flying().empty());
  // Payment runs on its own clock and does not wait for a star to arrive: 5 + 100 coins after the
  // usual 150 frames.
  Frames(150);
  EXPECT_EQ(record_.CurrentCoins(), 105);
}

TEST_F(Stars, MissingPartsAreReportedAndTheStarsStillCountSaveAndPay) {
  SetRecord(R"({"currentCoins":0})");
  NewScene();
  // A manager on an empty object, without rows, model star or spawn point. stars_ is pointed at it
  // by hand since AddStars, which builds those parts, is not used.
  stars_ = &scene_->Root().AddChild("Bare").AddComponent<StarsManager>();
  Frames(1);
  for (const char* part : {StarsManager::kJoyRow, StarsManager::kCommunityRow, StarsManager::kFinancialRow,
                           StarsManager::kStarObject, StarsManager::kStarObjectSpawn}) {
    EXPECT_TRUE(log_.Has(LogLevel::Warning, part)) << part;
  }
  stars_->UpdateStars(StarType::Finantial, 6, true, true);
  stars_->UpdateStars(StarType::joy, 2, true, true);
  EXPECT_EQ(stars_->JoyStars(), 2);
  EXPECT_EQ(record_.saves.size(), 2u);
  Frames(150);
  EXPECT_EQ(record_.CurrentCoins(), 100);
}

TEST_F(Stars, WithoutAGameManagerTheStarsStillChangeAndShow) {
  // Builds the scene without a game manager, so there is no record to load from, save to or pay
  // into.
  NewScene(true);
  AddStars();
  Frames(1);
  stars_->UpdateStars(StarType::joy, 1.5f, true, true);
  stars_->UpdateStars(StarType::Finantial, 5, true, true);
  Frames(200);
  EXPECT_EQ(Fills(0), (std::vector<float>{1, 0.5f, 0, 0, 0}));
  EXPECT_EQ(stars_->FinancialStars(), 0);
  EXPECT_TRUE(record_.saves.empty());
  // The count of stars left to send must be restored even though no coins could be paid, or the
  // next cash-in would start short.
  EXPECT_EQ(stars_->nmOfStars, StarsManager::kFlyingStars);
}

}  // namespace
}  // namespace kt
