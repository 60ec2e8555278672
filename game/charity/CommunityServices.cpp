#include "game/charity/CommunityServices.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenParts.h"

namespace kt {

void CommunityServices::OnCreated() {
  const ScreenParts parts(Owner(), "CommunityServices");
  parts.Fill(charity_, kCharity);
  donation_ = parts.OnClick(kDonation, [this] { OpenCharity(); });
}

void CommunityServices::OnShown() {
  if (charity_) charity_->SetActive(false);
}

void CommunityServices::OpenCharity() {
  if (charity_) charity_->SetActive(true);
}

}  // namespace kt
