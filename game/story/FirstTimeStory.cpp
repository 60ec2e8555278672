/*
 * Moves numbered picture panels through the pages of the introduction. OnCreated finds the panels
 * by name, OnFirstFrame records their authored places, makes them transparent and brings in the
 * first page, and each accepted press runs Advance, whose switch clears one page, brings in the
 * next and steps currentIndex. The helpers skip absent panels, so a layout that lacks some still
 * runs. The last page hands over to FirstTimeScene and switches this object off.
 */
#include "game/story/FirstTimeStory.h"

#include <string>

#include "engine/input/PointerEvent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/sound/AudioControl.h"
#include "game/story/FirstTimeScene.h"

namespace kt {
namespace {

constexpr int kSpinning = 15;
constexpr int kJar = 6;
// Over kSpinSeconds this is about 15.6 degrees a second, or one full turn in some 23 s.
constexpr float kSpinDegrees = -3898.5f;
constexpr float kSpinSeconds = 250;
// Divides the screen's height to give a panel's starting distance: 1000 / 2.5 puts it 400 units
// from its place.
constexpr float kRiseShare = 2.5f;

// Searches depth first, testing a child before its own children, so among equal names the first in
// that order wins. Gives null when nothing matches.
GameObject* FindNamed(GameObject& under, const std::string& name) {
  for (size_t i = 0; i < under.ChildCount(); ++i) {
    GameObject& child = *under.Child(i);
    if (child.Name() == name) return &child;
    if (GameObject* found = FindNamed(child, name)) return found;
  }
  return nullptr;
}

}  // namespace

const ComponentFields<FirstTimeStory>& FirstTimeStory::Fields() {
  static const auto fields =
      ComponentFields<FirstTimeStory>()
          .Field("currentIndex", &FirstTimeStory::currentIndex, IntValue{kFirstPage, kLastPage})
          .Field("touchDelay", &FirstTimeStory::touchDelay, FloatValue{0, 1e9f});
  return fields;
}

void FirstTimeStory::OnCreated() {
  if (rects.empty()) {
    // A panel that is not found still takes a slot, as null, because the index is the panel's
    // number everywhere below.
    for (int i = 0; i < kRectCount; ++i) rects.emplace_back(FindNamed(Owner(), "Rect" + std::to_string(i)));
  }
  if (canvasGroups.empty()) {
    for (const auto& rect : rects)
      canvasGroups.emplace_back(rect ? rect->GetComponent<CanvasGroup>() : nullptr);
  }
  if (!coinsImage) {
    if (GameObject* coins = FindNamed(Owner(), "Coins")) coinsImage = coins->GetComponent<Image>();
  }
  if (!jarAnim) jarAnim = FindNamed(Owner(), "JarAnim");
}

GameObject* FirstTimeStory::Rect(int i) const {
  return i < static_cast<int>(rects.size()) ? rects[static_cast<size_t>(i)].Get() : nullptr;
}

CanvasGroup* FirstTimeStory::Group(int i) const {
  return i < static_cast<int>(canvasGroups.size()) ? canvasGroups[static_cast<size_t>(i)].Get() : nullptr;
}

Vec2 FirstTimeStory::Screen() const {
  const kt::Rect bounds = Owner().Transform().WorldBounds();
  return {bounds.w, bounds.h};
}

void FirstTimeStory::OnFirstFrame() {
  initPosition.clear();
  for (int i = 0; i < kRectCount; ++i) {
    GameObject* rect = Rect(i);
    // Read before Offset moves anything, since BringIn returns panels to these places. An absent
    // panel gets a zero entry to keep the numbering.
    initPosition.push_back(rect ? rect->Transform().anchoredPosition : Vec2{});
    if (CanvasGroup* group = Group(i)) group->alpha = 0;
  }
  const float height = Screen().y;
  Offset(0, {0, -height});
  Offset(1, {0, height});
  BringIn(0, 0.5f);
  BringIn(1, 1);
  Tweener& tweens = GetScene()->System<Tweener>();
  if (GameObject* spinning = Rect(kSpinning))
    spin_ = tweens.RotateBy(*spinning, kSpinDegrees, kSpinSeconds).Id();
  FadeGroup(kSpinning, 1, 1.5f, 1.5f);
  currentIndex = kFirstPage;
  SetJar(false);
}

// Counts from the authored place, not the current one, so repeated calls do not add up.
void FirstTimeStory::Offset(int i, Vec2 by) {
  if (GameObject* rect = Rect(i))
    rect->Transform().anchoredPosition = initPosition[static_cast<size_t>(i)] + by;
}

// Starts from wherever the panel stands, so a panel that was not offset first simply fades in at
// its place.
void FirstTimeStory::BringIn(int i, float delay) {
  GameObject* rect = Rect(i);
  if (!rect) return;
  GetScene()
      ->System<Tweener>()
      .MoveAnchored(*rect, initPosition[static_cast<size_t>(i)], 1)
      .SetEase(Ease::OutBack)
      .SetDelay(delay);
  FadeGroup(i, 1, 1, delay);
}

void FirstTimeStory::FadeGroup(int i, float to, float seconds, float delay) {
  if (CanvasGroup* group = Group(i)) {
    GetScene()->System<Tweener>().Fade(*group, to, seconds).SetEase(Ease::OutSine).SetDelay(delay);
  }
}

// The group may sit on another object than the panel, so both are cancelled. Call this before
// starting new tweens on them, as it would drop those too.
void FirstTimeStory::Stop(int i) {
  if (GameObject* rect = Rect(i)) GetScene()->System<Tweener>().Cancel(*rect);
  if (CanvasGroup* group = Group(i)) GetScene()->System<Tweener>().Cancel(group->Owner());
}

void FirstTimeStory::SetJar(bool on) {
  if (!jarAnim) return;
  jarAnim->SetActive(on);
  Tweener& tweens = GetScene()->System<Tweener>();
  // Cancelled for both states, so that switching on twice does not leave two rocking tweens and
  // switching off does not leave one running.
  tweens.Cancel(*jarAnim);
  if (on) tweens.Rotate(*jarAnim, 6, 0.4f).SetEase(Ease::InOutSine).SetPingPong();
}

void FirstTimeStory::OnPointerDown(const PointerEvent& event) {
  // Only pointer 0 turns pages, and a press is dropped until touchDelay is back at kTouchDelay, so
  // quick taps cannot race through them.
  if (event.pointerId != 0 || touchDelay < kTouchDelay) return;
  touchDelay = 0;
  Advance();
}

void FirstTimeStory::Advance() {
  Scene* scene = GetScene();
  if (!scene) return;
  Tweener& tweens = scene->System<Tweener>();
  const Vec2 screen = Screen();
  // The closing press, on the last page, makes no sound.
  if (currentIndex >= kFirstPage && currentIndex < kLastPage && AudioControl::Instance) {
    AudioControl::Instance->PlaySFXClip(AudioEnum::correctAnswer);
  }
  switch (currentIndex) {
    case 2: {
      // The entrance may still be waiting or moving, and would bring the panels back in while they
      // fade.
      Stop(0);
      Stop(1);
      tweens.Cancel(spin_);
      FadeGroup(0, 0, 0.5f);
      FadeGroup(1, 0, 0.2f);
      if (GameObject* first = Rect(0)) {
        tweens.MoveAnchored(*first, initPosition[0] - Vec2{screen.x / 5, 0}, 1);
        tweens.Scale(*first, Axis::X, 0.5f, 1);
      }
      GameObject* jar = Rect(kJar);
      if (coinsImage && jar) {
        GameObject& coins = coinsImage->Owner();
        // The coins set off at 0.5 s and arrive at 1 s; the jar starts growing at 0.8 s, so it
        // swells as they land.
        tweens.Move(coins, jar->Transform().WorldPosition(), 0.5f).SetDelay(0.5f);
        tweens.Scale(coins, {0.8f, 0.8f}, 0.5f).SetDelay(0.5f);
        tweens.Fade(*coinsImage, 0, 0.5f).SetDelay(0.5f);
      }
      if (jar) {
        jar->Transform().localScale = {0.7f, 0.7f};
        tweens.Scale(*jar, {1, 1}, 0.5f).SetDelay(0.8f);
      }
      if (CanvasGroup* group = Group(kJar)) {
        group->alpha = 0;
        tweens.Fade(*group, 1, 0.5f).SetDelay(0.8f);
      }
      BringIn(2, 0);
      BringIn(3, 0);
      SetJar(true);
      break;
    }
    case 3:
      FadeGroup(2, 0, 0.25f);
      FadeGroup(3, 0, 0.25f);
      for (int i : {4, 5}) {
        // BringIn supplies only the target, so the start is set first: on a screen 1000 high, 400
        // units off along y and at 0.7 of the panel's height.
        Offset(i, {0, -screen.y / kRiseShare});
        if (GameObject* rect = Rect(i)) {
          rect->Transform().localScale.y = 0.7f;
          tweens.Scale(*rect, Axis::Y, 1, 1);
        }
        BringIn(i, 0);
      }
      for (int i : {16, 17, 18}) {
        GameObject* rect = Rect(i);
        // Faded through the image's own alpha. The delay of 1 s matches the time panels 4 and 5
        // take to land.
        if (Image* image = rect ? rect->GetComponent<Image>() : nullptr)
          tweens.Fade(*image, 1, 0.5f).SetDelay(1);
      }
      break;
    case 4:
      // Ends what the earlier pages left running before the fades below begin; in the other order
      // those fades would be cancelled as well.
      for (int i : {2, 3, 4, 5, 6, 16, 17, 18}) Stop(i);
      SetJar(false);
      for (int i = 2; i <= 6; ++i) FadeGroup(i, 0, 0.2f);
      BringIn(7, 0);
      BringIn(8, 0);
      for (int i : {12, 13, 14}) {
        // Panels 12, 13 and 14 follow one another at 1, 1.5 and 2 s.
        const float delay = 1 + 0.5f * static_cast<float>(i - 12);
        Offset(i, {0, screen.y / kRiseShare});
        if (GameObject* rect = Rect(i)) {
          rect->Transform().localScale.y = 0.7f;
          tweens.Scale(*rect, Axis::Y, 1, 1).SetDelay(delay);
        }
        BringIn(i, delay);
      }
      break;
    case 5:
      for (int i : {7, 8, 9}) {
        Stop(i);
        FadeGroup(i, 0, 0.2f);
      }
      Offset(10, {0, -screen.y});
      Offset(11, {0, screen.y});
      BringIn(10, 1);
      BringIn(11, 1.5f);
      break;
    case kLastPage:
      // The name screen is opened before the pages vanish, and the return leaves currentIndex on
      // the last page.
      if (firstTimeScene) firstTimeScene->OnPlayerStoryFinish();
      Owner().SetActive(false);
      return;
    default:
      return;
  }
  ++currentIndex;
}

}  // namespace kt
