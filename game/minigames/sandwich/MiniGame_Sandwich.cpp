/*
 * Drives the layered food game from a fade-in to the eat or back button. PrepareTheGame subscribes
 * to drops and resets the play; each drop then stacks a copy of the ingredient, advances
 * currentIngredientIndex and schedules the next panel. That index is both the current panel and
 * the number of layers placed, so it equals the panel count once the food is complete. The last
 * drop starts the growth, whose completion calls FinishPanel.
 */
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
  panels_.Fill(parts, kPanels);
  parts.Fill(table_, kTable);
  parts.Fill(sandwichParent_, kFood);
  parts.Fill(eatButton_, kEat);
  parts.Fill(backButton_, kBack);
  parts.Fill(rayCastBlocker_, kBlocker);
  canvasGroupMain_ = Owner().GetComponent<CanvasGroup>();
  // Added when the layout has none, so the fade and SetInput can use the group without a null
  // check.
  if (!canvasGroupMain_) canvasGroupMain_ = &Owner().AddComponent<CanvasGroup>();
  clicks_.push_back(parts.OnClick(kEat, [this] { OnFinish(); }));
  clicks_.push_back(parts.OnClick(kBack, [this] { CloseGame(); }));
}

// Lets go of the drop subscriptions while hidden; PrepareTheGame makes new ones. The button
// subscriptions are made once in OnCreated and stay.
void MiniGame_Sandwich::OnHidden() {
  drops_.clear();
}

void MiniGame_Sandwich::PrepareTheGame(bool isAutoStartAfterPrepareing) {
  // On a canvas 1080 high, an offset of 40 becomes 40 + 16.2 = 56.2.
  sandwichIngredientsOffset = ingredientsOffset + 0.015f * CanvasHeight();
  if (rayCastBlocker_) rayCastBlocker_->SetActive(false);
  Tweener& tweener = GetScene()->System<Tweener>();
  // Clears what an earlier play left running on this object before the new fade starts.
  tweener.Cancel(Owner());
  Owner().SetActive(true);
  canvasGroupMain_->alpha = 0;
  tweener.Fade(*canvasGroupMain_, 1, kFadeSeconds).SetEase(Ease::InSine);
  if (backButton_) backButton_->SetActive(true);
  drops_ = panels_.ListenToDrops([this](UIDragAndDropElement& element) { OnIngredientDropped(element); });
  MiniGameMode::Set(*this, gameType);
  ResetGame();
  // Without auto-start the game fades in but ignores input until StartTheGame.
  SetInput(isAutoStartAfterPrepareing);
}

void MiniGame_Sandwich::StartTheGame() {
  SetInput(true);
}

void MiniGame_Sandwich::SetInput(bool on) {
  canvasGroupMain_->interactable = on;
}

void MiniGame_Sandwich::ResetGame() {
  // Must come before ShowNextIngredients, which picks its panels by this index.
  currentIngredientIndex = 0;
  if (sandwichParent_) sandwichParent_->Transform().localScale = {1, 1};
  if (backButton_) backButton_->SetActive(true);
  if (table_) table_->color = Color{1, 1, 1, 1};
  panels_.Reset();
  for (size_t i = 0; i < panels_.Count(); ++i) {
    if (auto* group = panels_.Panel(i)->GetComponent<CanvasGroup>()) group->alpha = 1;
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

// Index 0 has no previous panel to remove. At the panel count the last panel stays in place,
// dimmed, until FinishPanel hides them all. With 3 panels, only indices 1 and 2 slide one out.
void MiniGame_Sandwich::SlideOut() {
  const int count = static_cast<int>(panels_.Count());
  if (currentIngredientIndex > 0 && currentIngredientIndex < count)
    panels_.SlideOut(static_cast<size_t>(currentIngredientIndex - 1));
}

void MiniGame_Sandwich::SlideIn() {
  if (currentIngredientIndex > static_cast<int>(panels_.Count()) - 1) return;
  panels_.SlideIn(static_cast<size_t>(currentIngredientIndex));
  // Input returns only when the next panel starts to come in, one settle time after the drop.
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
  // The index moves on at once but the panels follow after the delay. After the last layer the
  // delayed call finds no panel to slide and does nothing.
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
  // The copy carries the ingredient's drag element, which would otherwise let a placed layer be
  // pulled off the stack.
  if (auto* copy = layer.GetComponent<UIDragAndDropElement>()) copy->SetDraggable(false);

  if (k == static_cast<int>(panels_.Count())) {
    tweener.Scale(*sandwichParent_, {kDoneScale, kDoneScale}, kGrowSeconds)
        .SetEase(Ease::OutBack)
        .OnComplete([this] { FinishPanel(); });
    if (table_) table_->color = kDimmedTable;
    // SlideIn returns early after the last layer and would not lift the blocker, so it is lifted
    // here to leave the eat button usable.
    if (rayCastBlocker_) rayCastBlocker_->SetActive(false);
    if (backButton_) backButton_->SetActive(false);
  }
  // Hidden only after the copy was taken from it.
  element.Owner().SetActive(false);
}

// Runs when the growth ends, so the food cannot be eaten before it has reached full size.
void MiniGame_Sandwich::FinishPanel() {
  if (eatButton_) eatButton_->SetActive(true);
  panels_.HideAll();
}

void MiniGame_Sandwich::OnFinish() {
  FinishGame(GameEndStat::Success);
}

void MiniGame_Sandwich::CloseGame() {
  if (UIPanelsManager::Instance) UIPanelsManager::Instance->CloseCurrentOpenedPanel();
  FinishGame(GameEndStat::Cancelled);
}

float MiniGame_Sandwich::CanvasHeight() const {
  return GetScene()->Root().Transform().Size().y;
}

}  // namespace kt
