#pragma once
#include <vector>

#include "engine/fields/ComponentFields.h"
#include "engine/input/PointerHandler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace kt {

class CanvasGroup;
class FirstTimeScene;
class GameObject;
class Image;

// The welcome's five illustrated pages, turned by taps: each accepted tap (at least
// kTouchDelay after the last one) plays the correct-answer sound and moves the pictures and
// texts of the next page in; the tap on the last page hands over to the name entry.
//
// Parts, found by name anywhere under its object when it is created:
//   Rect0 ... Rect18   the pages' rectangles (their CanvasGroups, where they have one, fade them)
//   Coins              the coins that fly into the jar
//   JarAnim            shown, and wobbling, while the jar's page is up
// Rectangles 0-1 are the first page, 2-3 and 6 (the jar) the second, 4-5 and 16-18 the third,
// 7-8 and 12-14 the fourth, 10-11 the last; 15 turns slowly behind them all.
class FirstTimeStory : public Component, public PressHandler {
 public:
  static constexpr int kRectCount = 19;
  static constexpr float kTouchDelay = 0.2f;
  static constexpr int kFirstPage = 2;
  static constexpr int kLastPage = 6;

  FirstTimeScene* firstTimeScene = nullptr;
  std::vector<Ref<GameObject>> rects;
  std::vector<Ref<CanvasGroup>> canvasGroups;
  Ref<Image> coinsImage;
  Ref<GameObject> jarAnim;
  std::vector<Vec2> initPosition;
  int currentIndex = kFirstPage;
  float touchDelay = 0;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& /*event*/) override {}
  // One page on, as an accepted tap does.
  void Advance();

  static const ComponentFields<FirstTimeStory>& Fields();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnUpdate(float dt) override { touchDelay += dt; }

 private:
  GameObject* Rect(int i) const;
  CanvasGroup* Group(int i) const;
  void BringIn(int i, float delay);
  void FadeGroup(int i, float to, float seconds, float delay = 0);
  void Offset(int i, Vec2 by);
  void Stop(int i);
  void SetJar(bool on);
  Vec2 Screen() const;

  int spin_ = 0;
};

}  // namespace kt
