/*
 * Finds a building panel's titles and close button, and picks the title before each slide in. The
 * language is read at every opening, so a change made while the panel is open shows the next time.
 */
#include "game/city/BuildingsBaseUIPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenParts.h"
#include "game/city/UIPanelsManager.h"
#include "game/core/GameManager.h"

namespace kt {

void BuildingsBaseUIPanel::OnCreated() {
  BasePanel::OnCreated();
  const ScreenParts parts(Owner(), "BuildingsBaseUIPanel");
  parts.Fill(titleEng_, kTitleEng);
  parts.Fill(titleArabic_, kTitleArabic);
  // Closes through the manager instead of calling Close here, so the manager takes part in every
  // close made with this button.
  close_ = parts.OnClick(kClose, [] {
    if (UIPanelsManager::Instance) UIPanelsManager::Instance->CloseCurrentOpenedPanel();
  });
}

void BuildingsBaseUIPanel::Open() {
  OnBuildingOpen();
  MakeMove(_animationSettings.DirectionAxis, _animationSettings.GetInTargetPoint);
}

void BuildingsBaseUIPanel::OnBuildingOpen() {
  // Both titles must exist; with one missing, neither is switched.
  if (!titleEng_ || !titleArabic_) return;
  // Without a GameManager the English title is shown.
  const bool arabic = GameManager::Instance && GameManager::Instance->PlayerData->isArabic;
  titleArabic_->SetActive(arabic);
  titleEng_->SetActive(!arabic);
}

}  // namespace kt
