#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pool/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SingleInstance.h"
#include "game/core/ActionStars.h"
#include "game/progress/StarType.h"

namespace kt {

class Image;
class PlayerData;

// The stars of the three values, 0 to 5 each: every award or charge of the game goes through
// UpdateStars, which changes the value, keeps the record's running totals, refreshes the three
// rows of star images, saves and plays the star sound as asked. Joy and community stop at 5;
// financial stars reaching 5 are cashed in: the row empties, five flying stars leave the spawn
// point 0.2 s apart, 60 units apart along x, for the coin counter, and the record gains 100 coins
// 2.5 s after the first star left.
//
// Its parts, looked up below its object when it is created unless set before:
//   Panel/JoyRow/joyStarImages, Panel/CommunityRow/commStarImages,
//   Panel/FinancialRow/finantialStarImages   rows: the Image of the object "Star" under each
//                                            child, in child order (five are authored)
//   starObject        the flying star, copied for each star; hidden itself
//   starObjectSpawn   where flying stars appear; they become its children
// and coinsTarget, where they fly, by the path coinsTargetPath below the manager's parent or, failing
// that, below the nearest ancestor that has it; looked up at the first frame (the HUD may be built
// after the stars).
class StarsManager : public SingleInstance<StarsManager> {
 public:
  static constexpr float kMaxStars = 5;
  static constexpr int kFlyingStars = 5;
  static constexpr float kFlyingStarSpacing = 60;
  static constexpr float kReleaseInterval = 0.2f;
  // After the last star has left; with the four intervals before it, 2.5 s after the first.
  static constexpr float kPayDelay = 1.7f;
  static constexpr std::int32_t kCashInCoins = 100;
  static constexpr float kPopSeconds = 1.5f;
  static constexpr float kPopOvershoot = 3;
  static constexpr float kPopStagger = 0.2f;

  static constexpr const char* kJoyRow = "Panel/JoyRow/joyStarImages";
  static constexpr const char* kCommunityRow = "Panel/CommunityRow/commStarImages";
  static constexpr const char* kFinancialRow = "Panel/FinancialRow/finantialStarImages";
  static constexpr const char* kRowStar = "Star";
  static constexpr const char* kStarObject = "starObject";
  static constexpr const char* kStarObjectSpawn = "starObjectSpawn";

  StarsManager() = default;

  // The player record; the game manager's when left unset at creation. Without one the stars
  // still change and show, but nothing is counted, saved or paid.
  PlayerData* playerData = nullptr;

  std::vector<Ref<Image>> joyStarImages;
  std::vector<Ref<Image>> commStarImages;
  std::vector<Ref<Image>> finantialStarImages;
  Ref<GameObject> starObject;
  Ref<GameObject> starObjectSpawn;
  Ref<GameObject> coinsTarget;
  std::string coinsTargetPath;
  // Flying stars still to release; kFlyingStars when no cash-in runs.
  int nmOfStars = kFlyingStars;

  float JoyStars() const { return joyStars_; }
  float CommStars() const { return commStars_; }
  float FinancialStars() const { return financialStars_; }

  // amount > 0 awards, < 0 charges. A type outside the three changes nothing, and an amount that
  // is not a number counts as 0 (with a warning); either way the rows are refreshed, and saving
  // and the sound happen as asked.
  void UpdateStars(StarType starType, float amount, bool playAudio, bool isSaveData);
  // Each value above 0, joy, community, financial in this order, with sound and saving.
  void UpdateStars(const ActionStars& actionStars);
  // The three values to 0, shown and saved by the next update.
  void ResetStars();
  // +1 community, joy and financial, with sound and saving: for trying the stars out.
  void GiveTestStars();

 protected:
  void OnInstanceCreated() override;
  void OnFirstFrame() override;

 private:
  // Changes one value as UpdateStars does; countInTotals says whether the record's running total
  // hears of it.
  void Change(StarType starType, float amount, bool countInTotals);
  void RefreshRows();
  void ReleaseStars();
  void SpawnFlyingStar();
  void PayCashIn();
  // The record keeps a cash-in not yet paid as a full row, so the coins and the emptied row are
  // written together when it pays, and a run that ends before that pays it at the next start.
  void SaveStars();
  GameObject* CoinsTarget();

  float joyStars_ = 0;
  float commStars_ = 0;
  float financialStars_ = 0;
  int unpaidCashIns_ = 0;
  ObjectTemplate flyingStar_;
};

}  // namespace kt
