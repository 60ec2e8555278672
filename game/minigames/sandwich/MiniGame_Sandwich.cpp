#include "game/minigames/sandwich/MiniGame_Sandwich.h"

#include "engine/platform/Log.h"
#include "engine/pool/ObjectCopier.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenParts.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/EnumValue.h"
#include "game/minigames/MiniGameMode.h"
#include "game/minigames/UIDragAndDropElement.h"

namespace kt {
namespace {

constexpr float kFadeSeconds = 1;
constexpr float kLayerScale = 0.6f;
constexpr float kDoneScale = 1.5f;
constexpr float kDimmedPanel = 0.5f;
constexpr Color kDimmedTable{0.5f, 0.5f, 0.5f, 1};

}  // namespace

const ComponentFields<MiniGame_Sandwich>& MiniGame_Sandwich::Fields() {
  using E = MiniGame_Sandwich;
  static const auto fields = ComponentFields<E>()
                                 .Field("ingredientsOffset", &E::ingredientsOffset, FloatValue{0, 400})
                                 .Field("gameType", &E::gameType, EnumValue<MiniGameType>{});
  return fields;
}

void MiniGame_Sandwich::OnCreated() {
  const ScreenParts parts(Owner(), "MiniGame_Sandwich");
  parts.FillChildren(ingredientsPanels_, kPanels);
  for (const Ref<GameObject>& panel : ingredientsPanels_) {
    std::vector<UIDragAndDropElement*> elements;
    panel->GetComponentsInChildren(elements);
    for (UIDragAndDropElement* element : elements) ingredientsUIElements_.emplace_back(element);
  }
  parts.Fill(table_, kTable);
  parts.Fill(sandwichParent_, kFood);
  parts.Fill(eatButton_, kEat);
  parts.Fill(backButton_, kBack);
  parts.Fill(rayCastBlocker_, kBlocker);
  canvasGroupMain_ = Owner().GetComponent<CanvasGroup>();
  if (!canvasGroupMain_) canvasGroupMain_ = &Owner().AddComponent<CanvasGroup>();
  clicks_.push_back(parts.OnClick(kEat, [this] { OnFinish(); }));
  clicks_.push_back(parts.OnClick(kBack, [this] { CloseGame(); }));
}

void MiniGame_Sandwich::OnHidden() {
  drops_.clear();
}

void MiniGame_Sandwich::PrepareTheGame(bool isAutoStartAfterPrepareing) {
  sandwichIngredientsOffset = ingredientsOffset + 0.015f * CanvasHeight();
  if (rayCastBlocker_) rayCastBlocker_->SetActive(false);
  Tweener& tweener = GetScene()->System<Tweener>();
  tweener.Cancel(Owner());
  Owner().SetActive(true);
  canvasGroupMain_->alpha = 0;
  tweener.Fade(*canvasGroupMain_, 1, kFadeSeconds).SetEase(Ease::InSine);
  if (backButton_) backButton_->SetActive(true);
  drops_.clear();
  for (const Ref<UIDragAndDropElement>& element : ingredientsUIElements_) {
    UIDragAndDropElement* dropped = element.Get();
    drops_.push_back(element->OnCorrectDropFinished.Subscribe(
        [this, dropped](RectTransform& /*rect*/) { OnIngredientDropped(*dropped); }));
  }
  MiniGameMode::Set(*this, gameType);
  ResetGame();
  SetInput(isAutoStartAfterPrepareing);
}

void MiniGame_Sandwich::StartTheGame() {
  SetInput(true);
}

void MiniGame_Sandwich::SetInput(bool on) {
  canvasGroupMain_->interactable = on;
}

void MiniGame_Sandwich::ResetGame() {
  currentIngredientIndex = 0;
  if (sandwichParent_) sandwichParent_->Transform().localScale = {1, 1};
  if (backButton_) backButton_->SetActive(true);
  if (table_) table_->color = Color{1, 1, 1, 1};
  const bool first = ingredientsPanels_InitPositions_.empty();
  for (size_t i = 0; i < ingredientsPanels_.size(); ++i) {
    GameObject& panel = *ingredientsPanels_[i];
    GetScene()->System<Tweener>().Cancel(panel);
    if (first) {
      ingredientsPanels_InitPositions_.push_back(panel.Transform().WorldPosition());
    } else {
      panel.Transform().SetWorldPosition(ingredientsPanels_InitPositions_[i]);
    }
    panel.SetActive(false);
    if (auto* group = panel.GetComponent<CanvasGroup>()) group->alpha = 1;
  }
  for (const Ref<UIDragAndDropElement>& element : ingredientsUIElements_) {
    // An ingredient placed earlier waits at home again.
    if (element->HasInitPosition()) element->Owner().Transform().SetWorldPosition(element->initPosition);
    element->Owner().SetActive(true);
    element->SetDraggable(true);
  }
  if (sandwichParent_) {
    for (size_t i = 0; i < sandwichParent_->ChildCount(); ++i) sandwichParent_->Child(i)->Destroy();
  }
  if (eatButton_) eatButton_->SetActive(false);
  ShowNextIngredients();
}

void MiniGame_Sandwich::ShowNextIngredients() {
  SlideOut();
  SlideIn();
}

GameObject* MiniGame_Sandwich::Panel(size_t index) const {
  return index < ingredientsPanels_.size() ? ingredientsPanels_[index].Get() : nullptr;
}

void MiniGame_Sandwich::SlideOut() {
  const int count = static_cast<int>(ingredientsPanels_.size());
  if (currentIngredientIndex <= 0 || currentIngredientIndex >= count) return;
  GameObject& panel = *ingredientsPanels_[static_cast<size_t>(currentIngredientIndex - 1)];
  panel.SetActive(true);
  const Vec2 away = panel.Transform().WorldPosition() + Vec2{CanvasWidth(), 0};
  GameObject* moved = &panel;
  GetScene()->System<Tweener>().Move(panel, away, kSlideSeconds).SetEase(Ease::OutSine).OnComplete([moved] {
    moved->SetActive(false);
  });
}

void MiniGame_Sandwich::SlideIn() {
  if (currentIngredientIndex > static_cast<int>(ingredientsPanels_.size()) - 1) return;
  const auto index = static_cast<size_t>(currentIngredientIndex);
  GameObject& panel = *ingredientsPanels_[index];
  panel.SetActive(true);
  const Vec2 home = ingredientsPanels_InitPositions_[index];
  panel.Transform().SetWorldPosition(home - Vec2{CanvasWidth(), 0});
  GetScene()->System<Tweener>().Move(panel, home, kSlideSeconds).SetEase(Ease::OutSine);
  if (rayCastBlocker_) rayCastBlocker_->SetActive(false);
}

void MiniGame_Sandwich::OnIngredientDropped(UIDragAndDropElement& element) {
  if (!sandwichParent_) {
    Log::Warning("MiniGame_Sandwich has no food to put a layer on");
    return;
  }
  Tweener& tweener = GetScene()->System<Tweener>();
  if (GameObject* panel = Panel(static_cast<size_t>(currentIngredientIndex))) {
    if (auto* group = panel->GetComponent<CanvasGroup>()) group->alpha = kDimmedPanel;
  }
  const int k = ++currentIngredientIndex;
  tweener.DelayedCall(Owner(), kSettleSeconds, [this] { ShowNextIngredients(); });

  GameObject& layer = ObjectCopier::CopyInto(element.Owner(), *sandwichParent_);
  RectTransform& rect = layer.Transform();
  rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
  rect.localScale = {kLayerScale, kLayerScale};
  // Each layer rests one step above the last (the canvas's y grows downwards) and drops there.
  const float rest = -sandwichIngredientsOffset * static_cast<float>(k);
  rect.SetLocalPosition({0, rest - CanvasHeight() / 6});
  tweener.MoveLocal(layer, {0, rest}, kSettleSeconds).SetEase(Ease::InOutBack).SetOvershoot(0.5f);
  if (rayCastBlocker_) rayCastBlocker_->SetActive(true);
  layer.SetActive(true);
  if (auto* copy = layer.GetComponent<UIDragAndDropElement>()) copy->SetDraggable(false);

  if (k == static_cast<int>(ingredientsPanels_.size())) {
    tweener.Scale(*sandwichParent_, {kDoneScale, kDoneScale}, kGrowSeconds)
        .SetEase(Ease::OutBack)
        .OnComplete([this] { FinishPanel(); });
    if (table_) table_->color = kDimmedTable;
    if (rayCastBlocker_) rayCastBlocker_->SetActive(false);
    if (backButton_) backButton_->SetActive(false);
  }
  element.Owner().SetActive(false);
}

void MiniGame_Sandwich::FinishPanel() {
  if (eatButton_) eatButton_->SetActive(true);
  for (const Ref<GameObject>& panel : ingredientsPanels_) panel->SetActive(false);
}

void MiniGame_Sandwich::OnFinish() {
  FinishGame(GameEndStat::Success);
}

void MiniGame_Sandwich::CloseGame() {
  if (UIPanelsManager::Instance) UIPanelsManager::Instance->CloseCurrentOpenedPanel();
  FinishGame(GameEndStat::Cancelled);
}

float MiniGame_Sandwich::CanvasWidth() const {
  return GetScene()->Root().Transform().Size().x;
}

float MiniGame_Sandwich::CanvasHeight() const {
  return GetScene()->Root().Transform().Size().y;
}

}  // namespace kt
