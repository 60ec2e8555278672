/*
 * Keeps the donated trees, light posts and water coolers on the map in step with the record.
 * ShowDecorations turns the record's counts into the first pieces of each kind, whenever the
 * object is shown. When a target is reached, ViewTargetsOnCompeletion works out its kind, sends a
 * picture flying from donationImage to the next free place, and raises that kind's counter after a
 * delay. The three counters link the two paths: each is both the number of pieces shown and the
 * index of the next one.
 */
#include "game/charity/TargetCharity.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/ScreenParts.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerData.h"
#include "game/sound/AudioControl.h"
#include "game/sound/AudioEnum.h"

namespace kt {
namespace {

// Holds a saved count to the places there are: 7 with 5 places gives 5, and a negative count gives
// 0.
int Shown(int count, const std::vector<Ref<GameObject>>& slots) {
  return std::clamp(count, 0, static_cast<int>(slots.size()));
}

void ShowFirst(const std::vector<Ref<GameObject>>& elements, int count) {
  for (size_t k = 0; k < elements.size(); ++k) {
    // Also switches off the rest, so a count of 2 shows places 0 and 1 and hides the others.
    if (GameObject* element = elements[k].Get()) element->SetActive(static_cast<int>(k) < count);
  }
}

Vec2 Centre(const GameObject& object) {
  const Rect box = object.Transform().WorldBounds();
  return {box.x + box.w / 2, box.y + box.h / 2};
}

Vec2 SizeOf(const GameObject& object) {
  const Rect box = object.Transform().WorldBounds();
  return {box.w, box.h};
}

}  // namespace

void TargetCharity::OnInstanceCreated() {
  if (GameManager::Instance) record_ = GameManager::Instance->PlayerData;
  const ScreenParts parts(Owner(), "TargetCharity");
  parts.FillChildren(trees, kTrees);
  parts.FillChildren(lightPosts, kLightPosts);
  parts.FillChildren(lightPosts_Lights, kLightPosts, kLight);
  parts.FillChildren(waterCoolers, kWaterCoolers);
  // Without the layer the three pictures stay empty, and ViewTargetsOnCompeletion shows the piece
  // at once instead.
  if (GameObject* layer = FlightLayer()) {
    const ScreenParts flights(*layer, "TargetCharity");
    flights.Fill(treeAnimation, "Tree");
    flights.Fill(lightpostAnimation, "LightPost");
    flights.Fill(waterCoolerAniamtion, "WaterCooler");
  }
}

GameObject* TargetCharity::FlightLayer() const {
  if (flightsPath.empty()) return nullptr;
  if (GameObject* layer = ScreenParts::FindAbove(Owner(), flightsPath)) return layer;
  Log::Warning("TargetCharity on " + Owner().Path() + ": no flights at " + flightsPath +
               "; new pieces appear without flying");
  return nullptr;
}

void TargetCharity::OnShown() {
  ShowDecorations();
}

void TargetCharity::ShowDecorations() {
  if (!record_) return;
  currentOpenTrees = Shown(record_->TreesIndex(), trees);
  currentOpenLightPost = Shown(record_->LightPostsIndex(), lightPosts);
  currentWaterCooler = Shown(record_->WaterCoolerIndex(), waterCoolers);
  ShowFirst(trees, currentOpenTrees);
  ShowFirst(lightPosts, currentOpenLightPost);
  ShowFirst(lightPosts_Lights, currentOpenLightPost);
  ShowFirst(waterCoolers, currentWaterCooler);
  CheckForOverDone();
  for (const Ref<GameObject>* flying : {&treeAnimation, &lightpostAnimation, &waterCoolerAniamtion}) {
    if (GameObject* image = flying->Get()) image->SetActive(false);
  }
}

void TargetCharity::CheckForOverDone() {
  currentOpenTrees = Shown(currentOpenTrees, trees);
  currentOpenLightPost = Shown(currentOpenLightPost, lightPosts);
  currentWaterCooler = Shown(currentWaterCooler, waterCoolers);
}

void TargetCharity::ViewTargetsOnCompeletion() {
  if (!record_) return;
  // The record has moved on to the next target, so the one before it was reached.
  struct Kind {
    Ref<GameObject>* flying;
    std::vector<Ref<GameObject>>* elements;
    int* counter;
  };
  const Kind kinds[] = {{&treeAnimation, &trees, &currentOpenTrees},
                        {&lightpostAnimation, &lightPosts, &currentOpenLightPost},
                        {&waterCoolerAniamtion, &waterCoolers, &currentWaterCooler}};
  const int current = std::clamp(record_->CurrentCharityTarget(), 0, 2);
  // Steps back one kind in the cycle of three; adding 2 instead of taking 1 keeps it from going
  // negative. Current 1 gives 0, the trees, and current 0 wraps to 2, the water coolers.
  const Kind& kind = kinds[(current + 2) % 3];
  // With no places, the slot below would be -1.
  if (kind.elements->empty()) return;
  // A full kind sends its last piece again, which stays where it stands.
  const int slot = std::min(*kind.counter, static_cast<int>(kind.elements->size()) - 1);
  if (GameObject* image = kind.flying->Get()) {
    Animation(*image, *kind.elements, slot);
  } else if (GameObject* element = (*kind.elements)[static_cast<size_t>(slot)].Get()) {
    element->SetActive(true);
  }
  // Copied because kinds is gone when the delayed call runs; the pointer itself leads to a member,
  // which is not.
  int* counter = kind.counter;
  if (Scene* scene = Owner().GetScene()) {
    scene->System<Tweener>().DelayedCall(Owner(), kCountDelay, [this, counter] {
      ++*counter;
      // Brings a full kind back to its size: 5 of 5 counts to 6 and returns to 5.
      CheckForOverDone();
    });
  }
  if (AudioControl::Instance) AudioControl::Instance->PlaySFXClip(AudioEnum::donationHappy);
}

void TargetCharity::Animation(GameObject& image, const std::vector<Ref<GameObject>>& elements, int k) {
  Scene* scene = Owner().GetScene();
  GameObject* element = elements[static_cast<size_t>(k)].Get();
  if (!scene || !element) return;
  Tweener& tweens = scene->System<Tweener>();
  tweens.Cancel(image);
  image.SetActive(true);
  RectTransform& flying = image.Transform();
  flying.localScale = {1, 1};
  // Starts over the panel's picture at its size; with none set, from where the flying picture last
  // stood.
  if (const GameObject* start = donationImage.Get()) {
    flying.sizeDelta = SizeOf(*start);
    flying.SetWorldPosition(Centre(*start));
  }
  const Vec2 to = Centre(*element);
  const Vec2 size = SizeOf(*element);
  // Held as Refs and looked up again in the callbacks, as either object may be gone by then.
  Ref<GameObject> landing = element;
  Ref<GameObject> self = &image;
  tweens.Scale(image, {kGrowScale, kGrowScale}, kGrowSeconds)
      .SetEase(Ease::OutBack)
      .OnComplete([&tweens, self, landing, to, size] {
        GameObject* flyingImage = self.Get();
        if (!flyingImage) return;
        tweens.Move(*flyingImage, to, kFlightSeconds).SetEase(Ease::OutSine);
        tweens.Size(*flyingImage, size, kFlightSeconds).SetEase(Ease::OutSine);
        // All three tweens last equally long, so the end of this one is the landing: the real
        // piece replaces the picture.
        tweens.Scale(*flyingImage, {1, 1}, kFlightSeconds).SetEase(Ease::OutSine).OnComplete([self, landing] {
          if (GameObject* piece = landing.Get()) piece->SetActive(true);
          if (GameObject* done = self.Get()) done->SetActive(false);
        });
      });
}

}  // namespace kt
