#include "game/online/BackendManager.h"

#include "game/core/GameManager.h"

namespace kt {

void BackendManager::OnFirstFrame() {
  if (!GameManager::Instance) return;
  record_ = GameManager::Instance->PlayerData;
  record_->SetStatisticsPublisher(this);
}

void BackendManager::OnInstanceDestroyed() {
  if (record_) record_->ClearStatisticsPublisher(this);
  record_ = nullptr;
}

}  // namespace kt
