/*
 * Fills one leaderboard row: OnCreated binds the parts, and FillData and SetPlace then write to
 * those that were found.
 */
#include "game/online/LeaderBoardCell.h"

#include "engine/ui/Label.h"
#include "engine/ui/ScreenParts.h"

namespace kt {

void LeaderBoardCell::OnCreated() {
  const ScreenParts parts(Owner(), "LeaderBoardCell");
  parts.Fill(playerName, "PlayerName");
  parts.Fill(value, "Value");
  parts.Fill(value_1, "Value_1", true);
  parts.Fill(joyStars, "JoyStars", true);
  parts.Fill(place, "Place", true);
  parts.Fill(own, "Own", true);
  parts.Fill(medals, "Medals", true);
}

void LeaderBoardCell::FillData(const std::vector<std::string>& texts) {
  Label* labels[] = {playerName.Get(), value.Get(), value_1.Get(), joyStars.Get()};
  // Surplus texts are ignored, and a label without a text keeps what it had.
  for (size_t i = 0; i < texts.size() && i < std::size(labels); ++i) {
    if (labels[i]) labels[i]->SetText(texts[i]);
  }
}

void LeaderBoardCell::SetPlace(int position, bool isOwn) {
  if (place) place->SetText(std::to_string(position + 1));
  if (own) own->SetActive(isOwn);
  if (!medals) return;
  // Position 0 shows the first child alone; a position past the last child hides them all.
  for (size_t i = 0; i < medals->ChildCount(); ++i)
    medals->Child(i)->SetActive(static_cast<int>(i) == position);
}

}  // namespace kt
